/*
 * The conversion record of the output engines and the writers that put
 * texts into a SecOutputBuffer: narrow bytes, or 4-byte wide characters
 * (remaining still counts bytes).
 */
#ifndef QOVA_BOUNDS_CHECKED_OUTPUT_TEXT_H
#define QOVA_BOUNDS_CHECKED_OUTPUT_TEXT_H

#include <limits.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <wchar.h>

#include "sec_internal.h"

#define SEC_TEXT_BUFFER_SIZE 512
#define SEC_MAX_INT_PRECISION 512
/* A width or precision above this takes no further digit. */
#define SEC_MAX_WIDTH_DIV_TEN 21474836
/* Room a floating conversion needs beyond its precision. */
#define SEC_FLOAT_EXTRA 349
#define SEC_LONG_DOUBLE_EXTRA 4972
/* Texts this long are stored with one block copy. */
#define SEC_BLOCK_COPY_MIN 12
/* A wide character that ends the call when written. */
#define SEC_BAD_WIDE_CHAR 0xFFFFFFFFu

enum SecFormatFlag {
    SEC_FLAG_LEFT = 1u << 0,
    SEC_FLAG_FORCE_SIGN = 1u << 1,
    SEC_FLAG_SPACE = 1u << 2,
    SEC_FLAG_ZEROS = 1u << 3,
    SEC_FLAG_ALTERNATE = 1u << 4,
    SEC_FLAG_NEGATIVE = 1u << 5,
    SEC_FLAG_OCTAL_ZERO = 1u << 6,
    SEC_FLAG_SIGNED = 1u << 7,
    SEC_FLAG_POINTER = 1u << 8,
    SEC_FLAG_SHORT = 1u << 9,
    SEC_FLAG_CHAR = 1u << 10,
    SEC_FLAG_LONG = 1u << 11,
    SEC_FLAG_LONG_LONG = 1u << 12,
    SEC_FLAG_LONG_DOUBLE = 1u << 13,
    SEC_FLAG_INT64 = 1u << 14,
    SEC_FLAG_SIZE = 1u << 15,
    SEC_FLAG_INTMAX = 1u << 16,
    SEC_FLAG_PTRDIFF = 1u << 17,
    SEC_FLAG_WIDE = 1u << 18
};

/* What a conversion's text is made of. */
enum SecTextKind {
    SEC_TEXT_ASCII,  /* made by the engine: digits, prefixes, "(nil)" */
    SEC_TEXT_NARROW, /* multibyte: a narrow argument or a floating result */
    SEC_TEXT_WIDE    /* wide characters */
};

/* One conversion, reset at every percent sign. */
typedef struct {
    unsigned flags;
    int width;     /* 0 when none */
    int precision; /* -1 when none */
    char prefix[2];
    int prefixLength;
    const void *text;
    int textLength; /* in characters of its kind */
    int textKind;
    int suppressed; /* the conversion writes nothing */
    int isPrivate;
} SecFormatSpec;

static SEC_ALWAYS_INLINE void SecResetSpec(SecFormatSpec *spec)
{
    spec->flags = 0;
    spec->width = 0;
    spec->precision = -1;
    spec->prefixLength = 0;
    spec->textLength = 0;
    spec->textKind = SEC_TEXT_ASCII;
    spec->suppressed = 0;
    spec->isPrivate = 1;
}

/* ---- narrow output ---- */

static SEC_ALWAYS_INLINE void SecNarrowWrite(SecOutputBuffer *out, const char *text, int length, int *written)
{
    if (SEC_LIKELY(length <= out->remaining)) {
        if (length >= SEC_BLOCK_COPY_MIN) {
            memcpy(out->cursor, text, (size_t)length);
        } else {
            for (int i = 0; i < length; ++i) {
                out->cursor[i] = text[i];
            }
        }
        out->cursor += length;
        out->remaining -= length;
        *written += length;
    } else {
        SecWriteString(text, length, out, written);
    }
}

