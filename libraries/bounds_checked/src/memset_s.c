/* memset_s and its two inline-fill variants. */
#include "sec_internal.h"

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
 * The filling path (destMax 0 with count 0 included); anything else is
 * classified by SecMemsetError. inlineFill picks SecMemsetOpt over memset,
 * checkLimit the test of destMax against SEC_MAX_BYTES.
 */
static SEC_ALWAYS_INLINE errno_t SecMemset(void *dest, size_t destMax, int c, size_t count, int inlineFill,
                                           int checkLimit)
{
    if (SEC_LIKELY(dest != NULL && (!checkLimit || destMax <= SEC_MAX_BYTES) && count <= destMax)) {
        if (inlineFill) {
            SecMemsetOpt(dest, c, count);
        } else if (count <= SEC_SHORT_COPY_MAX) {
            SecFillShort(dest, c, count);
        } else {
            memset(dest, c, count);
        }
        return SEC_STATUS_OK;
    }
    return SecMemsetError(dest, destMax, c, count);
}

errno_t memset_s(void *dest, size_t destMax, int c, size_t count)
{
    return SecMemset(dest, destMax, c, count, 0, 1);
}

errno_t memset_sOptAsm(void *dest, size_t destMax, int c, size_t count)
{
    return SecMemset(dest, destMax, c, count, 1, 1);
}

errno_t memset_sOptTc(void *dest, size_t destMax, int c, size_t count)
{
    return SecMemset(dest, destMax, c, count, 1, 0);
}
