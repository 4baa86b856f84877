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
 * A valid call passes one combined test and copies; anything else is
 * classified by SecMemcpyError. blocks copies what is neither short nor
 * long; without it (the variants) SecMemcpyOpt copies everything.
 * checkLimit picks the test of destMax against SEC_MAX_BYTES.
 */
static SEC_ALWAYS_INLINE errno_t SecMemcpy(void *dest, size_t destMax, const void *src, size_t count,
                                           SecCopyRoutine *blocks, int checkLimit)
{
    if (SEC_LIKELY(count != 0 && (!checkLimit || destMax <= SEC_MAX_BYTES) && dest != NULL && src != NULL &&
                   count <= destMax && SecRangesDisjoint(dest, src, count))) {
        if (blocks == NULL) {
            SecMemcpyOpt(dest, src, count);
        } else if (count <= SEC_SHORT_INLINE_MAX) {
            SecCopyShort(dest, src, count);
        } else if (count <= SEC_BLOCK_COPY_MAX) {
            return blocks(dest, src, count);
        } else {
            memcpy(dest, src, count);
        }
        return SEC_STATUS_OK;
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

errno_t memcpy_sOptAsm(void *dest, size_t destMax, const void *src, size_t count)
{
    return SecMemcpy(dest, destMax, src, count, NULL, 1);
}

errno_t memcpy_sOptTc(void *dest, size_t destMax, const void *src, size_t count)
{
    return SecMemcpy(dest, destMax, src, count, NULL, 0);
}
