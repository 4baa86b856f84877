// Feeds fuzzed formats to every formatted-output entry point with a fixed
// argument pack and checks that nothing is written past destMax and that
// each result is what its function promises.
//
// Input: byte 0 picks destMax (1 to 64), byte 1 the count of snprintf_s,
// byte 2 the privacy flag; the rest (at most 64 bytes) is the format.
//
// The argument pack: every integer-class slot holds a pointer to a string
// that is valid both as a narrow and as a wide string (or null), so %s,
// %ls, %p, %c and every integer size read something harmless; %n does not
// exist in the grammar. The strings live in a mapping whose addresses have
// small low 32 bits, so a slot read by '*' gives a width below 70000 and a
// floating conversion never sizes a buffer of gigabytes. Eight doubles fill
// the floating registers; floating reads past them take pointer slots. A
// format of n bytes reads at most n + 8 slots, fewer than the pack holds.
// Inputs with digit runs longer than five are skipped for the same reason
// as the mapping (widths are then below 100000).
#include <sys/mman.h>

#include <clocale>
#include <cstdint>
#include <initializer_list>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "bounds_checked.h"

namespace {

constexpr size_t kMaxFormat = 64;
constexpr size_t kMaxDest = 64;
constexpr size_t kGuardBytes = 32;
constexpr unsigned char kGuard = 0xA5;
constexpr size_t kArenaSize = 1 << 16;
constexpr int kStrings = 8;

const void* gSlots[kStrings + 2];
bool gStarsAllowed = false;

void Check(bool ok, const char* what)
{
    if (!ok) {
        fprintf(stderr, "broken promise: %s\n", what);
        abort();
    }
}

// Strings of 4-byte characters; read as narrow strings they stop at the
// first zero byte.
void FillArena(wchar_t* arena)
{
    static const wchar_t* const kTexts[kStrings] = {
        L"abc", L"", L"\u00e9t\u00e9", L"x\xFFFFFFFFy", L"\u263A", L"%d", L"123456789", L"long",
    };
    size_t at = 0x40; // keeps the low 32 bits small but not zero
    for (int i = 0; i < kStrings; ++i) {
        gSlots[i] = arena + at;
        size_t n = wcslen(kTexts[i]);
        wmemcpy(arena + at, kTexts[i], n + 1);
        at += n + 1;
    }
    // One long text for the block copies.
    gSlots[7] = arena + at;
    for (size_t i = 0; i < 300; ++i) {
        arena[at + i] = L'a' + static_cast<wchar_t>(i % 26);
    }
    arena[at + 300] = 0;
    gSlots[kStrings] = nullptr;
    gSlots[kStrings + 1] = arena + at + 300;
}

#define S(i) gSlots[(i) % (kStrings + 2)]
#define S8(i) S(i), S(i + 1), S(i + 2), S(i + 3), S(i + 4), S(i + 5), S(i + 6), S(i + 7)
#define PACK 1.5, -0.0, 1e300, 2.5e-7, -3.25, 1e-320, 42.0, 7.0, \
    S8(0), S8(8), S8(16), S8(24), S8(32), S8(40), S8(48), S8(56), S8(64), S8(72), S8(80)

struct Dest {
    unsigned char bytes[kMaxDest * sizeof(wchar_t) + kGuardBytes];
    Dest() { memset(bytes, kGuard, sizeof(bytes)); }
    bool GuardIntact(size_t used) const
    {
        for (size_t i = used; i < sizeof(bytes); ++i) {
            if (bytes[i] != kGuard) {
                return false;
            }
        }
        return true;
    }
    char* narrow() { return reinterpret_cast<char*>(bytes); }
    wchar_t* wide() { return reinterpret_cast<wchar_t*>(bytes); }
};

int PrivacyPrint(char* dest, size_t destMax, size_t count, int privacy, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    int result = vsnprintfp_s(dest, destMax, count, privacy, format, args);
    va_end(args);
    return result;
}

void CheckNarrowResult(int result, Dest& dest, size_t destMax, const char* what)
{
    Check(dest.GuardIntact(destMax), what);
    if (result >= 0) {
        Check(static_cast<size_t>(result) < destMax && dest.narrow()[result] == '\0', what);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    setlocale(LC_ALL, "C.UTF-8");
    // Any free address whose low 32 bits are 0; the sanitizers own some ranges.
    void* arena = MAP_FAILED;
    for (uintptr_t high : {uintptr_t{0x3}, uintptr_t{0x4}, uintptr_t{0x5}, uintptr_t{0x2}, uintptr_t{0x7}}) {
        void* hint = reinterpret_cast<void*>(high << 44);
        arena = mmap(hint, kArenaSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED_NOREPLACE, -1, 0);
        if (arena == hint) {
            break;
        }
        if (arena != MAP_FAILED) {
            munmap(arena, kArenaSize);
            arena = MAP_FAILED;
        }
    }
    if (arena == MAP_FAILED) {
        // No such mapping here: the strings go on the heap and stars are skipped.
        fprintf(stderr, "fixed arena unavailable: formats with * are skipped\n");
        arena = calloc(kArenaSize / sizeof(wchar_t), sizeof(wchar_t));
        gStarsAllowed = false;
    } else {
        gStarsAllowed = true;
    }
    FillArena(static_cast<wchar_t*>(arena));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3) {
        return 0;
    }
    size_t destMax = 1 + data[0] % kMaxDest;
    size_t count = data[1] == 0xff ? 0xffffffffu : data[1] % (kMaxDest + 8);
    int privacy = data[2] & 1;
    char format[kMaxFormat + 1];
    size_t length = 0;
    int digits = 0;
    for (size_t i = 3; i < size && length < kMaxFormat && data[i] != 0; ++i) {
        char ch = static_cast<char>(data[i]);
        digits = (ch >= '0' && ch <= '9') ? digits + 1 : 0;
        if (digits > 5 || (ch == '*' && !gStarsAllowed)) {
            return 0;
        }
        format[length++] = ch;
    }
    format[length] = '\0';

    Dest plain;
    int fitted = sprintf_s(plain.narrow(), destMax, format, PACK);
    CheckNarrowResult(fitted, plain, destMax, "sprintf_s");
    Check(fitted >= 0 || plain.narrow()[0] == '\0', "sprintf_s clears on failure");

    Dest cut;
    int truncated = snprintf_truncated_s(cut.narrow(), destMax, format, PACK);
    CheckNarrowResult(truncated, cut, destMax, "snprintf_truncated_s");
    Check(truncated >= 0 || cut.narrow()[0] == '\0', "snprintf_truncated_s clears on failure");
    if (fitted >= 0) {
        Check(truncated == fitted && memcmp(cut.bytes, plain.bytes, fitted + 1) == 0, "truncated agrees with sprintf_s");
    }

    Dest counted;
    int limited = snprintf_s(counted.narrow(), destMax, count, format, PACK);
    CheckNarrowResult(limited, counted, destMax, "snprintf_s");
    if (limited >= 0) {
        Check(static_cast<size_t>(limited) <= count, "snprintf_s within count");
    } else if (count < destMax) {
        Check(strnlen(counted.narrow(), destMax) <= count, "snprintf_s cut at count");
    } else {
        Check(counted.narrow()[0] == '\0', "snprintf_s clears on failure");
    }

    Dest marked;
    int privateResult = PrivacyPrint(marked.narrow(), destMax, count, privacy, format, PACK);
    CheckNarrowResult(privateResult, marked, destMax, "vsnprintfp_s");

    wchar_t wideFormat[kMaxFormat + 1];
    for (size_t i = 0; i <= length; ++i) {
        unsigned char byte = static_cast<unsigned char>(format[i]);
        wideFormat[i] = byte == 0xff ? static_cast<wchar_t>(0xFFFFFFFF) : byte == 0xfe ? L'\u263A' : byte;
    }
    Dest wide;
    int wideResult = swprintf_s(wide.wide(), destMax, wideFormat, PACK);
    Check(wide.GuardIntact(destMax * sizeof(wchar_t)), "swprintf_s guard");
    if (wideResult >= 0) {
        Check(static_cast<size_t>(wideResult) < destMax && wide.wide()[wideResult] == 0, "swprintf_s terminated");
    } else {
        Check(wide.wide()[0] == 0, "swprintf_s clears on failure");
    }
    return 0;
}
