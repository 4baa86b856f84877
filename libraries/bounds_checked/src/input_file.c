/* fscanf_s and fwscanf_s with their list forms: a file read in blocks. */
#include "input_source.h"

int vfscanf_s(FILE *stream, const char *format, va_list argList)
{
    if (stream == NULL || format == NULL) {
        return -1;
    }
    /* Standard input takes the character-at-a-time path, because a block file has to be
       repositioned when the call ends. */
    if (stream == stdin) {
        return vscanf_s(format, argList);
    }
    SecInputSource source = {0};
    source.kind = SEC_INPUT_BLOCK_FILE;
    source.file = stream;
    /* The zero initializer would leave 0, which is a real file offset, so -1 is set explicitly. */
    source.startPosition = -1;
    int result = SecInputS(&source, format, argList);
    /* Negative engine results are folded into -1; zero and positive results pass through. */
    return result < 0 ? -1 : result;
}

int fscanf_s(FILE *stream, const char *format, ...)
{
    va_list args;
    va_start(args, format);
    int result = vfscanf_s(stream, format, args);
    va_end(args);
    return result;
}

int vfwscanf_s(FILE *stream, const wchar_t *format, va_list argList)
{
    if (stream == NULL || format == NULL) {
        return -1;
    }
    /* Tested before a source is set up, so vwscanf_s gets the argument list untouched. */
    if (stream == stdin) {
        return vwscanf_s(format, argList);
    }
    SecInputSource source = {0};
    source.kind = SEC_INPUT_BLOCK_FILE;
    source.file = stream;
    source.startPosition = -1;
    int result = SecInputSW(&source, format, argList);
    return result < 0 ? -1 : result;
}

int fwscanf_s(FILE *stream, const wchar_t *format, ...)
{
    va_list args;
    va_start(args, format);
    int result = vfwscanf_s(stream, format, args);
    va_end(args);
    return result;
}
