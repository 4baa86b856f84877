/*
 * The formatted-output engine shared by SecOutputS (narrow), SecOutputSW
 * (wide) and SecOutputPS (narrow with privacy marking). Each of them
 * instantiates SecOutputEngine with a constant mode, so the mode tests fold
 * away. The grammar is the table of output_grammar.h; the loop reads one
 * format character, looks up its next state and does that state's work.
 */
#ifndef QOVA_BOUNDS_CHECKED_OUTPUT_ENGINE_H
#define QOVA_BOUNDS_CHECKED_OUTPUT_ENGINE_H

#include "output_grammar.h"
#include "output_text.h"

/* Wide handling is chosen by equality with SEC_ENGINE_WIDE, so the privacy mode shares the narrow
   paths. */
enum SecEngineMode {
    SEC_ENGINE_NARROW,
    SEC_ENGINE_WIDE,
    SEC_ENGINE_PRIVACY /* narrow, with %{public} / %{private} */
};

/* Index 16 holds the x of the 0x prefix, so the prefix follows the case of the digits. */
static const char kSecLowerDigits[] = "0123456789abcdefx";
static const char kSecUpperDigits[] = "0123456789ABCDEFX";
/* Two characters for each value from 0 to 99: 42 is found at indexes 84 and 85. */
static const char kSecDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";
static const wchar_t kSecWideNull[] = L"(null)";

/* The flags of the size characters other than h, l and I (N sets none). */
static const unsigned kSecSizeFlag[128] = {
    ['L'] = SEC_FLAG_LONG_LONG | SEC_FLAG_LONG_DOUBLE,
    ['q'] = SEC_FLAG_LONG_LONG | SEC_FLAG_LONG_DOUBLE,
    ['z'] = SEC_FLAG_SIZE,
    ['Z'] = SEC_FLAG_SIZE,
    ['j'] = SEC_FLAG_INTMAX,
    ['t'] = SEC_FLAG_PTRDIFF,
    ['w'] = SEC_FLAG_WIDE,
};

/* The integer argument the size flags name, sign-extended when isSigned. */
static SEC_ALWAYS_INLINE uint64_t SecReadInteger(unsigned flags, int isSigned, va_list *args)
{
    /* The first matching flag wins, so the order of these tests decides what is read when a
       specification has set several flags. */
    if (flags & (SEC_FLAG_INT64 | SEC_FLAG_LONG_LONG)) {
        return isSigned ? (uint64_t)va_arg(*args, long long) : (uint64_t)va_arg(*args, unsigned long long);
    }
    /* Variadic char and short arguments arrive promoted to int, so they are read as int and then
       narrowed: 200 under hh becomes -56 when signed and 200 when unsigned. */
    if (flags & SEC_FLAG_CHAR) {
        int value = va_arg(*args, int);
        return isSigned ? (uint64_t)(int64_t)(signed char)value : (uint64_t)(unsigned char)value;
    }
    if (flags & SEC_FLAG_SHORT) {
        int value = va_arg(*args, int);
        return isSigned ? (uint64_t)(int64_t)(short)value : (uint64_t)(unsigned short)value;
    }
    if (flags & SEC_FLAG_PTRDIFF) {
        return (uint64_t)va_arg(*args, ptrdiff_t);
    }
    if (flags & SEC_FLAG_INTMAX) {
        return isSigned ? (uint64_t)va_arg(*args, intmax_t) : (uint64_t)va_arg(*args, uintmax_t);
    }
    if (flags & SEC_FLAG_SIZE) {
        size_t value = va_arg(*args, size_t);
        return isSigned ? (uint64_t)(int64_t)value : (uint64_t)value;
    }
    if (flags & SEC_FLAG_LONG) {
        return isSigned ? (uint64_t)va_arg(*args, long) : (uint64_t)va_arg(*args, unsigned long);
    }
    /* The signed read widens through int64_t, the unsigned one fills with zeros: an argument of -1
       gives 64 one bits or 4294967295. */
    return isSigned ? (uint64_t)(int64_t)va_arg(*args, int) : (uint64_t)va_arg(*args, unsigned int);
}

