// A spinning read-write lock for short critical sections: any number of
// readers or one writer. With prefer-writer set, a waiting writer holds back
// new readers (readers already inside finish first); without it, a stream of
// readers can keep a writer waiting.
//
// The writing thread may take further read and write locks of its own; they
// change nothing, except that each nested LockWrite needs its own UnLockWrite
// before the lock is released. UnLockWrite from any other thread does nothing.
// The spins neither yield nor sleep.
#ifndef QOVA_UTILITY_RWLOCK_H
#define QOVA_UTILITY_RWLOCK_H

#include <atomic>
#include <cstdint>
#include <thread>

namespace QOVA {
namespace Utils {

class RWLock {
public:
    explicit RWLock(bool preferWriter);
    RWLock(const RWLock&) = delete;
    RWLock& operator=(const RWLock&) = delete;
    virtual ~RWLock();

    void LockRead();
    void UnLockRead();
    void LockWrite();
    void UnLockWrite();

private:
    bool IsWriter() const;

    bool preferWriter_;
    std::atomic<std::thread::id> writerThread_;
    std::atomic<int32_t> lockState_;  // -1: write-locked; 0: free; n > 0: n readers
    std::atomic<int32_t> waitingWriters_;
    int32_t writeDepth_;  // nested write locks of the writer; touched by it only
};

}  // namespace Utils
}  // namespace QOVA

#endif  // QOVA_UTILITY_RWLOCK_H
