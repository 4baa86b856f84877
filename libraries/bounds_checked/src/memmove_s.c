#include "sec_block.h"

/* The result of a call that did not take the moving path. */
SEC_COLD static errno_t SecMemmoveError(void *dest, size_t destMax, const void *src, size_t count)
{
    int err = SecMemoryArgError(dest, destMax, src, count);
    return err >= 0 ? err : SEC_STATUS_OK;  /* count 0: nothing to move */
}

static SEC_ALWAYS_INLINE errno_t SecMemmove(void *dest, size_t destMax, const void *src, size_t count,
                                            SecCopyRoutine *move)
{
    /* count - 1 < destMax: count is 1 to destMax. */
    if (SEC_LIKELY(count - 1 < destMax && destMax <= SEC_MAX_BYTES && dest != NULL && src != NULL)) {
        return dest == src ? SEC_STATUS_OK : move(dest, src, count);
    }
    return SecMemmoveError(dest, destMax, src, count);
}

static errno_t SecMemmove16(void *dest, size_t destMax, const void *src, size_t count)
{
    return SecMemmove(dest, destMax, src, count, SecMoveBlocks16);
}

static SEC_WIDE_TARGET errno_t SecMemmove32(void *dest, size_t destMax, const void *src, size_t count)
{
    return SecMemmove(dest, destMax, src, count, SecMoveBlocks32);
}

SEC_PICKED(errno_t, memmove_s, (void *dest, size_t destMax, const void *src, size_t count),
           (dest, destMax, src, count), SecMemmove16, SecMemmove32);