/* Takes the argument of a conversion without formatting it. */
static SEC_ALWAYS_INLINE void SecSkipArgument(unsigned long type, unsigned flags, va_list *args)
{
    /* The type taken here must match what SecConvert would take, or every later conversion would
       read the wrong argument. */
    switch (type) {
    case 'c':
    case 'C':
        (void)va_arg(*args, int);
        break;
    case 's':
    case 'S':
    case 'p':
        (void)va_arg(*args, void *);
        break;
    case 'e':
    case 'E':
    case 'f':
    case 'F':
    case 'g':
    case 'G':
        /* A long double may be passed differently from a double, so the flag has to be honoured
           even though the value is dropped. */
        if (flags & SEC_FLAG_LONG_DOUBLE) {
            (void)va_arg(*args, long double);
        } else {
            (void)va_arg(*args, double);
        }
        break;
    default:
        (void)SecReadInteger(flags, 0, args);
        break;
    }
}

/* Digits of value backwards from end, then zeros up to the precision. */
static SEC_ALWAYS_INLINE void SecFormatInteger(SecFormatSpec *spec, uint64_t value, unsigned base, const char *digits,
                                               char *end)
{
    /* Text grows down from end, so no reversal is needed and the length is simply end - p. No
       terminator is written. */
    char *p = end;
    int precision = spec->precision;
    /* An absent precision counts as 1, which makes the value 0 print as "0"; an explicit precision
       of 0 prints no digit for it. */
    if (precision < 0) {
        precision = 1;
    } else {
        /* Bounds the zeros that the padding loop below can write into the fixed-size buffer. */
        if (precision > SEC_MAX_INT_PRECISION) {
            precision = SEC_MAX_INT_PRECISION;
        }
        /* An explicit precision cancels the 0 flag. Pointers are exempt because their precision is
           set by SecConvert, not by the format. */
        if (!(spec->flags & SEC_FLAG_POINTER)) {
            spec->flags &= ~SEC_FLAG_ZEROS;
        }
    }
    if (base == 10) {
        /* Peels single digits until the rest fits 32 bits, where the division is cheaper and two
           digits are taken at a time. */
        while (value > UINT32_MAX) {
            *--p = (char)('0' + value % 10);
            value /= 10;
        }
        uint32_t small = (uint32_t)value;
        /* For 12345 this writes 45, then 23, and leaves 1 for the single-digit step below. */
        while (small >= 10) {
            uint32_t pair = small % 100;
            small /= 100;
            p -= 2;
            p[0] = kSecDigitPairs[2 * pair];
            p[1] = kSecDigitPairs[2 * pair + 1];
        }
        /* Zero is skipped, as 10 leaves 0 after its pair and would otherwise read 010. A value of
           0 gets its digit from the precision loop. */
        if (small != 0) {
            *--p = (char)('0' + small);
        }
    } else {
        /* Base 16 uses 4 bits per digit and base 8 uses 3; masking with base - 1 works because
           both are powers of two. */
        unsigned shift = base == 16 ? 4 : 3;
        while (value != 0) {
            *--p = digits[value & (base - 1)];
            value >>= shift;
        }
    }
    /* Fills up to the precision: 7 with precision 3 becomes 007. */
    while (end - p < precision) {
        *--p = '0';
    }
    /* Adds a leading zero where there is none, so 8 gives 010 while 0 stays 0. The p == end test
       comes first because with no digits *p would lie past the buffer. */
    if ((spec->flags & SEC_FLAG_OCTAL_ZERO) && (p == end || *p != '0')) {
        *--p = '0';
    }
    spec->text = p;
    spec->textLength = (int)(end - p);
    spec->textKind = SEC_TEXT_ASCII;
}

/* Writes the decimal digits of value (at least 0) forward; returns the end. */
static inline char *SecPutDecimal(char *p, int value)
{
    /* INT_MAX has ten digits, so twelve places are enough. The do loop runs once even for 0, which
       the text ".0" depends on. */
    char digits[12];
    int n = 0;
    do {
        digits[n++] = (char)('0' + value % 10);
        value /= 10;
    } while (value != 0);
    while (n > 0) {
        *p++ = digits[--n];
    }
    return p;
}

