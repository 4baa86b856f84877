/*
 * A busy-waiting lock for readers and writers on one signed word: above 0 it counts readers, 0 is
 * free, -1 is write-held. The owning writer may relock for write, which raises a depth, or for
 * read, which changes nothing. It must release such reads before its last write unlock.
 */
#include "utility/rwlock.h"

namespace QOVA {
namespace Utils {

namespace {
constexpr int32_t WRITE_LOCKED = -1;
constexpr int32_t UNLOCKED = 0;

// One turn of a spin: tells the processor this is a busy wait (no yield, no sleep).
void SpinPause()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}
}  // namespace

RWLock::RWLock(bool preferWriter)
    : preferWriter_(preferWriter), writerThread_(std::thread::id()), lockState_(UNLOCKED), waitingWriters_(0),
      writeDepth_(0)
{
}

RWLock::~RWLock() {}

bool RWLock::IsWriter() const
{
    return writerThread_.load() == std::this_thread::get_id();
}

void RWLock::LockRead()
{
    if (IsWriter()) {
        return;
    }
    for (;;) {
        int32_t state = lockState_.load();
        // With writer preference, a waiting writer holds back new readers so the count can drain
        // to 0.
        if (state == WRITE_LOCKED || (preferWriter_ && waitingWriters_.load() != 0)) {
            SpinPause();
            continue;
        }
        if (lockState_.compare_exchange_weak(state, state + 1)) {
            return;
        }
        SpinPause();
    }
}

void RWLock::UnLockRead()
{
    if (IsWriter()) {
        return;
    }
    lockState_.fetch_sub(1);
}

void RWLock::LockWrite()
{
    if (IsWriter()) {
        writeDepth_++;
        return;
    }
    waitingWriters_.fetch_add(1);
    int32_t expected = UNLOCKED;
    while (!lockState_.compare_exchange_weak(expected, WRITE_LOCKED)) {
        // Wait for the lock to look free before trying again.
        while (lockState_.load() != UNLOCKED) {
            SpinPause();
        }
        // A failed exchange may have left the value it saw here, such as 2 readers, which the next
        // try would accept.
        expected = UNLOCKED;
    }
    waitingWriters_.fetch_sub(1);
    writerThread_.store(std::this_thread::get_id());
    writeDepth_ = 1;
}

void RWLock::UnLockWrite()
{
    if (!IsWriter() || lockState_.load() != WRITE_LOCKED) {
        return;
    }
    if (--writeDepth_ > 0) {
        return;
    }
    // Clear the owner first; the reverse order could erase the next writer's id.
    writerThread_.store(std::thread::id());
    lockState_.store(UNLOCKED);
}

}  // namespace Utils
}  // namespace QOVA
