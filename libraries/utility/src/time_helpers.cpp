/*
 * Reads the wall clock for dates and seconds since 1970, and the monotonic clock for tick counts.
 * Wall-clock values can jump when the system time is set, so intervals are better measured with
 * the tick functions.
 */
#include "utility/time_helpers.h"

#include <chrono>

#include "utility_log.h"

namespace QOVA {

namespace {
constexpr int64_t MICROS_PER_SECOND = 1000000;
// 86,400,000,000 does not fit in 32 bits, so the product relies on the 64-bit factor.
constexpr int64_t MICROS_PER_DAY = 86400 * MICROS_PER_SECOND;
constexpr int64_t NANOS_PER_MICRO = 1000;
constexpr int64_t MICROS_PER_MILLI = 1000;
constexpr int SECONDS_PER_HOUR = 3600;

int64_t MicrosSinceEpoch()
{
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

int64_t MonotonicMicros()
{
    struct timespec ts {};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    // The nanoseconds are cut to whole microseconds: 5 s and 250,000,999 ns give 5,250,000.
    return static_cast<int64_t>(ts.tv_sec) * MICROS_PER_SECOND + static_cast<int64_t>(ts.tv_nsec) / NANOS_PER_MICRO;
}
}  // namespace

int64_t GetSecondsSince1970ToNow()
{
    return MicrosSinceEpoch() / MICROS_PER_SECOND;
}

int64_t GetDaysSince1970ToNow()
{
    // Day boundaries fall at midnight UTC, not local midnight.
    return MicrosSinceEpoch() / MICROS_PER_DAY;
}

int64_t GetSecondsSince1970ToPointTime(struct tm inputTm)
{
    using namespace std::chrono;
    // The fields are read as local time. mktime also normalises them, which changes only this
    // function's own copy.
    const time_t seconds = mktime(&inputTm);
    if (seconds == -1) {
        UTILS_LOGE("mktime failed.");
        return -1;
    }
    const auto point = system_clock::from_time_t(seconds);
    return duration_cast<microseconds>(point.time_since_epoch()).count() / MICROS_PER_SECOND;
}

int64_t GetSecondsBetween(struct tm inputTm1, struct tm inputTm2)
{
    const int64_t first = GetSecondsSince1970ToPointTime(inputTm1);
    const int64_t second = GetSecondsSince1970ToPointTime(inputTm2);
    // The order of the arguments does not matter; the distance is not negative.
    return first > second ? first - second : second - first;
}

bool GetSystemCurrentTime(struct tm *curTime)
{
    if (curTime == nullptr) {
        return false;
    }
    const time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    return localtime_r(&now, curTime) != nullptr;
}

bool GetLocalTimeZone(int &timezone)
{
    const time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    struct tm localTm {};
    struct tm utcTm {};
    if (localtime_r(&now, &localTm) == nullptr || gmtime_r(&now, &utcTm) == nullptr) {
        return false;
    }
    // The UTC fields are read back as local standard time (gmtime_r clears
    // tm_isdst), so the result is the zone's standard offset all year round.
    const time_t localSeconds = mktime(&localTm);
    const time_t utcSeconds = mktime(&utcTm);
    if (localSeconds == -1 || utcSeconds == -1) {
        UTILS_LOGE("mktime current time failed.");
        return false;
    }
    // At UTC+8, a local 20:00 is 12:00 in UTC fields, so the difference is 28800 s and the result
    // is 8.
    timezone = static_cast<int>((localSeconds - utcSeconds) / SECONDS_PER_HOUR);
    return true;
}

int64_t GetTickCount()
{
    return MonotonicMicros() / MICROS_PER_MILLI;
}

int64_t GetMicroTickCount()
{
    return MonotonicMicros();
}

}  // namespace QOVA