/*
 * The format handed to the C library, rebuilt from the parsed
 * record so that it reads exactly the argument the engine took: flags,
 * width, precision, L for long double (when withLength), the conversion.
 * At most 30 bytes.
 */
static inline void SecFloatSpecText(const SecFormatSpec *spec, unsigned long type, int withLength, char *text)
{
    char *p = text;
    *p++ = '%';
    if (spec->flags & SEC_FLAG_LEFT) {
        *p++ = '-';
    }
    if (spec->flags & SEC_FLAG_FORCE_SIGN) {
        *p++ = '+';
    }
    if (spec->flags & SEC_FLAG_SPACE) {
        *p++ = ' ';
    }
    if (spec->flags & SEC_FLAG_ALTERNATE) {
        *p++ = '#';
    }
    if (spec->flags & SEC_FLAG_ZEROS) {
        *p++ = '0';
    }
    /* A width of 0 is left out, since a 0 in this place would be read as a flag. With the left
       flag, width 8, precision 2 and long double, the text becomes %-8.2Lf. */
    if (spec->width > 0) {
        p = SecPutDecimal(p, spec->width);
    }
    /* A negative precision means absent, so the C library applies its own default. */
    if (spec->precision >= 0) {
        *p++ = '.';
        p = SecPutDecimal(p, spec->precision);
    }
    if (withLength && (spec->flags & SEC_FLAG_LONG_DOUBLE)) {
        *p++ = 'L';
    }
    *p++ = (char)type;
    *p = '\0';
}

/*
 * One floating value by the C library into buffer[0, size): plain
 * specifications (no flags, no width) take the lighter strfromd / strfroml,
 * whose format has no length modifier.
 */
int SecFormatDouble(char *buffer, size_t size, const char *format, int plain, double value)
    __attribute__((visibility("hidden")));
int SecFormatLongDouble(char *buffer, size_t size, const char *format, int plain, long double value)
    __attribute__((visibility("hidden")));

#define SEC_FLOAT_FLAGS (SEC_FLAG_LEFT | SEC_FLAG_FORCE_SIGN | SEC_FLAG_SPACE | SEC_FLAG_ALTERNATE | SEC_FLAG_ZEROS)

/*
 * A floating conversion, formatted by the C library into the text buffer
 * or, when it may need 512 bytes or more, into a heap buffer left in *heap
 * for the caller to free. The text carries its own sign and padding.
 */
static SEC_ALWAYS_INLINE void SecConvertFloat(SecFormatSpec *spec, unsigned long type, va_list *args, char *buffer,
                                              char **heap)
{
    int longDouble = (spec->flags & SEC_FLAG_LONG_DOUBLE) != 0;
    long double longValue = 0;
    double value = 0;
    /* The argument is taken before any early return, so a suppressed conversion still leaves the
       list at the next argument. */
    if (longDouble) {
        longValue = va_arg(*args, long double);
    } else {
        value = va_arg(*args, double);
    }
    /* This 6 serves the size estimate; the record keeps -1, and the format text then carries no
       precision. */
    long precision = spec->precision < 0 ? 6 : spec->precision;
    if (precision == 0 && (type == 'g' || type == 'G')) {
        precision = 1;
    }
    long extra = longDouble ? SEC_LONG_DOUBLE_EXTRA : SEC_FLOAT_EXTRA;
    /* Tested by subtraction so that the sum below cannot overflow. Suppression drops this
       conversion's output, but the engine goes on with the rest of the format. */
    if (precision > INT_MAX - extra) {
        spec->suppressed = 1;
        return;
    }
    size_t size = (size_t)(precision + extra);
    /* The C library does the padding too, so the buffer must hold the full width. */
    if ((size_t)spec->width > size) {
        size = (size_t)spec->width;
    }
    if (size < SEC_TEXT_BUFFER_SIZE) {
        size = SEC_TEXT_BUFFER_SIZE;
    } else {
        /* Leaves room for the terminator: a width of 600 that sets the size gets 602 bytes. */
        size += 2;
        buffer = (char *)malloc(size);
        if (buffer == NULL) {
            spec->suppressed = 1;
            return;
        }
        *heap = buffer;
    }
    int plain = !(spec->flags & SEC_FLOAT_FLAGS) && spec->width == 0;
    char format[32];
    SecFloatSpecText(spec, type, !plain, format);
    int length = longDouble ? SecFormatLongDouble(buffer, size, format, plain, longValue)
                            : SecFormatDouble(buffer, size, format, plain, value);
    /* A length that reaches the size means truncated text, which is dropped rather than written in
       part. A heap buffer is already in *heap by then, so the caller still frees it. */
    if (length < 0 || (size_t)length >= size) {
        spec->suppressed = 1;
        return;
    }
    spec->text = buffer;
    spec->textLength = length;
    spec->textKind = SEC_TEXT_NARROW;
    /* Width and sign are already in the text; leaving them in the record would have them applied
       twice. */
    spec->width = 0;
    spec->prefixLength = 0;
}

