// Platform services calling into an ability on its process's main thread (a
// form provider's callbacks, through its provider client).
#include <condition_variable>

#include "device_impl.h"

namespace QOVA {
namespace Platform {

namespace {
// One call queued on a main thread. The caller may give up on it (deadline);
// a call dropped with its runner's queue is never run.
struct MainThreadCall {
    enum State { QUEUED, RUNNING, DONE, DROPPED };
    std::mutex mutex;
    std::condition_variable changed;
    State state = QUEUED;
    bool givenUp = false;
    bool ran = false;
};

// Destroyed with the last copy of the queued task: a task that never ran
// tells its caller so.
struct DroppedUnrun {
    explicit DroppedUnrun(std::shared_ptr<MainThreadCall> c) : call(std::move(c)) {}
    DroppedUnrun(const DroppedUnrun &) = delete;
    DroppedUnrun &operator=(const DroppedUnrun &) = delete;
    ~DroppedUnrun()
    {
        {
            std::lock_guard<std::mutex> lock(call->mutex);
            if (call->state != MainThreadCall::QUEUED) {
                return;
            }
            call->state = MainThreadCall::DROPPED;
        }
        call->changed.notify_all();
    }
    const std::shared_ptr<MainThreadCall> call;
};
}  // namespace

ErrCode Device::Impl::RunOnMainThread(const AbilityPlatformPart &owner, const std::function<void()> &task)
{
    auto record = CallerCheck(&owner) == ERR_OK ? RecordOf(owner) : nullptr;
    if (!record) {
        return AppExecFwk::ERR_NOT_RUNNING;
    }
    std::weak_ptr<Impl> weak = weak_from_this();
    // On the main thread: only an ability that still runs gets the call.
    auto runIfRunning = [weak, record, task]() -> bool {
        auto self = weak.lock();
        if (!self || !record->ability || Ending(*record)) {
            return false;
        }
        {
            std::lock_guard<std::mutex> lock(self->mutex_);
            if (self->endedInstances_.count(record->id) != 0) {
                return false;
            }
        }
        CurrentRecordScope scope(record.get());
        task();
        return true;
    };
    if (record->process->runner->IsCurrentRunnerThread()) {
        return runIfRunning() ? ERR_OK : AppExecFwk::ERR_NOT_RUNNING;
    }
    auto call = std::make_shared<MainThreadCall>();
    auto unrun = std::make_shared<DroppedUnrun>(call);
    PostWork(record->process->runner, [call, unrun, runIfRunning] {
        {
            std::lock_guard<std::mutex> lock(call->mutex);
            if (call->givenUp) {
                return;
            }
            call->state = MainThreadCall::RUNNING;
        }
        bool ran = runIfRunning();
        {
            std::lock_guard<std::mutex> lock(call->mutex);
            call->ran = ran;
            call->state = MainThreadCall::DONE;
        }
        call->changed.notify_all();
    });
    unrun.reset();
    std::unique_lock<std::mutex> lock(call->mutex);
    bool finished = call->changed.wait_for(lock, data_->CallDeadline(), [&call] {
        return call->state == MainThreadCall::DONE || call->state == MainThreadCall::DROPPED;
    });
    if (!finished) {
        call->givenUp = true;
        PeloraDFX::Plume::Warn(DEVICE_LABEL, "%{public}s did not answer a call within the call deadline",
            owner.Describe().c_str());
        return AppExecFwk::ERR_NOT_RUNNING;
    }
    return call->state == MainThreadCall::DONE && call->ran ? ERR_OK : AppExecFwk::ERR_NOT_RUNNING;
}

}  // namespace Platform
}  // namespace QOVA
