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
 * Copies src with its terminator when it fits in destMax bytes; the two
 * must not overlap within destMax bytes. Long strings are measured and
 * copied a chunk at a time, so the copy reads what the measuring just
 * brought into the cache; a string found too long may have left part of
 * itself in dest. Returns 0 when it did not fit.
 */
#define SEC_STRCPY_CHUNK 4096

static int SecCopyStringChunked(char *strDest, size_t destMax, const char *strSrc)
{
    size_t done = 0;
    while (destMax - done > SEC_STRCPY_CHUNK) {
        size_t length = strnlen(strSrc + done, SEC_STRCPY_CHUNK);
        if (length < SEC_STRCPY_CHUNK) {
            SecCopyLong(strDest + done, strSrc + done, length + 1);
            return 1;
        }
        SecCopyLong(strDest + done, strSrc + done, SEC_STRCPY_CHUNK);
        done += SEC_STRCPY_CHUNK;
    }
    size_t size = done + strnlen(strSrc + done, destMax - done) + 1;
    if (size > destMax) {
        return 0;
    }
    if (size <= SEC_INLINE_STRCPY_MAX) {
        SecCopyShort(strDest, strSrc, size);
    } else {
        SecCopyLong(strDest + done, strSrc + done, size - done);
    }
    return 1;
}

errno_t strcpy_s(char *strDest, size_t destMax, const char *strSrc)
{
    if (SEC_LIKELY(strDest != NULL && strSrc != NULL && strDest != strSrc && destMax != 0 &&
                   destMax <= SEC_MAX_BYTES)) {
        uintptr_t d = (uintptr_t)strDest;
        uintptr_t s = (uintptr_t)strSrc;
        if (SEC_LIKELY((d > s ? d - s : s - d) >= destMax)) {
            /* No string that fits can overlap. */
            if (SEC_LIKELY(SecCopyStringChunked(strDest, destMax, strSrc))) {
                return SEC_STATUS_OK;
            }
            strDest[0] = '\0';
            return SEC_STATUS_RANGE_CLEARED;
        }
        size_t size = strnlen(strSrc, destMax) + 1;
        if (size <= destMax) {
            if (!SecRangesDisjoint(strDest, strSrc, size)) {
                strDest[0] = '\0';
                return SEC_STATUS_OVERLAP_CLEARED;
            }
            memcpy(strDest, strSrc, size);  /* touching at most */
            return SEC_STATUS_OK;
        }
    }
    return strcpy_error(strDest, destMax, strSrc);
}
