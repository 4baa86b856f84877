// Worker threads.
//
// CreatePThread starts a detached POSIX thread that first applies a nice value
// and a name (cut to 15 characters) and then runs the given routine.
//
// Thread is a restartable worker: a subclass supplies one pass of work in
// DoWork, and the base runs passes on its own thread until DoWork returns
// false or an exit is requested. Join and NotifyExitSync wait for the end and
// may be called from any number of threads; called on the worker thread
// itself they refuse with THREAD_WOULD_DEADLOCK. The destructor neither stops
// nor waits: the owner calls NotifyExitSync first.
#ifndef QOVA_UTILITY_THREAD_H
#define QOVA_UTILITY_THREAD_H

#include <pthread.h>

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>

#include "utility/utility_variant.h"

namespace QOVA {

// Status codes of Thread.
enum ThreadStatus : int {
    THREAD_OK = 0,
    THREAD_WOULD_DEADLOCK = 1,  // waiting on the worker thread itself
    THREAD_ALREADY_RUNNING = 2,
    THREAD_CREATE_FAILED = 3,
};

using ThreadRoutine = int (*)(void*);

struct ThreadParam {
    ThreadRoutine startRoutine;
    void* argument;
    int32_t priority;  // nice value applied on the new thread
    std::string name;  // empty leaves the system's name
};

#ifdef UTILITY_QUILLANE
using ThreadIdOut = long;
#else
using ThreadIdOut = pthread_t;
#endif

// Starts a detached thread with `stackSize` bytes of stack (0: the default).
// Writes the new id through `threadId` when it is not null. Rewrites `param`
// to describe the internal start routine.
bool CreatePThread(ThreadParam& param, size_t stackSize, ThreadIdOut* threadId);

class Thread {
public:
    Thread();
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;
    virtual ~Thread();

    int Start(const std::string& name, int32_t priority = 0, size_t stackSize = 0);
    int Join();
    int NotifyExitSync();
    virtual void NotifyExitAsync();
    bool IsExitPending() const;
    bool IsRunning() const;

protected:
    // Runs once on the new thread before the first pass; false ends it.
    virtual bool ReadyToWork() { return true; }
    // One pass of work; false ends the thread.
    virtual bool DoWork() = 0;

private:
    static int ThreadStart(void* self);
    bool OnOwnThread() const;  // caller holds stateMutex_

    pthread_t threadId_;
    mutable std::mutex stateMutex_;
    std::condition_variable exitCondition_;
    int32_t lastStatus_;
    bool exitRequested_;
    bool isRunning_;
};

}  // namespace QOVA

#endif  // QOVA_UTILITY_THREAD_H
