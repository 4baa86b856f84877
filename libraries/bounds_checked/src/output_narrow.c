/* The narrow output engine and its writers. */
#define __STDC_WANT_IEC_60559_BFP_EXT__ 1 /* strfromd, strfroml */
#include <stdio.h>
#include <stdlib.h>

#include "output_engine.h"
#include "output_entry.h"

/* Walks a copy of argList, so the caller's list is not advanced. The copy also gives the engine a
   real va_list to point at: where va_list is an array type, &argList on a parameter would have
   another type. */
int SecOutputS(SecOutputBuffer *stream, const char *format, va_list argList)
{
    va_list args;
    va_copy(args, argList);
    int result = SecOutputEngine(stream, format, &args, SEC_ENGINE_NARROW, 0);
    va_end(args);
    return result;
}

int SecVsnprintfImpl(char *string, size_t count, const char *format, va_list argList)
{
    /* A zero count has to stop here, since SecTerminateOutput may write string[count - 1]. */
    if (string == NULL || format == NULL || count == 0 || count > SEC_MAX_BYTES) {
        return -1;
    }
    /* No byte is held back for the terminator. With count 4, "abc" leaves one byte for it and
       returns 3; "abcd" leaves none, so the result is -2 and string holds "abc". */
    SecOutputBuffer out = {(int)count, string};
    int result = SecOutputS(&out, format, argList);
    return SecTerminateOutput(&out, result, string, count);
}

void SecWriteString(const char *string, int length, SecOutputBuffer *stream, int *written)
{
    for (int i = 0; i < length; ++i) {
        if (stream->remaining < 1) {
            /* A negative remaining tells SecTerminateOutput that room ran out (-2) rather than
               that the format failed (-1). Bytes already stored stay. */
            stream->remaining = -1;
            *written = -1;
            return;
        }
        *stream->cursor++ = string[i];
        --stream->remaining;
        ++*written;
    }
}

void SecWriteMultiChar(char ch, int repeat, SecOutputBuffer *stream, int *written)
{
    for (int i = 0; i < repeat; ++i) {
        if (stream->remaining < 1) {
            stream->remaining = -1;
            *written = -1;
            return;
        }
        *stream->cursor++ = ch;
        --stream->remaining;
        ++*written;
    }
}

int SecFormatFloat(char *buffer, const char *format, ...)
{
    va_list args;
    va_start(args, format);
    int result = vsprintf(buffer, format, args);
    va_end(args);
    return result;
}

int SecFormatDouble(char *buffer, size_t size, const char *format, int plain, double value)
{
    return plain ? strfromd(buffer, size, format, value) : snprintf(buffer, size, format, value);
}

int SecFormatLongDouble(char *buffer, size_t size, const char *format, int plain, long double value)
{
    /* strfroml takes a bare conversion such as "%.3f", without flags, width or the L that snprintf
       needs for a long double. */
    return plain ? strfroml(buffer, size, format, value) : snprintf(buffer, size, format, value);
}