static SEC_ALWAYS_INLINE void SecNarrowRepeat(SecOutputBuffer *out, char ch, int count, int *written)
{
    if (count <= 0) {
        return;
    }
    if (count <= out->remaining) {
        memset(out->cursor, ch, (size_t)count);
        out->cursor += count;
        out->remaining -= count;
        *written += count;
    } else {
        SecWriteMultiChar(ch, count, out, written);
    }
}

/* Wide characters below 0x80 are the same byte in every supported locale. */
static inline void SecNarrowWriteWide(SecOutputBuffer *out, const wchar_t *text, int length, int *written)
{
    for (int i = 0; i < length && *written >= 0; ++i) {
        char bytes[MB_LEN_MAX];
        if ((uint32_t)text[i] < 0x80u) {
            bytes[0] = (char)text[i];
            SecNarrowWrite(out, bytes, 1, written);
            continue;
        }
        mbstate_t state;
        memset(&state, 0, sizeof(state));
        size_t n = wcrtomb(bytes, text[i], &state);
        if (n == (size_t)-1 || n == 0) {
            *written = -1;
            return;
        }
        SecNarrowWrite(out, bytes, (int)n, written);
    }
}

/* ---- wide output ---- */

static SEC_ALWAYS_INLINE void SecWidePut(SecOutputBuffer *out, wchar_t ch, int *written)
{
    if (SEC_UNLIKELY((uint32_t)ch == SEC_BAD_WIDE_CHAR)) {
        *written = -1; /* a format failure: remaining stays as it is */
        return;
    }
    if (SEC_LIKELY(out->remaining >= (int)sizeof(wchar_t))) {
        memcpy(out->cursor, &ch, sizeof(wchar_t));
        out->cursor += sizeof(wchar_t);
        out->remaining -= (int)sizeof(wchar_t);
        ++*written;
    } else {
        out->remaining = -1;
        *written = -1;
    }
}

/* Stores wide characters when all of them fit; a bad character still ends the call there. */
static SEC_ALWAYS_INLINE void SecWideWriteWide(SecOutputBuffer *out, const wchar_t *text, int length, int *written)
{
    if (SEC_LIKELY(length <= out->remaining / (int)sizeof(wchar_t))) {
        int i = 0;
        for (; i < length && (uint32_t)text[i] != SEC_BAD_WIDE_CHAR; ++i) {
            memcpy(out->cursor + i * sizeof(wchar_t), &text[i], sizeof(wchar_t));
        }
        out->cursor += (size_t)i * sizeof(wchar_t);
        out->remaining -= i * (int)sizeof(wchar_t);
        *written = i == length ? *written + i : -1;
        return;
    }
    for (int i = 0; i < length && *written >= 0; ++i) {
        SecWidePut(out, text[i], written);
    }
}

static SEC_ALWAYS_INLINE void SecWideWriteAscii(SecOutputBuffer *out, const char *text, int length, int *written)
{
    if (SEC_LIKELY(length <= out->remaining / (int)sizeof(wchar_t))) {
        for (int i = 0; i < length; ++i) {
            wchar_t wc = (wchar_t)(unsigned char)text[i];
            memcpy(out->cursor + i * sizeof(wchar_t), &wc, sizeof(wchar_t));
        }
        out->cursor += (size_t)length * sizeof(wchar_t);
        out->remaining -= length * (int)sizeof(wchar_t);
        *written += length;
        return;
    }
    for (int i = 0; i < length && *written >= 0; ++i) {
        SecWidePut(out, (wchar_t)(unsigned char)text[i], written);
    }
}

static SEC_ALWAYS_INLINE void SecWideRepeat(SecOutputBuffer *out, wchar_t ch, int count, int *written)
{
    for (int i = 0; i < count && *written >= 0; ++i) {
        SecWidePut(out, ch, written);
    }
}

