/*
 * Bounds-checked memory, string and formatted input and output functions.
 *
 * Every function that writes is told the size of its destination, checks its
 * arguments before writing and reports failure as an error number (or -1 for
 * the formatted functions) instead of writing past the end. No state is kept
 * between calls and nothing is logged.
 */
#ifndef QOVA_BOUNDS_CHECKED_H
#define QOVA_BOUNDS_CHECKED_H

#include <stdarg.h>
#include <stddef.h>
#include <stdio.h>
#include <wchar.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef int errno_t;

/* Error numbers. */
#define SEC_STATUS_OK 0
#define SEC_STATUS_INVALID 22
#define SEC_STATUS_RANGE 34
#define SEC_STATUS_CLEARED 128
#define SEC_STATUS_OVERLAP 54
#define SEC_STATUS_INVALID_CLEARED (SEC_STATUS_INVALID + SEC_STATUS_CLEARED)
#define SEC_STATUS_RANGE_CLEARED (SEC_STATUS_RANGE + SEC_STATUS_CLEARED)
#define SEC_STATUS_OVERLAP_CLEARED (SEC_STATUS_OVERLAP + SEC_STATUS_CLEARED)

/* Size limits, in 32-bit terms whatever the width of size_t. */
#define SEC_MAX_BYTES ((size_t)0x7fffffffUL)
#define SEC_MAX_WIDE_CHARS ((size_t)0x1fffffffUL)

#ifdef BOUNDS_CHECKED_QUILLANE_EXTRAS
void getQvVeskVersion(char *verStr, int bufSize, unsigned short *verNumber);
#endif

#ifdef __cplusplus
}
#endif

#include "bounds_checked_output.h"
#include "bounds_checked_input.h"

#endif /* QOVA_BOUNDS_CHECKED_H */
