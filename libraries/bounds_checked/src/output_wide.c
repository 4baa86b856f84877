/* The wide output engine: wide format, 4-byte wide characters out. */
#include "output_engine.h"

int SecOutputSW(SecOutputBuffer *stream, const wchar_t *format, va_list argList)
{
    va_list args;
    va_copy(args, argList);
    int result = SecOutputEngine(stream, format, &args, SEC_ENGINE_WIDE, 0);
    va_end(args);
    return result;
}

/* Works in bytes, so a terminator for 4-byte wide characters takes a zeroCount of 4. Returns 0
   with remaining at -1 when room runs out, though earlier zeros stay written. */
int SecPutWcharStrEndingZero(SecOutputBuffer *stream, int zeroCount)
{
    for (int i = 0; i < zeroCount; ++i) {
        if (stream->remaining < 1) {
            stream->remaining = -1;
            return 0;
        }
        *stream->cursor++ = '\0';
        --stream->remaining;
    }
    return 1;
}
