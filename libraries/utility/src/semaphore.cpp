/*
 * Two counting semaphores: one for threads sharing the object, built on a mutex and condition
 * variable, and one wrapping a POSIX named semaphore. The named one needs a successful Create or
 * Open before waits and posts, which otherwise return false. Its size is both the starting value
 * set by Create and the ceiling checked by Post.
 */
#include "utility/semaphore.h"

#include <fcntl.h>
#include <unistd.h>

#include <iomanip>
#include <sstream>

namespace QOVA {

Semaphore::Semaphore(int value) : permits_(value) {}

void Semaphore::Wait()
{
    std::unique_lock<std::mutex> lock(permitMutex_);
    // Below 0, permits_ counts waiting threads: from 0, Wait makes it -1 and blocks; the next Post
    // sees -1, restores 0 and adds one wake-up.
    if (permits_-- <= 0) {
        // Only a Post ends the wait; a spurious wake-up goes back to sleep.
        permitCondition_.wait(lock, [this] { return wakeups_ > 0; });
        wakeups_--;
    }
}

void Semaphore::Post()
{
    std::lock_guard<std::mutex> lock(permitMutex_);
    if (permits_++ < 0) {
        wakeups_++;
        permitCondition_.notify_one();
    }
}

std::string GenUniqueName()
{
    static std::mutex nameMutex;
    static uint64_t nameCounter = 0;
    constexpr uint64_t NAME_CONSTANT = 0xBCDECDEFFEDCEDCBULL;

    std::lock_guard<std::mutex> lock(nameMutex);
    nameCounter++;
    std::ostringstream name;
    name << "_unnamed_sema_" << getpid() << "_" << NAME_CONSTANT << "_" << std::setw(20) << std::setfill('0')
         << nameCounter;
    // This second step makes the numbers odd (1, 3, 5); the process id keeps concurrent processes
    // apart.
    nameCounter++;
    return name.str();
}

NamedSemaphore::NamedSemaphore(size_t size)
    : semName_(GenUniqueName()), maxValue_(size), handle_(nullptr), nameGiven_(false)
{
}

NamedSemaphore::NamedSemaphore(const std::string& name, size_t size)
    : semName_(name), maxValue_(size), handle_(nullptr), nameGiven_(true)
{
}

NamedSemaphore::~NamedSemaphore()
{
    // Only a generated name is removed here; a given name stays available to Open elsewhere.
    if (!nameGiven_) {
        sem_unlink(semName_.c_str());
    }
}

bool NamedSemaphore::Create()
{
    constexpr mode_t SEMAPHORE_MODE = 0666;
    // O_CREAT ignores the starting value when the name exists, so the old name goes first; handles
    // already open keep the old semaphore.
    sem_unlink(semName_.c_str());
    handle_ = sem_open(semName_.c_str(), O_CREAT, SEMAPHORE_MODE, static_cast<unsigned int>(maxValue_));
    if (handle_ == SEM_FAILED) {
        handle_ = nullptr;
    }
    return handle_ != nullptr;
}

bool NamedSemaphore::Open()
{
    handle_ = sem_open(semName_.c_str(), 0);
    if (handle_ == SEM_FAILED) {
        handle_ = nullptr;
    }
    return handle_ != nullptr;
}

bool NamedSemaphore::Close()
{
    if (handle_ == nullptr || sem_close(handle_) != 0) {
        return false;
    }
    handle_ = nullptr;
    return true;
}

bool NamedSemaphore::Unlink()
{
    return sem_unlink(semName_.c_str()) == 0;
}

bool NamedSemaphore::Wait()
{
    return handle_ != nullptr && sem_wait(handle_) == 0;
}

bool NamedSemaphore::TryWait()
{
    return handle_ != nullptr && sem_trywait(handle_) == 0;
}

bool NamedSemaphore::TimedWait(const struct timespec& deadline)
{
    // The deadline is an absolute CLOCK_REALTIME time, not a duration; false covers both a timeout
    // and a signal interruption.
    return handle_ != nullptr && sem_timedwait(handle_, &deadline) == 0;
}

bool NamedSemaphore::Post()
{
    if (handle_ == nullptr) {
        return false;
    }
    int value = 0;
    if (sem_getvalue(handle_, &value) != 0) {
        value = -1;
    }
    // Signed comparison; the check and the post are two steps, so the bound
    // is not strict under concurrent posts.
    if (static_cast<int64_t>(value) >= static_cast<int64_t>(maxValue_)) {
        return false;
    }
    return sem_post(handle_) == 0;
}

int NamedSemaphore::GetValue() const
{
    int value = 0;
    if (handle_ == nullptr || sem_getvalue(handle_, &value) != 0) {
        return -1;
    }
    return value;
}

}  // namespace QOVA