static inline int SecWideLength(const wchar_t *text, int precision)
{
    size_t n = 0;
    size_t most = precision < 0 ? (size_t)INT_MAX : (size_t)precision;
    /* The count is tested before the character is read, so text cut by a precision needs no
       terminator within that range. */
    while (n < most && text[n] != 0) {
        ++n;
    }
    return (int)n;
}

static inline int SecNarrowLength(const char *text, int precision)
{
    /* strnlen stops at the precision, so an unterminated array can be printed with a fitting
       precision. */
    size_t n = precision < 0 ? strlen(text) : strnlen(text, (size_t)precision);
    return n > (size_t)INT_MAX ? INT_MAX : (int)n;
}

/*
 * Carries out the conversion named by type: fills the record's text,
 * prefix and flags. buffer is the 512-byte text buffer; wideChar holds a
 * single wide character of %c.
 */
static SEC_ALWAYS_INLINE void SecConvert(SecFormatSpec *spec, unsigned long type, va_list *args, int wide, char *buffer,
                                         wchar_t *wideChar, char **heap)
{
    unsigned base = 10;
    const char *digits = kSecLowerDigits;
    uint64_t value;
    switch (type) {
    case 'C':
    case 'c': {
        /* In the wide engine c is wide unless h is given, and C is narrow unless l or w is given.
           In the narrow engine C is wide unless h is given, and l or w makes either letter wide. */
        int wideArg = wide ? (type == 'c' ? !(spec->flags & SEC_FLAG_SHORT)
                                          : (spec->flags & (SEC_FLAG_LONG | SEC_FLAG_WIDE)) != 0)
                           : (type == 'C' && !(spec->flags & SEC_FLAG_SHORT)) ||
                                 (spec->flags & (SEC_FLAG_LONG | SEC_FLAG_WIDE)) != 0;
        int arg = va_arg(*args, int);
        /* Zero padding is dropped for characters, and below for strings. */
        spec->flags &= ~SEC_FLAG_ZEROS;
        spec->textLength = 1;
        if (wide && wideArg) {
            *wideChar = (wchar_t)arg;
            spec->text = wideChar;
            spec->textKind = SEC_TEXT_WIDE;
        } else if (wide) {
            char narrow[2] = {(char)arg, '\0'};
            mbstate_t state;
            memset(&state, 0, sizeof(state));
            size_t n = mbrtowc(wideChar, narrow, sizeof(narrow), &state);
            /* A byte that is no complete character by itself, such as a lone UTF-8 lead byte,
               cannot be converted, so nothing is written for it. */
            spec->suppressed = n == (size_t)-1 || n == (size_t)-2;
            spec->text = wideChar;
            spec->textKind = SEC_TEXT_WIDE;
        } else if (wideArg) {
            mbstate_t state;
            memset(&state, 0, sizeof(state));
            /* One wide character may need several bytes: U+00E9 in a UTF-8 locale sets the length
               to 2. On failure the length is unusable, hence the suppression. */
            size_t n = wcrtomb(buffer, (wchar_t)arg, &state);
            spec->suppressed = n == (size_t)-1;
            spec->textLength = (int)n;
            spec->text = buffer;
            spec->textKind = SEC_TEXT_NARROW;
        } else {
            buffer[0] = (char)arg;
            spec->text = buffer;
            spec->textKind = SEC_TEXT_NARROW;
        }
        /* Returning here skips the integer formatting and prefix code after the switch. */
        return;
    }
    case 'S':
    case 's': {
        /* The wide engine ignores the letter's case and takes wide text for l without h. The
           narrow engine takes it for S without h, or for l or w. */
        int wideArg = wide ? (spec->flags & (SEC_FLAG_LONG | SEC_FLAG_SHORT)) == SEC_FLAG_LONG
                           : (type == 'S' && !(spec->flags & SEC_FLAG_SHORT)) ||
                                 (spec->flags & (SEC_FLAG_LONG | SEC_FLAG_WIDE)) != 0;
        spec->flags &= ~SEC_FLAG_ZEROS;
        if (wideArg) {
            const wchar_t *text = va_arg(*args, const wchar_t *);
            if (text == NULL) {
                text = kSecWideNull;
            }
            spec->text = text;
            /* The precision counts wide characters here, not the bytes they become on output. */
            spec->textLength = SecWideLength(text, spec->precision);
            spec->textKind = SEC_TEXT_WIDE;
        } else {
            const char *text = va_arg(*args, const char *);
            if (text == NULL) {
                text = "(null)";
            }
            spec->text = text;
            spec->textLength = SecNarrowLength(text, spec->precision);
            spec->textKind = SEC_TEXT_NARROW;
        }
        return;
    }
    case 'e':
    case 'E':
    case 'f':
    case 'F':
    case 'g':
    case 'G':
        SecConvertFloat(spec, type, args, buffer, heap);
        return;
    case 'p':
        value = (uint64_t)(uintptr_t)va_arg(*args, void *);
        /* ALTERNATE asks for the 0x prefix, and POINTER keeps the 0 flag alive although a
           precision is set next. */
        spec->flags |= SEC_FLAG_POINTER | SEC_FLAG_ALTERNATE;
        spec->precision = 0;
        base = 16;
        break;
    case 'd':
    case 'i':
        spec->flags |= SEC_FLAG_SIGNED;
        value = SecReadInteger(spec->flags, 1, args);
        if ((int64_t)value < 0) {
            /* Negating as unsigned is defined even for INT64_MIN, whose magnitude does not fit
               int64_t. The sign survives in the NEGATIVE flag. */
            value = 0 - value;
            spec->flags |= SEC_FLAG_NEGATIVE;
        }
        break;
    case 'o':
        base = 8;
        /* The octal zero is written as a digit, so it can count toward the precision, unlike the
           separate 0x prefix. */
        if (spec->flags & SEC_FLAG_ALTERNATE) {
            spec->flags |= SEC_FLAG_OCTAL_ZERO;
        }
        value = SecReadInteger(spec->flags, 0, args);
        break;
    case 'X':
        digits = kSecUpperDigits;
        /* fall through */
    case 'x':
        base = 16;
        value = SecReadInteger(spec->flags, 0, args);
        break;
    default: /* 'u' */
        value = SecReadInteger(spec->flags, 0, args);
        break;
    }
    /* Passes the end of the buffer, so the digits sit right-aligned in it and spec->text points
       inside. */
    SecFormatInteger(spec, value, base, digits, buffer + SEC_TEXT_BUFFER_SIZE);
    if (spec->flags & SEC_FLAG_SIGNED) {
        /* Minus beats plus and plus beats space, so 5 with both flags prints +5. */
        if (spec->flags & (SEC_FLAG_NEGATIVE | SEC_FLAG_FORCE_SIGN | SEC_FLAG_SPACE)) {
            spec->prefix[0] = (spec->flags & SEC_FLAG_NEGATIVE) ? '-' : (spec->flags & SEC_FLAG_FORCE_SIGN) ? '+' : ' ';
            spec->prefixLength = 1;
        }
    } else if (base == 16 && (spec->flags & SEC_FLAG_ALTERNATE) && value != 0) {
        /* A zero value gets no prefix, and digits[16] supplies x or X. */
        spec->prefix[0] = '0';
        spec->prefix[1] = digits[16];
        spec->prefixLength = 2;
    }
}

