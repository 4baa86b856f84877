/* sprintf_s and vsprintf_s: output that does not fit is an error. */
#include "output_entry.h"

int vsprintf_s(char *strDest, size_t destMax, const char *format, va_list argList)
{
    if (SecOutputArgsBad(strDest, destMax, format)) {
        return -1;
    }
    int result = SecVsnprintfImpl(strDest, destMax, format, argList);
    if (SEC_LIKELY(result >= 0)) {
        return result;
    }
    /* Output that was cut ends here like any other failure: the part already written is dropped,
       where vsnprintf_truncated_s would keep it and return its length. */
    strDest[0] = '\0';
    return -1;
}

int sprintf_s(char *strDest, size_t destMax, const char *format, ...)
{
    va_list args;
    va_start(args, format);
    int result = vsprintf_s(strDest, destMax, format, args);
    va_end(args);
    return result;
}
