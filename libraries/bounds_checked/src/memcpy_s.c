/* memcpy_s and its two inline-copy variants. */
#include "sec_internal.h"

/* The error of a call that did not take the copying path. */
static errno_t SecMemcpyError(void *dest, size_t destMax, const void *src, size_t count)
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
    if (dest == src) {
        return SEC_STATUS_OK;
    }
    if (count != 0 && !SecRangesDisjoint(dest, src, count)) {
        memset(dest, 0, destMax);
        return SEC_STATUS_OVERLAP_CLEARED;
    }
    return SEC_STATUS_OK;
}

errno_t memcpy_s(void *dest, size_t destMax, const void *src, size_t count)
{
    if (SEC_LIKELY(count != 0 && destMax <= SEC_MAX_BYTES && dest != NULL && src != NULL &&
                   count <= destMax && SecRangesDisjoint(dest, src, count))) {
        memcpy(dest, src, count);
        return SEC_STATUS_OK;
    }
    return SecMemcpyError(dest, destMax, src, count);
}

errno_t memcpy_sOptAsm(void *dest, size_t destMax, const void *src, size_t count)
{
    if (SEC_LIKELY(count != 0 && destMax <= SEC_MAX_BYTES && dest != NULL && src != NULL &&
                   count <= destMax && SecRangesDisjoint(dest, src, count))) {
        SecMemcpyOpt(dest, src, count);
        return SEC_STATUS_OK;
    }
    return SecMemcpyError(dest, destMax, src, count);
}

errno_t memcpy_sOptTc(void *dest, size_t destMax, const void *src, size_t count)
{
    if (SEC_LIKELY(count != 0 && dest != NULL && src != NULL && count <= destMax &&
                   SecRangesDisjoint(dest, src, count))) {
        SecMemcpyOpt(dest, src, count);
        return SEC_STATUS_OK;
    }
    return SecMemcpyError(dest, destMax, src, count);
}
