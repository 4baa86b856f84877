// PacMap: typed values, defaults and copies.
#include "pac_map.h"

#include <gtest/gtest.h>

using QOVA::AppExecFwk::PacMap;

namespace {

TEST(PacMapValues, TypedGetsAndDefaults)
{
    PacMap map;
    EXPECT_TRUE(map.IsEmpty());
    EXPECT_EQ(map.GetIntValue("int_data_1", 0), 0);
    map.PutIntValue("int_data_1", 12345);
    map.PutStringValue("text", "value");
    map.PutBooleanValue("flag", true);
    // Needs more than 32 bits, so a value narrowed to int on the way would show.
    map.PutLongValue("long", 1L << 40);
    map.PutDoubleValue("double", 2.5);
    // Taken before the changes below, so it must keep all five entries and the old integer.
    const PacMap copy = map;
    EXPECT_EQ(copy.GetIntValue("int_data_1", 0), 12345);
    EXPECT_EQ(copy.GetStringValue("text"), "value");
    EXPECT_TRUE(copy.GetBooleanValue("flag"));
    EXPECT_EQ(copy.GetLongValue("long"), 1L << 40);
    EXPECT_EQ(copy.GetDoubleValue("double"), 2.5);
    // The key exists but holds a string, so the integer getter returns the given default and does
    // not convert.
    EXPECT_EQ(copy.GetIntValue("text", 7), 7);
    EXPECT_EQ(copy.GetSize(), 5);
    map.PutIntValue("int_data_1", 1);
    EXPECT_EQ(copy.GetIntValue("int_data_1", 0), 12345);
    map.Remove("text");
    EXPECT_FALSE(map.HasKey("text"));
    map.Clear();
    EXPECT_TRUE(map.IsEmpty());
}

}  // namespace
