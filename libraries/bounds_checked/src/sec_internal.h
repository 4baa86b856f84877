/* Helpers shared by the bounds-checked functions; not exported. */
#ifndef QOVA_BOUNDS_CHECKED_SEC_INTERNAL_H
#define QOVA_BOUNDS_CHECKED_SEC_INTERNAL_H

#include <stdint.h>
#include <string.h>
#include <wchar.h>

#include "bounds_checked.h"

/* Set when a sanitizer checks every byte read (see sec_block.h). */
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define SEC_ACCESS_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define SEC_ACCESS_CHECKED 1
#endif
#endif

#define SEC_ALWAYS_INLINE inline __attribute__((always_inline))
/* Error classifiers: kept out of line, away from the valid calls' path. */
#define SEC_COLD __attribute__((cold, noinline))
/* Kept out of line; a file including it need not call it. */
#define SEC_OUT_OF_LINE __attribute__((noinline, unused))
#define SEC_LIKELY(x) __builtin_expect(!!(x), 1)
#define SEC_UNLIKELY(x) __builtin_expect(!!(x), 0)

/* Largest copy SecMemcpyOpt does inline, largest fill SecMemsetOpt does inline. */
#define SEC_INLINE_COPY_MAX 64
#define SEC_INLINE_FILL_MAX 32
/* Largest string (terminator included) strcpy_s copies inline. */
#define SEC_INLINE_STRCPY_MAX 32

/*
 * [dest, dest + count) and [src, src + count) share no byte. Ranges that
 * only touch are disjoint; dest equal to src is not (callers test it first
 * where it matters).
 */
static inline int SecRangesDisjoint(const void *dest, const void *src, size_t count)
{
    uintptr_t d = (uintptr_t)dest;
    uintptr_t s = (uintptr_t)src;
    return (d > s && d - s >= count) || (s > d && s - d >= count);
}

/* a and b are at least n bytes apart: a string of fewer than n bytes at one cannot reach the other. */
static inline int SecApart(const void *a, const void *b, size_t n)
{
    uintptr_t x = (uintptr_t)a;
    uintptr_t y = (uintptr_t)b;
    return (x > y ? x - y : y - x) >= n;
}

/* Clears a string destination: its first element becomes the terminator. */
static inline void SecClearString(void *dest, size_t charSize)
{
    if (charSize == 1) {
        *(char *)dest = '\0';
    } else {
        *(wchar_t *)dest = L'\0';
    }
}

/*
 * The checks memcpy_s and memmove_s make first, in order: 34, 22, then 150
 * and 162 with dest zeroed. Returns -1 when all pass.
 */
static inline int SecMemoryArgError(void *dest, size_t destMax, const void *src, size_t count)
{
    if (destMax == 0 || destMax > SEC_MAX_BYTES) {
        return SEC_STATUS_RANGE;
    }
    if (dest == NULL) {
        return SEC_STATUS_INVALID;
    }
    if (src == NULL) {
        memset(dest, 0, destMax);
        return SEC_STATUS_INVALID_CLEARED;
    }
    if (count > destMax) {
        memset(dest, 0, destMax);
        return SEC_STATUS_RANGE_CLEARED;
    }
    return -1;
}

/*
 * The first checks of the wide memory functions: 34 for a bad size, then a
 * count above the size gives 34 for a null dest, else 162 with dest zeroed.
 * Returns -1 when all pass.
 */
static inline int SecWideMemoryArgError(wchar_t *dest, size_t destMax, size_t count)
{
    if (destMax == 0 || destMax > SEC_MAX_WIDE_CHARS) {
        return SEC_STATUS_RANGE;
    }
    if (count > destMax) {
        if (dest == NULL) {
            return SEC_STATUS_RANGE;
        }
        memset(dest, 0, destMax * sizeof(wchar_t));
        return SEC_STATUS_RANGE_CLEARED;
    }
    return -1;
}

/*
 * The first checks of the string copy and append functions, in order: 34
 * for a size of 0 or above the limit, 22 for a null dest, 150 for a null
 * src (dest cleared). Pass the element size of the string. Returns -1 when
 * all pass.
 */
static inline int SecStringArgError(void *dest, size_t destMax, const void *src, size_t charSize)
{
    size_t limit = charSize == 1 ? SEC_MAX_BYTES : SEC_MAX_WIDE_CHARS;
    if (destMax == 0 || destMax > limit) {
        return SEC_STATUS_RANGE;
    }
    if (dest == NULL) {
        return SEC_STATUS_INVALID;
    }
    if (src == NULL) {
        SecClearString(dest, charSize);
        return SEC_STATUS_INVALID_CLEARED;
    }
    return -1;
}

