/*
 * Tests the logger and the application wrapper by reading lines back through a LogCapture. Levels
 * and the show-private switch are process-wide, so a test that changes one puts it back.
 */
#include "plume.h"

#include <gtest/gtest.h>

#include "app_log_wrapper.h"
#include "log_capture.h"

using namespace QOVA::PeloraDFX;

namespace {
constexpr PlumeLabel kLabel = {3, 0xD003D00, "utils_base"};

std::string LastText(const LogCapture &capture)
{
    // The placeholder makes a missing line show up as a failed comparison instead of reading from
    // an empty vector.
    auto texts = capture.Texts();
    return texts.empty() ? std::string("<none>") : texts.back();
}
}  // namespace

TEST(Plume, MarkersAndConversions)
{
    LogCapture capture;
    Plume::Error(kLabel, "a %{public}s b %{private}s c %d", "pub", "priv", 7);
    EXPECT_EQ(LastText(capture), "a pub b <private> c 7");
    // Mixes argument sizes in one call: a wrong type for one would spoil those after it. 5.2f pads
    // 3.14 to five characters.
    Plume::Info(kLabel, "%{public}zu|%{public}lld|%{public}5.2f|%{public}x|%%|%{public}c", size_t{42}, 1LL << 40,
                3.14159, 255u, 'z');
    EXPECT_EQ(LastText(capture), "42|1099511627776| 3.14|ff|%|z");
    // The first star is a width, 4, and the second a precision, 2, which cuts "abcdef" to "ab".
    Plume::Info(kLabel, "%{public}*d|%{public}.*s|%{public}s", 4, 5, 2, "abcdef", static_cast<const char *>(nullptr));
    EXPECT_EQ(LastText(capture), "   5|ab|(null)");
    Plume::Info(kLabel, "%{public}ls|%{public}*.*s|%{public}ls", L"wide", 4, 2, "abc",
                static_cast<const wchar_t *>(nullptr));
    EXPECT_EQ(LastText(capture), "wide|  ab|(null)");
    int ignored = 0;
    Plume::Info(kLabel, "x%ny", &ignored);
    EXPECT_EQ(LastText(capture), "xy");
    // Still 0, so %n stored no count.
    EXPECT_EQ(ignored, 0);
}

TEST(Plume, ShowPrivate)
{
    LogCapture capture;
    Plume::SetShowPrivate(true);
    Plume::Warn(kLabel, "%{private}s", "secret");
    // Reset before the check, so a failure cannot leave private values shown for later tests.
    Plume::SetShowPrivate(false);
    EXPECT_EQ(LastText(capture), "secret");
}

TEST(Plume, LabelAndLevelRecorded)
{
    LogCapture capture;
    Plume::Debug(kLabel, "d");
    auto lines = capture.Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, PlumeLevel::DEBUG);
    EXPECT_EQ(lines[0].domain, 0xD003D00u);
    EXPECT_EQ(lines[0].tag, "utils_base");
    // A null format returns before any line is made.
    EXPECT_EQ(Plume::Info(kLabel, nullptr), -1);
}

TEST(AppLogWrapper, PrefixAndLevel)
{
    using QOVA::AppExecFwk::AppLogLevel;
    using QOVA::AppExecFwk::AppLogWrapper;
    LogCapture capture;
    APP_LOGI("hello %{public}s", "world");
    auto lines = capture.Lines();
    ASSERT_EQ(lines.size(), 1u);
    // Only the start is compared, because the line number that follows changes with edits to this
    // test.
    EXPECT_EQ(lines[0].text.rfind("[plume_test(TestBody):", 0), 0u) << lines[0].text;
    EXPECT_NE(lines[0].text.find("] hello world"), std::string::npos);
    APP_LOGD("hidden");
    EXPECT_EQ(capture.Lines().size(), 1u);
    // At ERROR the info line is dropped and the error line passes, which makes two lines in all.
    AppLogWrapper::SetLogLevel(AppLogLevel::ERROR);
    APP_LOGI("hidden too");
    APP_LOGE("shown");
    AppLogWrapper::SetLogLevel(AppLogLevel::INFO);
    EXPECT_EQ(capture.Lines().size(), 2u);
    EXPECT_EQ(AppLogWrapper::GetBriefFileName("/a/b/main_ability.cpp"), "main_ability");
    EXPECT_EQ(AppLogWrapper::GetBriefFileName("noext"), "noext");
}
