/* snprintf_truncated_s and vsnprintf_truncated_s: output cut at destMax - 1, that length returned. */
#include "output_entry.h"

int vsnprintf_truncated_s(char *strDest, size_t destMax, const char *format, va_list argList)
{
    if (SecOutputArgsBad(strDest, destMax, format)) {
        return -1;
    }
    int result = SecVsnprintfImpl(strDest, destMax, format, argList);
    if (SEC_LIKELY(result >= 0)) {
        return result;
    }
    /* A result of -2 means the output was cut: with destMax 10 the caller gets 9, the characters
       kept before the terminator. */
    if (result == -2) {
        return (int)(destMax - 1);
    }
    /* Other failures keep no partial output, leaving an empty string. */
    strDest[0] = '\0';
    return -1;
}

int snprintf_truncated_s(char *strDest, size_t destMax, const char *format, ...)
{
    va_list args;
    va_start(args, format);
    int result = vsnprintf_truncated_s(strDest, destMax, format, args);
    va_end(args);
    return result;
}