/*
 * Widens a multibyte text one character at a time; a byte sequence that is
 * not a whole character of the locale (cut by the end of the text included)
 * ends the call.
 */
static inline void SecWideWriteMultibyte(SecOutputBuffer *out, const char *text, int length, int *written)
{
    int i = 0;
    while (i < length && *written >= 0) {
        if ((unsigned char)text[i] < 0x80u) {
            int run = 1;
            while (i + run < length && (unsigned char)text[i + run] < 0x80u) {
                ++run;
            }
            SecWideWriteAscii(out, text + i, run, written);
            i += run;
            continue;
        }
        size_t left = (size_t)(length - i);
        size_t most = MB_CUR_MAX < left ? MB_CUR_MAX : left;
        mbstate_t state;
        memset(&state, 0, sizeof(state));
        wchar_t wc;
        size_t n = mbrtowc(&wc, text + i, most, &state);
        if (n == 0 || n > most) {
            *written = -1;
            return;
        }
        SecWidePut(out, wc, written);
        i += (int)n;
    }
}

/* ---- either ---- */

static SEC_ALWAYS_INLINE void SecWriteAscii(SecOutputBuffer *out, const char *text, int length, int wide, int *written)
{
    if (wide) {
        SecWideWriteAscii(out, text, length, written);
    } else {
        SecNarrowWrite(out, text, length, written);
    }
}

static SEC_ALWAYS_INLINE void SecRepeat(SecOutputBuffer *out, char ch, int count, int wide, int *written)
{
    if (wide) {
        SecWideRepeat(out, (wchar_t)ch, count, written);
    } else {
        SecNarrowRepeat(out, ch, count, written);
    }
}

static SEC_ALWAYS_INLINE void SecWriteText(SecOutputBuffer *out, const SecFormatSpec *spec, int wide, int *written)
{
    if (spec->textKind == SEC_TEXT_WIDE) {
        if (wide) {
            SecWideWriteWide(out, (const wchar_t *)spec->text, spec->textLength, written);
        } else {
            SecNarrowWriteWide(out, (const wchar_t *)spec->text, spec->textLength, written);
        }
    } else if (spec->textKind == SEC_TEXT_NARROW && wide) {
        SecWideWriteMultibyte(out, (const char *)spec->text, spec->textLength, written);
    } else {
        /* engine texts, and narrow bytes into narrow output, are copied as they are */
        SecWriteAscii(out, (const char *)spec->text, spec->textLength, wide, written);
    }
}

/* Padding, prefix, zeros, text, trailing padding. */
static SEC_ALWAYS_INLINE void SecWriteConversion(SecOutputBuffer *out, SecFormatSpec *spec, int wide, int *written)
{
    if ((spec->flags & SEC_FLAG_POINTER) && spec->textLength == 0) {
        spec->text = "(nil)";
        spec->textLength = 5;
        spec->textKind = SEC_TEXT_ASCII;
        spec->flags &= ~SEC_FLAG_ZEROS;
    }
    int padding = spec->width - spec->textLength - spec->prefixLength;
    unsigned flags = spec->flags;
    if (!(flags & (SEC_FLAG_LEFT | SEC_FLAG_ZEROS))) {
        SecRepeat(out, ' ', padding, wide, written);
    }
    if (spec->prefixLength > 0 && *written >= 0) {
        SecWriteAscii(out, spec->prefix, spec->prefixLength, wide, written);
    }
    if ((flags & SEC_FLAG_ZEROS) && !(flags & SEC_FLAG_LEFT) && *written >= 0) {
        SecRepeat(out, '0', padding, wide, written);
    }
    if (*written >= 0) {
        SecWriteText(out, spec, wide, written);
    }
    if ((flags & SEC_FLAG_LEFT) && *written >= 0) {
        SecRepeat(out, ' ', padding, wide, written);
    }
}

#endif
