/*
 * strcat_s/strncat_s and wcscat_s/wcsncat_s. The including file defines
 * SEC_CHAR (the element type), SEC_STRNLEN (its strnlen), SEC_CAT and
 * SEC_NCAT (the names of the two functions).
 *
 * The result is that of appending one element at a time at dest's
 * terminator and, after each element, stopping with
 *   0   when the terminator was just written,
 *   162 when an element went into the last position of dest,
 *   182 when src lies above dest and the next write would reach src's first
 *       element, or src lies at or below dest and the next read would reach
 *       dest's first element,
 *   0   when count elements were appended (a terminator follows them).
 * Except for dest equal to src, no read sees an element this append wrote,
 * so the stopping point is found by measuring and the copy is one block.
 *
 * An including file that defines SEC_CAT_OWN_ENTRY_POINTS defines the two
 * functions itself, on SecCat.
 */
#include "sec_internal.h"

#define SEC_UNBOUNDED ((size_t)-1)
/* Elements measured and copied at a time (4 KiB). */
#define SEC_CAT_CHUNK (4096 / sizeof(SEC_CHAR))

/* dest equal to src: the reads run over the elements just appended. */
static errno_t SecCatOntoItself(SEC_CHAR *dest, size_t destMax, size_t length, size_t count)
{
    size_t n = 0;
    for (size_t pos = length;; ++pos) {
        SEC_CHAR ch = dest[n++];
        dest[pos] = ch;
        if (ch == 0) {
            return SEC_STATUS_OK;
        }
        if (pos == destMax - 1) {
            dest[0] = 0;
            return SEC_STATUS_RANGE_CLEARED;
        }
        if (n == count) {
            dest[pos + 1] = 0;
            return SEC_STATUS_OK;
        }
    }
}

/* After the common first checks; count is SEC_UNBOUNDED for the unbounded forms. */
static errno_t SecCat(SEC_CHAR *dest, size_t destMax, const SEC_CHAR *src, size_t count)
{
    uintptr_t d = (uintptr_t)dest;
    uintptr_t s = (uintptr_t)src;
    /* Distance from dest up to src, in elements (only when src lies above dest). */
    size_t srcOffset = (s - d) / sizeof(SEC_CHAR);
    size_t length = SEC_STRNLEN(dest, destMax);

    if (s > d && srcOffset < length) {
        /* The search for the terminator ran into src. */
        dest[0] = 0;
        return SEC_STATUS_OVERLAP_CLEARED;
    }
    if (length == destMax) {
        dest[0] = 0;
        return SEC_STATUS_INVALID_CLEARED;
    }
    if (count == 0) {
        dest[length] = 0;
        return SEC_STATUS_OK;
    }
    if (s == d) {
        return SecCatOntoItself(dest, destMax, length, count);
    }

    /* Index (in src) of the element after which each test would stop. */
    size_t lastRoom = destMax - length - 1;
    size_t lastBeforeOverlap = SEC_UNBOUNDED;
    if (s > d) {
        /* srcOffset == length means src is dest's terminator: an empty source. */
        lastBeforeOverlap = srcOffset > length ? srcOffset - length - 1 : SEC_UNBOUNDED;
    } else if ((d - s) / sizeof(SEC_CHAR) != 0) {
        lastBeforeOverlap = (d - s) / sizeof(SEC_CHAR) - 1;
    }
    size_t lastCounted = count - 1;
    size_t stop = lastRoom;
    if (lastBeforeOverlap < stop) {
        stop = lastBeforeOverlap;
    }
    if (lastCounted < stop) {
        stop = lastCounted;
    }

    /*
     * Where the overlap test cannot stop the append, long sources are
     * measured and copied a chunk at a time, so the copy reads what the
     * measuring just brought into the cache. A source found too long may
     * have left part of itself in dest before it is cleared.
     */
    size_t done = 0;
    if (lastBeforeOverlap > stop) {
        while (stop + 1 - done > SEC_CAT_CHUNK && SEC_STRNLEN(src + done, SEC_CAT_CHUNK) == SEC_CAT_CHUNK) {
            SecCopyLong(dest + length + done, src + done, SEC_CAT_CHUNK * sizeof(SEC_CHAR));
            done += SEC_CAT_CHUNK;
        }
    }
    size_t srcLength = done + SEC_STRNLEN(src + done, stop + 1 - done);
    if (srcLength <= stop) {
        /* The terminator apart: an empty src may be dest's own terminator. */
        SecCopyBytes(dest + length + done, src + done, (srcLength - done) * sizeof(SEC_CHAR));
        dest[length + srcLength] = 0;
        return SEC_STATUS_OK;
    }
    if (stop == lastRoom) {
        dest[0] = 0;
        return SEC_STATUS_RANGE_CLEARED;
    }
    if (stop == lastBeforeOverlap) {
        dest[0] = 0;
        return SEC_STATUS_OVERLAP_CLEARED;
    }
    SecCopyBytes(dest + length + done, src + done, (count - done) * sizeof(SEC_CHAR));
    dest[length + count] = 0;
    return SEC_STATUS_OK;
}

#if !defined(SEC_CAT_OWN_ENTRY_POINTS)
errno_t SEC_CAT(SEC_CHAR *strDest, size_t destMax, const SEC_CHAR *strSrc)
{
    int err = SecStringArgError(strDest, destMax, strSrc, sizeof(SEC_CHAR));
    if (err >= 0) {
        return err;
    }
    return SecCat(strDest, destMax, strSrc, SEC_UNBOUNDED);
}

errno_t SEC_NCAT(SEC_CHAR *strDest, size_t destMax, const SEC_CHAR *strSrc, size_t count)
{
    int err = SecStringCountArgError(strDest, destMax, strSrc, count, sizeof(SEC_CHAR));
    if (err >= 0) {
        return err;
    }
    return SecCat(strDest, destMax, strSrc, count);
}
#endif
