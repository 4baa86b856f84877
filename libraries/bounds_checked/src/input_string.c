/* sscanf_s and swscanf_s with their list forms: input from a terminated string. */
#include "input_source.h"

int vsscanf_s(const char *buffer, const char *format, va_list argList)
{
    if (buffer == NULL || format == NULL) {
        return -1;
    }
    size_t length = strlen(buffer);
    /* An empty string skips the engine: the destinations named by the format are handed to
       SecClearDestBuf and the call fails. */
    if (length == 0) {
        SecClearDestBuf(buffer, format, argList);
        return -1;
    }
    SecInputSource source = {0};
    source.kind = SEC_INPUT_STRING;
    /* The count is an int, so of a longer string the engine is offered the first INT_MAX bytes. */
    source.remaining = length > INT_MAX ? INT_MAX : (int)length;
    source.cursor = buffer;
    int result = SecInputS(&source, format, argList);
    return result < 0 ? -1 : result;
}

int sscanf_s(const char *buffer, const char *format, ...)
{
    va_list args;
    va_start(args, format);
    int result = vsscanf_s(buffer, format, args);
    va_end(args);
    return result;
}

int vswscanf_s(const wchar_t *buffer, const wchar_t *format, va_list argList)
{
    if (buffer == NULL || format == NULL) {
        return -1;
    }
    size_t length = wcslen(buffer);
    /* Overlong wide input is refused like empty input, where vsscanf_s would shorten it. */
    if (length == 0 || length > SEC_MAX_WIDE_CHARS) {
        SecClearDestBufW(buffer, format, argList);
        return -1;
    }
    SecInputSource source = {0};
    source.kind = SEC_INPUT_STRING;
    /* Counted in bytes, not characters: with a 4-byte wchar_t, a string of 5 characters gives 20. */
    source.remaining = (int)(length * sizeof(wchar_t));
    source.cursor = (const char *)buffer;
    int result = SecInputSW(&source, format, argList);
    return result < 0 ? -1 : result;
}

int swscanf_s(const wchar_t *buffer, const wchar_t *format, ...)
{
    va_list args;
    va_start(args, format);
    int result = vswscanf_s(buffer, format, args);
    va_end(args);
    return result;
}
