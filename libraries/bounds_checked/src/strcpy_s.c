/* strcpy_s and strcpy_error, the result it gives when it cannot copy. */
#include "sec_block.h"

/* Copies nothing itself. With valid arguments strcpy_s comes here only for equal pointers, where
   OK means the string is already in place, or for a string that does not fit. */
errno_t strcpy_error(char *strDest, size_t destMax, const char *strSrc)
{
    int err = SecStringArgError(strDest, destMax, strSrc, 1);
    if (err >= 0) {
        return err;
    }
    if (strSrc[0] == '\0') {
        return SEC_STATUS_OK;
    }
    /* The terminator needs room too: with destMax 4, "abc" passes and "abcd" is cleared. */
    if (strnlen(strSrc, destMax) >= destMax) {
        strDest[0] = '\0';
        return SEC_STATUS_RANGE_CLEARED;
    }
    return SEC_STATUS_OK;
}

/* strcpy_s with valid arguments, src and dest less than destMax apart. */
static __attribute__((noinline)) errno_t SecCopyNearString(char *strDest, size_t destMax, const char *strSrc)
{
    /* The search stops at destMax, so a source with no terminator in that range gives destMax + 1
       and fails the next test. */
    size_t size = strnlen(strSrc, destMax) + 1;
    if (size > destMax) {
        return strcpy_error(strDest, destMax, strSrc);
    }
    /* Only the bytes really copied count: with the pointers 10 apart and destMax 100, "hello" (6
       bytes) is copied, while a 12-character string is an overlap. */
    if (!SecRangesDisjoint(strDest, strSrc, size)) {
        strDest[0] = '\0';
        return SEC_STATUS_OVERLAP_CLEARED;
    }
    memcpy(strDest, strSrc, size);  /* touching at most */
    return SEC_STATUS_OK;
}

static SEC_ALWAYS_INLINE errno_t SecStrcpy(char *strDest, size_t destMax, const char *strSrc, SecStringRoutine *copy)
{
    if (SEC_LIKELY(strDest != NULL && strSrc != NULL && strDest != strSrc && destMax != 0 &&
                   destMax <= SEC_MAX_BYTES)) {
        if (SEC_LIKELY(SecApart(strDest, strSrc, destMax))) {
            /* No string that fits can overlap: searched and copied in one pass. */
            return copy(strDest, strDest, strSrc, destMax, 0);
        }
        return SecCopyNearString(strDest, destMax, strSrc);
    }
    return strcpy_error(strDest, destMax, strSrc);
}

static errno_t SecStrcpy16(char *strDest, size_t destMax, const char *strSrc)
{
    return SecStrcpy(strDest, destMax, strSrc, SecCopyString16);
}

static SEC_WIDE_TARGET errno_t SecStrcpy32(char *strDest, size_t destMax, const char *strSrc)
{
    return SecStrcpy(strDest, destMax, strSrc, SecCopyString32);
}

static SEC_WIDEST_TARGET errno_t SecStrcpy64(char *strDest, size_t destMax, const char *strSrc)
{
    return SecStrcpy(strDest, destMax, strSrc, SecCopyString64);
}

/* Unlike strcat_s and strncpy_s, this one has a 64-byte form to pick. */
SEC_PICKED(errno_t, strcpy_s, (char *strDest, size_t destMax, const char *strSrc), (strDest, destMax, strSrc),
           SecStrcpy16, SecStrcpy32, SecStrcpy64);
