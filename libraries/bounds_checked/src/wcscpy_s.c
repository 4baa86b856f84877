/* wcscpy_s and wcsncpy_s: checked as they copy, one element at a time. */
#include "sec_internal.h"

/*
 * Copies at most count elements (SIZE_MAX: no count). After each element:
 * terminator copied: 0; a character written into the last element: 162;
 * count elements copied: terminator after them, 0; the next write reaching
 * src (src above dest) or the next read reaching dest (src below): 182.
 * dest equal to src copies onto itself.
 */
static errno_t SecWideCopy(wchar_t *strDest, size_t destMax, const wchar_t *strSrc, size_t count)
{
    int srcAbove = (uintptr_t)strSrc > (uintptr_t)strDest;
    int srcBelow = (uintptr_t)strSrc < (uintptr_t)strDest;
    for (size_t n = 0;;) {
        wchar_t ch = strSrc[n];
        strDest[n] = ch;
        ++n;
        if (ch == L'\0') {
            return SEC_STATUS_OK;
        }
        if (n == destMax) {
            strDest[0] = L'\0';
            return SEC_STATUS_RANGE_CLEARED;
        }
        if (n == count) {
            strDest[n] = L'\0';
            return SEC_STATUS_OK;
        }
        if ((srcAbove && strDest + n == strSrc) || (srcBelow && strSrc + n == strDest)) {
            strDest[0] = L'\0';
            return SEC_STATUS_OVERLAP_CLEARED;
        }
    }
}

errno_t wcscpy_s(wchar_t *strDest, size_t destMax, const wchar_t *strSrc)
{
    int err = SecStringArgError(strDest, destMax, strSrc, sizeof(wchar_t));
    if (err >= 0) {
        return err;
    }
    if (strDest == strSrc) {
        return SEC_STATUS_OK;
    }
    return SecWideCopy(strDest, destMax, strSrc, SIZE_MAX);
}

errno_t wcsncpy_s(wchar_t *strDest, size_t destMax, const wchar_t *strSrc, size_t count)
{
    int err = SecStringCountArgError(strDest, destMax, strSrc, count, sizeof(wchar_t));
    if (err >= 0) {
        return err;
    }
    if (count == 0) {
        strDest[0] = L'\0';
        return SEC_STATUS_OK;
    }
    return SecWideCopy(strDest, destMax, strSrc, count);
}
