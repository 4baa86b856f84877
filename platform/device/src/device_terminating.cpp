// Terminating by request code (what a starter ends of what it started) and
// by start id (an ability ending itself only if no newer start reached it).
#include "device_impl.h"

namespace QOVA {
namespace Platform {

std::vector<uint64_t> Device::Impl::ClaimStartedWithLocked(uint64_t callerId, int requestCode)
{
    std::vector<uint64_t> claimed;
    for (auto it = records_.rbegin(); it != records_.rend(); ++it) {
        AbilityRecord &record = *it->second;
        if (record.terminating || record.endRequested || Ending(record) || record.info->type == AbilityType::DATA) {
            continue;
        }
        for (const auto &start : record.startedBy) {
            if (start.requesterId == callerId && start.requestCode == requestCode) {
                record.endRequested = true;
                claimed.push_back(record.id);
                break;
            }
        }
    }
    return claimed;
}

ErrCode Device::Impl::TerminateAbility(const AbilityPlatformPart &caller, int requestCode)
{
    ErrCode result = CallerCheck(&caller);
    if (result == ERR_OK && requestCode < 0) {
        result = AppExecFwk::ERR_INVALID_PARAMETER;
    }
    const uint64_t callerId = caller.GetInstanceId();
    std::vector<uint64_t> claimed;
    if (result == ERR_OK) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (shuttingDown_) {
            result = AppExecFwk::ERR_REFUSED;
        } else {
            // As a terminate by name: the instances whose end nobody asked
            // for, or else a start of this caller with this code still queued.
            claimed = ClaimStartedWithLocked(callerId, requestCode);
            if (claimed.empty() && queuedCodedStarts_.count({callerId, requestCode}) == 0) {
                result = AppExecFwk::ERR_NOT_RUNNING;
            }
        }
    }
    Journal(&caller, "TerminateAbility", "requestCode=" + std::to_string(requestCode), result);
    if (result != ERR_OK) {
        return result;
    }
    std::weak_ptr<Impl> weak = weak_from_this();
    Request request{Request::CALL, nullptr, 0, {}, {}};
    request.work = [weak, callerId, requestCode, claimed] {
        auto self = weak.lock();
        if (!self) {
            return;
        }
        auto ids = claimed;
        if (ids.empty()) {
            // Accepted for a queued start: what it made, claimed now.
            std::lock_guard<std::mutex> lock(self->mutex_);
            ids = self->ClaimStartedWithLocked(callerId, requestCode);
        }
        self->TerminateEach(std::move(ids));
    };
    Enqueue(request);
    return ERR_OK;
}

void Device::Impl::TerminateEach(std::vector<uint64_t> instanceIds)
{
    std::shared_ptr<AbilityRecord> first;
    while (!first && !instanceIds.empty()) {
        // A claimed record may be gone meanwhile (its process ended).
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = records_.find(instanceIds.front());
        if (it != records_.end()) {
            first = it->second;
        }
        instanceIds.erase(instanceIds.begin());
    }
    if (!first) {
        Done();
        return;
    }
    auto self = shared_from_this();
    Terminate(first, [self, instanceIds] { self->TerminateEach(instanceIds); });
}

bool Device::Impl::TerminateAbilityResult(const AbilityPlatformPart &caller, int startId)
{
    ErrCode result = CallerCheck(&caller);
    auto record = result == ERR_OK ? RecordOf(caller) : nullptr;
    if (result == ERR_OK) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (shuttingDown_) {
            result = AppExecFwk::ERR_REFUSED;
        } else if (!record || record->terminating || record->endRequested) {
            result = AppExecFwk::ERR_NOT_RUNNING;
        } else if (startId < 1 || startId != record->startId) {
            // Not its last start: a newer start reached it, or none had this id.
            result = AppExecFwk::ERR_INVALID_PARAMETER;
        } else {
            record->endRequested = true;
        }
    }
    Journal(&caller, "TerminateAbilityResult", "startId=" + std::to_string(startId), result);
    if (result != ERR_OK) {
        return false;
    }
    Enqueue(Request{Request::TERMINATE, nullptr, record->id, {}, {}});
    return true;
}

}  // namespace Platform
}  // namespace QOVA
