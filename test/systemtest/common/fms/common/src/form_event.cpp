/*
 * Pairs waits with completions by their message text, under one mutex. A wait first uses up a
 * queued completion and otherwise registers itself and blocks; a completion ends the registered
 * waits for the same text, or is queued for a later one. Data lies in its own map, apart from the
 * queue, until GetData takes it or Clean drops it.
 */
#include "form_event.h"

#include <algorithm>
#include <chrono>

#include "form_tools_log.h"

namespace QOVA {
namespace STtools {

FormEvent::FormEvent() = default;

FormEvent::~FormEvent() = default;

int FormEvent::WaitingMessage(const std::string &message, int timeout, bool locked)
{
    // Held from the look at the queue until the wait itself releases it, so a completion cannot
    // slip in between and be queued unseen.
    std::unique_lock<std::mutex> lock(mutex_);
    FORM_TOOLS_LOGI(" WaitingMessage: [%{public}s]", message.c_str());
    waitingMessage_ = message;
    if (Compare()) {
        FORM_TOOLS_LOGI(" WaitingMessage: unlock [%{public}s]", message.c_str());
        return 0;
    }
    // Lives on this call's stack while waiters_ holds its address, so it must leave the list
    // before the method returns.
    Waiter self{&message, false};
    auto completed = [&self] { return self.completed; };
    bool done = false;
    if (locked) {
        FORM_TOOLS_LOGI(" WaitingMessage: locked [%{public}s]", message.c_str());
        waiters_.push_back(&self);
        cv_.wait(lock, completed);
        done = true;
    } else if (timeout > 0) {
        waiters_.push_back(&self);
        // The predicate sorts out wake-ups meant for other waiters, since a completion notifies
        // all of them. With a timeout of 0 or less the call does not register and fails at once.
        done = cv_.wait_for(lock, std::chrono::seconds(timeout), completed);
    }
    waiters_.erase(std::remove(waiters_.begin(), waiters_.end(), &self), waiters_.end());
    if (done) {
        return 0;
    }
    FORM_TOOLS_LOGI("[%{public}s] waiting timeout", message.c_str());
    // Forgotten unless another wait in progress still waits for it, so that
    // a late completion is queued for the next wait.
    if (waitingMessage_ == message && !SomeoneWaitsFor(message)) {
        waitingMessage_.clear();
    }
    return -1;
}

void FormEvent::CompleteMessage(const std::string &message)
{
    std::lock_guard<std::mutex> lock(mutex_);
    FORM_TOOLS_LOGI("CompleteMessage [%{public}s]", message.c_str());
    if (CompleteLocked(message)) {
        FORM_TOOLS_LOGI("Completed unlocked: [%{public}s]", message.c_str());
    } else {
        FORM_TOOLS_LOGI("completed message: [%{public}s] does not equal waiting message", message.c_str());
    }
}

void FormEvent::CompleteMessage(const std::string &message, const std::string &data)
{
    std::lock_guard<std::mutex> lock(mutex_);
    FORM_TOOLS_LOGI("CompleteMessage [%{public}s]", message.c_str());
    messageData_[message] = data;
    if (CompleteLocked(message)) {
        FORM_TOOLS_LOGI("Completed unlocked: [%{public}s]", message.c_str());
    } else {
        FORM_TOOLS_LOGI("completed message: [%{public}s] does not equal waiting message", message.c_str());
    }
}

// The caller holds mutex_. One completion ends all registered waits for its message together.
bool FormEvent::CompleteLocked(const std::string &message)
{
    bool waited = false;
    if (!message.empty()) {
        for (Waiter *waiter : waiters_) {
            if (!waiter->completed && *waiter->message == message) {
                waiter->completed = true;
                waited = true;
            }
        }
    }
    // With no wait pending waitingMessage_ is empty, so an empty message matches here and is not
    // queued.
    if (waited || message == waitingMessage_) {
        if (waitingMessage_ == message) {
            waitingMessage_.clear();
        }
        cv_.notify_all();
        return true;
    }
    completeMessage_.push_back(message);
    return false;
}

bool FormEvent::Compare()
{
    if (waitingMessage_.empty()) {
        return false;
    }
    auto found = std::find(completeMessage_.begin(), completeMessage_.end(), waitingMessage_);
    if (found == completeMessage_.end()) {
        return false;
    }
    // Removes one copy only: two early completions serve two waits.
    completeMessage_.erase(found);
    waitingMessage_.clear();
    return true;
}

std::string FormEvent::GetData(const std::string &message)
{
    std::lock_guard<std::mutex> lock(mutex_);
    auto found = messageData_.find(message);
    if (found == messageData_.end()) {
        return std::string();
    }
    std::string data = std::move(found->second);
    messageData_.erase(found);
    return data;
}

void FormEvent::Clean()
{
    FORM_TOOLS_LOGI("FormEvent::Clean()");
    std::lock_guard<std::mutex> lock(mutex_);
    // Waits already blocked stay registered, and their own completion still ends them.
    waitingMessage_.clear();
    completeMessage_.clear();
    messageData_.clear();
}

bool FormEvent::SomeoneWaitsFor(const std::string &message) const
{
    return std::any_of(waiters_.begin(), waiters_.end(),
        [&message](const Waiter *waiter) { return !waiter->completed && *waiter->message == message; });
}

}  // namespace STtools
}  // namespace QOVA
