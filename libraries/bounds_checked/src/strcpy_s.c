/* strcpy_s and strcpy_error, the result it gives when it cannot copy. */
#include "sec_internal.h"

errno_t strcpy_error(char *strDest, size_t destMax, const char *strSrc)
{
    int err = SecStringArgError(strDest, destMax, strSrc, 1);
    if (err >= 0) {
        return err;
    }
    if (strSrc[0] == '\0') {
        return SEC_STATUS_OK;
    }
    if (strnlen(strSrc, destMax) >= destMax) {
        strDest[0] = '\0';
        return SEC_STATUS_RANGE_CLEARED;
    }
    return SEC_STATUS_OK;
}

errno_t strcpy_s(char *strDest, size_t destMax, const char *strSrc)
{
    if (SEC_LIKELY(strDest != NULL && strSrc != NULL && strDest != strSrc && destMax != 0 &&
                   destMax <= SEC_MAX_BYTES)) {
        size_t size = strnlen(strSrc, destMax) + 1;
        if (SEC_LIKELY(size <= destMax)) {
            if (SEC_UNLIKELY(!SecRangesDisjoint(strDest, strSrc, size))) {
                strDest[0] = '\0';
                return SEC_STATUS_OVERLAP_CLEARED;
            }
            if (size <= SEC_INLINE_STRCPY_MAX) {
                SecCopySmall(strDest, strSrc, size);
            } else {
                memcpy(strDest, strSrc, size);
            }
            return SEC_STATUS_OK;
        }
    }
    return strcpy_error(strDest, destMax, strSrc);
}
