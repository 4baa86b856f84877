// Feeds fuzzed formats and inputs to sscanf_s and swscanf_s and checks that
// no conversion writes outside its destination and that each result is a
// count of the format's conversions or -1.
//
// Input: byte 0 seeds the destination sizes; the bytes up to the first zero
// are the format (at most 64), the rest the text scanned (at most 256). The
// wide calls get both widened byte by byte, 0xFE becoming U+1F600.
//
// The format is parsed here by its grammar to give every conversion what
// it takes: a pointer to its own destination, with guard bytes on both
// sides, and for c, s and [ a size of 0 to 8 elements.
#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <vector>

#include "bounds_checked.h"

namespace {

constexpr size_t kMaxFormat = 64;
constexpr size_t kMaxInput = 256;
constexpr size_t kMaxSlots = 32;
constexpr size_t kGuardBytes = 16;
constexpr size_t kScalarBytes = 16; // the largest scalar, a long double
constexpr unsigned char kGuard = 0xA5;

void Check(bool ok, const char* what)
{
    if (!ok) {
        fprintf(stderr, "broken promise: %s\n", what);
        abort();
    }
}

// One destination between two guards.
struct Dest {
    std::vector<unsigned char> bytes;
    explicit Dest(size_t room) : bytes(room + 2 * kGuardBytes, kGuard) {}
    void* At() { return bytes.data() + kGuardBytes; }
    bool GuardsIntact(size_t room) const
    {
        for (size_t i = 0; i < kGuardBytes; ++i) {
            if (bytes[i] != kGuard || bytes[kGuardBytes + room + i] != kGuard) {
                return false;
            }
        }
        return true;
    }
};

// What one conversion takes from the argument list.
struct Conversion {
    bool sized;    // c, s and [: a size follows the pointer
    bool wide;     // its characters are wide
    unsigned size; // elements
};

bool IsConversion(char lower)
{
    return strchr("cs[diouxpefgn", lower) != nullptr && lower != '\0';
}

// The conversions of the format that take arguments, in order; false when
// they would need more slots than the pack holds.
bool ParseFormat(const char* f, uint8_t seed, std::vector<Conversion>& out)
{
    size_t slots = 0;
    while (*f != '\0') {
        if (*f++ != '%') {
            continue;
        }
        bool suppress = false;
        int kind = 0; // 0 undecided, 1 narrow, 2 wide
        char c;
        for (;;) {
            c = *f;
            if (c == 'I') {
                if ((f[1] == '6' && f[2] == '4') || (f[1] == '3' && f[2] == '2')) {
                    f += 3;
                    continue;
                }
                if (f[1] != '\0' && strchr("Xdiox", f[1]) != nullptr) {
                    ++f;
                    continue;
                }
                c = 'i';
                break;
            }
            if (c == '*') {
                suppress = true;
            } else if (c == 'h') {
                kind = 1;
            } else if (c == 'l' || c == 'w') {
                kind = 2;
            } else if (!((c >= '0' && c <= '9') || (c != '\0' && strchr("FNLjqtz", c) != nullptr))) {
                break;
            }
            ++f;
        }
        if (c == '\0') {
            return true;
        }
        ++f;
        char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
        if (!IsConversion(lower)) {
            continue;
        }
        if (kind == 0) {
            kind = (c == 'C' || c == 'S') ? 2 : 1;
        }
        if (lower == '[') {
            const char* p = f;
            if (*p == '^') {
                ++p;
            }
            if (*p == ']') {
                ++p;
            }
            while (*p != '\0' && *p != ']') {
                ++p;
            }
            if (*p == '\0') {
                // The engine ends the call here.
                f = p;
            } else {
                f = p + 1;
            }
        }
        if (suppress) {
            continue;
        }
        bool sized = lower == 'c' || lower == 's' || lower == '[';
        slots += sized ? 2 : 1;
        if (slots > kMaxSlots) {
            return false;
        }
        seed = static_cast<uint8_t>(seed * 37 + 11);
        out.push_back({sized, kind == 2, static_cast<unsigned>(seed % 9)});
    }
    return true;
}

#define A(i) slots[i]
#define PACK8(i) A(i), A(i + 1), A(i + 2), A(i + 3), A(i + 4), A(i + 5), A(i + 6), A(i + 7)
#define PACK PACK8(0), PACK8(8), PACK8(16), PACK8(24)

size_t Room(const Conversion& c)
{
    return c.sized ? c.size * (c.wide ? sizeof(wchar_t) : 1) : kScalarBytes;
}

// Runs scan over fresh destinations and checks their guards and the result.
template <typename Scan>
void RunChecked(const std::vector<Conversion>& conversions, Scan scan, const char* what)
{
    std::vector<Dest> dests;
    dests.reserve(conversions.size());
    uintptr_t slots[kMaxSlots] = {};
    size_t at = 0;
    for (const Conversion& c : conversions) {
        dests.emplace_back(Room(c));
        slots[at++] = reinterpret_cast<uintptr_t>(dests.back().At());
        if (c.sized) {
            slots[at++] = c.size;
        }
    }
    int result = scan(slots);
    Check(result >= -1 && result <= static_cast<int>(conversions.size()), what);
    for (size_t i = 0; i < conversions.size(); ++i) {
        Check(dests[i].GuardsIntact(Room(conversions[i])), what);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    setlocale(LC_ALL, "C.UTF-8");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2) {
        return 0;
    }
    uint8_t seed = data[0];
    char format[kMaxFormat + 1];
    size_t length = 0;
    size_t i = 1;
    for (; i < size && data[i] != 0; ++i) {
        if (length == kMaxFormat) {
            return 0;
        }
        format[length++] = static_cast<char>(data[i]);
    }
    format[length] = '\0';
    char input[kMaxInput + 1];
    size_t inputLength = 0;
    for (++i; i < size && data[i] != 0 && inputLength < kMaxInput; ++i) {
        input[inputLength++] = static_cast<char>(data[i]);
    }
    input[inputLength] = '\0';

    std::vector<Conversion> conversions;
    if (!ParseFormat(format, seed, conversions)) {
        return 0;
    }
    RunChecked(conversions, [&](uintptr_t* slots) { return sscanf_s(input, format, PACK); }, "sscanf_s");

    auto widen = [](const char* text, wchar_t* out) {
        for (; *text != '\0'; ++text, ++out) {
            unsigned char byte = static_cast<unsigned char>(*text);
            *out = byte == 0xFE ? static_cast<wchar_t>(0x1F600) : byte;
        }
        *out = L'\0';
    };
    wchar_t wideFormat[kMaxFormat + 1];
    wchar_t wideInput[kMaxInput + 1];
    widen(format, wideFormat);
    widen(input, wideInput);
    RunChecked(conversions, [&](uintptr_t* slots) { return swscanf_s(wideInput, wideFormat, PACK); }, "swscanf_s");
    return 0;
}
