#include "sec_internal.h"

errno_t memmove_s(void *dest, size_t destMax, const void *src, size_t count)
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
    if (dest != src && count != 0) {
        memmove(dest, src, count);
    }
    return SEC_STATUS_OK;
}
