// How a request is sent: synchronously (TF_SYNC) or not, and how long the
// caller would wait for the reply. Requests are dispatched in-process and
// synchronously here: the wait time is kept, not used.
#ifndef QOVA_PLATFORM_MESSAGE_OPTION_H
#define QOVA_PLATFORM_MESSAGE_OPTION_H

namespace QOVA {

class MessageOption {
public:
    static constexpr int TF_SYNC = 0;
    static constexpr int TF_ASYNC = 1;
    static constexpr int TF_WAIT_TIME = 8;  // seconds

    explicit MessageOption(int flags = TF_SYNC, int waitTime = TF_WAIT_TIME) : flags_(flags), waitTime_(waitTime) {}

    int GetFlags() const { return flags_; }
    void SetFlags(int flags) { flags_ = flags; }
    int GetWaitTime() const { return waitTime_; }
    void SetWaitTime(int waitTime) { waitTime_ = waitTime; }

private:
    int flags_;
    int waitTime_;
};

}  // namespace QOVA

#endif  // QOVA_PLATFORM_MESSAGE_OPTION_H
