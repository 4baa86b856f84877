/*
 * Bounds-checked formatted output. Included by bounds_checked.h.
 *
 * The format grammar is printf's with these differences: the size modifiers
 * I32, I64, L, N, q, w and Z are accepted as well; %n, %a and %A are rejected;
 * an integer precision is capped at 512; %p never takes a precision and
 * prints "(nil)" for a null pointer; a null string prints "(null)", cut by
 * the precision. Floating-point conversions are formatted by the C library.
 *
 * Every function returns the number of characters written (terminator not
 * counted) or -1; nothing is ever written at or past dest[destMax]. On -1
 * dest[0] is the terminator, except for snprintf_s / vsnprintf_s with a
 * count below destMax, which keep the first count characters and a
 * terminator when the output is longer.
 */
#ifndef QOVA_BOUNDS_CHECKED_OUTPUT_H
#define QOVA_BOUNDS_CHECKED_OUTPUT_H

#include <stdarg.h>
#include <stddef.h>
#include <wchar.h>

#ifdef __cplusplus
extern "C" {
#endif

/* A counted output buffer: the engines write at cursor while remaining allows. */
typedef struct {
    int remaining; /* bytes that may still be written; -1 once a write found no room */
    char *cursor;  /* next byte to write */
} SecOutputBuffer;

/* Fails with -1 when the output does not fit destMax - 1 characters. */
int sprintf_s(char *strDest, size_t destMax, const char *format, ...);
int vsprintf_s(char *strDest, size_t destMax, const char *format, va_list argList);

/*
 * Writes at most count characters (0xffffffff or (size_t)-1: no count limit).
 * A longer output is cut at count and -1 returned when count < destMax;
 * otherwise it fails as sprintf_s does.
 */
int snprintf_s(char *strDest, size_t destMax, size_t count, const char *format, ...);
int vsnprintf_s(char *strDest, size_t destMax, size_t count, const char *format, va_list argList);

/* A longer output is cut at destMax - 1 characters and that length returned. */
int snprintf_truncated_s(char *strDest, size_t destMax, const char *format, ...);
int vsnprintf_truncated_s(char *strDest, size_t destMax, const char *format, va_list argList);

/* destMax counts wide characters; the result is the number of wide characters. */
int swprintf_s(wchar_t *strDest, size_t destMax, const wchar_t *format, ...);
int vswprintf_s(wchar_t *strDest, size_t destMax, const wchar_t *format, va_list argList);

#ifdef BOUNDS_CHECKED_PRIVACY_OUTPUT
/*
 * vsnprintf_s where each conversion may be opened by "%{public}" or
 * "%{private}" (the default). With a non-zero privacyFlag a private
 * conversion consumes its argument and prints "<private>" instead.
 */
int vsnprintfp_s(char *strDest, size_t destMax, size_t count, int privacyFlag, const char *format,
                 va_list argList);
int SecOutputPS(SecOutputBuffer *stream, int privacyFlag, const char *format, va_list argList);
#endif

/*
 * The engines: characters written, or -1 (stream->remaining negative when
 * the cause was lack of room). Nothing is terminated.
 */
int SecOutputS(SecOutputBuffer *stream, const char *format, va_list argList);
int SecOutputSW(SecOutputBuffer *stream, const wchar_t *format, va_list argList);

/*
 * Runs SecOutputS on string[0, count) and terminates it: the count, or -2
 * when the output (with its terminator) did not fit (string[count - 1] is
 * then the terminator), or -1 for a bad format (nothing terminated).
 */
int SecVsnprintfImpl(char *string, size_t count, const char *format, va_list argList);

/* Writes up to zeroCount zero bytes at the cursor; 1 when all fitted, else 0. */
int SecPutWcharStrEndingZero(SecOutputBuffer *stream, int zeroCount);

/*
 * Character-by-character writers: stop with *written = -1 (and
 * stream->remaining = -1) at the first character that finds no room.
 */
void SecWriteString(const char *string, int length, SecOutputBuffer *stream, int *written);
void SecWriteMultiChar(char ch, int repeat, SecOutputBuffer *stream, int *written);

/* One floating conversion by the C library's vsprintf; the caller sizes buffer. */
int SecFormatFloat(char *buffer, const char *format, ...);

#ifdef __cplusplus
}
#endif

#endif
