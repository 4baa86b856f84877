// FormProviderData and FormProviderInfo: what text becomes which document,
// and that nothing a provider hands in throws or crashes.
#include "form_provider_data.h"
#include "form_provider_info.h"

#include <gtest/gtest.h>

#include <string>

#include "log_capture.h"

using QOVA::AppExecFwk::FormProviderData;
using QOVA::AppExecFwk::FormProviderInfo;
using QOVA::PeloraDFX::LogCapture;

namespace {

// Provider B's text: "beijingB0" ... "beijingB199" as the value of "city".
std::string LongCityText()
{
    std::string value;
    for (int i = 0; i < 200; ++i) {
        value += "beijingB" + std::to_string(i);
    }
    return "{\"city\":\"" + value + "\"}";
}

// Nested(2, "1") gives "[[1]]", so depth is the number of arrays around the inner text.
std::string Nested(int depth, const std::string &inner = "")
{
    return std::string(depth, '[') + inner + std::string(depth, ']');
}

bool HasErrorLine(const LogCapture &capture)
{
    // Matching the tag as well as the level keeps errors logged under other tags from counting.
    for (const auto &line : capture.Lines()) {
        if (line.tag == "FormProviderData" && line.level == QOVA::PeloraDFX::PlumeLevel::ERROR) {
            return true;
        }
    }
    return false;
}

// One row: the text handed in, the document expected back, and whether an error must be logged.
struct TextCase {
    const char *name;
    std::string text;
    std::string dump;
    bool errorLine;
};

TEST(FormProviderData, TextTable)
{
    const std::string longCity = LongCityText();
    // The frame takes 11 characters, the 200 copies of "beijingB" take 1600, and the numbers 0 to
    // 199 take 10 + 180 + 300 = 490, which makes 2101.
    ASSERT_EQ(longCity.size(), 2101u);
    // Empty text is accepted silently, while blanks alone log an error. The enclosing object
    // counts as a level, so MAX_DEPTH - 1 arrays inside it just fit and one more is refused. The
    // last row puts brackets and an escaped quote inside a string, so a depth count that ignores
    // strings or their escapes would fail it.
    const TextCase cases[] = {
        {"provider A", R"({"city":"beijingA"})", R"({"city":"beijingA"})", false},
        {"provider B", longCity, longCity, false},
        {"empty text", "", "{}", false},
        {"empty object", "{}", "{}", false},
        {"blanks are dropped", " { \"a\" : [ 1 , 2.5 , true , null ] } ", R"({"a":[1,2.5,true,null]})", false},
        {"keys in order", R"({"b":1,"a":2})", R"({"a":2,"b":1})", false},
        {"not json", "not json", "{}", true},
        {"array on top", "[1,2]", "{}", true},
        {"string on top", "\"city\"", "{}", true},
        {"blanks only", "   ", "{}", true},
        {"cut short", R"({"city":"beij)", "{}", true},
        {"trailing text", R"({"a":1} x)", "{}", true},
        {"infinite number", R"({"a":1e400})", "{}", true},
        {"invalid UTF-8 in text", "{\"a\":\"\xff\"}", "{}", true},
        {"10,000 nested arrays", Nested(10000), "{}", true},
        {"10,000 nested arrays in an object", "{\"a\":" + Nested(10000) + "}", "{}", true},
        {"as deep as allowed", "{\"a\":" + Nested(FormProviderData::MAX_DEPTH - 1, "1") + "}",
            "{\"a\":" + Nested(FormProviderData::MAX_DEPTH - 1, "1") + "}", false},
        {"one level deeper", "{\"a\":" + Nested(FormProviderData::MAX_DEPTH) + "}", "{}", true},
        {"brackets in strings do not count", "{\"a\":\"" + Nested(1000) + "\\\"[\"}",
            "{\"a\":\"" + Nested(1000) + "\\\"[\"}", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Created before the data because the constructor does the logging, and anew per row so
        // earlier errors do not carry over.
        LogCapture capture;
        FormProviderData data(c.text);
        EXPECT_EQ(data.GetDataString(), c.dump);
        EXPECT_TRUE(data.GetData().is_object());
        EXPECT_EQ(HasErrorLine(capture), c.errorLine);
    }
}

TEST(FormProviderData, DocumentsThatAreNotObjectsAreRefused)
{
    for (const auto &value : {nlohmann::json::array({1, 2}), nlohmann::json("text"), nlohmann::json(nullptr)}) {
        SCOPED_TRACE(value.dump());
        LogCapture capture;
        FormProviderData data(value);
        EXPECT_EQ(data.GetDataString(), "{}");
        EXPECT_TRUE(HasErrorLine(capture));
        // A valid document goes in first, so the final check shows that a refused one resets the
        // data to an empty object instead of keeping the old content.
        data.SetData(nlohmann::json{{"n", 1}});
        data.SetData(value);
        EXPECT_EQ(data.GetDataString(), "{}");
    }
}

TEST(FormProviderData, InvalidUtf8SetInCodeIsReplacedWhenWritten)
{
    FormProviderData data;
    EXPECT_EQ(data.GetDataString(), "{}");
    // The json value accepts the stray byte 0xFF, and a default dump would throw on it. The
    // expected text has U+FFFD, the bytes EF BF BD, in its place.
    data.SetData(nlohmann::json{{"city", std::string("bei\xffjing")}});
    EXPECT_EQ(data.GetDataString(), "{\"city\":\"bei\xef\xbf\xbdjing\"}");
}

TEST(FormProviderInfo, KeepsItsOwnCopyOfTheData)
{
    FormProviderInfo info;
    EXPECT_EQ(info.GetFormDataString(), "{}");
    {
        FormProviderData data(std::string(R"({"city":"beijingA"})"));
        info.SetFormData(data);
        // Neither this change nor the end of the scope, which destroys data, may affect what info
        // holds.
        data.SetData(nlohmann::json{{"city", "changed"}});
    }
    EXPECT_EQ(info.GetFormDataString(), R"({"city":"beijingA"})");
    EXPECT_EQ(info.GetFormData().GetData()["city"], "beijingA");
}

}  // namespace
