/*
 * Turns the readiness of file descriptors, timerfds among them, into callbacks through epoll. A
 * handler records the events it wants and passes each change through its reactor to the
 * demultiplexer, which mirrors it to epoll under a token of its own. The thread in RunLoop polls,
 * collects the registrations still present and calls their handlers without holding the handler
 * lock. Cancelling a timer that is part of the current delivery only parks it; the loop frees it
 * after the poll. StartUp has to precede RunLoop, since a reactor begins in the stopped state.
 */
#include "utility/event_loop.h"

#include <sys/epoll.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <vector>

#include "utility_log.h"

namespace QOVA {
namespace Utils {

namespace {
constexpr int INITIAL_EVENT_CAPACITY = 8;
// The poll buffer never shrinks below its first size (epoll needs at least one).
constexpr int MIN_EVENT_CAPACITY = INITIAL_EVENT_CAPACITY;
constexpr uint32_t MS_PER_SECOND = 1000;
constexpr long NS_PER_MS = 1000000;
constexpr long NS_PER_SECOND = 1000000000;
}  // namespace

// ---- EventHandler ----

EventHandler::EventHandler(int fd, EventReactor* reactor)
    : watchedFd_(fd), wantedEvents_(EVENT_NONE), ownerReactor_(reactor)
{
}

EventHandler::~EventHandler() {}

uint32_t EventHandler::EnableRead()
{
    wantedEvents_ |= EVENT_READ;
    return Update();
}

uint32_t EventHandler::EnableWrite()
{
    wantedEvents_ |= EVENT_WRITE;
    return Update();
}

uint32_t EventHandler::DisableWrite()
{
    // If reading is not enabled either, no event is left and the update drops the whole
    // registration.
    wantedEvents_ &= ~EVENT_WRITE;
    return Update();
}

uint32_t EventHandler::DisableAll()
{
    // The demultiplexer forgets a registered handler at this point; a later Enable call adds it
    // anew under a fresh token.
    wantedEvents_ = EVENT_NONE;
    return Update();
}

uint32_t EventHandler::Update()
{
    // Without a reactor the wish is only remembered, which counts as success.
    if (ownerReactor_ == nullptr) {
        return EVENT_LOOP_OK;
    }
    return ownerReactor_->UpdateEventHandler(this);
}

void EventHandler::HandleEvents(uint32_t events)
{
    // A delivery carries one event value, and nothing of the handler is read
    // after its callback: a callback may release its own handler.
    if ((events & EVENT_CLOSE) && onClose_) {
        onClose_();
    }
    if ((events & EVENT_ERROR) && onError_) {
        onError_();
    }
    if ((events & EVENT_READ) && onRead_) {
        onRead_();
    }
    if ((events & EVENT_WRITE) && onWrite_) {
        onWrite_();
    }
}

// ---- EventDemultiplexer ----

EventDemultiplexer::EventDemultiplexer()
    : epollFd_(epoll_create1(EPOLL_CLOEXEC)), eventCapacity_(INITIAL_EVENT_CAPACITY), nextToken_(1)
{
}

EventDemultiplexer::~EventDemultiplexer()
{
    CleanUp();
}

uint32_t EventDemultiplexer::StartUp()
{
    // The constructor has already tried to open the descriptor, so a new one is needed only when
    // that failed or CleanUp closed it.
    if (epollFd_ >= 0) {
        return EVENT_LOOP_OK;
    }
    epollFd_ = epoll_create1(EPOLL_CLOEXEC);
    if (epollFd_ < 0) {
        UTILS_LOGE("epoll_create1 failed.");
        return EVENT_LOOP_EPOLL_CREATE_FAILED;
    }
    return EVENT_LOOP_OK;
}

void EventDemultiplexer::CleanUp()
{
    if (epollFd_ != -1) {
        close(epollFd_);
        epollFd_ = -1;
    }
}

// Picks the epoll operation from the map and the wanted events. For a handler on descriptor 7, the
// first EnableRead finds no entry and adds, EnableWrite then modifies, and DisableAll deletes.
uint32_t EventDemultiplexer::UpdateEventHandler(EventHandler* handler)
{
    if (handler == nullptr) {
        UTILS_LOGE("event handler is null.");
        return EVENT_LOOP_MISSING_OBJECT;
    }
    std::lock_guard<std::recursive_mutex> lock(handlersMutex_);
    auto found = handlers_.find(handler->GetHandle());
    if (found == handlers_.end()) {
        handlers_[handler->GetHandle()] = handler;
        uint32_t result = Update(EPOLL_CTL_ADD, handler);
        if (result != EVENT_LOOP_OK) {
            // Not watched, so not kept: the handler may be freed now.
            handlers_.erase(handler->GetHandle());
        }
        return result;
    }
    if (handler->Events() == EVENT_NONE) {
        handlers_.erase(found);
        return Update(EPOLL_CTL_DEL, handler);
    }
    // Each descriptor has one handler at a time, as epoll keeps one registration for it; a second
    // handler may not take over the first one's.
    if (found->second != handler) {
        UTILS_LOGE("invalid event handler!");
        return EVENT_LOOP_OPERATION_FAILED;
    }
    return Update(EPOLL_CTL_MOD, handler);
}

uint32_t EventDemultiplexer::RemoveEventHandler(EventHandler* handler)
{
    if (handler == nullptr) {
        UTILS_LOGE("event handler is null.");
        return EVENT_LOOP_MISSING_OBJECT;
    }
    std::lock_guard<std::recursive_mutex> lock(handlersMutex_);
    auto found = handlers_.find(handler->GetHandle());
    if (found == handlers_.end()) {
        return EVENT_LOOP_OK;
    }
    handlers_.erase(found);
    int remaining = static_cast<int>(handlers_.size());
    if (remaining < eventCapacity_) {
        // Shrinks to half the handlers left, but not below 8: with capacity 32, 20 left give 10
        // and 5 left give 8. Fewer slots than handlers lose nothing, as epoll reports the
        // remaining ready descriptors on later waits.
        eventCapacity_ = std::max(remaining / 2, MIN_EVENT_CAPACITY);
    }
    return Update(EPOLL_CTL_DEL, handler);
}

uint32_t EventDemultiplexer::Update(int operation, EventHandler* handler)
{
    // Caller holds handlersMutex_.
    int fd = handler->GetHandle();
    uint64_t token = 0;
    if (operation == EPOLL_CTL_ADD) {
        // Each registration draws a new number, starting at 1, so 0 can mean "no token known"
        // below.
        token = nextToken_++;
    } else {
        auto known = tokenByFd_.find(fd);
        token = known == tokenByFd_.end() ? 0 : known->second;
    }
    if (operation == EPOLL_CTL_DEL) {
        // Forgotten whatever epoll says: the map no longer has the handler.
        tokenByFd_.erase(fd);
        handlerByToken_.erase(token);
    }
    struct epoll_event event = {};
    event.events = Reactor2Epoll(handler->Events());
    // The token, not the descriptor or a pointer, travels with the event. If descriptor 9 is
    // removed under token 4 and its number is registered again under token 5, an event already
    // fetched with token 4 finds no handler instead of reaching the new one.
    event.data.u64 = token;
    if (epoll_ctl(epollFd_, operation, fd, &event) != 0) {
        UTILS_LOGE("epoll_ctl %{public}d  operation %{public}d on handle %{public}d failed", epollFd_, operation, fd);
        return EVENT_LOOP_OPERATION_FAILED;
    }
    if (operation == EPOLL_CTL_ADD) {
        // The loop thread may already have received an event with this token, but its lookup needs
        // handlersMutex_, held here, and so finds the finished entry.
        tokenByFd_[fd] = token;
        handlerByToken_[token] = handler;
    }
    return EVENT_LOOP_OK;
}

bool EventDemultiplexer::IsWatched(uint64_t token)
{
    std::lock_guard<std::recursive_mutex> lock(handlersMutex_);
    // Asks about one registration rather than a handler: after removal and re-adding, the old
    // token stays unknown and the old event is skipped.
    return handlerByToken_.count(token) != 0;
}

bool EventDemultiplexer::IsDelivering(const EventHandler* handler)
{
    std::lock_guard<std::recursive_mutex> lock(handlersMutex_);
    // Covers the whole batch of the current poll, so a handler counts as delivering until the last
    // callback has returned, even when its own has already run or been skipped.
    for (const Delivery& delivery : delivering_) {
        if (delivery.handler == handler) {
            return true;
        }
    }
    return false;
}

// One round of the loop. pollBuffer_ and deliveries_ are used without the lock, so only one thread
// may poll at a time.
void EventDemultiplexer::Polling(int timeout)
{
    int capacity;
    {
        std::lock_guard<std::recursive_mutex> lock(handlersMutex_);
        // Copied under the lock because removals on other threads change it; the buffer size and
        // the full-buffer test below must use the same value.
        capacity = eventCapacity_;
    }
    pollBuffer_.assign(capacity, epoll_event{});
    // Waits without the lock, so handlers can be added or removed meanwhile. An interrupted wait
    // also gives -1 and ends only this round.
    int ready = epoll_wait(epollFd_, pollBuffer_.data(), capacity, timeout);
    if (ready == -1) {
        UTILS_LOGE("epoll_wait failed.");
        return;
    }
    {
        // Only registrations still present now are delivered to; from here on
        // a canceller sees them in delivering_ and keeps them alive.
        std::lock_guard<std::recursive_mutex> lock(handlersMutex_);
        for (int i = 0; i < ready; ++i) {
            // Copied out: the record is packed, its fields unaligned.
            uint64_t token = pollBuffer_[i].data.u64;
            uint32_t events = pollBuffer_[i].events;
            auto found = handlerByToken_.find(token);
            if (found != handlerByToken_.end()) {
                delivering_.push_back({found->second, token, Epoll2Reactor(events)});
            }
        }
        // The callbacks run over this copy with the lock released, so they can change
        // registrations themselves and other threads are not held up.
        deliveries_ = delivering_;
    }
    for (const Delivery& delivery : deliveries_) {
        // An earlier callback of this poll may have removed it.
        if (IsWatched(delivery.token)) {
            delivery.handler->HandleEvents(delivery.events);
        }
    }
    {
        std::lock_guard<std::recursive_mutex> lock(handlersMutex_);
        delivering_.clear();
        // A full buffer suggests that more descriptors are ready, so the next round gets twice the
        // room, for example 16 after 8.
        if (ready == capacity) {
            eventCapacity_ = capacity * 2;
        }
    }
}

// Errors and hang-ups need no flag, as epoll reports them unasked. Without EPOLLET the
// registrations are level-triggered: a condition not yet dealt with is reported again by the next
// poll.
uint32_t EventDemultiplexer::Reactor2Epoll(uint32_t events)
{
    switch (events) {
        case EVENT_NONE:
            return 0;
        case EVENT_READ:
            return EPOLLIN | EPOLLPRI;
        case EVENT_WRITE:
            return EPOLLOUT;
        case EVENT_READ | EVENT_WRITE:
            return EPOLLIN | EPOLLPRI | EPOLLOUT;
        default:
            UTILS_LOGE("invalid event %{public}u.", events);
            return EVENT_LOOP_OPERATION_FAILED;
    }
}

uint32_t EventDemultiplexer::Epoll2Reactor(uint32_t events)
{
    // The order of the tests sets the priority, since one value is returned. A hang-up with input
    // pending, EPOLLHUP | EPOLLIN, becomes EVENT_READ, so the remaining data can be read before
    // the close is reported.
    if ((events & EPOLLHUP) && !(events & EPOLLIN)) {
        return EVENT_CLOSE;
    }
    if (events & EPOLLERR) {
        return EVENT_ERROR;
    }
    if (events & (EPOLLIN | EPOLLPRI | EPOLLRDHUP)) {
        return EVENT_READ;
    }
    if (events & EPOLLOUT) {
        return EVENT_WRITE;
    }
    return EVENT_NONE;
}

// ---- TimerEventHandler ----

TimerEventHandler::TimerEventHandler(EventReactor* reactor, uint32_t intervalMs, bool once)
    : oneShot_(once), timerFd_(timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC)), intervalMs_(intervalMs),
      ownerReactor_(reactor), fdHandler_(new EventHandler(timerFd_, reactor))
{
}

TimerEventHandler::~TimerEventHandler()
{
    if (timerFd_ != -1) {
        close(timerFd_);
        timerFd_ = -1;
    }
    expiryCallback_ = nullptr;
    // Deleting the handler does not unregister it. CancelTimer therefore calls Uninitialize first,
    // so that no later poll finds a freed handler.
    delete fdHandler_;
}

uint32_t TimerEventHandler::Initialize()
{
    if (timerFd_ == -1 || ownerReactor_ == nullptr || fdHandler_ == nullptr) {
        UTILS_LOGE("TimerEventHandler::initialize failed.");
        return EVENT_LOOP_MISSING_OBJECT;
    }
    struct timespec now = {};
    if (clock_gettime(CLOCK_MONOTONIC, &now) != 0) {
        UTILS_LOGE("Failed clock_gettime.");
        return EVENT_LOOP_OPERATION_FAILED;
    }
    struct itimerspec setting = {};
    setting.it_value.tv_sec = now.tv_sec + intervalMs_ / MS_PER_SECOND;
    setting.it_value.tv_nsec = now.tv_nsec + static_cast<long>(intervalMs_ % MS_PER_SECOND) * NS_PER_MS;
    // timerfd rejects nanoseconds of a full second or more. With the clock at 10 s 900000000 ns
    // and an interval of 1250 ms, the sum is 11 s 1150000000 ns, carried over to 12 s 150000000
    // ns.
    if (setting.it_value.tv_nsec >= NS_PER_SECOND) {
        setting.it_value.tv_sec++;
        setting.it_value.tv_nsec -= NS_PER_SECOND;
    }
    // A one-shot timer keeps it_interval at zero, which makes timerfd expire once.
    if (!oneShot_) {
        setting.it_interval.tv_sec = intervalMs_ / MS_PER_SECOND;
        setting.it_interval.tv_nsec = static_cast<long>(intervalMs_ % MS_PER_SECOND) * NS_PER_MS;
    }
    // An absolute expiry lets an interval of 0 work: the time has already passed and the timer
    // fires at once, whereas a relative zero would disarm it.
    if (timerfd_settime(timerFd_, TFD_TIMER_ABSTIME, &setting, nullptr) == -1) {
        UTILS_LOGE("Failed in timerFd_settime");
        return EVENT_LOOP_OPERATION_FAILED;
    }
    fdHandler_->SetOnRead([this] { TimeOut(); });
    // Registration comes last, because the loop thread may deliver the first expiry before this
    // call returns.
    return fdHandler_->EnableRead();
}

void TimerEventHandler::Uninitialize()
{
    if (fdHandler_ != nullptr) {
        // Only ends the watching. The timerfd stays open until destruction, so its number cannot
        // be reused while a cancelled timer waits for release.
        fdHandler_->DisableAll();
    }
}

void TimerEventHandler::TimeOut()
{
    if (timerFd_ == -1) {
        UTILS_LOGE("timerFd_ is invalid.");
        return;
    }
    uint64_t expirations = 0;
    // Reading resets the expiry count and with it the readiness; otherwise each poll would return
    // at once. Three expiries since the last read lead to one callback, as the count is not passed
    // on.
    ssize_t got = read(timerFd_, &expirations, sizeof(expirations));
    if (got != static_cast<ssize_t>(sizeof(expirations))) {
        UTILS_LOGE("epoll_loop::on_timer() reads %{public}d bytes instead of 8.", static_cast<int>(got));
    }
    if (expiryCallback_) {
        expiryCallback_(timerFd_);
    }
}

// ---- EventReactor ----

EventReactor::EventReactor() : loopStopped_(true), demultiplexer_(new EventDemultiplexer()) {}

EventReactor::~EventReactor()
{
    {
        std::lock_guard<std::recursive_mutex> lock(timersMutex_);
        // The timers go without being unregistered, because the demultiplexer follows right after.
        // The loop must have ended by now.
        timersByFd_.clear();
        timerHandlers_.clear();
        cancelledTimers_.clear();
    }
    delete demultiplexer_;
}

uint32_t EventReactor::StartUp()
{
    if (demultiplexer_ == nullptr) {
        UTILS_LOGE("Looper::startUp failed, demultiplexer is null.");
        return EVENT_LOOP_MISSING_OBJECT;
    }
    uint32_t result = demultiplexer_->StartUp();
    if (result != EVENT_LOOP_OK) {
        UTILS_LOGE("demultiplexer startUp failed.");
        return result;
    }
    // Cleared only when the epoll descriptor is open. A StopLoop made before StartUp is undone
    // here.
    loopStopped_ = false;
    return EVENT_LOOP_OK;
}

void EventReactor::CleanUp()
{
    std::lock_guard<std::recursive_mutex> lock(timersMutex_);
    for (const auto& timer : timerHandlers_) {
        timer->Uninitialize();
    }
    // Locks timersMutex_ a second time, which works because it is recursive. The loop must not be
    // delivering any more, as parked timers are freed here.
    ReleaseCancelledTimers();
}

void EventReactor::RunLoop(int timeout) const
{
    if (demultiplexer_ == nullptr) {
        UTILS_LOGE("demultiplexer_ is nullptr.");
        return;
    }
    while (!loopStopped_) {
        demultiplexer_->Polling(timeout);
        // Runs after Polling has emptied its delivery list, when no handler of that round is in
        // use any longer.
        ReleaseCancelledTimers();
    }
}

void EventReactor::StopLoop()
{
    // Sets the flag without waking the poll: a loop with a timeout of 1000 may take about a second
    // to notice, one with -1 waits for the next event.
    loopStopped_ = true;
}

uint32_t EventReactor::UpdateEventHandler(EventHandler* handler)
{
    if (handler == nullptr || demultiplexer_ == nullptr) {
        return EVENT_LOOP_MISSING_OBJECT;
    }
    // A handler stays with the reactor it was built for; another one refuses it.
    if (handler->GetOwnerReactor() != this) {
        return EVENT_LOOP_OPERATION_FAILED;
    }
    uint32_t result = demultiplexer_->UpdateEventHandler(handler);
    if (result != EVENT_LOOP_OK) {
        UTILS_LOGE("updateEventHandler failed.");
    }
    return result;
}

void EventReactor::RemoveEventHandler(EventHandler* handler)
{
    if (handler == nullptr || demultiplexer_ == nullptr || handler->GetOwnerReactor() != this) {
        return;
    }
    demultiplexer_->RemoveEventHandler(handler);
}

uint32_t EventReactor::ScheduleTimer(const TimerCallback& callback, uint32_t intervalMs, int& timerFd, bool once)
{
    std::lock_guard<std::recursive_mutex> lock(timersMutex_);
    auto timer = std::make_shared<TimerEventHandler>(this, intervalMs, once);
    timer->SetExpiryCallback(callback);
    // On failure `timer` is the sole owner and frees everything on return, leaving `timerFd`
    // unchanged.
    uint32_t result = timer->Initialize();
    if (result != EVENT_LOOP_OK) {
        UTILS_LOGE("ScheduleTimer %{public}d initialize failed", static_cast<int>(intervalMs));
        return result;
    }
    timerFd = timer->GetHandle();
    // The callback may already be running on the loop thread. If it cancels its own timer,
    // CancelTimer waits for timersMutex_ and then finds this entry. List iterators stay valid
    // while other timers come and go, so the map can keep them.
    timersByFd_[timerFd] = timerHandlers_.insert(timerHandlers_.end(), timer);
    return EVENT_LOOP_OK;
}

void EventReactor::CancelTimer(int timerFd)
{
    UTILS_LOGD("Cancel timer, timerFd: %{public}d.", timerFd);
    // Declared outside the locked block, so a timer that need not be parked is destroyed after the
    // lock is released.
    std::shared_ptr<TimerEventHandler> cancelled;
    {
        std::lock_guard<std::recursive_mutex> lock(timersMutex_);
        auto indexed = timersByFd_.find(timerFd);
        if (indexed == timersByFd_.end()) {
            return;
        }
        auto found = indexed->second;
        timersByFd_.erase(indexed);
        (*found)->Uninitialize();
        cancelled = std::move(*found);
        timerHandlers_.erase(found);
        // Asked only after Uninitialize: from then on no new poll can pick the timer up, so a "no"
        // is final. The lock order is timersMutex_, then handlersMutex_.
        if (demultiplexer_ != nullptr && demultiplexer_->IsDelivering(cancelled->GetEventHandler())) {
            // The loop is delivering to it (maybe this very call runs inside its
            // callback): release it once the poll is over.
            cancelledTimers_.push_back(std::move(cancelled));
        }
    }
}

void EventReactor::ReleaseCancelledTimers() const
{
    std::list<std::shared_ptr<TimerEventHandler>> released;
    {
        std::lock_guard<std::recursive_mutex> lock(timersMutex_);
        // Only the swap happens under this lock; the timers and whatever their callbacks hold are
        // destroyed when `released` goes out of scope, after it.
        released.swap(cancelledTimers_);
    }
}

}  // namespace Utils
}  // namespace QOVA
