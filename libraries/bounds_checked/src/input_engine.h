/*
 * The formatted-input engine, included once by input_narrow.c
 * (SEC_IN_WIDE 0: SecInputS) and once by input_wide.c (SEC_IN_WIDE 1:
 * SecInputSW). Both read characters from a SecInputSource, walk the format
 * and store through the argument list; c, s and [ take a size after their
 * pointer and never write past it.
 */
#ifndef SEC_IN_WIDE
#error "define SEC_IN_WIDE before including input_engine.h"
#endif

#include <langinfo.h>
#include <stdint.h>
#include <stdlib.h>
#include <wctype.h>

#include "input_source.h"

#if SEC_IN_WIDE
typedef wchar_t SecFormatChar;
#define SEC_FORMAT_CHAR(p) ((int)*(p))
#define SEC_UNIT 4
#define SEC_SET_BITS 65536u
#define SEC_ENGINE_NAME SecInputSW
#define SEC_STREAM_CHAR SecGetStreamCharW
#define SEC_EXTEND_FLOAT SecExtendFloatBufferW
typedef wchar_t SecFloatChar;
#else
typedef char SecFormatChar;
#define SEC_FORMAT_CHAR(p) ((int)(unsigned char)*(p))
#define SEC_UNIT 1
#define SEC_SET_BITS 256u
#define SEC_ENGINE_NAME SecInputS
#define SEC_STREAM_CHAR SecGetStreamChar
#define SEC_EXTEND_FLOAT SecExtendFloatBuffer
typedef char SecFloatChar;
#endif

/* The reading state of one call. */
typedef struct {
    SecInputSource *source;
    int last;     /* the last character read, -1 for the end of input */
    size_t taken; /* characters taken so far (%n) */
} SecScanner;

/* The next character of a string or loaded block holding at least one more. */
static SEC_ALWAYS_INLINE int SecTakeChar(SecInputSource *source)
{
#if SEC_IN_WIDE
    /* An element that is not a character reads as U+FFFD. */
    int32_t value;
    memcpy(&value, source->cursor, sizeof(value));
    source->cursor += 4;
    source->remaining -= 4;
    source->consumed += 4;
    return value < 0 ? 0xFFFD : value;
#else
    --source->remaining;
    ++source->consumed;
    return (unsigned char)*source->cursor++;
#endif
}

static int SecStreamCharSlow(SecInputSource *source)
{
    if (source->kind & SEC_INPUT_CHAR_FILE) {
#if SEC_IN_WIDE
        wint_t ch = fgetwc(source->file);
        return ch == WEOF ? -1 : (int)ch;
#else
        return fgetc(source->file);
#endif
    }
    if ((source->kind & SEC_INPUT_BLOCK_FILE) && source->remaining < SEC_UNIT) {
        int loaded = SecLoadInputBlock(source, SEC_IN_WIDE);
        if (loaded < 0) {
            return SecStreamCharSlow(source);
        }
        if (loaded == 0) {
            return -1;
        }
    }
    return source->remaining < SEC_UNIT ? -1 : SecTakeChar(source);
}

static SEC_ALWAYS_INLINE int SecStreamCharInline(SecInputSource *source)
{
    if (SEC_LIKELY(source->remaining >= SEC_UNIT && !(source->kind & SEC_INPUT_CHAR_FILE))) {
        return SecTakeChar(source);
    }
    return SecStreamCharSlow(source);
}

int SEC_STREAM_CHAR(SecInputSource *source)
{
    return SecStreamCharInline(source);
}

static SEC_ALWAYS_INLINE int SecRead(SecScanner *scan)
{
    int ch = SecStreamCharInline(scan->source);
    scan->last = ch;
    scan->taken += ch >= 0;
    return ch;
}

/* Pushes back the character just read; the end of input and SEC_NO_CHAR need nothing. */
static SEC_ALWAYS_INLINE void SecUnread(SecScanner *scan, int ch)
{
    if (ch < 0) {
        return;
    }
    SecInputSource *source = scan->source;
    --scan->taken;
    if (source->kind & SEC_INPUT_CHAR_FILE) {
#if SEC_IN_WIDE
        ungetwc((wint_t)ch, source->file);
#else
        ungetc(ch, source->file);
#endif
        return;
    }
    source->cursor -= SEC_UNIT;
    source->remaining += SEC_UNIT;
    source->consumed -= SEC_UNIT;
}

