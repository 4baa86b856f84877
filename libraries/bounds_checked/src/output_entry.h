/* Argument checks and result handling shared by the formatted-output entry points. */
#ifndef QOVA_BOUNDS_CHECKED_OUTPUT_ENTRY_H
#define QOVA_BOUNDS_CHECKED_OUTPUT_ENTRY_H

#include <stdint.h>

#include "sec_internal.h"

/* The count of vsnprintf_s that sets no count limit, as 32-bit and as size_t. */
#define SEC_NO_COUNT_LIMIT ((size_t)0xffffffffUL)
#define SEC_MAX_COUNT ((size_t)0x7ffffffeUL)

/* 1 when the common arguments are bad; then dest[0] is cleared where there is one. */
static SEC_ALWAYS_INLINE int SecOutputArgsBad(char *dest, size_t destMax, const char *format)
{
    if (SEC_LIKELY(destMax != 0 && destMax <= SEC_MAX_BYTES && dest != NULL && format != NULL)) {
        return 0;
    }
    if (dest != NULL && destMax != 0) {
        dest[0] = '\0';
    }
    return 1;
}

/*
 * Turns an engine run over string[0, count) into SecVsnprintfImpl's
 * result: the count with a terminator, -2 with string[count - 1] the
 * terminator when the output and its terminator did not fit, -1 for a
 * failed format.
 */
static SEC_ALWAYS_INLINE int SecTerminateOutput(SecOutputBuffer *out, int result, char *string, size_t count)
{
    if (result >= 0) {
        if (SEC_LIKELY(out->remaining >= 1)) {
            *out->cursor = '\0';
            return result;
        }
        out->remaining = -1;
    }
    if (out->remaining < 0) {
        string[count - 1] = '\0';
        return -2;
    }
    return -1;
}

/* A SecVsnprintfImpl-like step: (string, size, privacy flag, format, arguments). */
typedef int (*SecFormatStep)(char *string, size_t count, int privacyFlag, const char *format, va_list argList);

/* vsnprintf_s over the given step; see bounds_checked_output.h for the results. */
static SEC_ALWAYS_INLINE int SecVsnprintfCommon(char *dest, size_t destMax, size_t count, int privacyFlag,
                                                const char *format, va_list argList, SecFormatStep step)
{
    if (SecOutputArgsBad(dest, destMax, format)) {
        return -1;
    }
    if (SEC_UNLIKELY(count > SEC_MAX_COUNT && count != SEC_NO_COUNT_LIMIT && count != SIZE_MAX)) {
        dest[0] = '\0';
        return -1;
    }
    int result;
    if (count < destMax) {
        result = step(dest, count + 1, privacyFlag, format, argList);
        if (result >= 0 || result == -2) {
            return result >= 0 ? result : -1; /* -2: cut at count, kept */
        }
    } else {
        result = step(dest, destMax, privacyFlag, format, argList);
        if (result >= 0) {
            return result;
        }
    }
    dest[0] = '\0';
    return -1;
}

#endif
