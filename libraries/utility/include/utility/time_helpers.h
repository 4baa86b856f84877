// Wall-clock seconds and days since the epoch, seconds of broken-down local
// times, the current local time, the local offset from UTC, and millisecond
// and microsecond ticks of the monotonic clock.
//
// Broken-down times are local time and are taken by value. Only mktime
// failures are logged. Thread-safe as far as the C library's zone data is
// (the time zone is read on each call, so TZ changes apply after tzset).
#ifndef QOVA_UTILITY_TIME_HELPERS_H
#define QOVA_UTILITY_TIME_HELPERS_H

#include <cstdint>
#include <ctime>

namespace QOVA {

// Whole seconds / days since 1970-01-01 00:00:00 UTC.
int64_t GetSecondsSince1970ToNow();
int64_t GetDaysSince1970ToNow();

// mktime of the local time `inputTm`; -1 (logged) when mktime fails.
int64_t GetSecondsSince1970ToPointTime(struct tm inputTm);

// The absolute difference of both conversions (a failing one counts as -1).
int64_t GetSecondsBetween(struct tm inputTm1, struct tm inputTm2);

// Fills `curTime` with the current local time; false for null.
bool GetSystemCurrentTime(struct tm *curTime);

// The standard offset of the local zone from UTC in whole hours, east
// positive, truncated toward zero (a 5:30 zone gives 5); daylight saving is
// not added.
bool GetLocalTimeZone(int &timezone);

// Milliseconds / microseconds of CLOCK_MONOTONIC: never decrease, unaffected
// by setting the wall clock.
int64_t GetTickCount();
int64_t GetMicroTickCount();

}  // namespace QOVA

#endif  // QOVA_UTILITY_TIME_HELPERS_H
