/* scanf_s and wscanf_s with their list forms: standard input, one character at a time. */
#include "input_source.h"

/* vfscanf_s also ends up here when its stream is stdin, so both entry points share one way of
   reading it. */
int vscanf_s(const char *format, va_list argList)
{
    if (format == NULL || stdin == NULL) {
        return -1;
    }
    /* Unlike the block source of vfscanf_s, this one leaves startPosition at the initializer's
       zero. */
    SecInputSource source = {0};
    source.kind = SEC_INPUT_CHAR_FILE;
    source.file = stdin;
    int result = SecInputS(&source, format, argList);
    return result < 0 ? -1 : result;
}

int scanf_s(const char *format, ...)
{
    va_list args;
    va_start(args, format);
    /* The result is kept in a local because va_end must run in the function that called va_start. */
    int result = vscanf_s(format, args);
    va_end(args);
    return result;
}

int vwscanf_s(const wchar_t *format, va_list argList)
{
    if (format == NULL || stdin == NULL) {
        return -1;
    }
    SecInputSource source = {0};
    source.kind = SEC_INPUT_CHAR_FILE;
    source.file = stdin;
    int result = SecInputSW(&source, format, argList);
    return result < 0 ? -1 : result;
}

int wscanf_s(const wchar_t *format, ...)
{
    va_list args;
    va_start(args, format);
    int result = vwscanf_s(format, args);
    va_end(args);
    return result;
}
