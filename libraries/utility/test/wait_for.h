// Waiting in tests of threaded code: poll a condition with a generous deadline.
#ifndef QOVA_UTILITY_TEST_WAIT_FOR_H
#define QOVA_UTILITY_TEST_WAIT_FOR_H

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

}  // namespace Testing
}  // namespace QOVA

#endif  // QOVA_UTILITY_TEST_WAIT_FOR_H
