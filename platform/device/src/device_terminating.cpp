// Terminating by request code (what a starter ends of what it started) and
// by start id (an ability ending itself only if no newer start reached it).
#include "device_impl.h"

namespace QOVA {
namespace Platform {

std::vector<std::shared_ptr<AbilityRecord>> Device::Impl::StartedWith(uint64_t callerId, int requestCode) const
{
    std::vector<std::shared_ptr<AbilityRecord>> found;
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto it = records_.rbegin(); it != records_.rend(); ++it) {
        const auto &record = it->second;
        if (record->terminating || record->process->ending.load() || record->info->type == AbilityType::DATA) {
            continue;
        }
        for (const auto &start : record->startedBy) {
            if (start.first == callerId && start.second == requestCode) {
                found.push_back(record);
                break;
            }
        }
    }
    return found;
}

ErrCode Device::Impl::TerminateAbility(const AbilityPlatformPart &caller, int requestCode)
{
    ErrCode result = CallerCheck(&caller);
    if (result == ERR_OK && requestCode < 0) {
        result = AppExecFwk::ERR_INVALID_PARAMETER;
    }
    if (result == ERR_OK) {
        std::lock_guard<std::mutex> lock(mutex_);
        result = shuttingDown_ ? AppExecFwk::ERR_REFUSED : ERR_OK;
    }
    const uint64_t callerId = caller.GetInstanceId();
    if (result == ERR_OK && StartedWith(callerId, requestCode).empty()) {
        result = AppExecFwk::ERR_NOT_RUNNING;
    }
    Journal(&caller, "TerminateAbility", "requestCode=" + std::to_string(requestCode), result);
    if (result != ERR_OK) {
        return result;
    }
    std::weak_ptr<Impl> weak = weak_from_this();
    Request request{Request::CALL, nullptr, 0, {}, {}};
    request.work = [weak, callerId, requestCode] {
        if (auto self = weak.lock()) {
            // What matches when the request is carried out, newest first.
            self->TerminateEach(self->StartedWith(callerId, requestCode));
        }
    };
    Enqueue(request);
    return ERR_OK;
}

void Device::Impl::TerminateEach(std::vector<std::shared_ptr<AbilityRecord>> records)
{
    if (records.empty()) {
        Done();
        return;
    }
    auto first = records.front();
    records.erase(records.begin());
    auto self = shared_from_this();
    Terminate(first, [self, records] { self->TerminateEach(records); });
}

bool Device::Impl::TerminateAbilityResult(const AbilityPlatformPart &caller, int startId)
{
    ErrCode result = CallerCheck(&caller);
    auto record = result == ERR_OK ? RecordOf(caller) : nullptr;
    if (result == ERR_OK) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (shuttingDown_) {
            result = AppExecFwk::ERR_REFUSED;
        } else if (!record || record->terminating) {
            result = AppExecFwk::ERR_NOT_RUNNING;
        } else if (startId < 1 || startId != record->startId) {
            // Not its last start: a newer start reached it, or none had this id.
            result = AppExecFwk::ERR_INVALID_PARAMETER;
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
