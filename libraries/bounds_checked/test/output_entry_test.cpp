// The formatted-output entry points: argument errors, every truncation
// path, and the destination never written past destMax.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "bounds_checked.h"

namespace {

// The guard value differs from the 'Z' fill (0x5A), so a byte in the guard area that holds fill or
// text shows up as a stray write.
constexpr unsigned char kGuard = 0xA5;
constexpr size_t kGuardBytes = 32;

// A destination of destMax characters followed by guard bytes.
template <typename Char>
class Destination {
public:
    // The storage holds destMax characters, at least 32 guard bytes and one spare character: 33
    // extra elements for char, 9 for a 4-byte wchar_t. The spare stays zero, so a string
    // comparison on a destination left without a terminator still stops inside the storage.
    explicit Destination(size_t destMax) : destMax_(destMax), storage_(destMax + kGuardBytes / sizeof(Char) + 1)
    {
        // With 'Z' everywhere, a test can tell an element that was never written from one that was
        // cleared or filled.
        std::fill(storage_.begin(), storage_.begin() + destMax, Char('Z'));
        memset(reinterpret_cast<unsigned char*>(storage_.data()) + destMax * sizeof(Char), kGuard, kGuardBytes);
    }
    Char* data() { return storage_.data(); }
    size_t size() const { return destMax_; }
    bool GuardIntact() const
    {
        // The guard is compared byte by byte from the same offset the constructor used, so even a
        // wide write that spills only part of a character is noticed.
        const unsigned char* guard = reinterpret_cast<const unsigned char*>(storage_.data()) + destMax_ * sizeof(Char);
        for (size_t i = 0; i < kGuardBytes; ++i) {
            if (guard[i] != kGuard) {
                return false;
            }
        }
        return true;
    }

private:
    size_t destMax_;
    std::vector<Char> storage_;
};

using Narrow = Destination<char>;

// Text fits only when its length is below destMax, because the terminator needs one element: "abc"
// goes into 4 bytes, "abcd" does not. Without a count limit an overflow returns -1 and leaves an
// empty string, not a prefix.
TEST(OutputEntry, FitsOrFails)
{
    struct Case {
        const char* name;
        size_t destMax;
        const char* text;
        int result;
        const char* kept;
    };
    const Case cases[] = {
        {"3 characters into 4 bytes", 4, "abc", 3, "abc"},
        {"4 characters into 4 bytes", 4, "abcd", -1, ""},
        {"long output into 4 bytes", 4, "abcdefghij", -1, ""},
        {"empty output into 1 byte", 1, "", 0, ""},
        {"1 character into 1 byte", 1, "a", -1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Narrow a(c.destMax);
        EXPECT_EQ(sprintf_s(a.data(), a.size(), "%s", c.text), c.result);
        EXPECT_STREQ(a.data(), c.kept);
        EXPECT_TRUE(a.GuardIntact());
        Narrow b(c.destMax);
        // 0xffffffff and SIZE_MAX both mean that no count limit applies, so snprintf_s must give
        // exactly what sprintf_s gave above. "abcd" into 4 bytes therefore ends up empty instead
        // of as "abc".
        EXPECT_EQ(snprintf_s(b.data(), b.size(), 0xffffffffu, "%s", c.text), c.result);
        EXPECT_STREQ(b.data(), c.kept);
        EXPECT_TRUE(b.GuardIntact());
        Narrow d(c.destMax);
        EXPECT_EQ(snprintf_s(d.data(), d.size(), SIZE_MAX, "%s", c.text), c.result);
        EXPECT_STREQ(d.data(), c.kept);
    }
}

// A count below destMax turns overflow into deliberate truncation: count characters stay and the
// result is still -1. A count at or above destMax gives no such permission, so output that doesn't
// fit is cleared. With "hello", destMax 10 and count 3 keep "hel", while destMax 5 and count 5
// keep nothing.
TEST(OutputEntry, CountTruncation)
{
    struct Case {
        const char* name;
        size_t destMax;
        // Counts characters without the terminator.
        size_t count;
        int result;
        const char* kept;
    };
    // The output is always "hello".
    const Case cases[] = {
        {"count 3 below destMax keeps 3", 10, 3, -1, "hel"},
        {"count 5 fits", 10, 5, 5, "hello"},
        {"count 4 keeps 4", 10, 4, -1, "hell"},
        {"count 0 keeps nothing", 10, 0, -1, ""},
        {"count at destMax fails", 5, 5, -1, ""},
        {"count above destMax fails", 5, 100, -1, ""},
        {"count above destMax fits", 6, 100, 5, "hello"},
        {"count 0x7ffffffe is a count", 6, 0x7ffffffe, 5, "hello"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Narrow dest(c.destMax);
        EXPECT_EQ(snprintf_s(dest.data(), dest.size(), c.count, "%s", "hello"), c.result);
        EXPECT_STREQ(dest.data(), c.kept);
        EXPECT_TRUE(dest.GuardIntact());
    }
}

// Truncation is a success here: the result is the number of characters kept, at most destMax - 1.
// Ten characters into 4 bytes give 3, and so does "123", which fits exactly, so the result alone
// can't tell a cut from a fit.
TEST(OutputEntry, TruncatedReportsItsLength)
{
    Narrow dest(4);
    EXPECT_EQ(snprintf_truncated_s(dest.data(), dest.size(), "%s", "abcdefghij"), 3);
    EXPECT_STREQ(dest.data(), "abc");
    EXPECT_TRUE(dest.GuardIntact());
    Narrow exact(4);
    EXPECT_EQ(snprintf_truncated_s(exact.data(), exact.size(), "abcd"), 3);
    EXPECT_STREQ(exact.data(), "abc");
    Narrow fits(4);
    EXPECT_EQ(snprintf_truncated_s(fits.data(), fits.size(), "%d", 123), 3);
    EXPECT_STREQ(fits.data(), "123");
}

// Every entry point on the same format and size; cleared means dest[0] == 0 afterwards.
struct Entry {
    const char* name;
    // Lambdas without captures convert to this plain function pointer. Each one supplies 7 as the
    // only variadic argument, so the formats used with the table must not need more than one int.
    int (*call)(char* dest, size_t destMax, const char* format);
};
const Entry kEntries[] = {
    {"sprintf_s", [](char* d, size_t n, const char* f) { return sprintf_s(d, n, f, 7); }},
    {"snprintf_s small count", [](char* d, size_t n, const char* f) { return snprintf_s(d, n, 2, f, 7); }},
    {"snprintf_s no limit", [](char* d, size_t n, const char* f) { return snprintf_s(d, n, 0xffffffffu, f, 7); }},
    {"snprintf_truncated_s", [](char* d, size_t n, const char* f) { return snprintf_truncated_s(d, n, f, 7); }},
#ifdef BOUNDS_CHECKED_PRIVACY_OUTPUT
    {"vsnprintfp_s", [](char* d, size_t n, const char* f) {
         // vsnprintfp_s takes a va_list, which only a variadic function can build, so an inner
         // variadic lambda is called with the 7. Count 2 and privacy 1 are fixed here.
         return [](char* d2, size_t n2, const char* f2, ...) {
             va_list args;
             va_start(args, f2);
             int r = vsnprintfp_s(d2, n2, 2, 1, f2, args);
             va_end(args);
             return r;
         }(d, n, f, 7);
     }},
#endif
};

TEST(OutputEntry, InvalidFormatClears)
{
    // "a%" produces a character before the fault is met, so the first element has to be cleared
    // after output has begun. "%n" and "%a" are conversions the C library knows but these entry
    // points must reject.
    for (const char* format : {"%", "a%", "%5%", "%n", "%a", "%.*.d", "%ll", "%y"}) {
        for (const auto& e : kEntries) {
            SCOPED_TRACE(std::string(e.name) + " " + format);
            Narrow dest(16);
            EXPECT_EQ(e.call(dest.data(), dest.size(), format), -1);
            EXPECT_EQ(dest.data()[0], '\0');
            EXPECT_TRUE(dest.GuardIntact());
        }
    }
}

// The calls share one buffer, and each check relies on the state the previous call left. A null
// format clears the first byte, while a destMax of 0 grants no byte to write and must leave the
// buffer alone.
TEST(OutputEntry, InvalidArguments)
{
    for (const auto& e : kEntries) {
        SCOPED_TRACE(e.name);
        char dest[8] = "xxxxxxx";
        EXPECT_EQ(e.call(dest, sizeof(dest), nullptr), -1);
        EXPECT_EQ(dest[0], '\0');
        EXPECT_EQ(e.call(nullptr, sizeof(dest), "%d"), -1);
        // Puts back the 'x' that the null format call cleared; without it the next check couldn't
        // show that destMax 0 writes nothing.
        strcpy(dest, "xxxxxxx");
        EXPECT_EQ(e.call(dest, 0, "%d"), -1);
        EXPECT_EQ(dest[0], 'x');
        // Too large a destMax still clears the first byte.
        EXPECT_EQ(e.call(dest, SEC_MAX_BYTES + 1, "%d"), -1);
        EXPECT_EQ(dest[0], '\0');
        EXPECT_EQ(dest[1], 'x');
    }
    // These counts are neither ordinary limits nor the no-limit values. 0x7ffffffe is accepted in
    // CountTruncation, so 0x7fffffff is the first one refused. The 0x100000000 entry compiles only
    // where size_t is wider than 32 bits.
    for (size_t count : {size_t{0x7fffffff}, size_t{0xfffffffe}, size_t{0x100000000}, SIZE_MAX - 1}) {
        SCOPED_TRACE(count);
        char dest[8] = "xxxxxxx";
        // The output "1" would fit easily, so only the count can cause the failure.
        EXPECT_EQ(snprintf_s(dest, sizeof(dest), count, "%d", 1), -1);
        EXPECT_EQ(dest[0], '\0');
    }
}

// Every size from 1 up to past the whole output: each entry point writes
// the output's prefix it promises and nothing after destMax.
TEST(OutputEntry, NeverPastDestMax)
{
    const char* format = "%s|%-6d|%05x|%c|%p|%8.3f|%ls|%%";
    char full[256];
    // The C library's output is the reference for every size below. It includes the address of
    // full, so the length is measured at run time instead of being written down.
    int length = snprintf(full, sizeof(full), format, "text", -12, 0xbee, 'q', static_cast<void*>(full), 2.5, L"wide");
    ASSERT_GT(length, 0);
    // Ends at length + 2, so the last two sizes, length + 1 and length + 2, are the ones where
    // everything fits.
    for (size_t destMax = 1; destMax <= static_cast<size_t>(length) + 2; ++destMax) {
        SCOPED_TRACE(destMax);
        bool fits = static_cast<size_t>(length) < destMax;
        // The longest prefix that leaves room for the terminator: destMax 1 gives an empty string,
        // destMax 5 gives "text".
        std::string cut(full, fits ? length : destMax - 1);

        Narrow a(destMax);
        EXPECT_EQ(sprintf_s(a.data(), a.size(), format, "text", -12, 0xbee, 'q', static_cast<void*>(full), 2.5, L"wide"),
                  fits ? length : -1);
        EXPECT_STREQ(a.data(), fits ? full : "");
        EXPECT_TRUE(a.GuardIntact());

        Narrow t(destMax);
        EXPECT_EQ(snprintf_truncated_s(t.data(), t.size(), format, "text", -12, 0xbee, 'q', static_cast<void*>(full), 2.5,
                                       L"wide"),
                  static_cast<int>(cut.size()));
        EXPECT_EQ(std::string(t.data()), cut);
        EXPECT_TRUE(t.GuardIntact());

        Narrow s(destMax);
        // The largest count still below destMax, so overflow keeps the prefix instead of clearing
        // it. The text equals that of snprintf_truncated_s, but the result is -1 when something
        // was cut.
        size_t count = destMax - 1;
        EXPECT_EQ(snprintf_s(s.data(), s.size(), count, format, "text", -12, 0xbee, 'q', static_cast<void*>(full), 2.5,
                             L"wide"),
                  fits ? length : -1);
        EXPECT_EQ(std::string(s.data()), cut);
        EXPECT_TRUE(s.GuardIntact());
    }
}

// Widths far beyond the destination must be cut like ordinary text: 8 bytes hold seven characters
// and the terminator, whatever the padding asked for.
TEST(OutputEntry, LargePaddingIsCut)
{
    Narrow dest(8);
    EXPECT_EQ(snprintf_truncated_s(dest.data(), dest.size(), "%214748369d", 1), 7);
    EXPECT_STREQ(dest.data(), "       ");
    EXPECT_TRUE(dest.GuardIntact());
    Narrow left(8);
    // The '-' flag puts the digit first, so the seven kept characters are "1" and six spaces.
    EXPECT_EQ(snprintf_truncated_s(left.data(), left.size(), "%-*d", 100000, 1), 7);
    EXPECT_STREQ(left.data(), "1      ");
    Narrow zeros(8);
    // A negative star width means left alignment, and that overrides the '0' flag, so spaces
    // follow the digit. INT_MIN is the edge case because its magnitude doesn't fit in an int.
    EXPECT_EQ(snprintf_truncated_s(zeros.data(), zeros.size(), "%0*d", INT_MIN, 1), 7);
    EXPECT_STREQ(zeros.data(), "1      ");
    Narrow floating(8);
    EXPECT_EQ(snprintf_truncated_s(floating.data(), floating.size(), "%100000f", 1.0), 7);
    EXPECT_TRUE(floating.GuardIntact());
}

// ---- wide ----

using Wide = Destination<wchar_t>;

// Sizes and results count wide characters, not bytes. The checks on element 3 separate two kinds
// of failure: overflow leaves a zero in the last element, whereas a bad format leaves it as it
// was.
TEST(OutputEntry, WideFitsOrFails)
{
    Wide fits(4);
    EXPECT_EQ(swprintf_s(fits.data(), fits.size(), L"%ls", L"abc"), 3);
    EXPECT_STREQ(fits.data(), L"abc");
    EXPECT_TRUE(fits.GuardIntact());
    Wide over(4);
    EXPECT_EQ(swprintf_s(over.data(), over.size(), L"%d", 1234), -1);
    EXPECT_EQ(over.data()[0], L'\0');
    EXPECT_EQ(over.data()[3], L'\0');
    EXPECT_TRUE(over.GuardIntact());
    Wide longer(4);
    // In a wide format %s takes a narrow string. Its eight characters exceed the destination by
    // far, unlike the four digits above, which miss by only the terminator.
    EXPECT_EQ(swprintf_s(longer.data(), longer.size(), L"%s", "abcdefgh"), -1);
    EXPECT_EQ(longer.data()[0], L'\0');
    EXPECT_EQ(longer.data()[3], L'\0');
    EXPECT_TRUE(longer.GuardIntact());
    // A format failure clears only the first element.
    Wide bad(4);
    EXPECT_EQ(swprintf_s(bad.data(), bad.size(), L"ab%"), -1);
    EXPECT_EQ(bad.data()[0], L'\0');
    EXPECT_EQ(bad.data()[1], L'b');
    EXPECT_EQ(bad.data()[3], L'Z');
}

TEST(OutputEntry, WideInvalidArguments)
{
    wchar_t dest[4] = {L'x', L'x', L'x', 0};
    EXPECT_EQ(swprintf_s(dest, 4, nullptr), -1);
    EXPECT_EQ(dest[0], L'\0');
    EXPECT_EQ(swprintf_s(nullptr, 4, L"%d", 1), -1);
    // Restores the mark that the null format call cleared, so that the destMax 0 call can be seen
    // to write nothing.
    dest[0] = L'x';
    EXPECT_EQ(swprintf_s(dest, 0, L"%d", 1), -1);
    EXPECT_EQ(dest[0], L'x');
    EXPECT_EQ(swprintf_s(dest, SEC_MAX_WIDE_CHARS + 1, L"%d", 1), -1);
    EXPECT_EQ(dest[0], L'\0');
    EXPECT_EQ(dest[1], L'x');
}

TEST(OutputEntry, WideNeverPastDestMax)
{
    const wchar_t* format = L"%s|%-6d|%05x|%c|%8.3f|%ls|%%";
    wchar_t full[256];
    // swprintf returns a negative value when the buffer is too small, so the assertion that
    // follows also protects the loop bound, which casts length to size_t.
    int length = swprintf(full, 256, format, "text", -12, 0xbee, L'q', 2.5, L"wide");
    ASSERT_GT(length, 0);
    for (size_t destMax = 1; destMax <= static_cast<size_t>(length) + 2; ++destMax) {
        SCOPED_TRACE(destMax);
        bool fits = static_cast<size_t>(length) < destMax;
        Wide dest(destMax);
        EXPECT_EQ(swprintf_s(dest.data(), dest.size(), format, "text", -12, 0xbee, L'q', 2.5, L"wide"),
                  fits ? length : -1);
        EXPECT_STREQ(dest.data(), fits ? full : L"");
        EXPECT_TRUE(dest.GuardIntact());
    }
}

// ---- the workers ----

int Impl(char* dest, size_t size, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    // The worker takes a va_list; this wrapper lets tests pass plain arguments.
    int result = SecVsnprintfImpl(dest, size, format, args);
    va_end(args);
    return result;
}

// The caller owns out and can read its remaining field after the call, which is how the tests find
// out why the engine failed.
int Engine(SecOutputBuffer* out, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    int result = SecOutputS(out, format, args);
    va_end(args);
    return result;
}

// The worker tells apart what the entry points merge into -1. It returns -2 when output was cut,
// with size - 1 characters kept and terminated, and -1 for a bad format or bad arguments. Ten
// characters into 10 bytes give -2, nine give 9.
TEST(OutputWorkers, VsnprintfImplResults)
{
    Narrow ten(10);
    EXPECT_EQ(Impl(ten.data(), ten.size(), "abcdefghij"), -2);
    EXPECT_STREQ(ten.data(), "abcdefghi");
    EXPECT_TRUE(ten.GuardIntact());
    Narrow nine(10);
    EXPECT_EQ(Impl(nine.data(), nine.size(), "abcdefghi"), 9);
    EXPECT_STREQ(nine.data(), "abcdefghi");
    Narrow bad(10);
    EXPECT_EQ(Impl(bad.data(), bad.size(), "abc%"), -1);
    EXPECT_EQ(bad.data()[3], 'Z'); // no terminator
    // A full buffer followed by a format failure is a format failure.
    Narrow full(3);
    EXPECT_EQ(Impl(full.data(), full.size(), "abc%"), -1);
    EXPECT_EQ(Impl(nullptr, 4, "a"), -1);
    EXPECT_EQ(Impl(full.data(), 0, "a"), -1);
    EXPECT_TRUE(full.GuardIntact());
}

// Both failures return -1, so callers must look at remaining: negative means the room ran out,
// otherwise the format was bad. After "ab%" it is 8 - 2 = 6.
TEST(OutputWorkers, EngineLeavesRemainingToTellTheCause)
{
    char dest[8];
    SecOutputBuffer room = {4, dest};
    EXPECT_EQ(Engine(&room, "%s", "abcdef"), -1);
    EXPECT_LT(room.remaining, 0);
    // The engine fills all four bytes with text and no terminator, so the string is built with an
    // explicit length.
    EXPECT_EQ(std::string(dest, 4), "abcd");
    SecOutputBuffer format = {8, dest};
    EXPECT_EQ(Engine(&format, "ab%"), -1);
    EXPECT_EQ(format.remaining, 6);
    SecOutputBuffer empty = {8, dest};
    EXPECT_EQ(Engine(&empty, ""), 0);
    EXPECT_EQ(empty.remaining, 8);
}

TEST(OutputWorkers, Writers)
{
    char dest[4];
    SecOutputBuffer out = {3, dest};
    int written = 0;
    SecWriteString("ab", 2, &out, &written);
    EXPECT_EQ(written, 2);
    // One byte is left after "ab", so one 'x' is stored before the room runs out. The failure is
    // recorded by setting written to -1, and remaining drops below zero.
    SecWriteMultiChar('x', 5, &out, &written);
    EXPECT_EQ(written, -1);
    EXPECT_EQ(out.remaining, -1);
    EXPECT_EQ(std::string(dest, 3), "abx");
    char zeros[5] = "abcd";
    SecOutputBuffer tail = {3, zeros};
    // Four zeros are asked for with room for three: the three are written, 'd' is left alone and 0
    // reports the shortfall. With room for four the result is 1.
    EXPECT_EQ(SecPutWcharStrEndingZero(&tail, 4), 0);
    EXPECT_EQ(std::string(zeros, 4), std::string("\0\0\0d", 4));
    SecOutputBuffer fits = {4, zeros};
    EXPECT_EQ(SecPutWcharStrEndingZero(&fits, 4), 1);
    char text[32];
    // No buffer size is passed, so the caller must provide enough room. Here 4 + 1 + 3 = 8
    // characters and a terminator go into 32 bytes.
    EXPECT_EQ(SecFormatFloat(text, "%.2f|%*d", 1.5, 3, 7), 8);
    EXPECT_STREQ(text, "1.50|  7");
}

}  // namespace
