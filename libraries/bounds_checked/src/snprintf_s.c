/* snprintf_s and vsnprintf_s: output cut at a count the caller gives. */
#include "output_entry.h"

/* Drops privacyFlag, which it takes only so that its signature fits the formatting step
   SecVsnprintfCommon expects. */
static int SecVsnprintfStep(char *string, size_t count, int privacyFlag, const char *format, va_list argList)
{
    (void)privacyFlag;
    return SecVsnprintfImpl(string, count, format, argList);
}

int vsnprintf_s(char *strDest, size_t destMax, size_t count, const char *format, va_list argList)
{
    return SecVsnprintfCommon(strDest, destMax, count, 0, format, argList, SecVsnprintfStep);
}

int snprintf_s(char *strDest, size_t destMax, size_t count, const char *format, ...)
{
    va_list args;
    va_start(args, format);
    /* The call may use up args, so afterwards nothing but va_end may touch it. */
    int result = vsnprintf_s(strDest, destMax, count, format, args);
    va_end(args);
    return result;
}
