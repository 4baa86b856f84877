/* The input source shared by the narrow and wide input engines. */
#ifndef QOVA_BOUNDS_CHECKED_INPUT_SOURCE_H
#define QOVA_BOUNDS_CHECKED_INPUT_SOURCE_H

#include <limits.h>
#include <stdio.h>

#include "sec_internal.h"

/* Size classes of a conversion. */
enum SecSizeClass { SEC_SIZE_CHAR, SEC_SIZE_SHORT, SEC_SIZE_INT, SEC_SIZE_LONG, SEC_SIZE_INT64 };

/* Destination kinds of c, s and [. */
enum SecDestKind { SEC_DEST_UNDECIDED, SEC_DEST_NARROW, SEC_DEST_WIDE };

/* Work areas of the engines. */
#define SEC_FLOAT_STACK_CHARS 350
#define SEC_FLOAT_HEAP_LIMIT ((size_t)1 << 28)
#define SEC_WIDE_SET_BYTES 8192 /* one bit per character below 0x10000 */

/* Longest width before a further digit; digits beyond it are an error. */
#define SEC_MAX_WIDTH_BEFORE_DIGIT 21474836

/* A read that did not happen (the width was used up); unlike -1 it is not the end of input. */
#define SEC_NO_CHAR (-2)

/*
 * Reads the next block of a block file. Returns 1 when it holds data, 0 at
 * the end of the file (or when no buffer could be had), -1 when the file
 * cannot be repositioned: the source has then become a character file.
 */
int SecLoadInputBlock(SecInputSource *source, int wide) __attribute__((visibility("hidden")));

/*
 * End of a call: repositions a block file just after the last byte
 * consumed and frees the block buffer.
 */
void SecFinishInputSource(SecInputSource *source, int wide) __attribute__((visibility("hidden")));

/* Space, tab, line feed, vertical tab, form feed, carriage return. */
static SEC_ALWAYS_INLINE int SecIsSpace(int ch)
{
    return ch == ' ' || (ch >= '\t' && ch <= '\r');
}

/* The value of ch as a digit (0 to 35 for letters), 99 when it is none. */
static SEC_ALWAYS_INLINE unsigned SecDigitValue(int ch)
{
    if (ch >= '0' && ch <= '9') {
        return (unsigned)(ch - '0');
    }
    unsigned lower = (unsigned)ch | 0x20u;
    if (lower >= 'a' && lower <= 'f' && ch <= 'f') {
        return lower - 'a' + 10;
    }
    return 99;
}

#endif
