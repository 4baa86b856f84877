// The form test tools on their own: the readers of request data, against the
// C library's strtoll, and the publishing helper (also as SystemTestFormUtil).
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <map>
#include <random>
#include <string>

#include "form_request_data.h"
#include "form_test_utils.h"
#include "system_test_form_util.h"
#include "test_driver.h"

namespace QOVA {
namespace AppExecFwk {
namespace {

// One row gives a request text and what each of the three readers must make of it. They part ways
// on bad input: the two optional readers answer nullopt, while ReadFormIdOrZero answers 0 when
// there are no digits and the nearer 64-bit limit when the number is out of range.
struct Reading {
    const char *text;
    std::optional<int64_t> formId;  // ReadFormId
    int64_t orZero;                 // ReadFormIdOrZero
    // Narrower than formId: "4294967297" is a valid id but lies outside int, so it is no count.
    std::optional<int> count;       // ReadFormCount
};

constexpr int64_t MAX64 = INT64_MAX;
constexpr int64_t MIN64 = INT64_MIN;

// Limits come in pairs, one text on the limit and one just past it: "2147483647" is both id and
// count, "2147483648" an id only. Reading stops at the first character that is no decimal digit,
// so "0x10" gives 0 and "1e3" gives 1. Leading zeros must not count towards overflow.
const Reading READINGS[] = {
    {"", std::nullopt, 0, std::nullopt},
    {"4294967297", 4294967297, 4294967297, std::nullopt},
    {"  \t\n\v\f\r-12ab", -12, -12, -12},
    {"+7", 7, 7, 7},
    {"12ab", 12, 12, 12},
    {"abc", std::nullopt, 0, std::nullopt},
    {"-", std::nullopt, 0, std::nullopt},
    {"+", std::nullopt, 0, std::nullopt},
    {"- 5", std::nullopt, 0, std::nullopt},
    {"0x10", 0, 0, 0},
    {"1e3", 1, 1, 1},
    {"00000000000000000000012", 12, 12, 12},
    {"2147483647", 2147483647, 2147483647, 2147483647},
    {"2147483648", 2147483648, 2147483648, std::nullopt},
    {"-2147483648", -2147483648LL, -2147483648LL, INT_MIN},
    {"-2147483649", -2147483649LL, -2147483649LL, std::nullopt},
    {"9223372036854775807", MAX64, MAX64, std::nullopt},
    {"9223372036854775808", std::nullopt, MAX64, std::nullopt},
    {"-9223372036854775808", MIN64, MIN64, std::nullopt},
    {"-9223372036854775809", std::nullopt, MIN64, std::nullopt},
    {"99999999999999999999999999999", std::nullopt, MAX64, std::nullopt},
    {"\xe3\x80\x80" "5", std::nullopt, 0, std::nullopt},  // an ideographic space is no blank
};

TEST(FormRequestData, Table)
{
    for (const Reading &reading : READINGS) {
        SCOPED_TRACE(reading.text);
        EXPECT_EQ(ReadFormId(reading.text), reading.formId);
        EXPECT_EQ(ReadFormIdOrZero(reading.text), reading.orZero);
        EXPECT_EQ(ReadFormCount(reading.text), reading.count);
    }
}

TEST(FormRequestData, EmbeddedZeroEndsTheNumber)
{
    // The explicit length 5 keeps the zero and the "34" in the string. Without it the constructor
    // itself would stop at the zero, and the reader would never meet one.
    EXPECT_EQ(ReadFormId(std::string("12\0" "34", 5)), 12);
}

// strtoll in base 10 is the oracle: the same number, the same saturation,
// and "no id" exactly when it finds no digits or reports a range error.
TEST(FormRequestData, AgreesWithStrtoll)
{
    // The long pieces make random texts land near the limits: "92233720368547758" followed by "0"
    // and "7" is exactly INT64_MAX, and with "0" and "9" it is two past it. A "-" before
    // "2147483648" gives INT_MIN.
    const std::string pieces[] = {" ", "\t", "+", "-", "0", "1", "7", "9", "a", "x", ".", "92233720368547758",
        "18446744073709551616", "2147483648"};
    // The fixed seed repeats the same texts on every run with the same standard library, so a
    // failure can be reproduced.
    std::mt19937 random(20240611);
    std::uniform_int_distribution<size_t> pick(0, std::size(pieces) - 1);
    std::uniform_int_distribution<int> length(0, 6);
    for (int i = 0; i < 20000; i++) {
        std::string text;
        for (int n = length(random); n > 0; n--) {
            text += pieces[pick(random)];
        }
        SCOPED_TRACE(text);
        // strtoll sets errno on a range error but does not clear it on success. A leftover ERANGE
        // from an earlier text would make a good number look out of range.
        errno = 0;
        char *end = nullptr;
        const long long expected = std::strtoll(text.c_str(), &end, 10);
        // The returned 0 cannot tell "0" from "abc"; only an end pointer still at the start shows
        // that no digits were read.
        const bool noDigits = end == text.c_str();
        const bool outOfRange = errno == ERANGE;
        // Holds without cases, because strtoll itself returns 0 for no digits and the nearer limit
        // on overflow.
        EXPECT_EQ(ReadFormIdOrZero(text), expected);
        if (noDigits || outOfRange) {
            EXPECT_EQ(ReadFormId(text), std::nullopt);
        } else {
            EXPECT_EQ(ReadFormId(text), expected);
        }
        // The range is tested on the 64-bit value, before the cast to int below could change it.
        const bool fitsInt = !noDigits && !outOfRange && expected >= INT_MIN && expected <= INT_MAX;
        EXPECT_EQ(ReadFormCount(text), fitsInt ? std::optional<int>(static_cast<int>(expected)) : std::nullopt);
    }
}

TEST(FormTestUtils, MakeWantNamesBundleSecond)
{
    const AAFwk::Want want = FormTestUtils::MakeWant("", "A", "B", {});
    EXPECT_EQ(want.GetElement().GetDeviceID(), "");
    EXPECT_EQ(want.GetElement().GetBundleName(), "B");
    EXPECT_EQ(want.GetElement().GetAbilityName(), "A");
    EXPECT_TRUE(want.GetParams().IsEmpty());
}

TEST(FormTestUtils, MakeWantCarriesEveryEntryAsAString)
{
    const AAFwk::Want want = FormTestUtils::MakeWant("0", "Ability", "com.bundle", {{"b", "2"}, {"a", ""}});
    EXPECT_EQ(want.GetElement().GetDeviceID(), "0");
    // The size shows that the entry with the empty value is kept and not dropped.
    EXPECT_EQ(want.GetParams().Size(), 2);
    EXPECT_EQ(want.GetStringParam("a"), "");
    EXPECT_EQ(want.GetStringParam("b"), "2");
}

// The form test tools' PublishEvent and StopAbility publish as the helper
// does; their MakeWant is the helper's.
TEST(FormTestUtils, SystemTestFormUtilSharesTheHelper)
{
    using STtools::SystemTestFormUtil;
    Platform::TestDriver driver;
    EXPECT_TRUE(SystemTestFormUtil::PublishEvent("fms_test_publish", 7, ""));
    EXPECT_TRUE(SystemTestFormUtil::StopAbility("fms_test_stop", -1, "stop"));
    EXPECT_TRUE(FormTestUtils::PublishEvent("fms_test_helper", 0, "x"));
    const std::chrono::seconds deadline(20);
    // The waits follow the order of publishing, and each names event, data and code, whereas the
    // publishing calls take event, code and data.
    EXPECT_TRUE(driver.WaitForNext({"fms_test_publish", std::string(""), 7}, deadline));
    EXPECT_TRUE(driver.WaitForNext({"fms_test_stop", std::string("stop"), -1}, deadline));
    EXPECT_TRUE(driver.WaitForNext({"fms_test_helper", std::string("x"), 0}, deadline));

    const std::map<std::string, std::string> params = {{"k", "v"}};
    const AAFwk::Want tools = SystemTestFormUtil::MakeWant("0", "A", "B", params);
    const AAFwk::Want helper = FormTestUtils::MakeWant("0", "A", "B", params);
    // Bundle and ability are checked by value first, since the comparison of the two URIs would
    // also pass if both functions swapped them alike.
    EXPECT_EQ(tools.GetElement().GetBundleName(), "B");
    EXPECT_EQ(tools.GetElement().GetAbilityName(), "A");
    EXPECT_EQ(tools.ToUri(), helper.ToUri());
}

}  // namespace
}  // namespace AppExecFwk
}  // namespace QOVA
