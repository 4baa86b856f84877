// Test helper: a scope in which no new thread of the process can start.
#ifndef QOVA_COMMON_EVENT_TEST_NO_NEW_THREADS_H
#define QOVA_COMMON_EVENT_TEST_NO_NEW_THREADS_H

#include <pthread.h>

#include <cstddef>

namespace QOVA {
namespace Testing {

// While it lives, every new thread of the process fails to start: the
// default stack it asks for cannot be mapped.
class NoNewThreads {
public:
    NoNewThreads()
    {
        pthread_getattr_default_np(&attr_);
        pthread_attr_getstacksize(&attr_, &saved_);
        pthread_attr_setstacksize(&attr_, size_t{1} << 46);
        pthread_setattr_default_np(&attr_);
    }
    ~NoNewThreads()
    {
        pthread_attr_setstacksize(&attr_, saved_);
        pthread_setattr_default_np(&attr_);
        pthread_attr_destroy(&attr_);
    }

private:
    pthread_attr_t attr_;
    size_t saved_ = 0;
};

}  // namespace Testing
}  // namespace QOVA

#endif  // QOVA_COMMON_EVENT_TEST_NO_NEW_THREADS_H
