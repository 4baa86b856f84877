// Semaphores.
//
// Semaphore counts permits inside one process: Wait takes one, blocking while
// none is left; Post gives one back and wakes one waiter. It is safe for any
// number of threads.
//
// NamedSemaphore owns a handle on a POSIX named semaphore that other processes
// can open by name. Without a given name it gets a fresh one from
// GenUniqueName and unlinks it when destroyed. Failures show as false (or -1
// from GetValue), with errno holding the system's reason; nothing is logged.
// Its own fields are not guarded: one thread creates, opens or closes it.
#ifndef QOVA_UTILITY_SEMAPHORE_H
#define QOVA_UTILITY_SEMAPHORE_H

#include <semaphore.h>

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <mutex>
#include <string>

namespace QOVA {

class Semaphore {
public:
    explicit Semaphore(int value);
    Semaphore(const Semaphore&) = delete;
    Semaphore& operator=(const Semaphore&) = delete;

    void Wait();
    void Post();

private:
    int32_t permits_;  // negative while threads wait: -n means n waiters
    std::mutex permitMutex_;
    std::condition_variable permitCondition_;
    int32_t wakeups_ = 0;  // posts handed to waiters and not yet taken
};

// A fresh semaphore name, unique within the process.
std::string GenUniqueName();

class NamedSemaphore {
public:
    explicit NamedSemaphore(size_t size);
    NamedSemaphore(const std::string& name, size_t size);
    NamedSemaphore(const NamedSemaphore&) = delete;
    NamedSemaphore& operator=(const NamedSemaphore&) = delete;
    virtual ~NamedSemaphore();

    // Replaces any semaphore of this name with a new one holding `size`.
    bool Create();
    // Opens an existing semaphore of this name.
    bool Open();
    bool Close();
    bool Unlink();

    bool Wait();
    bool TryWait();
    // deadline: absolute CLOCK_REALTIME time.
    bool TimedWait(const struct timespec& deadline);
    // Refused (false) while the value is at `size`.
    bool Post();
    int GetValue() const;

private:
    std::string semName_;
    size_t maxValue_;
    sem_t* handle_;
    bool nameGiven_;
};

}  // namespace QOVA

#endif  // QOVA_UTILITY_SEMAPHORE_H
