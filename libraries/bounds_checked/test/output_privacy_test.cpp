// Formatted output with public and private conversions.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "bounds_checked.h"

namespace {

int Print(char* dest, size_t destMax, size_t count, int privacy, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    // Forwards plain arguments as the va_list that vsnprintfp_s needs.
    int result = vsnprintfp_s(dest, destMax, count, privacy, format, args);
    va_end(args);
    return result;
}

// With this count only destMax bounds the output, and overflow empties the destination.
constexpr size_t kNoLimit = 0xffffffffu;

// A marker covers just its own conversion, and the next one is private again. With privacy off
// everything is shown, but markers are still parsed, so an unknown one fails in both modes.
TEST(PrivacyOutput, Marking)
{
    struct Case {
        const char* name;
        int privacy;
        int result;
        const char* text;
        int (*call)(char*, size_t, int);
    };
// Format and arguments are fixed inside a lambda without captures, so calls with different
// argument lists fit one function pointer type.
#define PCALL(...) [](char* d, size_t n, int p) { return Print(d, n, kNoLimit, p, __VA_ARGS__); }
    const Case cases[] = {
        {"public string, default private int", 1, 13, "name=<private>", PCALL("%{public}s=%d", "name", 42)},
        {"privacy off shows all", 0, 7, "name=42", PCALL("%{public}s=%d", "name", 42)},
        {"private ignores width", 1, 9, "<private>", PCALL("%{private}5d", 42)},
        {"privacy off formats private", 0, 5, "   42", PCALL("%{private}5d", 42)},
        {"unknown marker is invalid", 1, -1, "", PCALL("%{pub}d", 42)},
        {"unknown marker, privacy off", 0, -1, "", PCALL("%{pub}d", 42)},
        {"percent percent", 1, 1, "%", PCALL("%%")},
        {"literal braces", 1, 8, "{public}", PCALL("{public}")},
        {"marker after percent percent is text", 1, 9, "%{public}", PCALL("%%{public}")},
        {"marking returns to private", 1, 20, "1 <private> 3 <private>",
         PCALL("%{public}d %d %{public}d %d", 1, 2, 3, 4)},
        {"private takes each argument's size", 1, 0, nullptr,
         PCALL("%lld%f%Lf%s%p%c%*.*d|%{public}d", 1LL, 1.0, 1.0L, "s", nullptr, 'c', 3, 4, 5, 77)},
        {"public formats exactly", 1, 12, "0x2a|  abc|+", PCALL("%{public}#x|%{public}5s|%{public}+c", 42, "abc", '+')},
        {"marker then flags", 1, 6, "  -042", PCALL("%{public}6.3d", -42)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        char dest[128];
        memset(dest, 'Z', sizeof(dest));
        int result = c.call(dest, sizeof(dest), c.privacy);
        // This row checks that hidden conversions still consume their arguments. The seven differ
        // in type, and "%*.*d" alone takes three ints; the final 77 appears only if all were
        // stepped over correctly.
        if (c.text == nullptr) {
            EXPECT_STREQ(dest, "<private><private><private><private><private><private><private>|77");
            continue;
        }
        EXPECT_EQ(result, static_cast<int>(c.result == -1 ? -1 : strlen(c.text)));
        EXPECT_STREQ(dest, c.text);
    }
}

// "<private>" has nine characters and can't fit in 8 bytes. Count 5 is below destMax and keeps a
// prefix, while no limit clears the buffer. "1234567" and its terminator fill it exactly.
TEST(PrivacyOutput, TruncationAndArguments)
{
    char dest[8];
    // "<private>" is cut like any text: count 5 keeps five characters.
    EXPECT_EQ(Print(dest, sizeof(dest), 5, 1, "%d", 1), -1);
    EXPECT_STREQ(dest, "<priv");
    EXPECT_EQ(Print(dest, sizeof(dest), kNoLimit, 1, "%d", 1), -1);
    EXPECT_STREQ(dest, "");
    EXPECT_EQ(Print(dest, sizeof(dest), kNoLimit, 1, "%{public}d", 1234567), 7);
    EXPECT_STREQ(dest, "1234567");
    strcpy(dest, "xyz");
    EXPECT_EQ(Print(dest, sizeof(dest), 0x7fffffff, 1, "%d", 1), -1);
    EXPECT_EQ(dest[0], '\0');
    EXPECT_EQ(Print(nullptr, sizeof(dest), kNoLimit, 1, "%d", 1), -1);
    // Restores text after the rejected count cleared it, so the destMax 0 call can be seen to
    // write nothing.
    strcpy(dest, "xyz");
    EXPECT_EQ(Print(dest, 0, kNoLimit, 1, "%d", 1), -1);
    EXPECT_EQ(dest[0], 'x');
}

}  // namespace
