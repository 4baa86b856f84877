#include "common_event_service.h"

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <exception>
#include <map>
#include <mutex>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

#include "plume.h"

namespace QOVA {
namespace EventFwk {
namespace {

constexpr PeloraDFX::PlumeLabel LABEL = {PeloraDFX::LOG_CORE, 0xD001200, "CommonEventService"};
// How long shutdown at exit waits for deliveries in flight before leaving
// their threads detached.
constexpr std::chrono::seconds SHUTDOWN_GRACE{2};

// One subscription and its delivery thread. Guarded by Impl::mutex_.
struct Subscription {
    std::shared_ptr<CommonEventSubscriber> subscriber;
    std::vector<std::string> events;
    int priority = 0;
    uint64_t order = 0;

    std::deque<CommonEventData> queue;
    bool stopping = false;
    bool delivering = false;
    bool finished = false;
    std::condition_variable wake;  // queue filled or stopping
    std::thread thread;
    std::thread::id threadId;
    // The subscription this thread's delivery is waiting for in Unsubscribe.
    Subscription *waitingOn = nullptr;

    bool Matches(const std::string &action) const
    {
        return std::find(events.begin(), events.end(), action) != events.end();
    }
};

using SubscriptionPtr = std::shared_ptr<Subscription>;

// The subscription whose delivery thread this is, if any.
thread_local Subscription *t_current = nullptr;

// Standard error without the logger: for when the log line itself failed.
// Allocates nothing.
void WriteUnlogged(const char *text) noexcept
{
    ssize_t written = write(STDERR_FILENO, text, std::char_traits<char>::length(text));
    (void)written;
}

// The error line of an exception that left OnReceiveEvent; never throws.
void ReportThrow(const CommonEventData &event, const char *what) noexcept
{
    try {
        if (what != nullptr) {
            PeloraDFX::Plume::Error(LABEL, "OnReceiveEvent of %{public}s threw: %{public}s",
                event.GetWant().GetAction().c_str(), what);
        } else {
            PeloraDFX::Plume::Error(LABEL, "OnReceiveEvent of %{public}s threw", event.GetWant().GetAction().c_str());
        }
    } catch (...) {
        WriteUnlogged("CommonEventService: OnReceiveEvent threw, and its error line could not be logged\n");
    }
}

}  // namespace

class CommonEventService::Impl {
public:
    bool Publish(const CommonEventData &data);
    bool Subscribe(const std::shared_ptr<CommonEventSubscriber> &subscriber);
    bool Unsubscribe(const std::shared_ptr<CommonEventSubscriber> &subscriber);
    bool IsSubscribed(const std::shared_ptr<CommonEventSubscriber> &subscriber) const;
    size_t SubscriberCount() const;
    uint64_t AddTap(EventTap tap);
    uint64_t AddSubscribeFailureTap(SubscribeFailureTap tap);
    void RemoveTap(uint64_t id);
    void Reset();
    bool WaitIdle(std::chrono::milliseconds timeout);
    void Shutdown();

private:
    void DeliveryLoop(const SubscriptionPtr &s);
    // The error line and the failure taps; never throws.
    void ReportSubscribeFailure(const CommonEventSubscriber &subscriber, const char *reason) noexcept;
    std::vector<SubscriptionPtr>::iterator FindLocked(const CommonEventSubscriber *subscriber);
    void StopLocked(Subscription &s);
    bool WouldWaitForItself(const Subscription &s) const;
    // Waits until the thread of `s` has ended and joins it; hands it to
    // retired_ instead when that would wait for the calling thread.
    void FinishLocked(std::unique_lock<std::mutex> &lock, const SubscriptionPtr &s);
    // Joins the retired threads that have ended (not the calling thread's).
    void JoinEndedLocked(std::unique_lock<std::mutex> &lock);
    bool IdleLocked() const;