/* SecStringArgError, then 162 (dest cleared) for a count above the limit. */
static inline int SecStringCountArgError(void *dest, size_t destMax, const void *src, size_t count,
                                         size_t charSize)
{
    int err = SecStringArgError(dest, destMax, src, charSize);
    if (err >= 0) {
        return err;
    }
    if (count > (charSize == 1 ? SEC_MAX_BYTES : SEC_MAX_WIDE_CHARS)) {
        SecClearString(dest, charSize);
        return SEC_STATUS_RANGE_CLEARED;
    }
    return -1;
}

static inline int SecBothAligned8(const void *a, const void *b)
{
    return (((uintptr_t)a | (uintptr_t)b) & 7u) == 0;
}

/*
 * Hides a loop index from the compiler, so a byte loop that must stay
 * inline is not turned back into a memcpy or memset call.
 */
#define SEC_KEEP_LOOP(i) __asm__("" : "+r"(i))

/* Fixed-size moves; the compiler turns each into plain loads and stores. */
#define SEC_MOVE(d, s, n) __builtin_memcpy((d), (s), (n))

/*
 * Copies 1 to 64 bytes without a call: by 16- and 8-byte blocks when both
 * addresses are multiples of 8, ending with one move that stops exactly at
 * the last byte; byte by byte otherwise.
 */
static inline void SecCopySmall(void *dest, const void *src, size_t count)
{
    unsigned char *d = (unsigned char *)dest;
    const unsigned char *s = (const unsigned char *)src;
    if (SecBothAligned8(d, s)) {
        if (count >= 8) {
            size_t done = 0;
            for (; count - done >= 16; done += 16) {
                SEC_MOVE(d + done, s + done, 16);
            }
            if (count - done >= 8) {
                SEC_MOVE(d + done, s + done, 8);
                done += 8;
            }
            if (done < count) {
                /* Re-copies up to 7 bytes already moved. */
                SEC_MOVE(d + count - 8, s + count - 8, 8);
            }
            return;
        }
        if (count & 4) {
            SEC_MOVE(d, s, 4);
            d += 4;
            s += 4;
        }
        if (count & 2) {
            SEC_MOVE(d, s, 2);
            d += 2;
            s += 2;
        }
        if (count & 1) {
            *d = *s;
        }
        return;
    }
    for (size_t i = 0; i < count; ++i) {
        SEC_KEEP_LOOP(i);
        d[i] = s[i];
    }
}

/*
 * Copies 1 to SEC_SHORT_COPY_MAX bytes with fixed-size memcpy moves, which
 * the compiler expands to plain loads and stores: a head and a tail move
 * that overlap in the middle. Every load comes before the first store, so
 * the ranges may overlap (memmove_s uses it too).
 */
#define SEC_SHORT_COPY_MAX 64

typedef struct {
    uint64_t lo;
    uint64_t hi;
} SecBlock16;

/* Copies count bytes (sizeof(T) to 2 * sizeof(T)) as a head and a tail of type T. */
#define SEC_COPY_HEAD_TAIL(T, d, s, count)                        \
    do {                                                          \
        T head_;                                                  \
        T tail_;                                                  \
        SEC_MOVE(&head_, (s), sizeof(T));                         \
        SEC_MOVE(&tail_, (s) + (count) - sizeof(T), sizeof(T));   \
        SEC_MOVE((d), &head_, sizeof(T));                         \
        SEC_MOVE((d) + (count) - sizeof(T), &tail_, sizeof(T));   \
    } while (0)

static SEC_ALWAYS_INLINE void SecCopyShort(void *dest, const void *src, size_t count)
{
    unsigned char *d = (unsigned char *)dest;
    const unsigned char *s = (const unsigned char *)src;
    /* Hinted so that copies up to 16 bytes fall through here, the others jump. */
    if (SEC_LIKELY(count <= 16)) {
        if (count >= 8) {
            SEC_COPY_HEAD_TAIL(uint64_t, d, s, count);
        } else if (count >= 4) {
            SEC_COPY_HEAD_TAIL(uint32_t, d, s, count);
        } else if (count >= 2) {
            SEC_COPY_HEAD_TAIL(uint16_t, d, s, count);
        } else {
            *d = *s;
        }
    } else if (count <= 32) {
        SEC_COPY_HEAD_TAIL(SecBlock16, d, s, count);
    } else {
        /* Two 32-byte halves, all four loads before the stores. */
        SecBlock16 a, b, c, e;
        SEC_MOVE(&a, s, 16);
        SEC_MOVE(&b, s + 16, 16);
        SEC_MOVE(&c, s + count - 32, 16);
        SEC_MOVE(&e, s + count - 16, 16);
        SEC_MOVE(d, &a, 16);
        SEC_MOVE(d + 16, &b, 16);
        SEC_MOVE(d + count - 32, &c, 16);
        SEC_MOVE(d + count - 16, &e, 16);
    }
}

