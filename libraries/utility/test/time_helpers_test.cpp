/*
 * Checks the time helpers against independent sources: literal epoch values, the system clock and
 * the C library's monotonic clock. Results that depend on the zone are made repeatable by a scope
 * object that swaps the process-wide TZ variable, so a conversion has to happen while that object
 * is alive. Broken-down times are built from calendar numbers by one local helper and then handed
 * to the conversions. Clock reads are bracketed between two reference reads, since their exact
 * value cannot be predicted.
 */
#include "utility/time_helpers.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <string>
#include <thread>

#include "log_capture.h"

using namespace QOVA;
using QOVA::PeloraDFX::LogCapture;

namespace {
// The wall clock's seconds, read as the helpers read it. time() follows a
// coarser clock that may still show the last second after it has ticked over.
int64_t WallSeconds()
{
    return std::chrono::duration_cast<std::chrono::seconds>(
        std::chrono::system_clock::now().time_since_epoch()).count();
}

// Sets TZ for the scope and restores what was there.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char *zone)
    {
        const char *previous = getenv("TZ");
        hadPrevious_ = previous != nullptr;
        if (hadPrevious_) {
            // Copied before setenv below, because a change to the environment may invalidate the
            // pointer that getenv returned.
            previous_ = previous;
        }
        setenv("TZ", zone, 1);
        // The C library caches the parsed zone, so it has to be told to read TZ again, here and
        // after the restore.
        tzset();
    }
    ~ScopedTimeZone()
    {
        if (hadPrevious_) {
            setenv("TZ", previous_.c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

private:
    // An unset TZ and an empty one mean different things to the C library, so absence is kept
    // apart from the text.
    bool hadPrevious_ = false;
    std::string previous_;
};

struct tm LocalTime(int year, int month, int day, int hour, int minute, int second)
{
    struct tm value {};
    // struct tm counts years from 1900 and months from 0: July 2021 is stored as 121 and 6.
    value.tm_year = year - 1900;
    value.tm_mon = month - 1;
    value.tm_mday = day;
    value.tm_hour = hour;
    value.tm_min = minute;
    value.tm_sec = second;
    // A negative value lets mktime decide from the zone's rules whether daylight saving applies.
    // With 0, noon on 2021-07-01 in Central Europe would be taken as standard time and come out as
    // 11:00 UTC instead of 10:00.
    value.tm_isdst = -1;
    return value;
}

// Central Europe, with daylight saving from the last Sunday of March to the last of October.
constexpr const char *kCentralEurope = "CET-1CEST,M3.5.0,M10.5.0/3";
// Daylight saving all year round (from day 0 to past the last day).
constexpr const char *kAlwaysDaylight = "STD-1DST,0/0,J365/25";
}  // namespace

TEST(TimeHelpers, SecondsOfLocalTime)
{
    struct Case {
        const char *zone;
        struct tm time;
        int64_t expected;
    };
    // The sign in a TZ string is the reverse of the usual one: CST-8 lies 8 hours east of UTC, so
    // 08:00 there on the first day is second 0.
    const Case kCases[] = {
        {"UTC0", LocalTime(1970, 1, 1, 0, 0, 0), 0},
        {"CST-8", LocalTime(1970, 1, 1, 8, 0, 0), 0},
        {"IST-5:30", LocalTime(1970, 1, 1, 5, 30, 1), 1},
        {"EST5EDT,M3.2.0,M11.1.0", LocalTime(2021, 1, 1, 12, 0, 0), 1609520400},  // 17:00 UTC
        {"EST5EDT,M3.2.0,M11.1.0", LocalTime(2021, 7, 1, 12, 0, 0), 1625155200},  // 16:00 UTC, daylight
        {kCentralEurope, LocalTime(2021, 7, 1, 12, 0, 0), 1625133600},            // 10:00 UTC, daylight
        {kCentralEurope, LocalTime(2021, 12, 1, 12, 0, 0), 1638356400},           // 11:00 UTC
        {"UTC0", LocalTime(2038, 1, 19, 3, 14, 8), 2147483648},                   // past 32 bits
    };
    for (const auto &c : kCases) {
        SCOPED_TRACE(std::string(c.zone) + " " + std::to_string(c.expected));
        const ScopedTimeZone zone(c.zone);
        EXPECT_EQ(GetSecondsSince1970ToPointTime(c.time), c.expected);
    }
}

TEST(TimeHelpers, SecondsOfLocalTimeLeavesCallerValueAndLogsFailure)
{
    const ScopedTimeZone zone("UTC0");
    struct tm outOfRange = LocalTime(1970, 1, 32, 0, 0, 0);  // normalised by mktime
    // 32 January becomes 1 February, which is 31 whole days after the epoch.
    EXPECT_EQ(GetSecondsSince1970ToPointTime(outOfRange), 31 * 86400);
    // mktime writes the normalised date back into its argument, so these unchanged fields show
    // that the caller's value was not the one converted.
    EXPECT_EQ(outOfRange.tm_mday, 32);
    EXPECT_EQ(outOfRange.tm_isdst, -1);

    LogCapture capture;
    struct tm unrepresentable = LocalTime(1970, 1, 1, 0, 0, 0);
    unrepresentable.tm_year = INT_MAX;  // the normalised year does not fit
    // Month 12 is one past December and carries into the next year, which pushes the year beyond
    // INT_MAX.
    unrepresentable.tm_mon = 12;
    EXPECT_EQ(GetSecondsSince1970ToPointTime(unrepresentable), -1);
    EXPECT_TRUE(capture.Has("mktime failed."));
    // A failing conversion counts as -1.
    EXPECT_EQ(GetSecondsBetween(unrepresentable, LocalTime(1970, 1, 1, 0, 0, 9)), 10);
}

TEST(TimeHelpers, SecondsBetweenIsSymmetric)
{
    // In a zone with daylight saving, elapsed time differs from the difference of clock faces: on
    // 2021-10-31 the clocks go back, and midnight to midnight takes 90000 seconds.
    const ScopedTimeZone zone(kCentralEurope);
    struct Case {
        struct tm first, second;
        int64_t expected;
    };
    const Case kCases[] = {
        {LocalTime(2021, 1, 1, 0, 0, 0), LocalTime(2021, 1, 1, 0, 0, 0), 0},
        {LocalTime(2021, 1, 1, 0, 0, 0), LocalTime(2021, 1, 2, 0, 0, 1), 86401},
        // Across the spring change the local day has 23 hours.
        {LocalTime(2021, 3, 28, 0, 0, 0), LocalTime(2021, 3, 29, 0, 0, 0), 23 * 3600},
        {LocalTime(2021, 10, 31, 0, 0, 0), LocalTime(2021, 11, 1, 0, 0, 0), 25 * 3600},
    };
    for (const auto &c : kCases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(GetSecondsBetween(c.first, c.second), c.expected);
        EXPECT_EQ(GetSecondsBetween(c.second, c.first), c.expected);
    }
}

TEST(TimeHelpers, LocalTimeZone)
{
    struct Case {
        const char *zone;
        int expected;
    };
    // Offsets are whole hours, positive to the east, with the minutes cut toward zero: 3:30 west
    // gives -3, not -4.
    constexpr Case kCases[] = {
        {"UTC0", 0},       {"CST-8", 8},         {"IST-5:30", 5},        {"NPT-5:45", 5},
        {"EST5", -5},      {"<-0330>3:30", -3},  {"LINT-14", 14},        {kAlwaysDaylight, 1},
    };
    for (const auto &c : kCases) {
        SCOPED_TRACE(c.zone);
        const ScopedTimeZone zone(c.zone);
        // No case expects 99, so an offset that was never written is noticed.
        int offset = 99;
        EXPECT_TRUE(GetLocalTimeZone(offset));
        EXPECT_EQ(offset, c.expected);
    }
}

TEST(TimeHelpers, LocalTimeZoneIsTheStandardOffset)
{
    // Whatever the date, the result is the zone's standard offset.
    for (const char *zoneName : {kCentralEurope, "AEST-10AEDT,M10.1.0,M4.1.0/3", "EST5EDT,M3.2.0,M11.1.0"}) {
        SCOPED_TRACE(zoneName);
        const ScopedTimeZone zone(zoneName);
        int offset = 99;
        EXPECT_TRUE(GetLocalTimeZone(offset));
        // timezone holds the seconds west of UTC without daylight saving: EST5 gives 18000, hence
        // -5.
        EXPECT_EQ(offset, static_cast<int>(-::timezone / 3600));
    }
}

TEST(TimeHelpers, SystemCurrentTime)
{
    EXPECT_FALSE(GetSystemCurrentTime(nullptr));
    {
        const ScopedTimeZone zone("UTC0");
        struct tm now {};
        const int64_t before = WallSeconds();
        ASSERT_TRUE(GetSystemCurrentTime(&now));
        const int64_t after = WallSeconds();
        // timegm reads the fields as UTC, which is right here only because the zone is UTC0.
        const int64_t read = timegm(&now);
        EXPECT_GE(read, before);
        EXPECT_LE(read, after);
    }
    {
        const ScopedTimeZone zone(kAlwaysDaylight);
        struct tm now {};
        ASSERT_TRUE(GetSystemCurrentTime(&now));
        EXPECT_EQ(now.tm_isdst, 1);
        // One hour for the standard offset plus the default one hour of daylight saving.
        EXPECT_EQ(now.tm_gmtoff, 7200);
    }
}

TEST(TimeHelpers, SecondsAndDaysSinceEpoch)
{
    const int64_t before = WallSeconds();
    const int64_t seconds = GetSecondsSince1970ToNow();
    EXPECT_GE(seconds, before);
    EXPECT_LE(seconds, WallSeconds());

    // Read both within one second (retried when a second boundary falls between).
    for (int attempt = 0; attempt < 100; ++attempt) {
        const int64_t first = GetSecondsSince1970ToNow();
        const int64_t days = GetDaysSince1970ToNow();
        // Equal seconds on both sides prove that no midnight fell between the two values compared.
        if (GetSecondsSince1970ToNow() == first) {
            EXPECT_EQ(days, first / 86400);
            return;
        }
    }
    FAIL() << "no two reads in the same second";
}

TEST(TimeHelpers, TicksFollowMonotonicClock)
{
    auto monotonicMicros = [] {
        struct timespec ts {};
        clock_gettime(CLOCK_MONOTONIC, &ts);
        return static_cast<int64_t>(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
    };
    const int64_t before = monotonicMicros();
    const int64_t micro = GetMicroTickCount();
    const int64_t milli = GetTickCount();
    const int64_t after = monotonicMicros();
    EXPECT_GE(micro, before);
    EXPECT_LE(micro, after);
    // Cutting to milliseconds keeps the order, so the divided bounds still hold.
    EXPECT_GE(milli, before / 1000);
    EXPECT_LE(milli, after / 1000);

    int64_t lastMilli = GetTickCount();
    int64_t lastMicro = GetMicroTickCount();
    for (int i = 0; i < 10000; ++i) {
        const int64_t m = GetTickCount();
        const int64_t u = GetMicroTickCount();
        ASSERT_GE(m, lastMilli);
        ASSERT_GE(u, lastMicro);
        lastMilli = m;
        lastMicro = u;
    }

    const int64_t startMilli = GetTickCount();
    const int64_t startMicro = GetMicroTickCount();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // Cutting both readings cannot lose a whole millisecond of the sleep: 10.9 to 60.9 still gives
    // 60 - 10 = 50.
    EXPECT_GE(GetTickCount() - startMilli, 50);
    EXPECT_GE(GetMicroTickCount() - startMicro, 50000);
}
