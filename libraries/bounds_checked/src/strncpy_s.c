/* strncpy_s and strncpy_error, the result it gives when it cannot copy. */
#include "sec_internal.h"

errno_t strncpy_error(char *strDest, size_t destMax, const char *strSrc, size_t count)
{
    int err = SecStringCountArgError(strDest, destMax, strSrc, count, 1);
    if (err >= 0) {
        return err;
    }
    if (count == 0) {
        strDest[0] = '\0';
        return SEC_STATUS_OK;
    }
    /* The source cut at count characters is shorter than destMax whenever count is. */
    if (count >= destMax && strnlen(strSrc, destMax) >= destMax) {
        strDest[0] = '\0';
        return SEC_STATUS_RANGE_CLEARED;
    }
    return SEC_STATUS_OK;
}

errno_t strncpy_s(char *strDest, size_t destMax, const char *strSrc, size_t count)
{
    if (SEC_LIKELY(count != 0 && count <= SEC_MAX_BYTES && strDest != NULL && strSrc != NULL &&
                   destMax != 0 && destMax <= SEC_MAX_BYTES)) {
        size_t length;
        if (count < destMax) {
            length = SecStringLength(strSrc, count);
        } else {
            length = SecStringLength(strSrc, destMax);
            if (length >= destMax) {
                strDest[0] = '\0';
                return SEC_STATUS_RANGE_CLEARED;
            }
        }
        /* The terminator goes to strDest + length, so touching src is an overlap too. */
        uintptr_t d = (uintptr_t)strDest;
        uintptr_t s = (uintptr_t)strSrc;
        if (SEC_UNLIKELY(!((d < s && s - d > length) || d == s || (s < d && d - s > length)))) {
            strDest[0] = '\0';
            return SEC_STATUS_OVERLAP_CLEARED;
        }
        if (d != s) {
            SecCopyBytes(strDest, strSrc, length);
        }
        strDest[length] = '\0';
        return SEC_STATUS_OK;
    }
    return strncpy_error(strDest, destMax, strSrc, count);
}