/* Fills 1 to SEC_SHORT_COPY_MAX bytes with fixed-size stores, overlapping like SecCopyShort. */
static SEC_ALWAYS_INLINE void SecFillShort(void *dest, int c, size_t count)
{
    unsigned char *d = (unsigned char *)dest;
    uint64_t word = (uint64_t)(unsigned char)c * 0x0101010101010101ULL;
    if (count <= 16) {
        if (count >= 8) {
            SEC_MOVE(d, &word, 8);
            SEC_MOVE(d + count - 8, &word, 8);
        } else if (count >= 4) {
            SEC_MOVE(d, &word, 4);
            SEC_MOVE(d + count - 4, &word, 4);
        } else if (count >= 2) {
            SEC_MOVE(d, &word, 2);
            SEC_MOVE(d + count - 2, &word, 2);
        } else if (count == 1) {
            *d = (unsigned char)c;
        }
        return;
    }
    SecBlock16 block = {word, word};
    SEC_MOVE(d, &block, 16);
    SEC_MOVE(d + count - 16, &block, 16);
    if (count > 32) {
        SEC_MOVE(d + 16, &block, 16);
        SEC_MOVE(d + count - 32, &block, 16);
    }
}

/*
 * memcpy of a long block whose size the compiler knows or bounds: the size
 * is hidden from it, as it would otherwise expand the copy as a string
 * instruction far slower than the C library's memcpy.
 */
static SEC_ALWAYS_INLINE void SecCopyLong(void *dest, const void *src, size_t count)
{
    SEC_KEEP_LOOP(count);
    memcpy(dest, src, count);
}

/* memcpy of any count, short ones inline. */
static SEC_ALWAYS_INLINE void SecCopyBytes(void *dest, const void *src, size_t count)
{
    if (count - 1 < SEC_SHORT_COPY_MAX) {
        SecCopyShort(dest, src, count);
    } else if (count != 0) {
        memcpy(dest, src, count);
    }
}

/* The copy of the memcpy_sOpt variants: inline up to 64 bytes, memcpy above. */
static inline void SecMemcpyOpt(void *dest, const void *src, size_t count)
{
    if (count <= SEC_INLINE_COPY_MAX) {
        SecCopySmall(dest, src, count);
    } else {
        memcpy(dest, src, count);
    }
}

/*
 * The fill of the memset_sOpt variants: 1 to 32 bytes inline, by 16-, 8-,
 * 4- and 2-byte words when dest is a multiple of 8 and the byte is 0 or
 * 0xFF, byte by byte otherwise; memset above.
 */
static inline void SecMemsetOpt(void *dest, int c, size_t count)
{
    unsigned char *d = (unsigned char *)dest;
    unsigned char byte = (unsigned char)c;
    if (count > SEC_INLINE_FILL_MAX) {
        memset(dest, c, count);
        return;
    }
    if (((uintptr_t)d & 7u) == 0 && (byte == 0 || byte == 0xFF)) {
        uint64_t word[2];
        word[0] = byte == 0 ? 0 : UINT64_MAX;
        word[1] = word[0];
        for (; count >= 16; count -= 16, d += 16) {
            SEC_MOVE(d, word, 16);
        }
        if (count >= 8) {
            SEC_MOVE(d, word, 8);
            d += 8;
            count -= 8;
        }
        if (count >= 4) {
            SEC_MOVE(d, word, 4);
            d += 4;
            count -= 4;
        }
        if (count >= 2) {
            SEC_MOVE(d, word, 2);
            d += 2;
            count -= 2;
        }
        if (count != 0) {
            *d = byte;
        }
        return;
    }
    for (size_t i = 0; i < count; ++i) {
        SEC_KEEP_LOOP(i);
        d[i] = byte;
    }
}

#endif
