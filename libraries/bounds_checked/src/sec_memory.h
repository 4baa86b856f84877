/*
 * The bodies of memcpy_s, memmove_s and memset_s, each written once and
 * compiled for every block width by the files that define the exported
 * functions (memcpy_s.c, memmove_s.c, memset_s.c) and, for 64-byte blocks,
 * by sec_memory_64.c.
 *
 * Not exported.
 */
#ifndef QOVA_BOUNDS_CHECKED_SEC_MEMORY_H
#define QOVA_BOUNDS_CHECKED_SEC_MEMORY_H

#include "sec_block.h"

/* The error of a call that did not take the copying path. */
SEC_COLD SEC_OUT_OF_LINE static errno_t SecMemcpyError(void *dest, size_t destMax, const void *src, size_t count)
{
    int err = SecMemoryArgError(dest, destMax, src, count);
    if (err >= 0) {
        return err;
    }
    if (dest == src || count == 0) {
        return SEC_STATUS_OK;
    }
    if (!SecRangesDisjoint(dest, src, count)) {
        memset(dest, 0, destMax);
        return SEC_STATUS_OVERLAP_CLEARED;
    }
    memcpy(dest, src, count);
    return SEC_STATUS_OK;
}

/*
 * A valid call passes one combined test and copies with copy; anything
 * else is classified by SecMemcpyError. checkLimit picks the test of
 * destMax against SEC_MAX_BYTES.
 */
static SEC_ALWAYS_INLINE errno_t SecMemcpy(void *dest, size_t destMax, const void *src, size_t count,
                                           SecCopyRoutine *copy, int checkLimit)
{
    size_t last = count - 1;
    /*
     * last < destMax: count is 1 to destMax. dest - src + last is at most
     * 2 * last exactly when dest - src lies in [-last, last], when the
     * ranges overlap (or, for addresses farther apart than any process
     * has, when the sum wraps; SecMemcpyError copies those).
     */
    if (SEC_LIKELY(last < destMax && (!checkLimit || destMax <= SEC_MAX_BYTES) && dest != NULL && src != NULL &&
                   (uintptr_t)dest - (uintptr_t)src + last > 2 * last)) {
        return copy(dest, src, count);
    }
    return SecMemcpyError(dest, destMax, src, count);
}

/* The result of a call that did not take the moving path. */
SEC_COLD SEC_OUT_OF_LINE static errno_t SecMemmoveError(void *dest, size_t destMax, const void *src, size_t count)
{
    int err = SecMemoryArgError(dest, destMax, src, count);
    return err >= 0 ? err : SEC_STATUS_OK;  /* count 0: nothing to move */
}

static SEC_ALWAYS_INLINE errno_t SecMemmove(void *dest, size_t destMax, const void *src, size_t count,
                                            SecCopyRoutine *move)
{
    /* count - 1 < destMax: count is 1 to destMax. */
    if (SEC_LIKELY(count - 1 < destMax && destMax <= SEC_MAX_BYTES && dest != NULL && src != NULL)) {
        return move(dest, src, count);
    }
    return SecMemmoveError(dest, destMax, src, count);
}

/* The error of a call that did not take the filling path. */
SEC_COLD SEC_OUT_OF_LINE static errno_t SecMemsetError(void *dest, size_t destMax, int c, size_t count)
{
    if (destMax == 0 || destMax > SEC_MAX_BYTES) {
        return SEC_STATUS_RANGE;
    }
    if (dest == NULL) {
        return SEC_STATUS_INVALID;
    }
    if (count > destMax) {
        /* Cleared with the caller's byte, not with zero. */
        memset(dest, c, destMax);
        return SEC_STATUS_RANGE_CLEARED;
    }
    return SEC_STATUS_OK;
}

/*
 * The filling path (destMax 0 with count 0 included) fills with fill;
 * anything else is classified by SecMemsetError. checkLimit picks the
 * test of destMax against SEC_MAX_BYTES.
 */
static SEC_ALWAYS_INLINE errno_t SecMemset(void *dest, size_t destMax, int c, size_t count, SecFillRoutine *fill,
                                           int checkLimit)
{
    if (SEC_LIKELY(dest != NULL && (!checkLimit || destMax <= SEC_MAX_BYTES) && count <= destMax)) {
        return fill(dest, c, count);
    }
    return SecMemsetError(dest, destMax, c, count);
}

#if defined(SEC_BLOCKS)
/* The 64-byte forms, in sec_memory_64.c. */
#define SEC_HIDDEN __attribute__((visibility("hidden")))
SEC_HIDDEN errno_t SecMemcpy64(void *dest, size_t destMax, const void *src, size_t count);
SEC_HIDDEN errno_t SecMemmove64(void *dest, size_t destMax, const void *src, size_t count);
SEC_HIDDEN errno_t SecMemset64(void *dest, size_t destMax, int c, size_t count);
#endif

#endif
