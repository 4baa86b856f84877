// Callers, results, the back key and the end of a mission: the rules that
// hook into the core's start and terminate paths (docs/platform.md,
// "Callers and results", "Back key").
#include <algorithm>

#include "device_impl.h"
#include "want.h"

namespace QOVA {
namespace Platform {

// ---- callers

void Device::Impl::SetCaller(const std::shared_ptr<AbilityRecord> &record,
    const std::shared_ptr<const AppExecFwk::ElementName> &caller)
{
    // The record holds the caller even while there is no part, as for a kept page, whose part
    // KeepPage drops.
    record->caller = caller;
    if (record->part) {
        record->part->SetCaller(caller);
    }
}

// Does nothing unless a caller was set on the record before. The process may end inside
// OnSetCaller, so ending is tested again and the step is recorded only if it still runs.
void Device::Impl::StepSetCaller(const std::shared_ptr<AbilityRecord> &record)
{
    if (!record->ability || !record->caller || record->info->type != AbilityType::PAGE || Ending(*record)) {
        return;
    }
    record->ability->OnSetCaller();
    if (!Ending(*record)) {
        Step(*record, "OnSetCaller");
    }
}

ErrCode Device::Impl::StartAbilityWithSetting(const AbilityPlatformPart &caller, const AAFwk::Want &want)
{
    // The added word only shows in the journal; the start is checked and queued like any other.
    return RequestStart(&caller, want, want.ToUri() + " setting");
}

// ---- results

Device::Impl::OwedResult Device::Impl::TakeResult(const std::shared_ptr<AbilityRecord> &page)
{
    // An empty requester means that nobody is to get a result. The caller must not hold mutex_.
    OwedResult result;
    std::lock_guard<std::mutex> lock(mutex_);
    // The latest start for a result replaced any owed before it.
    uint64_t requesterId = 0;
    int requestCode = -1;
    for (auto &start : page->startedBy) {
        if (start.forResult) {
            requesterId = start.requesterId;
            requestCode = start.requestCode;
            // Every flag is cleared, not just the one used, so a result is handed out once. With
            // (3, code 10) and (5, code 20) both waiting, 5 gets its result with code 20, 3 gets
            // none, and a second call finds nothing.
            start.forResult = false;
        }
    }
    // No start for a result was found, or the page had started itself and would be its own
    // receiver.
    if (requesterId == 0 || requesterId == page->id) {
        return result;
    }
    auto it = records_.find(requesterId);
    if (it != records_.end() && !it->second->terminating && !Ending(*it->second)) {
        result.requester = it->second;
        result.requestCode = requestCode;
    }
    return result;
}

void Device::Impl::DeliverResult(const OwedResult &result)
{
    if (!result.requester) {
        return;
    }
    auto self = shared_from_this();
    // The copy in the closure keeps the requester's record alive until the step runs. Its process
    // can end in between, which is why StepResult tests it again.
    RunOn(result.requester, [self, result] { self->StepResult(result); });
}

void Device::Impl::StepResult(const OwedResult &result)
{
    if (!result.requester || !result.requester->ability || Ending(*result.requester)) {
        return;
    }
    // No page sets a result here: the code says none was set, the data is
    // empty.
    constexpr int RESULT_NONE = -1;
    // A page started with code 7 is answered with 7, -1 and an empty want.
    result.requester->ability->OnAbilityResult(result.requestCode, RESULT_NONE, AAFwk::Want());
    if (!Ending(*result.requester)) {
        Step(*result.requester, "OnAbilityResult");
    }
}

// ---- the back key

ErrCode Device::Impl::RequestBackPressed()
{
    ErrCode result = ERR_OK;
    std::string arguments;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (shuttingDown_) {
            result = AppExecFwk::ERR_REFUSED;
        } else if (HomeInFrontLocked()) {
            result = AppExecFwk::ERR_NOT_RUNNING;
        } else {
            // Read for the journal only; PressBack looks up the front page again when the
            // request's turn comes. back() needs a stack that is not empty, so this relies on
            // HomeInFrontLocked being true for an empty one.
            const auto &front = *records_.at(pageStack_.back())->info;
            arguments = front.bundleName + "/" + front.name;
        }
    }
    Journal(nullptr, "BackPressed", arguments, result);
    if (result != ERR_OK) {
        return result;
    }
    Enqueue(Request{Request::BACK_PRESSED, nullptr, 0, {}, {}});
    return ERR_OK;
}

void Device::Impl::PressBack()
{
    // The front page may have changed since the key was accepted, or there may be none. Done must
    // be called on either path, here at once and below after the page's step.
    auto front = FrontPage();
    if (!front) {
        Done();
        return;
    }
    auto self = shared_from_this();
    RunOn(front, [self, front] {
        if (front->ability && !Ending(*front)) {
            front->ability->OnBackPressed();
            if (!Ending(*front)) {
                self->Step(*front, "OnBackPressed");
            }
        }
    }, [self] { self->Done(); });
}

// ---- the end of a mission

ErrCode Device::Impl::TerminateAndRemoveMission(const AbilityPlatformPart &caller)
{
    return RequestRemoveMission(caller);
}

ErrCode Device::Impl::RequestRemoveMission(const AbilityPlatformPart &caller)
{
    ErrCode result = CallerCheck(&caller);
    int32_t missionId = -1;
    // Starts as true so that a refused caller, whose type was not read, goes on to the journal
    // entry below with missionId=-1 instead of the service path.
    bool page = true;
    if (result == ERR_OK) {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = records_.find(caller.GetInstanceId());
        if (shuttingDown_) {
            result = AppExecFwk::ERR_REFUSED;
        } else if (it == records_.end()) {
            result = AppExecFwk::ERR_NOT_RUNNING;
        } else {
            page = it->second->info->type == AbilityType::PAGE;
            missionId = it->second->missionId;
        }
    }
    if (!page) {
        // A service has no mission: it is terminated.
        return RequestTerminate(&caller, caller.GetInstanceId(), std::string());
    }
    Journal(&caller, "TerminateAndRemoveMission", "missionId=" + std::to_string(missionId), result);
    if (result != ERR_OK) {
        return result;
    }
    // No page is marked yet: RemoveMission does that when its turn comes. If the mission has gone
    // by then, it finds no pages and only calls Done.
    Request request{Request::REMOVE_MISSION, nullptr, 0, {}, {}};
    request.missionId = missionId;
    Enqueue(request);
    return ERR_OK;
}

void Device::Impl::RemoveMission(int32_t missionId)
{
    std::vector<uint64_t> pages;  // top first
    {
        std::lock_guard<std::mutex> lock(mutex_);
        std::vector<uint64_t> kept;
        for (auto it = pageStack_.rbegin(); it != pageStack_.rend(); ++it) {
            const auto &record = records_.at(*it);
            if (record->missionId == missionId && record->retained) {
                // Collected first and erased after the loop, because erasing from pageStack_ here
                // would invalidate the iterators in use.
                kept.push_back(*it);
            } else if (record->missionId == missionId && !record->terminating && !Ending(*record)) {
                // Marked now, so that KeepPage does not keep one of these pages if its process
                // ends before its TERMINATE is carried out.
                record->endRequested = true;
                pages.push_back(*it);
            }
        }
        // Kept pages of the mission go with it, never restored.
        for (uint64_t id : kept) {
            pageStack_.erase(std::remove(pageStack_.begin(), pageStack_.end(), id), pageStack_.end());
            records_.erase(id);
        }
        // Only the top page leaves as a top page does; the others leave the
        // stack now, so that none of them comes forward on the way.
        for (size_t i = 1; i < pages.size(); ++i) {
            pageStack_.erase(std::remove(pageStack_.begin(), pageStack_.end(), pages[i]), pageStack_.end());
        }
    }
    // Terminated next, top first, before any other request.
    for (auto it = pages.rbegin(); it != pages.rend(); ++it) {
        BeginWork();
        requests_.push_front(Request{Request::TERMINATE, nullptr, *it, {}, {}});
    }
    // Comes last, so that the new requests already stand at the front of the queue when this one
    // is reported done.
    Done();
}

bool Device::Impl::IsFirstInMission(const AbilityPlatformPart &caller)
{
    bool first = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = records_.find(caller.GetInstanceId());
        if (it != records_.end() && it->second->info->type == AbilityType::PAGE) {
            for (const auto &mission : MissionsLocked()) {
                if (mission.id == it->second->missionId) {
                    // The first page is the last entry of the mission's pages, compared by record
                    // and not by name, so two instances of one ability are told apart. A service
                    // or a caller without a record gets false.
                    first = mission.pages.back() == it->second;
                }
            }
        }
    }
    Journal(&caller, "IsFirstInMission", first ? "true" : "false", ERR_OK);
    return first;
}

}  // namespace Platform
}  // namespace QOVA
