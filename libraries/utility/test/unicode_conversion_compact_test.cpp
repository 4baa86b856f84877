// The compact library also reports an empty input to String8ToString16.
#include <gtest/gtest.h>

#include "log_capture.h"
#include "utility/string_helpers.h"
#include "utility/unicode_conversion.h"

using QOVA::PeloraDFX::LogCapture;

TEST(UnicodeCompact, EmptyInputIsLogged)
{
    LogCapture capture;
    std::u16string out = u"old";
    EXPECT_FALSE(QOVA::String8ToString16("", out));
    EXPECT_EQ(out, u"old");
    // Comparing the whole list also proves that nothing else was logged.
    EXPECT_EQ(capture.Texts(), std::vector<std::string>{"str8 to str16 failed, str8 is: , size is: 0"});

    capture.Clear();
    // This form returns only the text, so a failure shows as an empty result and a log line.
    EXPECT_EQ(QOVA::Str8ToStr16(""), u"");
    EXPECT_TRUE(capture.Has("str8 to str16 failed, str8 is: , size is: 0"));
}

TEST(UnicodeCompact, OtherMessagesAsInTheFullLibrary)
{
    LogCapture capture;
    std::u16string out;
    // E2 announces three bytes but only two are there. The messages follow the failure from the
    // length check out to the string conversion.
    EXPECT_FALSE(QOVA::String8ToString16("\xE2\x82", out));
    EXPECT_EQ(capture.Texts(), (std::vector<std::string>{"Get str16 length failed because str8 unicode is illegal!",
                                                         "Get str16 length failed,length is: -1",
                                                         "str8 to str16 failed, str16Temp is nullptr!"}));
    EXPECT_TRUE(QOVA::String8ToString16("h\xC3\xA9", out));
    EXPECT_EQ(out, u"h\xE9");
    // The pair D83D DE00 stands for U+1F600, which takes four bytes.
    EXPECT_EQ(QOVA::Str16ToStr8(u"h\xE9\xD83D\xDE00"), "h\xC3\xA9\xF0\x9F\x98\x80");
}