/* Whitespace of the input and the format. */
static SEC_ALWAYS_INLINE int SecSkippable(int ch)
{
#if SEC_IN_WIDE
    return ch >= 0 && iswspace((wint_t)ch);
#else
    return SecIsSpace(ch);
#endif
}

/* Reads past whitespace; returns the first other character, not pushed back. */
static SEC_ALWAYS_INLINE int SecSkipSpace(SecScanner *scan)
{
    int ch;
    do {
        ch = SecRead(scan);
    } while (SecSkippable(ch));
    return ch;
}

/* One parsed conversion (flags, width, length, type). */
typedef struct {
    int conversion;   /* lowercase conversion letter, '[' or the literal character */
    int suppress;
    int widthGiven;
    int width;
    int size;         /* SecSizeClass */
    int longDouble;   /* L, q or ll: the floating destination is a long double */
    int destKind;     /* SecDestKind */
    void *dest;
    size_t destSize;  /* elements, for c, s and [ */
    const SecFormatChar *set; /* the scan set's text, after the bracket */
} SecSpec;

/* The conversions that take a destination; the rest must match the input literally. */
static int SecIsConversion(int lower)
{
    switch (lower) {
        case 'c': case 's': case '[': case 'd': case 'i': case 'o': case 'u':
        case 'x': case 'p': case 'e': case 'f': case 'g': case 'n':
            return 1;
        default:
            return 0;
    }
}

/*
 * Reads the directive after '%' up to and past its conversion
 * character. Returns the format after it, or NULL for width digits beyond
 * the limit.
 */