    // Held for a whole publication, taps included, so that taps see events
    // in sequence order and one at a time. Recursive: a tap may publish.
    std::recursive_mutex publishMutex_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;        // a delivery or a thread ended
    std::vector<SubscriptionPtr> active_;    // by priority (high first), then order
    std::vector<SubscriptionPtr> retired_;   // stopped; thread not yet joined
    std::map<uint64_t, EventTap> taps_;
    std::map<uint64_t, SubscribeFailureTap> failureTaps_;
    uint64_t nextTap_ = 0;
    uint64_t sequence_ = 0;
    uint64_t nextOrder_ = 0;
    bool shutdown_ = false;
};

CommonEventService::CommonEventService() : impl_(new Impl) {}

CommonEventService &CommonEventService::GetInstance()
{
    // Never destroyed: delivery threads may outlive static destruction.
    static CommonEventService *instance = [] {
        // Logged first, so the logger is set up before the exit handler is
        // registered and is still there while it runs.
        PeloraDFX::Plume::Debug(LABEL, "common-event service starts");
        auto *service = new CommonEventService;
        std::atexit([] { CommonEventService::GetInstance().impl_->Shutdown(); });
        return service;
    }();
    return *instance;
}

bool CommonEventService::Publish(const CommonEventData &data)
{
    return impl_->Publish(data);
}

bool CommonEventService::Subscribe(const std::shared_ptr<CommonEventSubscriber> &subscriber)
{
    return impl_->Subscribe(subscriber);
}

bool CommonEventService::Unsubscribe(const std::shared_ptr<CommonEventSubscriber> &subscriber)
{
    return impl_->Unsubscribe(subscriber);
}

bool CommonEventService::IsSubscribed(const std::shared_ptr<CommonEventSubscriber> &subscriber) const
{
    return impl_->IsSubscribed(subscriber);
}

size_t CommonEventService::SubscriberCount() const
{
    return impl_->SubscriberCount();
}

uint64_t CommonEventService::AddTap(EventTap tap)
{
    return impl_->AddTap(std::move(tap));
}

uint64_t CommonEventService::AddSubscribeFailureTap(SubscribeFailureTap tap)
{
    return impl_->AddSubscribeFailureTap(std::move(tap));
}

void CommonEventService::RemoveTap(uint64_t id)
{
    impl_->RemoveTap(id);
}

void CommonEventService::Reset()
{
    impl_->Reset();
}

bool CommonEventService::WaitIdle(std::chrono::milliseconds timeout)
{
    return impl_->WaitIdle(timeout);
}

bool CommonEventService::Impl::Publish(const CommonEventData &data)
{
    const std::string action = data.GetWant().GetAction();
    if (action.empty()) {
        PeloraDFX::Plume::Warn(LABEL, "publish refused: the event has no action");
        return false;
    }
    std::lock_guard<std::recursive_mutex> publishing(publishMutex_);
    PublishedEvent published;
    std::vector<SubscriptionPtr> receivers;
    std::vector<EventTap> taps;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (shutdown_) {
            return false;
        }
        published.sequence = ++sequence_;
        for (const auto &s : active_) {
            if (s->Matches(action)) {
                receivers.push_back(s);
            }
        }
        for (const auto &entry : taps_) {
            taps.push_back(entry.second);
        }
    }
    published.when = std::chrono::system_clock::now();
    published.publisher = std::this_thread::get_id();
    published.receivers = receivers.size();
    published.data = data;
    PeloraDFX::Plume::Debug(LABEL, "publish #%{public}llu %{public}s code=%{public}d receivers=%{public}zu",
        static_cast<unsigned long long>(published.sequence), action.c_str(), data.GetCode(), receivers.size());
    for (const auto &tap : taps) {
        tap(published);
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (const auto &s : receivers) {
            if (!s->stopping) {
                s->queue.push_back(data);
            }
        }
    }
    // Woken after the lock is released, so that no thread wakes only to
    // wait for it; `receivers` keeps each subscription alive.
    for (const auto &s : receivers) {
        s->wake.notify_one();
    }
    return true;
}

bool CommonEventService::Impl::Subscribe(const std::shared_ptr<CommonEventSubscriber> &subscriber)
{
    if (!subscriber) {
        return false;
    }
    std::unique_lock<std::mutex> lock(mutex_);
    if (shutdown_) {
        return false;
    }
    if (FindLocked(subscriber.get()) != active_.end()) {
        return true;
    }
    SubscriptionPtr s;
    try {
        s = std::make_shared<Subscription>();
        s->subscriber = subscriber;
        s->events = subscriber->GetSubscribeInfo().GetMatchingSkills().GetEvents();
        s->priority = subscriber->GetSubscribeInfo().GetPriority();
        // The thread takes mutex_ first, so it waits until s is filed.
        s->thread = std::thread([this, s] { DeliveryLoop(s); });
    } catch (const std::exception &e) {
        // No thread, or no memory for one: nothing is filed.
        lock.unlock();
        ReportSubscribeFailure(*subscriber, e.what());
        return false;
    }
    s->order = ++nextOrder_;
    s->threadId = s->thread.get_id();
    auto at = std::find_if(active_.begin(), active_.end(),
        [&s](const SubscriptionPtr &other) { return other->priority < s->priority; });
    active_.insert(at, s);
    PeloraDFX::Plume::Debug(LABEL, "subscribe: %{public}zu event(s), priority %{public}d", s->events.size(),
        s->priority);
    JoinEndedLocked(lock);
    return true;
}

bool CommonEventService::Impl::Unsubscribe(const std::shared_ptr<CommonEventSubscriber> &subscriber)
{
    if (!subscriber) {
        return false;
    }
    std::unique_lock<std::mutex> lock(mutex_);
    auto it = FindLocked(subscriber.get());
    if (it == active_.end()) {
        return false;
    }
    SubscriptionPtr s = *it;
    active_.erase(it);
    StopLocked(*s);
    PeloraDFX::Plume::Debug(LABEL, "unsubscribe");
    FinishLocked(lock, s);
    return true;
}

bool CommonEventService::Impl::IsSubscribed(const std::shared_ptr<CommonEventSubscriber> &subscriber) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return std::any_of(active_.begin(), active_.end(),
        [&subscriber](const SubscriptionPtr &s) { return subscriber && s->subscriber == subscriber; });
}

