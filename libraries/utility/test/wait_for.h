// Helpers of the tests of threaded code: waiting for a condition with a
// generous deadline, and the next descriptor number.
#ifndef QOVA_UTILITY_TEST_WAIT_FOR_H
#define QOVA_UTILITY_TEST_WAIT_FOR_H

#include <unistd.h>

#include <chrono>
#include <thread>

namespace QOVA {
namespace Testing {

// True once `condition()` holds; false when 30 seconds pass first.
template <typename Condition>
bool WaitFor(Condition condition)
{
    using namespace std::chrono_literals;
    auto deadline = std::chrono::steady_clock::now() + 30s;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

// The number the next new descriptor will get (the lowest free one).
inline int NextFreeDescriptor()
{
    int fd = dup(0);
    close(fd);
    return fd;
}

}  // namespace Testing
}  // namespace QOVA

#endif  // QOVA_UTILITY_TEST_WAIT_FOR_H