static const SecFormatChar *SecParseSpec(const SecFormatChar *f, SecSpec *spec)
{
    spec->size = SEC_SIZE_INT;
    for (;;) {
        int c = SEC_FORMAT_CHAR(f);
        if (c >= '0' && c <= '9') {
            if (spec->width > SEC_MAX_WIDTH_BEFORE_DIGIT) {
                return NULL;
            }
            spec->width = spec->width * 10 + (c - '0');
            spec->widthGiven = 1;
            ++f;
            continue;
        }
        switch (c) {
            case '*':
                spec->suppress = 1;
                break;
            case 'F':
            case 'N':
                break;
            case 'h':
                spec->size = spec->size == SEC_SIZE_SHORT ? SEC_SIZE_CHAR : SEC_SIZE_SHORT;
                spec->destKind = SEC_DEST_NARROW;
                break;
            case 'l':
                if (spec->size == SEC_SIZE_LONG) {
                    spec->size = SEC_SIZE_INT64;
                    spec->longDouble = 1;
                } else {
                    spec->size = SEC_SIZE_LONG;
                }
                spec->destKind = SEC_DEST_WIDE;
                break;
            case 'L':
            case 'q':
                spec->longDouble = 1;
                spec->size = SEC_SIZE_INT64;
                break;
            case 'j':
                spec->size = SEC_SIZE_INT64;
                break;
            case 't':
            case 'z':
                spec->size = SEC_SIZE_LONG;
                break;
            case 'w':
                spec->destKind = SEC_DEST_WIDE;
                break;
            case 'I':
                if (f[1] == '6' && f[2] == '4') {
                    spec->size = SEC_SIZE_INT64;
                    f += 2;
                } else if (f[1] == '3' && f[2] == '2') {
                    f += 2;
                } else if (!(f[1] == 'X' || f[1] == 'd' || f[1] == 'i' || f[1] == 'o' || f[1] == 'x')) {
                    spec->conversion = 'i';
                    return f + 1;
                }
                break;
            default: {
                int lower = (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c;
                if (SecIsConversion(lower)) {
                    if (spec->destKind == SEC_DEST_UNDECIDED) {
                        spec->destKind = (c == 'C' || c == 'S') ? SEC_DEST_WIDE : SEC_DEST_NARROW;
                    }
                    spec->conversion = lower;
                } else {
                    spec->conversion = c;
                }
                return c == 0 ? f : f + 1;
            }
        }
        ++f;
    }
}

/*
 * Walks the scan set's text (after the bracket and a caret): every member
 * below tableBits goes into table; *hit tells whether probe is a member.
 * Returns the text after the closing bracket, or NULL when the format ends
 * first.
 */
static const SecFormatChar *SecWalkSet(const SecFormatChar *p, unsigned char *table, unsigned tableBits,
                                       int probe, int *hit)
{
    int previous = -1; /* a character that may open a range */
    int first = 1;
    for (;; first = 0) {
        int c = SEC_FORMAT_CHAR(p);
        if (c == 0) {
            return NULL;
        }
        ++p;
        if (c == ']' && !first) {
            return p;
        }
        int lo = c;
        int hi = c;
        int next = SEC_FORMAT_CHAR(p);
        if (c == '-' && previous >= 0 && next != ']' && next != 0) {
            ++p;
            if (next < previous) {
                /* A reversed range: the hyphen and the two characters. */
                lo = '-';
                hi = '-';
                if (table != NULL && (unsigned)next < tableBits) {
                    table[next >> 3] |= (unsigned char)(1u << (next & 7));
                }
                *hit |= probe == next;
            } else {
                lo = previous;
                hi = next;
            }
            previous = -1;
        } else {
            previous = c;
        }
        *hit |= probe >= lo && probe <= hi;
        if (table != NULL) {
            for (int m = lo; m <= hi && (unsigned)m < tableBits; ++m) {
                table[m >> 3] |= (unsigned char)(1u << (m & 7));
            }
        }
    }
}

/* The state of the call that the conversions share. */
typedef struct {
    SecScanner scan;
    int assigned;
    int converted; /* a conversion was carried out (suppressed ones too) */
    int error;
    SecFloatChar floatStack[SEC_FLOAT_STACK_CHARS];
    size_t floatUsed; /* characters of floatStack written, terminator included */
    SecFloatChar *floatHeap;
#if SEC_IN_WIDE
    unsigned char *setTable; /* from the heap at the first [ */
#else
    unsigned char setTable[SEC_SET_BITS / 8];
#endif
} SecCall;

/* Stores an integer's low bytes into the destination its size class names. */
static void SecStoreInteger(const SecSpec *spec, uint64_t value)
{
    if (spec->conversion == 'p') {
        *(void **)spec->dest = (void *)(uintptr_t)value;
        return;
    }
    switch (spec->size) {
        case SEC_SIZE_CHAR:
            *(unsigned char *)spec->dest = (unsigned char)value;
            break;
        case SEC_SIZE_SHORT:
            *(unsigned short *)spec->dest = (unsigned short)value;
            break;
        case SEC_SIZE_INT:
            *(unsigned int *)spec->dest = (unsigned int)value;
            break;
        case SEC_SIZE_LONG:
            *(unsigned long *)spec->dest = (unsigned long)value;
            break;
        default:
            *(unsigned long long *)spec->dest = (unsigned long long)value;
            break;
    }
}

/* Bits in which the field's value is gathered: 32 up to int, the C type's width above. */
static int SecValueBits(const SecSpec *spec)
{
    if (spec->conversion == 'p') {
        return (int)sizeof(void *) * 8;
    }
    if (spec->size == SEC_SIZE_LONG) {
        return (int)sizeof(long) * 8;
    }
    return spec->size == SEC_SIZE_INT64 ? 64 : 32;
}

/* The value stored for a field, by sign and overflow. */
static uint64_t SecIntegerResult(const SecSpec *spec, uint64_t value, int negative, int overflow)
{
    int bits = SecValueBits(spec);
    uint64_t allOnes = bits == 64 ? UINT64_MAX : 0xFFFFFFFFu;
    if (spec->conversion != 'd' && spec->conversion != 'i') {
        return overflow ? allOnes : (negative ? 0 - value : value);
    }
    uint64_t maxPositive = allOnes >> 1;
    if (overflow) {
        if (spec->size == SEC_SIZE_CHAR || spec->size == SEC_SIZE_SHORT) {
            return negative ? 0 : UINT64_MAX;
        }
        return negative ? 0 - (maxPositive + 1) : maxPositive;
    }
    if (negative) {
        return value > maxPositive + 1 ? 0 - (maxPositive + 1) : 0 - value;
    }
    return value > maxPositive ? maxPositive : value;
}

/* d, i, o, u, x, p from the field's first character ch. 1 when the field was read. */
static int SecScanInteger(SecCall *call, const SecSpec *spec, int ch)
{
    SecScanner *scan = &call->scan;
    int limit = spec->widthGiven ? spec->width : INT_MAX;
    int negative = 0;
    if (ch == '+' || ch == '-') {
        negative = ch == '-';
        if (--limit == 0) {
            return 0;
        }
        ch = SecRead(scan);
    }
    unsigned base = 10;
    int conversion = spec->conversion;
    if (conversion == 'o') {
        base = 8;
    } else if (conversion == 'x' || conversion == 'p') {
        base = 16;
    } else if (conversion == 'i' && ch == '0') {
        base = 8;
    }
    int bits = SecValueBits(spec);
    uint64_t value = 0;
    int overflow = 0;
    int digits = 0;
    for (;;) {
#if SEC_IN_WIDE
        unsigned digit = ch >= 0 && ch <= 0xFF ? SecDigitValue(ch) : 99;
#else
        unsigned digit = SecDigitValue(ch);
#endif
        if (digit >= base) {
            if (digits == 1 && value == 0 && (ch == 'x' || ch == 'X') && (conversion == 'x' || conversion == 'i')) {
                /* "0x": the prefix, not a digit. */
                base = 16;
                digits = 0;
                if (--limit == 0) {
                    return 0;
                }
                ch = SecRead(scan);
                continue;
            }
            SecUnread(scan, ch);
            break;
        }
        ++digits;
        if (!overflow) {
            if (bits == 64) {
                if (value > (UINT64_MAX - digit) / base) {
                    overflow = 1;
                } else {
                    value = value * base + digit;
                }
            } else {
                value = value * base + digit;
                overflow = value > 0xFFFFFFFFu;
            }
        }
        if (--limit == 0) {
            break;
        }
        ch = SecRead(scan);
    }
    if (digits == 0) {
        return 0;
    }
    if (!spec->suppress) {
        SecStoreInteger(spec, SecIntegerResult(spec, value, negative, overflow));
    }
    return 1;
}

int SEC_EXTEND_FLOAT(size_t length, size_t *capacity, SecFloatChar **buffer, SecFloatChar *stackBuffer,
                     SecFloatChar **heapBuffer)
{
    (void)stackBuffer;
    if (length < *capacity) {
        return 1;
    }
    /* Bytes of the new buffer: room for twice the characters, and one byte more. */
    size_t bytes = 2 * *capacity * sizeof(SecFloatChar) + 1;
    if (bytes >= SEC_FLOAT_HEAP_LIMIT) {
        return 0;
    }
    SecFloatChar *grown = (SecFloatChar *)malloc(bytes);
    if (grown == NULL) {
        return 0;
    }
    (void)memcpy_s(grown, bytes, *buffer, length * sizeof(SecFloatChar));
    if (*heapBuffer != NULL) {
        (void)memset_s(*heapBuffer, *capacity * sizeof(SecFloatChar), 0, *capacity * sizeof(SecFloatChar));
        free(*heapBuffer);
    }
    *heapBuffer = grown;
    *buffer = grown;
    *capacity *= 2;
    return 1;
}

/* The locale's decimal point is "."; other points are not read. */
static int SecDecimalPointIsDot(void)
{
    const char *point = nl_langinfo(RADIXCHAR);
#if SEC_IN_WIDE
    wchar_t wide;
    if (point == NULL || mbtowc(&wide, point, MB_CUR_MAX) <= 0) {
        return 1;
    }
    return wide == L'.';
#else
    return point != NULL && point[0] == '.' && point[1] == '\0';
#endif
}

/* Converts the collected text and stores it; 0 when that failed. */
static int SecStoreFloat(const SecSpec *spec, const SecFloatChar *text, size_t length)
{
#if SEC_IN_WIDE
    size_t bytes = 4 * length + 4;
    char *narrow = (char *)malloc(bytes);
    if (narrow == NULL) {
        return 0;
    }
    if (wcstombs(narrow, text, bytes) == (size_t)-1) {
        free(narrow);
        return 0;
    }
#else
    (void)length;
    const char *narrow = text;
#endif
    if (spec->longDouble) {
        *(long double *)spec->dest = strtold(narrow, NULL);
    } else if (spec->size == SEC_SIZE_LONG || spec->size == SEC_SIZE_INT64) {
        *(double *)spec->dest = strtod(narrow, NULL);
    } else {
        *(float *)spec->dest = strtof(narrow, NULL);
    }
#if SEC_IN_WIDE
    free(narrow);
#endif
    return 1;
}

/* e, f, g from the field's first character ch. 1 when the field was read. */
static int SecScanFloat(SecCall *call, const SecSpec *spec, int ch)
{
    if (!SecDecimalPointIsDot()) {
        SecUnread(&call->scan, ch);
        return 0;
    }
    SecScanner *scan = &call->scan;
    SecFloatChar *buffer = call->floatStack;
    size_t capacity = SEC_FLOAT_STACK_CHARS;
    size_t length = 0;
    int limit = spec->widthGiven ? spec->width : INT_MAX;
    int digits = 0;
    int ok = 1;
    /* Takes ch (kept in the text unless keep is 0) and reads the next one while the width allows. */
#define SEC_TAKE(keep)                                                                                 \
    do {                                                                                               \
        if (keep) {                                                                                    \
            if (length + 1 >= capacity &&                                                             \
                !SEC_EXTEND_FLOAT(length + 1, &capacity, &buffer, call->floatStack, &call->floatHeap)) { \
                ok = 0;                                                                                \
                goto done;                                                                             \
            }                                                                                          \
            buffer[length++] = (SecFloatChar)ch;                                                       \
        }                                                                                              \
        ch = --limit > 0 ? SecRead(scan) : SEC_NO_CHAR;                                                \
    } while (0)
    if (ch == '+' || ch == '-') {
        SEC_TAKE(ch == '-');
    }
    while (ch >= '0' && ch <= '9') {
        ++digits;
        SEC_TAKE(1);
    }
    if (ch == '.') {
        SEC_TAKE(1);
        while (ch >= '0' && ch <= '9') {
            ++digits;
            SEC_TAKE(1);
        }
    }
    if (digits != 0 && (ch == 'e' || ch == 'E')) {
        SEC_TAKE(1);
        if (ch == '+' || ch == '-') {
            SEC_TAKE(1);
        }
        while (ch >= '0' && ch <= '9') {
            SEC_TAKE(1);
        }
    }
#undef SEC_TAKE
    SecUnread(scan, ch);
done:
    if (buffer == call->floatStack && length + 1 > call->floatUsed) {
        call->floatUsed = length + 1;
    } else if (buffer != call->floatStack) {
        call->floatUsed = SEC_FLOAT_STACK_CHARS;
    }
    if (!ok || digits == 0) {
        return 0;
    }
    buffer[length] = 0;
    return spec->suppress ? 1 : SecStoreFloat(spec, buffer, length);
}

/*
 * Stores one character of a c, s or [ field at element *stored of a
 * destination that may hold room elements. 0 when it does not fit.
 */
static SEC_ALWAYS_INLINE int SecStoreChar(SecScanner *scan, const SecSpec *spec, int ch, size_t *stored,
                                          size_t room)
{
    if (spec->destKind == SEC_DEST_NARROW) {
#if SEC_IN_WIDE
        char bytes[MB_LEN_MAX];
        mbstate_t state;
        memset(&state, 0, sizeof(state));
        size_t count = wcrtomb(bytes, (wchar_t)ch, &state);
        if (count == (size_t)-1) {
            return 1; /* not convertible: dropped */
        }
        if (count > room - *stored) {
            return 0;
        }
        memcpy((char *)spec->dest + *stored, bytes, count);
        *stored += count;
#else
        (void)scan;
        if (*stored >= room) {
            return 0;
        }
        ((char *)spec->dest)[(*stored)++] = (char)ch;
#endif
        return 1;
    }
    if (*stored >= room) {
        return 0;
    }
    wchar_t wide = (wchar_t)ch;
#if !SEC_IN_WIDE
    /* A multibyte sequence: its further bytes come from the input. */
    char bytes[8];
    size_t length = 1;
    size_t most = MB_CUR_MAX < 6 ? MB_CUR_MAX : 6;
    bytes[0] = (char)ch;
    for (;;) {
        mbstate_t state;
        memset(&state, 0, sizeof(state));
        size_t result = mbrtowc(&wide, bytes, length, &state);
        if (result != (size_t)-2) {
            if (result == (size_t)-1) {
                if (length > 1) {
                    SecUnread(scan, (unsigned char)bytes[length - 1]);
                }
                wide = L'?';
            }
            break;
        }
        int next = length < most ? SecRead(scan) : -1;
        if (next < 0) {
            wide = L'?';
            break;
        }
        bytes[length++] = (char)next;
    }
#else
    (void)scan;
#endif
    ((wchar_t *)spec->dest)[(*stored)++] = wide;
    return 1;
}

static SEC_ALWAYS_INLINE void SecClearFirst(const SecSpec *spec)
{
    if (spec->destKind == SEC_DEST_WIDE) {
        *(wchar_t *)spec->dest = L'\0';
    } else {
        *(char *)spec->dest = '\0';
    }
}

/* A character belongs to the field of a c, s or [ conversion. */
static SEC_ALWAYS_INLINE int SecInField(const SecCall *call, const SecSpec *spec, int ch, int negate)
{
    if (spec->conversion == 'c') {
        return 1;
    }
    if (spec->conversion == 's') {
        return !SecIsSpace(ch);
    }
#if SEC_IN_WIDE
    if ((unsigned)ch >= SEC_SET_BITS) {
        int hit = 0;
        (void)SecWalkSet(spec->set, NULL, 0, ch, &hit);
        return hit != negate;
    }
#else
    (void)negate;
#endif
    return (call->setTable[(unsigned)ch >> 3] >> (ch & 7)) & 1;
}

#if !SEC_IN_WIDE
/* Membership tables of s (everything but whitespace) and c (everything). */
static const unsigned char kSecNotSpace[32] = {
    0xFF, 0xC1, 0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
};
static const unsigned char kSecEverything[32] = {
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
};

static SEC_ALWAYS_INLINE int SecInTable(const unsigned char *table, int ch)
{
    return (table[(unsigned)ch >> 3] >> (ch & 7)) & 1;
}

/*
 * SecScanChars for narrow characters into a narrow destination: the bytes
 * already in the string or block are matched and copied in runs.
 */
static int SecScanNarrowChars(SecCall *call, const SecSpec *spec, int ch)
{
    SecScanner *scan = &call->scan;
    SecInputSource *source = scan->source;
    int isC = spec->conversion == 'c';
    const unsigned char *table = isC ? kSecEverything : spec->conversion == 's' ? kSecNotSpace : call->setTable;
    int limit = spec->widthGiven ? spec->width : (isC ? 1 : INT_MAX);
    size_t room = isC ? spec->destSize : spec->destSize - 1;
    char *dest = spec->suppress ? NULL : (char *)spec->dest;
    size_t stored = 0;
    if (!SecInTable(table, ch)) {
        SecUnread(scan, ch);
        return 0;
    }
    for (;;) {
        /* ch belongs to the field and has been taken. */
        if (dest != NULL) {
            if (stored >= room) {
                dest[0] = '\0';
                return 0;
            }
            dest[stored++] = (char)ch;
        }
        if (--limit == 0) {
            break;
        }
        if (!(source->kind & SEC_INPUT_CHAR_FILE) && source->remaining > 0) {
            const unsigned char *run = (const unsigned char *)source->cursor;
            int most = source->remaining < limit ? source->remaining : limit;
            int count = 0;
            while (count < most && SecInTable(table, run[count])) {
                ++count;
            }
            int take = count;
            int overflow = dest != NULL && (size_t)count > room - stored;
            if (overflow) {
                /* The byte after the room is taken and finds none. */
                take = (int)(room - stored) + 1;
            }
            if (take > 0) {
                source->cursor += take;
                source->remaining -= take;
                source->consumed += take;
                scan->taken += (size_t)take;
                scan->last = run[take - 1];
                limit -= take;
            }
            if (overflow) {
                dest[0] = '\0';
                return 0;
            }
            if (dest != NULL) {
                memcpy(dest + stored, run, (size_t)count);
                stored += (size_t)count;
            }
            if (limit == 0) {
                break;
            }
        }
        ch = SecRead(scan);
        if (ch < 0) {
            break;
        }
        if (!SecInTable(table, ch)) {
            SecUnread(scan, ch);
            break;
        }
    }
    if (dest != NULL && !isC) {
        dest[stored] = '\0';
    }
    return 1;
}
#endif

/*
 * c, s and [ from the field's first character ch. Returns 1 when the field
 * was read, 0 when it was empty or did not fit (then the destination's first
 * element is the terminator).
 */
static int SecScanChars(SecCall *call, const SecSpec *spec, int ch, int negate)
{
#if !SEC_IN_WIDE
    if (spec->destKind == SEC_DEST_NARROW || spec->suppress) {
        return SecScanNarrowChars(call, spec, ch);
    }
#endif
    SecScanner *scan = &call->scan;
    int isC = spec->conversion == 'c';
    int limit = spec->widthGiven ? spec->width : (isC ? 1 : INT_MAX);
    size_t room = isC ? spec->destSize : spec->destSize - 1;
    size_t stored = 0;
    int got = 0;
    for (;;) {
        if (!SecInField(call, spec, ch, negate)) {
            SecUnread(scan, ch);
            break;
        }
        if (!spec->suppress && !SecStoreChar(scan, spec, ch, &stored, room)) {
            SecClearFirst(spec);
            return 0;
        }
        got = 1;
        if (--limit == 0) {
            break;
        }
        ch = SecRead(scan);
        if (ch < 0) {
            break;
        }
    }
    if (!got) {
        return 0;
    }
    if (!spec->suppress && !isC) {
        if (spec->destKind == SEC_DEST_WIDE) {
            ((wchar_t *)spec->dest)[stored] = L'\0';
        } else {
            ((char *)spec->dest)[stored] = '\0';
        }
    }
    return 1;
}

/* Builds the table of the scan set at spec->set; NULL when the format ends inside it. */
static const SecFormatChar *SecBuildSet(SecCall *call, SecSpec *spec, int *negate)
{
    const SecFormatChar *p = spec->set;
    *negate = SEC_FORMAT_CHAR(p) == '^';
    if (*negate) {
        ++p;
    }
    spec->set = p;
#if SEC_IN_WIDE
    if (call->setTable == NULL) {
        call->setTable = (unsigned char *)malloc(SEC_WIDE_SET_BYTES);
        if (call->setTable == NULL) {
            return NULL;
        }
    }
#endif
    memset(call->setTable, 0, SEC_SET_BITS / 8);
    int hit = 0;
    const SecFormatChar *end = SecWalkSet(p, call->setTable, SEC_SET_BITS, -1, &hit);
    if (end != NULL && *negate) {
        for (size_t i = 0; i < SEC_SET_BITS / 8; ++i) {
            call->setTable[i] = (unsigned char)~call->setTable[i];
        }
    }
    return end;
}

/* Stores the count of characters taken for %n. */
static void SecStoreCount(const SecSpec *spec, size_t taken)
{
    switch (spec->size) {
        case SEC_SIZE_CHAR:
            *(signed char *)spec->dest = (signed char)taken;
            break;
        case SEC_SIZE_SHORT:
            *(short *)spec->dest = (short)taken;
            break;
        case SEC_SIZE_LONG:
            *(long *)spec->dest = (long)taken;
            break;
        case SEC_SIZE_INT64:
            *(long long *)spec->dest = (long long)taken;
            break;
        default:
            *(int *)spec->dest = (int)taken;
            break;
    }
}

/* Takes the destination (and size) of a conversion; 0 ends the call. */
static int SecTakeDestination(SecCall *call, SecSpec *spec, va_list *args)
{
    spec->dest = va_arg(*args, void *);
    if (spec->dest == NULL) {
        call->error = 1;
        return 0;
    }
    if (spec->conversion == 'c' || spec->conversion == 's' || spec->conversion == '[') {
        spec->destSize = va_arg(*args, unsigned int);
        size_t limit = spec->destKind == SEC_DEST_WIDE ? SEC_MAX_WIDE_CHARS : SEC_MAX_BYTES;
        if (spec->destSize == 0 || spec->destSize > limit) {
            return 0;
        }
    }
    return 1;
}

/* Runs one conversion; 0 ends the call. */
static int SecConvert(SecCall *call, SecSpec *spec, va_list *args)
{
    SecScanner *scan = &call->scan;
    int conversion = spec->conversion;
    if (!SecIsConversion(conversion)) {
        /* A literal, such as the second of "%%". */
        int ch = SecSkipSpace(scan);
        if (ch < 0) {
            return 0;
        }
        if (ch != conversion) {
            SecUnread(scan, ch);
            call->error = 1;
            return 0;
        }
        return 1;
    }
    if (!spec->suppress && !SecTakeDestination(call, spec, args)) {
        return 0;
    }
    if (conversion == 'n') {
        if (!spec->suppress) {
            SecStoreCount(spec, scan->taken);
        }
        return 1;
    }
    int negate = 0;
    if (conversion == '[' && SecBuildSet(call, spec, &negate) == NULL) {
        if (!spec->suppress) {
            SecClearFirst(spec);
        }
        return 0;
    }
    int ch = (conversion == '[' || conversion == 'c') ? SecRead(scan) : SecSkipSpace(scan);
    if (ch < 0) {
        return 0;
    }
    if (spec->widthGiven && spec->width == 0) {
        SecUnread(scan, ch);
        return 0;
    }
    int done;
    switch (conversion) {
        case 'c':
        case 's':
        case '[':
            done = SecScanChars(call, spec, ch, negate);
            break;
        case 'e':
        case 'f':
        case 'g':
            done = SecScanFloat(call, spec, ch);
            break;
        default:
            done = SecScanInteger(call, spec, ch);
            break;
    }
    if (!done) {
        return 0;
    }
    call->converted = 1;
    call->assigned += !spec->suppress;
    return 1;
}

/* The scan set's closing bracket: where the format goes on after a [ conversion. */
static const SecFormatChar *SecSkipSet(const SecFormatChar *p)
{
    if (*p == '^') {
        ++p;
    }
    int hit = 0;
    return SecWalkSet(p, NULL, 0, -1, &hit);
}

static void SecEndCall(SecCall *call)
{
    if (call->floatUsed != 0) {
        /* What a floating field left in the stack buffer. */
        (void)memset_s(call->floatStack, sizeof(call->floatStack), 0, call->floatUsed * sizeof(SecFloatChar));
    }
    if (call->floatHeap != NULL) {
        free(call->floatHeap);
    }
#if SEC_IN_WIDE
    free(call->setTable);
#endif
    SecFinishInputSource(call->scan.source, SEC_IN_WIDE);
}

int SEC_ENGINE_NAME(SecInputSource *source, const SecFormatChar *format, va_list argList)
{
    va_list args;
    va_copy(args, argList);
    SecCall call;
    call.scan.source = source;
    call.scan.last = 0;
    call.scan.taken = 0;
    call.assigned = 0;
    call.converted = 0;
    call.error = 0;
    call.floatUsed = 0;
    call.floatHeap = NULL;
#if SEC_IN_WIDE
    call.setTable = NULL;
#endif
    const SecFormatChar *f = format;
    for (;;) {
        int fc = SEC_FORMAT_CHAR(f);
        if (fc == 0) {
            break;
        }
        if (SecSkippable(fc)) {
            while (SecSkippable(SEC_FORMAT_CHAR(f))) {
                ++f;
            }
            SecUnread(&call.scan, SecSkipSpace(&call.scan));
            continue;
        }
        if (fc != '%') {
            ++f;
            int ch = SecRead(&call.scan);
            if (ch != fc) {
                SecUnread(&call.scan, ch);
                break;
            }
            if (!(f[0] == '%' && f[1] == 'n')) {
                int next = SecRead(&call.scan);
                if (next < 0) {
                    break;
                }
                SecUnread(&call.scan, next);
            }
            continue;
        }
        SecSpec spec;
        memset(&spec, 0, sizeof(spec));
        f = SecParseSpec(f + 1, &spec);
        if (f == NULL) {
            call.error = 1;
            break;
        }
        if (spec.conversion == 0) {
            break;
        }
        if (spec.conversion == '[') {
            spec.set = f;
        }
        if (!SecConvert(&call, &spec, &args)) {
            break;
        }
        if (spec.conversion == '[') {
            f = SecSkipSet(f);
        }
    }
    va_end(args);
    SecEndCall(&call);
    if (call.scan.last == -1) {
        return (call.assigned != 0 || call.converted) ? call.assigned : -1;
    }
    return call.error ? -2 : call.assigned;
}
