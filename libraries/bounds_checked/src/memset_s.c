/* memset_s and its two inline-fill variants. */
#include "sec_block.h"

/* The error of a call that did not take the filling path. */
SEC_COLD static errno_t SecMemsetError(void *dest, size_t destMax, int c, size_t count)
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

static errno_t SecMemset16(void *dest, size_t destMax, int c, size_t count)
{
    return SecMemset(dest, destMax, c, count, SecFillBlocks16, 1);
}

static SEC_WIDE_TARGET errno_t SecMemset32(void *dest, size_t destMax, int c, size_t count)
{
    return SecMemset(dest, destMax, c, count, SecFillBlocks32, 1);
}

SEC_PICKED(errno_t, memset_s, (void *dest, size_t destMax, int c, size_t count), (dest, destMax, c, count),
           SecMemset16, SecMemset32);

/* The variants fill with the small-fill rule of their own. */
static SEC_ALWAYS_INLINE errno_t SecFillOpt(void *dest, int c, size_t count)
{
    SecMemsetOpt(dest, c, count);
    return SEC_STATUS_OK;
}

errno_t memset_sOptAsm(void *dest, size_t destMax, int c, size_t count)
{
    return SecMemset(dest, destMax, c, count, SecFillOpt, 1);
}

errno_t memset_sOptTc(void *dest, size_t destMax, int c, size_t count)
{
    return SecMemset(dest, destMax, c, count, SecFillOpt, 0);
}
