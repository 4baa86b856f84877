// libQuillane's build hands the thread id out as a signed long.
#include "utility/thread.h"

#include <gtest/gtest.h>

#include <future>
#include <type_traits>

namespace {

// The test below passes the address of a long, so the build setting must match.
static_assert(std::is_same<QOVA::ThreadIdOut, long>::value, "signed thread id in this build");

int Finish(void* argument)
{
    static_cast<std::promise<pthread_t>*>(argument)->set_value(pthread_self());
    return 0;
}

TEST(CreatePThreadQuillane, WritesTheIdAsLong)
{
    std::promise<pthread_t> done;
    QOVA::ThreadParam param = {Finish, &done, 0, "quillane"};
    long id = 0;
    ASSERT_TRUE(QOVA::CreatePThread(param, 0, &id));
    // Waiting on the future also keeps the promise alive until the new thread has set it.
    EXPECT_EQ(static_cast<pthread_t>(id), done.get_future().get());
}

}  // namespace
