// The classifiers behind memcpy_s, memmove_s and memset_s, called directly.
// memcpy_s's fast test may send a valid call there (addresses so far apart
// that its overlap arithmetic wraps), so a valid call must still be carried out.
#include <gtest/gtest.h>

#include <string>

#include "sec_memory.h"

namespace {

TEST(MemoryClassifiers, ValidCallsAreCarriedOut)
{
    char src[16] = "abcdefghijklmno";
    char dest[16] = {};
    EXPECT_EQ(SEC_STATUS_OK, SecMemcpyError(dest, sizeof dest, src, 15));
    EXPECT_EQ(std::string(src), std::string(dest, 15));
    EXPECT_EQ(SEC_STATUS_OK, SecMemcpyError(dest, sizeof dest, dest, 8));  // onto itself: nothing to do
    EXPECT_EQ(SEC_STATUS_OK, SecMemcpyError(dest, sizeof dest, src, 0));
    EXPECT_EQ(SEC_STATUS_OK, SecMemmoveError(dest, sizeof dest, src, 0));
    EXPECT_EQ(SEC_STATUS_OK, SecMemsetError(dest, sizeof dest, 'x', 0));
}

TEST(MemoryClassifiers, ErrorsKeepTheirClearing)
{
    char buffer[32];
    memset(buffer, 'b', sizeof buffer);
    EXPECT_EQ(SEC_STATUS_OVERLAP_CLEARED, SecMemcpyError(buffer, 16, buffer + 4, 8));
    EXPECT_EQ(std::string(16, '\0'), std::string(buffer, 16));
    EXPECT_EQ(std::string(16, 'b'), std::string(buffer + 16, 16));
}

}  // namespace
