/* strncpy_s and strncpy_error, the result it gives when it cannot copy. */
#include "sec_block.h"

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

/* strncpy_s with valid arguments, src and dest less than destMax apart. */
static __attribute__((noinline)) errno_t SecCopyNearCut(char *strDest, size_t destMax, const char *strSrc,
                                                         size_t count)
{
    size_t length;
    if (count < destMax) {
        length = strnlen(strSrc, count);
    } else {
        length = strnlen(strSrc, destMax);
        if (length >= destMax) {
            strDest[0] = '\0';
            return SEC_STATUS_RANGE_CLEARED;
        }
    }
    /* The terminator goes to strDest + length, so touching src is an overlap too. */
    uintptr_t d = (uintptr_t)strDest;
    uintptr_t s = (uintptr_t)strSrc;
    if (!((d < s && s - d > length) || d == s || (s < d && d - s > length))) {
        strDest[0] = '\0';
        return SEC_STATUS_OVERLAP_CLEARED;
    }
    if (d != s) {
        SecCopyBytes(strDest, strSrc, length);
    }
    strDest[length] = '\0';
    return SEC_STATUS_OK;
}

static SEC_ALWAYS_INLINE errno_t SecStrncpy(char *strDest, size_t destMax, const char *strSrc, size_t count,
                                            SecStringRoutine *copy)
{
    if (SEC_LIKELY(count != 0 && count <= SEC_MAX_BYTES && strDest != NULL && strSrc != NULL &&
                   destMax != 0 && destMax <= SEC_MAX_BYTES)) {
        if (SEC_LIKELY(SecApart(strDest, strSrc, destMax))) {
            /* At most destMax bytes are written, the terminator included, and none of them is read. */
            int cut = count < destMax;
            return copy(strDest, strDest, strSrc, cut ? count : destMax, cut);
        }
        return SecCopyNearCut(strDest, destMax, strSrc, count);
    }
    return strncpy_error(strDest, destMax, strSrc, count);
}

static errno_t SecStrncpy16(char *strDest, size_t destMax, const char *strSrc, size_t count)
{
    return SecStrncpy(strDest, destMax, strSrc, count, SecCopyString16);
}

static SEC_WIDE_TARGET errno_t SecStrncpy32(char *strDest, size_t destMax, const char *strSrc, size_t count)
{
    return SecStrncpy(strDest, destMax, strSrc, count, SecCopyString32);
}

/* 32-byte blocks where 64-byte ones exist too: with those the cut copies measured slower. */
SEC_PICKED(errno_t, strncpy_s, (char *strDest, size_t destMax, const char *strSrc, size_t count),
           (strDest, destMax, strSrc, count), SecStrncpy16, SecStrncpy32, SecStrncpy32);
