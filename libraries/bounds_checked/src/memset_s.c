/* memset_s and its two inline-fill variants. */
#include "sec_internal.h"

/* The error of a call that did not take the filling path. */
static errno_t SecMemsetError(void *dest, size_t destMax, int c, size_t count)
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

errno_t memset_s(void *dest, size_t destMax, int c, size_t count)
{
    if (SEC_LIKELY(dest != NULL && destMax <= SEC_MAX_BYTES && count <= destMax)) {
        memset(dest, c, count);
        return SEC_STATUS_OK;
    }
    return SecMemsetError(dest, destMax, c, count);
}

errno_t memset_sOptAsm(void *dest, size_t destMax, int c, size_t count)
{
    if (SEC_LIKELY(dest != NULL && destMax <= SEC_MAX_BYTES && count <= destMax)) {
        SecMemsetOpt(dest, c, count);
        return SEC_STATUS_OK;
    }
    return SecMemsetError(dest, destMax, c, count);
}

errno_t memset_sOptTc(void *dest, size_t destMax, int c, size_t count)
{
    if (SEC_LIKELY(dest != NULL && count <= destMax)) {
        SecMemsetOpt(dest, c, count);
        return SEC_STATUS_OK;
    }
    return SecMemsetError(dest, destMax, c, count);
}