static SEC_ALWAYS_INLINE unsigned long SecFormatAt(const void *format, size_t i, int wide)
{
    /* Both reads go through an unsigned type, so a byte such as 0xE9 becomes 233 and not a huge
       sign-extended value. */
    return wide ? (unsigned long)(uint32_t)((const wchar_t *)format)[i] : (unsigned long)((const unsigned char *)format)[i];
}

static SEC_ALWAYS_INLINE int SecHasText(const void *format, size_t i, const char *text, int wide)
{
    for (size_t k = 0; text[k] != '\0'; ++k) {
        /* A format that ends early differs at its terminator, so the comparison does not read past
           it. */
        if (SecFormatAt(format, i + k, wide) != (unsigned char)text[k]) {
            return 0;
        }
    }
    return 1;
}

/* Writes the literal characters from format[start] up to the next '%'; returns the index after them. */
static SEC_ALWAYS_INLINE size_t SecWriteLiteral(SecOutputBuffer *out, const void *format, size_t start, int wide,
                                                int *written)
{
    /* The first character is taken unchecked because the state table has already classed it as
       literal, so even a '%' here is written. */
    size_t end = start + 1;
    /* Keeps the run's length within int; the main loop picks up any remainder in its next round. */
    while (end - start < (size_t)INT_MAX) {
        unsigned long ch = SecFormatAt(format, end, wide);
        if (ch == 0 || ch == '%') {
            break;
        }
        ++end;
    }
    if (wide) {
        SecWideWriteWide(out, (const wchar_t *)format + start, (int)(end - start), written);
    } else {
        SecNarrowWrite(out, (const char *)format + start, (int)(end - start), written);
    }
    return end;
}

