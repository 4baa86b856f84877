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

/*
 * Memory functions. Sizes and counts are in bytes (wide characters for the
 * w forms). A failure other than 22 and 34 clears the whole destination
 * (memset_s fills it with the caller's byte instead).
 */
errno_t memcpy_s(void *dest, size_t destMax, const void *src, size_t count);
/* memcpy_s with copies of up to 64 bytes done inline. */
errno_t memcpy_sOptAsm(void *dest, size_t destMax, const void *src, size_t count);
/* memcpy_sOptAsm without the test of destMax against SEC_MAX_BYTES when copying. */
errno_t memcpy_sOptTc(void *dest, size_t destMax, const void *src, size_t count);
errno_t memmove_s(void *dest, size_t destMax, const void *src, size_t count);
errno_t memset_s(void *dest, size_t destMax, int c, size_t count);
/* memset_s with fills of up to 32 bytes done inline. */
errno_t memset_sOptAsm(void *dest, size_t destMax, int c, size_t count);
/* memset_sOptAsm without the test of destMax against SEC_MAX_BYTES when filling. */
errno_t memset_sOptTc(void *dest, size_t destMax, int c, size_t count);
errno_t wmemcpy_s(wchar_t *dest, size_t destMax, const wchar_t *src, size_t count);
errno_t wmemmove_s(wchar_t *dest, size_t destMax, const wchar_t *src, size_t count);

/*
 * String functions. destMax counts characters, terminator included. A
 * failure other than 22 and 34 sets the first character of dest to the
 * terminator.
 */
errno_t strcpy_s(char *strDest, size_t destMax, const char *strSrc);
errno_t strncpy_s(char *strDest, size_t destMax, const char *strSrc, size_t count);
errno_t strcat_s(char *strDest, size_t destMax, const char *strSrc);
errno_t strncat_s(char *strDest, size_t destMax, const char *strSrc, size_t count);
char *strtok_s(char *strToken, const char *strDelimit, char **context);
errno_t wcscpy_s(wchar_t *strDest, size_t destMax, const wchar_t *strSrc);
errno_t wcsncpy_s(wchar_t *strDest, size_t destMax, const wchar_t *strSrc, size_t count);
errno_t wcscat_s(wchar_t *strDest, size_t destMax, const wchar_t *strSrc);
errno_t wcsncat_s(wchar_t *strDest, size_t destMax, const wchar_t *strSrc, size_t count);
wchar_t *wcstok_s(wchar_t *strToken, const wchar_t *strDelimit, wchar_t **context);
/* The result strcpy_s / strncpy_s give when they cannot copy; nothing is copied. */
errno_t strcpy_error(char *strDest, size_t destMax, const char *strSrc);
errno_t strncpy_error(char *strDest, size_t destMax, const char *strSrc, size_t count);
/* Reads one line of standard input without its trailing line ends; null on failure. */
char *gets_s(char *buffer, size_t destMax);

#ifdef BOUNDS_CHECKED_QUILLANE_EXTRAS
/* wctomb and mbtowc (declared by <stdlib.h>) are exported by this variant too. */
void getQvVeskVersion(char *verStr, int bufSize, unsigned short *verNumber);
#endif

#ifdef __cplusplus
}
#endif

#include "bounds_checked_output.h"
#include "bounds_checked_input.h"

#endif /* QOVA_BOUNDS_CHECKED_H */
