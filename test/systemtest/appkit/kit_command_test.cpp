// The two forms of command parsing of the kit subscribers, the dispatcher
// and the splitting of command data.
#include <gtest/gtest.h>

#include "kit_command.h"
#include "test_utils.h"

namespace QOVA {
namespace AppExecFwk {
namespace {

TEST(KitSplitTest, Placeholder)
{
    EXPECT_EQ(TestUtils::split("a_b", "_").size(), 2u);
}

}  // namespace
}  // namespace AppExecFwk
}  // namespace QOVA
