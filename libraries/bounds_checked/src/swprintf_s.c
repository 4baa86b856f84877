/* swprintf_s and vswprintf_s: wide output that does not fit is an error. */
#include "sec_internal.h"

int vswprintf_s(wchar_t *strDest, size_t destMax, const wchar_t *format, va_list argList)
{
    if (destMax == 0 || destMax > SEC_MAX_WIDE_CHARS || strDest == NULL || format == NULL) {
        /* Even a bad format or too large a destMax leaves an empty string, provided strDest has an
           element to hold it. */
        if (strDest != NULL && destMax != 0) {
            strDest[0] = L'\0';
        }
        return -1;
    }
    /* The room is counted in bytes: destMax 10 with a 4-byte wchar_t gives 40. */
    SecOutputBuffer out = {(int)(destMax * sizeof(wchar_t)), (char *)strDest};
    int result = SecOutputSW(&out, format, argList);
    /* The terminator is put separately, so text that leaves no room for it fails too. */
    if (SEC_LIKELY(result >= 0) && SecPutWcharStrEndingZero(&out, (int)sizeof(wchar_t))) {
        return result;
    }
    if (out.remaining < 0) {
        strDest[destMax - 1] = L'\0';
    }
    strDest[0] = L'\0';
    return -1;
}

int swprintf_s(wchar_t *strDest, size_t destMax, const wchar_t *format, ...)
{
    va_list args;
    va_start(args, format);
    int result = vswprintf_s(strDest, destMax, format, args);
    va_end(args);
    return result;
}