/* Runs the engine over the caller's copy of the argument list. */
static SEC_ALWAYS_INLINE int SecOutputEngine(SecOutputBuffer *out, const void *format, va_list *args, int mode,
                                             int privacyFlag)
{
    const int wide = mode == SEC_ENGINE_WIDE;
    char buffer[SEC_TEXT_BUFFER_SIZE];
    wchar_t wideChar = 0;
    SecFormatSpec spec;
    /* Gives the record defined contents before the loop; each '%' resets it again, so no flag or
       width carries over between conversions. */
    SecResetSpec(&spec);
    int written = 0;
    unsigned state = SEC_STATE_NORMAL;
    size_t i = 0;

    for (;;) {
        unsigned long ch = SecFormatAt(format, i, wide);
        if (ch == 0) {
            break;
        }
        ++i;
        /* Kept so that the width state can tell a first digit from a following one. */
        unsigned previous = state;
        state = kSecNextState[SecFormatClassOf(ch)][state];
        switch (state) {
        case SEC_STATE_NORMAL:
            /* The index has already moved past ch, so the literal run starts one back. */
            i = SecWriteLiteral(out, format, i - 1, wide, &written);
            break;
        case SEC_STATE_PERCENT:
            SecResetSpec(&spec);
            if (mode == SEC_ENGINE_PRIVACY) {
                /* The marker sits directly after the '%' and is skipped whole, 8 or 9 characters.
                   Without a marker, the value from SecResetSpec stands. */
                if (SecHasText(format, i, "{public}", 0)) {
                    spec.isPrivate = 0;
                    i += 8;
                } else if (SecHasText(format, i, "{private}", 0)) {
                    i += 9;
                }
                /* A flag of 0 makes every conversion public, even one marked {private}. */
                if (privacyFlag == 0) {
                    spec.isPrivate = 0;
                }
            }
            break;
        case SEC_STATE_FLAG:
            spec.flags |= ch == ' '   ? SEC_FLAG_SPACE
                          : ch == '#' ? SEC_FLAG_ALTERNATE
                          : ch == '+' ? SEC_FLAG_FORCE_SIGN
                          : ch == '-' ? SEC_FLAG_LEFT
                                      : SEC_FLAG_ZEROS;
            break;
        case SEC_STATE_WIDTH:
            if (ch == '*') {
                int width = va_arg(*args, int);
                /* A negative '*' width means left alignment with its magnitude. INT_MIN has no
                   positive counterpart, so it becomes INT_MAX. */
                if (width < 0) {
                    spec.flags |= SEC_FLAG_LEFT;
                    width = width == INT_MIN ? INT_MAX : -width;
                }
                spec.width = width;
            } else if (previous == SEC_STATE_WIDTH) {
                /* Checked before multiplying, so the width cannot overflow. The break leaves the
                   switch, and the test after it returns -1. */
                if (spec.width > SEC_MAX_WIDTH_DIV_TEN) {
                    state = SEC_STATE_INVALID;
                    break;
                }
                spec.width = spec.width * 10 + (int)(ch - '0');
            } else {
                spec.width = (int)(ch - '0');
            }
            break;
        case SEC_STATE_DOT:
            /* A dot with no digits means precision 0; digits build on it, so .25 goes from 0 to 2
               to 25. */
            spec.precision = 0;
            break;
        case SEC_STATE_PRECISION:
            if (ch == '*') {
                int precision = va_arg(*args, int);
                spec.precision = precision < 0 ? -1 : precision;
            } else if (spec.precision >= 0) {
                /* after a negative '*' the precision stays absent */
                if (spec.precision > SEC_MAX_WIDTH_DIV_TEN) {
                    state = SEC_STATE_INVALID;
                    break;
                }
                spec.precision = spec.precision * 10 + (int)(ch - '0');
            }
            break;
        case SEC_STATE_SIZE: {
            unsigned long next = SecFormatAt(format, i, wide);
            if (ch == 'h') {
                /* The second h is not skipped, so it gets a round of its own and can add SHORT.
                   SecReadInteger tests CHAR first and still narrows to a char. */
                spec.flags |= next == 'h' ? SEC_FLAG_CHAR : SEC_FLAG_SHORT;
            } else if (ch == 'l') {
                if (next == 'l') {
                    spec.flags |= SEC_FLAG_LONG_LONG;
                    /* Skips the second l, which would otherwise be handled as a size of its own. */
                    ++i;
                } else {
                    spec.flags |= SEC_FLAG_LONG;
                }
            } else if (ch != 'I') {
                /* The table has 128 entries, so this relies on the state table admitting just
                   ASCII size letters. */
                spec.flags |= kSecSizeFlag[ch];
            } else if (next == '6' || next == '3') {
                if (SecFormatAt(format, i + 1, wide) != (next == '6' ? '4' : '2')) {
                    SecWriteAscii(out, "I", 1, wide, &written);
                    state = SEC_STATE_NORMAL;
                } else {
                    spec.flags = next == '6' ? spec.flags | SEC_FLAG_INT64 : spec.flags & ~SEC_FLAG_INT64;
                    i += 2;
                }
            } else if (next >= 128 || strchr("dioxXu", (int)next) == NULL || next == 0) {
                /* not a size after all: written as it is, the conversion dropped */
                SecWriteAscii(out, "I", 1, wide, &written);
                state = SEC_STATE_NORMAL;
            }
            break;
        }
        case SEC_STATE_TYPE:
            if (mode == SEC_ENGINE_PRIVACY && spec.isPrivate) {
                /* The argument must still be consumed to keep later ones aligned. The replacement
                   text ignores width and precision. */
                SecSkipArgument(ch, spec.flags, args);
                SecNarrowWrite(out, "<private>", 9, &written);
            } else {
                /* Stays NULL unless a floating conversion needs a larger buffer, and free accepts
                   NULL. */
                char *heap = NULL;
                SecConvert(&spec, ch, args, wide, buffer, &wideChar, &heap);
                if (!spec.suppressed) {
                    SecWriteConversion(out, &spec, wide, &written);
                }
                /* Freed after writing, because spec.text may point into this buffer. */
                free(heap);
            }
            break;
        default:
            break;
        }
        /* Runs after every character, so a failed write, seen as a negative count, stops the
           engine at once. */
        if (state == SEC_STATE_INVALID || written < 0) {
            return -1;
        }
    }
    /* A format that ends inside a conversion, such as "abc%5", fails even though abc has already
       gone to the output. */
    return state == SEC_STATE_NORMAL || state == SEC_STATE_TYPE ? written : -1;
}

#endif
