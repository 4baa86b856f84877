/* memcpy_s and its two inline-copy variants. */
#include "sec_block.h"

/* The error of a call that did not take the copying path. */
SEC_COLD static errno_t SecMemcpyError(void *dest, size_t destMax, const void *src, size_t count)
{
    int err = SecMemoryArgError(dest, destMax, src, count);
    if (err >= 0) {
        return err;
    }
    if (dest != src && count != 0 && !SecRangesDisjoint(dest, src, count)) {
        memset(dest, 0, destMax);
        return SEC_STATUS_OVERLAP_CLEARED;
    }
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
    uintptr_t d = (uintptr_t)dest;
    uintptr_t s = (uintptr_t)src;
    uintptr_t gap = d > s ? d - s : s - d;
    /* count - 1 < destMax: count is 1 to destMax; a gap of count or more: disjoint. */
    if (SEC_LIKELY(count - 1 < destMax && (!checkLimit || destMax <= SEC_MAX_BYTES) && dest != NULL &&
                   src != NULL && gap >= count)) {
        return copy(dest, src, count);
    }
    return SecMemcpyError(dest, destMax, src, count);
}

static errno_t SecMemcpy16(void *dest, size_t destMax, const void *src, size_t count)
{
    return SecMemcpy(dest, destMax, src, count, SecCopyBlocks16, 1);
}

static SEC_WIDE_TARGET errno_t SecMemcpy32(void *dest, size_t destMax, const void *src, size_t count)
{
    return SecMemcpy(dest, destMax, src, count, SecCopyBlocks32, 1);
}

SEC_PICKED(errno_t, memcpy_s, (void *dest, size_t destMax, const void *src, size_t count),
           (dest, destMax, src, count), SecMemcpy16, SecMemcpy32);

/* The variants copy with the small-copy rule of their own. */
static SEC_ALWAYS_INLINE errno_t SecCopyOpt(void *dest, const void *src, size_t count)
{
    SecMemcpyOpt(dest, src, count);
    return SEC_STATUS_OK;
}

errno_t memcpy_sOptAsm(void *dest, size_t destMax, const void *src, size_t count)
{
    return SecMemcpy(dest, destMax, src, count, SecCopyOpt, 1);
}

errno_t memcpy_sOptTc(void *dest, size_t destMax, const void *src, size_t count)
{
    return SecMemcpy(dest, destMax, src, count, SecCopyOpt, 0);
}
