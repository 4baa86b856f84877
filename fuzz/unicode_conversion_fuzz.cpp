// The converters over arbitrary bytes, taken both as UTF-8 and as UTF-16: the
// computed lengths must match what the converters write, and bounded forms
// must stay inside their buffers.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "utility/unicode_conversion.h"

namespace {

// Calls abort directly, so unlike assert it still works when NDEBUG is defined.
void Check(bool condition)
{
    if (!condition) {
        abort();
    }
}

void AsUtf8(const char *bytes, size_t size)
{
    int units = QOVA::Utf8ToUtf16Length(bytes, size);
    char16_t *block = QOVA::Char8ToChar16(bytes, size);
    // A negative length means the text was refused, and the allocating form must then return null,
    // and only then.
    Check((units < 0) == (block == nullptr));
    if (units >= 0) {
        // One unit more than needed, holding a marker. For the bytes C3 A9 units is 1: exact[0]
        // takes the character, exact[1] must stay '#', and block[1] must be the terminator.
        std::vector<char16_t> exact(static_cast<size_t>(units) + 1, u'#');
        char16_t *end = QOVA::Utf8ToUtf16(bytes, size, exact.data(), static_cast<size_t>(units));
        Check(size == 0 || end == exact.data() + units);
        Check(exact[static_cast<size_t>(units)] == u'#');
        Check(memcmp(block, exact.data(), static_cast<size_t>(units) * sizeof(char16_t)) == 0);
        Check(block[units] == u'\0');
    }
    free(block);

    // The first byte picks a capacity of 0 to 7. The cast keeps the remainder from going negative:
    // 0xC3 is 195, giving 3, so end may reach small.data() + 2 at most, which leaves room for a
    // terminator.
    size_t capacity = size == 0 ? 0 : static_cast<unsigned char>(bytes[0]) % 8;
    std::vector<char16_t> small(capacity + 1, u'#');
    char16_t *end = QOVA::StrncpyStr8ToStr16(bytes, size, small.data(), capacity);
    Check(end >= small.data() && (capacity == 0 || end < small.data() + capacity));
    Check(small[capacity] == u'#');
}

void AsUtf16(const uint8_t *data, size_t size)
{
    // An odd last byte is dropped. Copying avoids reading data through a misaligned char16_t
    // pointer.
    std::vector<char16_t> units(size / 2);
    if (!units.empty()) {
        memcpy(units.data(), data, units.size() * sizeof(char16_t));
    }
    int length = QOVA::Utf16ToUtf8Length(units.data(), units.size());
    char *block = QOVA::Char16ToChar8(units.data(), units.size());
    Check((length < 0) == (block == nullptr));
    if (length >= 0) {
        // Here the bound passed to the converter includes the terminator, so the marker sits one
        // place after it.
        std::vector<char> exact(static_cast<size_t>(length) + 2, '#');
        QOVA::StrncpyStr16ToStr8(units.data(), units.size(), exact.data(), static_cast<size_t>(length) + 1);
        Check(exact[static_cast<size_t>(length)] == '\0' && exact[static_cast<size_t>(length) + 1] == '#');
        Check(memcmp(block, exact.data(), static_cast<size_t>(length) + 1) == 0);
        std::u16string text(units.begin(), units.end());
        std::string out;
        Check(QOVA::String16ToString8(text, out) && out.size() <= static_cast<size_t>(length));
    }
    free(block);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    AsUtf8(reinterpret_cast<const char *>(data), size);
    AsUtf16(data, size);
    return 0;
}
