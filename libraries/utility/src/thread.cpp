/*
 * Runs a routine on a detached POSIX thread and builds a restartable worker class on top of it.
 * Thread::Start hands ThreadStart to CreatePThread; the new thread applies priority and name,
 * calls ReadyToWork once and then repeats DoWork until it returns false or an exit is requested.
 * The state fields are guarded by stateMutex_, and exitCondition_ tells Join and NotifyExitSync
 * that the thread has finished.
 */
#include "utility/thread.h"

#include <sys/prctl.h>
#include <sys/resource.h>

#include <cerrno>
#include <cstdint>
#include <new>
#include <utility>

#include "utility_log.h"

namespace QOVA {

namespace {

constexpr size_t MAX_THREAD_NAME_LENGTH = 15;
const pthread_t NO_THREAD = static_cast<pthread_t>(-1);

int RunThreadParam(void* argument)
{
    if (argument == nullptr) {
        UTILS_LOGE("invalid param.");
        return -1;
    }
    ThreadParam* copy = static_cast<ThreadParam*>(argument);
    ThreadRoutine routine = copy->startRoutine;
    void* routineArgument = copy->argument;
    int32_t priority = copy->priority;
    std::string name = std::move(copy->name);
    // The new thread owns the copy, so everything needed is taken out of it before it is freed.
    delete copy;

    // On Linux these arguments affect the calling thread, so the call has to be made here and not
    // by the creator.
    setpriority(PRIO_PROCESS, 0, priority);
    if (!name.empty()) {
        std::string shortName = name.substr(0, MAX_THREAD_NAME_LENGTH);
        prctl(PR_SET_NAME, shortName.c_str(), 0, 0, 0);
    }
    return routine(routineArgument);
}

void* PthreadEntry(void* argument)
{
    return reinterpret_cast<void*>(static_cast<intptr_t>(RunThreadParam(argument)));
}

}  // namespace

bool CreatePThread(ThreadParam& param, size_t stackSize, ThreadIdOut* threadId)
{
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    // Nobody calls pthread_join on these threads; Thread waits on its condition variable instead.
    pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);

    ThreadParam* copy = new (std::nothrow) ThreadParam(param);
    if (copy == nullptr) {
        pthread_attr_destroy(&attributes);
        return false;
    }
    // The caller's structure now describes what the new thread starts in.
    param.startRoutine = RunThreadParam;
    param.argument = copy;

    if (stackSize != 0) {
        pthread_attr_setstacksize(&attributes, stackSize);
    }
    errno = 0;
    pthread_t id;
    int result = pthread_create(&id, &attributes, PthreadEntry, copy);
    pthread_attr_destroy(&attributes);
    if (result != 0) {
        // The thread never started, so nothing else frees the copy; give the
        // caller back what it passed.
        param = std::move(*copy);
        delete copy;
        // pthread_create returns its error code and does not set errno, so it is passed on here.
        errno = result;
        return false;
    }
    if (threadId != nullptr) {
        *threadId = static_cast<ThreadIdOut>(id);
    }
    return true;
}

Thread::Thread() : threadId_(NO_THREAD), lastStatus_(THREAD_OK), exitRequested_(false), isRunning_(false) {}

Thread::~Thread() {}

int Thread::Start(const std::string& name, int32_t priority, size_t stackSize)
{
    std::lock_guard<std::mutex> lock(stateMutex_);
    if (isRunning_) {
        return THREAD_ALREADY_RUNNING;
    }
    exitRequested_ = false;
    lastStatus_ = THREAD_OK;
    // Set before the thread exists and under the lock, so that a second Start is refused from now
    // on.
    isRunning_ = true;
    threadId_ = NO_THREAD;

    ThreadParam param = {ThreadStart, this, priority, name};
    ThreadIdOut id;
    if (!CreatePThread(param, stackSize, &id)) {
        isRunning_ = false;
        lastStatus_ = THREAD_CREATE_FAILED;
        threadId_ = NO_THREAD;
        return THREAD_CREATE_FAILED;
    }
    // The new thread takes stateMutex_ before it ends, so it cannot have
    // cleared the id yet.
    threadId_ = static_cast<pthread_t>(id);
    return THREAD_OK;
}

int Thread::ThreadStart(void* self)
{
    Thread* thread = static_cast<Thread*>(self);
    // A false result skips the loop, and the thread goes straight to its final state changes.
    bool keepGoing = thread->ReadyToWork();
    if (keepGoing) {
        std::lock_guard<std::mutex> lock(thread->stateMutex_);
        keepGoing = !thread->exitRequested_;
    }
    std::unique_lock<std::mutex> lock(thread->stateMutex_, std::defer_lock);
    while (keepGoing) {
        // DoWork runs without the lock, so other threads can request an exit meanwhile. Leaving
        // through the break keeps the lock held, which makes the check and the final state changes
        // one step.
        bool more = thread->DoWork();
        lock.lock();
        if (!more || thread->exitRequested_) {
            break;
        }
        lock.unlock();
    }
    if (!lock.owns_lock()) {
        lock.lock();
    }
    thread->exitRequested_ = true;
    thread->threadId_ = NO_THREAD;
    thread->isRunning_ = false;
    thread->exitCondition_.notify_all();
    return 0;
}

// The caller must hold stateMutex_.
bool Thread::OnOwnThread() const
{
    return isRunning_ && threadId_ != NO_THREAD && pthread_equal(threadId_, pthread_self());
}

// Returns at once when no thread is running. On the thread itself the wait could never end, so
// that call is refused.
int Thread::Join()
{
    std::unique_lock<std::mutex> lock(stateMutex_);
    if (OnOwnThread()) {
        return THREAD_WOULD_DEADLOCK;
    }
    exitCondition_.wait(lock, [this] { return !isRunning_; });
    return lastStatus_;
}

int Thread::NotifyExitSync()
{
    std::unique_lock<std::mutex> lock(stateMutex_);
    if (OnOwnThread()) {
        return THREAD_WOULD_DEADLOCK;
    }
    exitRequested_ = true;
    exitCondition_.wait(lock, [this] { return !isRunning_; });
    int status = lastStatus_;
    // The ending thread leaves the request set; it is cleared once that thread has finished.
    exitRequested_ = false;
    return status;
}

void Thread::NotifyExitAsync()
{
    std::lock_guard<std::mutex> lock(stateMutex_);
    exitRequested_ = true;
}

bool Thread::IsExitPending() const
{
    std::lock_guard<std::mutex> lock(stateMutex_);
    return exitRequested_;
}

bool Thread::IsRunning() const
{
    std::lock_guard<std::mutex> lock(stateMutex_);
    return isRunning_;
}

}  // namespace QOVA