size_t CommonEventService::Impl::SubscriberCount() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return active_.size();
}

uint64_t CommonEventService::Impl::AddTap(EventTap tap)
{
    std::lock_guard<std::mutex> lock(mutex_);
    uint64_t id = ++nextTap_;
    taps_.emplace(id, std::move(tap));
    return id;
}

uint64_t CommonEventService::Impl::AddSubscribeFailureTap(SubscribeFailureTap tap)
{
    std::lock_guard<std::mutex> lock(mutex_);
    uint64_t id = ++nextTap_;
    failureTaps_.emplace(id, std::move(tap));
    return id;
}

void CommonEventService::Impl::RemoveTap(uint64_t id)
{
    // Taking publishMutex_ waits out a publication or a failure report that
    // is calling the tap.
    std::lock_guard<std::recursive_mutex> publishing(publishMutex_);
    std::lock_guard<std::mutex> lock(mutex_);
    taps_.erase(id);
    failureTaps_.erase(id);
}

void CommonEventService::Impl::ReportSubscribeFailure(const CommonEventSubscriber &subscriber,
    const char *reason) noexcept
{
    try {
        PeloraDFX::Plume::Error(LABEL, "subscribe failed: no delivery thread (%{public}s)", reason);
    } catch (...) {
        WriteUnlogged("CommonEventService: subscribe failed: no delivery thread\n");
    }
    try {
        SubscribeFailure failure;
        failure.events = subscriber.GetSubscribeInfo().GetMatchingSkills().GetEvents();
        failure.priority = subscriber.GetSubscribeInfo().GetPriority();
        failure.reason = reason;
        std::lock_guard<std::recursive_mutex> publishing(publishMutex_);
        std::vector<SubscribeFailureTap> taps;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            for (const auto &entry : failureTaps_) {
                taps.push_back(entry.second);
            }
        }
        for (const auto &tap : taps) {
            try {
                tap(failure);
            } catch (...) {
                // A tap that runs out of memory too is not told.
            }
        }
    } catch (...) {
        // No memory to tell the taps: the error line and the result remain.
    }
}

void CommonEventService::Impl::Reset()
{
    std::unique_lock<std::mutex> lock(mutex_);
    std::vector<SubscriptionPtr> ending;
    ending.swap(active_);
    for (const auto &s : ending) {
        StopLocked(*s);
    }
    for (const auto &s : ending) {
        FinishLocked(lock, s);
    }
    // Threads retired earlier (ended from their own delivery) are waited for too.
    changed_.wait(lock, [this] {
        return std::all_of(retired_.begin(), retired_.end(), [this](const SubscriptionPtr &s) {
            return s->finished || s->threadId == std::this_thread::get_id() || WouldWaitForItself(*s);
        });
    });
    JoinEndedLocked(lock);
}

bool CommonEventService::Impl::WaitIdle(std::chrono::milliseconds timeout)
{
    std::unique_lock<std::mutex> lock(mutex_);
    bool idle = changed_.wait_for(lock, timeout, [this] { return IdleLocked(); });
    JoinEndedLocked(lock);
    return idle;
}

void CommonEventService::Impl::Shutdown()
{
    std::unique_lock<std::mutex> lock(mutex_);
    shutdown_ = true;
    for (const auto &s : active_) {
        StopLocked(*s);
        retired_.push_back(s);
    }
    active_.clear();
    const auto self = std::this_thread::get_id();
    changed_.wait_for(lock, SHUTDOWN_GRACE, [this, self] {
        return std::all_of(retired_.begin(), retired_.end(),
            [self](const SubscriptionPtr &s) { return s->finished || s->threadId == self; });
    });
    std::vector<SubscriptionPtr> threads;
    threads.swap(retired_);
    lock.unlock();
    for (const auto &s : threads) {
        if (s->threadId == self) {
            s->thread.detach();
            continue;
        }
        // A thread still delivering keeps its subscription alive by itself
        // and touches only this never-destroyed service.
        bool ended;
        {
            std::lock_guard<std::mutex> relock(mutex_);
            ended = s->finished;
        }
        if (ended) {
            s->thread.join();
        } else {
            s->thread.detach();
        }
    }
}

