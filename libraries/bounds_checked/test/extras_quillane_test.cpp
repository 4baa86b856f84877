// The quillane variant's additions: getQvVeskVersion, wctomb and mbtowc.
#include <gtest/gtest.h>

#include <climits>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "bounds_checked.h"

namespace {

TEST(QuillaneExtras, Version)
{
    char text[64];
    unsigned short number = 0;
    getQvVeskVersion(text, sizeof(text), &number);
    EXPECT_EQ(number, 0x0505);
    EXPECT_GT(strlen(text), 0u);

    // Too small: strcpy_s fails and the buffer is left empty.
    char small[4] = "xyz";
    getQvVeskVersion(small, sizeof(small), nullptr);
    EXPECT_EQ(small[0], '\0');

    // Exactly the text's size works.
    char exact[64];
    getQvVeskVersion(exact, static_cast<int>(strlen(text) + 1), nullptr);
    EXPECT_STREQ(exact, text);

    // Size 0 or negative: the buffer is not touched; the number still arrives.
    char untouched[4] = "xyz";
    number = 0;
    getQvVeskVersion(untouched, 0, &number);
    getQvVeskVersion(untouched, -1, nullptr);
    EXPECT_STREQ(untouched, "xyz");
    EXPECT_EQ(number, 0x0505);
    getQvVeskVersion(nullptr, 16, nullptr);
}

class QuillaneConversion : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(setlocale(LC_ALL, "C.UTF-8"), nullptr); }
    void TearDown() override { setlocale(LC_ALL, "C"); }
};

TEST_F(QuillaneConversion, WctombIsWcrtomb)
{
    for (wchar_t wc : {L'a', L'\xe9', L'\x4e2d', L'\x1f600', L'\0', static_cast<wchar_t>(0xd800)}) {
        char ours[MB_LEN_MAX];
        char theirs[MB_LEN_MAX];
        mbstate_t state{};
        int length = wctomb(ours, wc);
        EXPECT_EQ(length, static_cast<int>(wcrtomb(theirs, wc, &state))) << std::hex << wc;
        if (length > 0) {
            EXPECT_EQ(memcmp(ours, theirs, static_cast<size_t>(length)), 0);
        }
    }
}

TEST_F(QuillaneConversion, MbtowcIsMbrtowcFromTheInitialState)
{
    wchar_t wc = 0;
    EXPECT_EQ(mbtowc(&wc, "\xc3\xa9", 2), 2);
    EXPECT_EQ(wc, L'\xe9');
    EXPECT_EQ(mbtowc(&wc, "", 1), 0);
    EXPECT_EQ(mbtowc(&wc, "\xff", 1), -1);
    // An incomplete character gives mbrtowc's -2 and leaves no state behind:
    // the rest of it alone is invalid.
    EXPECT_EQ(mbtowc(&wc, "\xe4\xb8", 2), -2);
    EXPECT_EQ(mbtowc(&wc, "\xad", 1), -1);
    EXPECT_EQ(mbtowc(&wc, "\xe4\xb8\xad", 3), 3);
    EXPECT_EQ(wc, L'\x4e2d');
}

}  // namespace
