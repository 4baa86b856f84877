/* Formatted output with public and private conversions. */
#include "output_engine.h"
#include "output_entry.h"

#ifdef BOUNDS_CHECKED_PRIVACY_OUTPUT

int SecOutputPS(SecOutputBuffer *stream, int privacyFlag, const char *format, va_list argList)
{
    va_list args;
    va_copy(args, argList);
    int result = SecOutputEngine(stream, format, &args, SEC_ENGINE_PRIVACY, privacyFlag);
    va_end(args);
    return result;
}

/* Checks nothing itself: SecVsnprintfCommon has already refused bad arguments and passes a size
   from 1 to destMax. */
static int SecVsnprintfPrivacy(char *string, size_t count, int privacyFlag, const char *format, va_list argList)
{
    SecOutputBuffer out = {(int)count, string};
    int result = SecOutputPS(&out, privacyFlag, format, argList);
    return SecTerminateOutput(&out, result, string, count);
}

int vsnprintfp_s(char *strDest, size_t destMax, size_t count, int privacyFlag, const char *format, va_list argList)
{
    /* With destMax 8 and count 3 the step gets size 4, so "abcd" is kept as "abc" and -1 returned;
       with count 8 or more, output that does not fit leaves dest empty. */
    return SecVsnprintfCommon(strDest, destMax, count, privacyFlag, format, argList, SecVsnprintfPrivacy);
}

#endif