void CommonEventService::Impl::DeliveryLoop(const SubscriptionPtr &s)
{
    t_current = s.get();
    std::unique_lock<std::mutex> lock(mutex_);
    // A subscriber subscribed again from its own delivery: the earlier
    // thread ends first, so it never receives two events at once.
    SubscriptionPtr earlier;
    for (const auto &r : retired_) {
        if (r->subscriber == s->subscriber && !r->finished) {
            earlier = r;
        }
    }
    if (earlier) {
        s->waitingOn = earlier.get();
        changed_.wait(lock, [&s, &earlier] { return earlier->finished || s->stopping; });
        s->waitingOn = nullptr;
        earlier.reset();
    }
    for (;;) {
        s->wake.wait(lock, [&s] { return s->stopping || !s->queue.empty(); });
        if (s->stopping) {
            break;
        }
        CommonEventData event = std::move(s->queue.front());
        s->queue.pop_front();
        s->delivering = true;
        std::shared_ptr<CommonEventSubscriber> subscriber = s->subscriber;
        lock.unlock();
        try {
            subscriber->OnReceiveEvent(event);
        } catch (const std::exception &e) {
            ReportThrow(event, e.what());
        } catch (...) {
            ReportThrow(event, nullptr);
        }
        subscriber.reset();
        lock.lock();
        s->delivering = false;
        changed_.notify_all();
    }
    // The subscriber may be released here, on this thread, out of the lock.
    std::shared_ptr<CommonEventSubscriber> last = std::move(s->subscriber);
    lock.unlock();
    last.reset();
    lock.lock();
    s->finished = true;
    changed_.notify_all();
}

std::vector<SubscriptionPtr>::iterator CommonEventService::Impl::FindLocked(const CommonEventSubscriber *subscriber)
{
    return std::find_if(active_.begin(), active_.end(),
        [subscriber](const SubscriptionPtr &s) { return s->subscriber.get() == subscriber; });
}

void CommonEventService::Impl::StopLocked(Subscription &s)
{
    s.stopping = true;
    s.queue.clear();
    s.wake.notify_one();
    changed_.notify_all();
}

bool CommonEventService::Impl::WouldWaitForItself(const Subscription &s) const
{
    if (t_current == nullptr) {
        return false;
    }
    for (const Subscription *p = &s; p != nullptr; p = p->waitingOn) {
        if (p == t_current) {
            return true;
        }
    }
    return false;
}

void CommonEventService::Impl::FinishLocked(std::unique_lock<std::mutex> &lock, const SubscriptionPtr &s)
{
    if (s->threadId == std::this_thread::get_id() || WouldWaitForItself(*s)) {
        // Ends once the delivery on this thread (or the one it waits for) returns.
        retired_.push_back(s);
        return;
    }
    Subscription *self = t_current;
    if (self != nullptr) {
        self->waitingOn = s.get();
    }
    changed_.wait(lock, [&s] { return s->finished; });
    if (self != nullptr) {
        self->waitingOn = nullptr;
    }
    lock.unlock();
    s->thread.join();
    lock.lock();
}

void CommonEventService::Impl::JoinEndedLocked(std::unique_lock<std::mutex> &lock)
{
    std::vector<SubscriptionPtr> ended;
    const auto self = std::this_thread::get_id();
    auto keep = std::partition(retired_.begin(), retired_.end(),
        [self](const SubscriptionPtr &s) { return !s->finished || s->threadId == self; });
    ended.assign(keep, retired_.end());
    retired_.erase(keep, retired_.end());
    if (ended.empty()) {
        return;
    }
    lock.unlock();
    for (const auto &s : ended) {
        s->thread.join();
    }
    lock.lock();
}

bool CommonEventService::Impl::IdleLocked() const
{
    const auto self = std::this_thread::get_id();
    for (const auto &s : active_) {
        if (!s->queue.empty() || (s->delivering && s->threadId != self)) {
            return false;
        }
    }
    return std::all_of(retired_.begin(), retired_.end(),
        [self](const SubscriptionPtr &s) { return !s->delivering || s->threadId == self; });
}

}  // namespace EventFwk
}  // namespace QOVA
