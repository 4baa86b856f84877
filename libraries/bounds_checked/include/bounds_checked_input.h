/*
 * Bounds-checked formatted input. Included by bounds_checked.h.
 *
 * The format grammar is scanf's with these differences:
 * - every c, s and [ conversion (and their wide forms) takes, after its
 *   destination pointer, the destination's size in elements as an unsigned
 *   int; a field that does not fit (with its terminator for s and [) sets
 *   the destination's first element to the terminator and ends the call;
 * - the size letters I32, I64, L, N, q, t, w, z and F (ignored) are accepted
 *   as well; C and S name wide destinations unless h, l or w is given;
 * - an integer that overflows its field's width saturates (for %hd / %hhd:
 *   -1 for a large positive, 0 for a large negative value); %p takes no
 *   "0x" prefix;
 * - a floating field is digits with an optional sign, fraction and
 *   exponent, nothing else; it fails when the locale's decimal point is
 *   not ".";
 * - a null destination or an unmatched literal %-conversion is an error.
 *
 * Every function returns the number of fields assigned, or -1 when the
 * input ended before any conversion, on an error, or for a null buffer,
 * file or format. Files are read ahead in blocks and repositioned at the
 * end of the call to just after the last character taken.
 */
#ifndef QOVA_BOUNDS_CHECKED_INPUT_H
#define QOVA_BOUNDS_CHECKED_INPUT_H

#include <stdarg.h>
#include <stddef.h>
#include <stdio.h>
#include <wchar.h>

#ifdef __cplusplus
extern "C" {
#endif

/* SecInputSource.kind bits. */
#define SEC_INPUT_STRING 0x01u       /* characters from memory */
#define SEC_INPUT_BLOCK_FILE 0x02u   /* a file read in blocks through blockBuffer */
#define SEC_INPUT_CHAR_FILE 0x04u    /* a file read with fgetc / fgetwc (standard input) */
#define SEC_INPUT_BLOCK_LOADED 0x08u /* a block has been read */
#define SEC_INPUT_FROM_STREAM 0x10u  /* blocks come from the stream's own buffer (set by the reader) */

/* Bytes per block read of a block file. */
#define SEC_INPUT_BLOCK_SIZE 1024

/* Where the engines take their characters from; start with every field 0. */
typedef struct {
    unsigned kind;      /* SEC_INPUT_* bits */
    int remaining;      /* bytes left in the string or in the current block */
    const char *cursor; /* next byte of the string or block */
    char *blockBuffer;  /* SEC_INPUT_BLOCK_SIZE + 1 bytes, freed at the end of the call */
    FILE *file;
    int consumed;       /* bytes the call has taken from a block file */
    long startPosition; /* file position at the call's first block read; -1 until then */
} SecInputSource;

int sscanf_s(const char *buffer, const char *format, ...);
int vsscanf_s(const char *buffer, const char *format, va_list argList);
int fscanf_s(FILE *stream, const char *format, ...);
int vfscanf_s(FILE *stream, const char *format, va_list argList);
int scanf_s(const char *format, ...);
int vscanf_s(const char *format, va_list argList);

/* The wide forms: wide input and format; sizes of wide destinations count wide characters. */
int swscanf_s(const wchar_t *buffer, const wchar_t *format, ...);
int vswscanf_s(const wchar_t *buffer, const wchar_t *format, va_list argList);
int fwscanf_s(FILE *stream, const wchar_t *format, ...);
int vfwscanf_s(FILE *stream, const wchar_t *format, va_list argList);
int wscanf_s(const wchar_t *format, ...);
int vwscanf_s(const wchar_t *format, va_list argList);

/*
 * The engines: fields assigned, -1 when the input ended before any
 * conversion, -2 on an error. They free the source's block buffer and
 * reposition its file.
 */
int SecInputS(SecInputSource *source, const char *format, va_list argList);
int SecInputSW(SecInputSource *source, const wchar_t *format, va_list argList);

/* The next character (0 to 255, or a whole wide character), or -1 at the end of the input. */
int SecGetStreamChar(SecInputSource *source);
int SecGetStreamCharW(SecInputSource *source);

/*
 * Makes room for one more character in a floating field's buffer: 1 when
 * length is below *capacity or the buffer was grown (*buffer and *heapBuffer
 * then point to the new heap buffer, *capacity doubled), 0 when growing
 * failed. stackBuffer is the buffer the field started in.
 */
int SecExtendFloatBuffer(size_t length, size_t *capacity, char **buffer, char *stackBuffer, char **heapBuffer);
int SecExtendFloatBufferW(size_t length, size_t *capacity, wchar_t **buffer, wchar_t *stackBuffer,
                          wchar_t **heapBuffer);

/*
 * When the format's first conversion stores characters (c, s, [ and their
 * wide forms, not suppressed), sets the first element of its destination
 * (the list's first two arguments: pointer and size) to the terminator.
 * The entry points call it for an input that cannot be scanned.
 */
void SecClearDestBuf(const char *buffer, const char *format, va_list argList);
void SecClearDestBufW(const wchar_t *buffer, const wchar_t *format, va_list argList);

#ifdef __cplusplus
}
#endif

#endif
