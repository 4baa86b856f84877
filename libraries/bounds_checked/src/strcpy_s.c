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

/*
 * Strings are measured and copied a chunk at a time, so the copy reads
 * what the measuring just brought into the cache.
 */
#define SEC_STRCPY_CHUNK 4096

/* Copies size bytes, short ones inline. */
static SEC_ALWAYS_INLINE void SecCopyString(char *strDest, const char *strSrc, size_t size)
{
    if (size <= SEC_INLINE_STRCPY_MAX) {
        SecCopyShort(strDest, strSrc, size);
    } else {
        SecCopyLong(strDest, strSrc, size);
    }
}

/*
 * Goes on copying a string whose first chunk holds no terminator into a
 * dest of more than a chunk, src and dest at least destMax apart. Returns
 * 0 when it did not fit; it may then have left part of itself in dest.
 */
static __attribute__((noinline)) int SecCopyLongString(char *strDest, size_t destMax, const char *strSrc)
{
    SecCopyLong(strDest, strSrc, SEC_STRCPY_CHUNK);
    size_t done = SEC_STRCPY_CHUNK;
    while (destMax - done > SEC_STRCPY_CHUNK) {
        size_t length = SecStringLength(strSrc + done, SEC_STRCPY_CHUNK);
        if (length < SEC_STRCPY_CHUNK) {
            SecCopyLong(strDest + done, strSrc + done, length + 1);
            return 1;
        }
        SecCopyLong(strDest + done, strSrc + done, SEC_STRCPY_CHUNK);
        done += SEC_STRCPY_CHUNK;
    }
    size_t size = SecStringLength(strSrc + done, destMax - done) + 1;
    if (done + size > destMax) {
        return 0;
    }
    SecCopyLong(strDest + done, strSrc + done, size);
    return 1;
}

/* strcpy_s with valid arguments, src and dest less than destMax apart. */
static __attribute__((noinline)) errno_t SecCopyNearString(char *strDest, size_t destMax, const char *strSrc)
{
    size_t size = strnlen(strSrc, destMax) + 1;
    if (size > destMax) {
        return strcpy_error(strDest, destMax, strSrc);
    }
    if (!SecRangesDisjoint(strDest, strSrc, size)) {
        strDest[0] = '\0';
        return SEC_STATUS_OVERLAP_CLEARED;
    }
    memcpy(strDest, strSrc, size);  /* touching at most */
    return SEC_STATUS_OK;
}

errno_t strcpy_s(char *strDest, size_t destMax, const char *strSrc)
{
    if (SEC_LIKELY(strDest != NULL && strSrc != NULL && strDest != strSrc && destMax != 0 &&
                   destMax <= SEC_MAX_BYTES)) {
        uintptr_t d = (uintptr_t)strDest;
        uintptr_t s = (uintptr_t)strSrc;
        if (SEC_LIKELY((d > s ? d - s : s - d) >= destMax)) {
            /* No string that fits can overlap. */
            size_t limit = destMax < SEC_STRCPY_CHUNK ? destMax : SEC_STRCPY_CHUNK;
            size_t length = SecStringLength(strSrc, limit);
            if (SEC_LIKELY(length < limit)) {
                SecCopyString(strDest, strSrc, length + 1);
                return SEC_STATUS_OK;
            }
            if (destMax > SEC_STRCPY_CHUNK && SecCopyLongString(strDest, destMax, strSrc)) {
                return SEC_STATUS_OK;
            }
            strDest[0] = '\0';
            return SEC_STATUS_RANGE_CLEARED;
        }
        return SecCopyNearString(strDest, destMax, strSrc);
    }
    return strcpy_error(strDest, destMax, strSrc);
}
