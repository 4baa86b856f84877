/* SecClearDestBuf and SecClearDestBufW: empty the first string destination of a format. */
#include "input_source.h"

/* The format's character at index i, whatever its width. */
static int SecFormatAt(const void *format, size_t charSize, size_t i)
{
    return charSize == 1 ? ((const unsigned char *)format)[i] : (int)((const wchar_t *)format)[i];
}

/* Only the format's first directive is examined: "%d %s" clears nothing, because the d ends the
   search before any argument is read. */
static void SecClearFirstDest(const void *buffer, const void *format, size_t charSize, va_list argList)
{
    if (format == NULL) {
        return;
    }
    size_t i = 0;
    while (SecFormatAt(format, charSize, i) != '%') {
        if (SecFormatAt(format, charSize, i) == 0) {
            return;
        }
        ++i;
    }
    ++i;
    int kind = SEC_DEST_UNDECIDED;
    /* Steps over width digits and length letters, the last letter deciding the kind: "%10ls" gives
       wide. A '*' stops the loop and is then rejected as a conversion, since a suppressed field
       has no destination argument. */
    for (;; ++i) {
        int c = SecFormatAt(format, charSize, i);
        if (c >= '0' && c <= '9') {
            continue;
        }
        if (c == 'h') {
            kind = SEC_DEST_NARROW;
        } else if (c == 'l' || c == 'w') {
            kind = SEC_DEST_WIDE;
        } else {
            break;
        }
    }
    int conversion = SecFormatAt(format, charSize, i);
    if (conversion != 'c' && conversion != 'C' && conversion != 's' && conversion != 'S' && conversion != '[') {
        return;
    }
    int bufferEmpty = buffer == NULL || SecFormatAt(buffer, charSize, 0) == 0;
    /* c and [ destinations are cleared only when the input is NULL or empty; s destinations are
       cleared whatever the input holds. */
    if (conversion != 's' && conversion != 'S' && !bufferEmpty) {
        return;
    }
    if (conversion == '[') {
        size_t j = i + 1;
        if (SecFormatAt(format, charSize, j) == '^') {
            ++j;
        }
        /* A ']' directly after the bracket or caret is a member of the set, so "[^]a]" closes at
           its second ']'. A set that never closes leaves the destination untouched. */
        if (SecFormatAt(format, charSize, j) == ']') {
            ++j;
        }
        for (;; ++j) {
            int c = SecFormatAt(format, charSize, j);
            if (c == 0) {
                return;
            }
            if (c == ']') {
                break;
            }
        }
    }
    if (kind == SEC_DEST_UNDECIDED) {
        kind = (conversion == 'C' || conversion == 'S') ? SEC_DEST_WIDE : SEC_DEST_NARROW;
    }
    va_list args;
    /* Reading from a copy leaves the caller's argList at its first argument. */
    va_copy(args, argList);
    void *dest = va_arg(args, void *);
    unsigned int size = va_arg(args, unsigned int);
    va_end(args);
    if (dest != NULL && size >= 1) {
        if (kind == SEC_DEST_WIDE) {
            *(wchar_t *)dest = L'\0';
        } else {
            *(char *)dest = '\0';
        }
    }
}

void SecClearDestBuf(const char *buffer, const char *format, va_list argList)
{
    SecClearFirstDest(buffer, format, 1, argList);
}

void SecClearDestBufW(const wchar_t *buffer, const wchar_t *format, va_list argList)
{
    SecClearFirstDest(buffer, format, sizeof(wchar_t), argList);
}
