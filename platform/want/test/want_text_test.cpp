// Want's text form: ToUri, ParseUri and the static pair around them.
#include <gtest/gtest.h>

#include <cfloat>
#include <memory>

#include "want.h"

using QOVA::AAFwk::Want;
using QOVA::AppExecFwk::ElementName;

namespace {

// Turns wants into their text form and back, and checks which texts the parser accepts. Parse
// takes ownership of the raw pointer from ParseUri and gives null for a refused text; RoundTrip
// feeds it the output of ToUri. The acceptance table looks only at null or not null, a
// hand-written text then checks the values read, and the remaining cases compare a want with its
// own round trip. Many samples contain the form's own separators, quotes and closing word, since
// those break when escaping on one side does not match the other.
std::unique_ptr<Want> Parse(const std::string& text)
{
    return std::unique_ptr<Want>(Want::ParseUri(text));
}

// Gives null when the parser refuses what ToUri wrote, so a result must be checked before its
// getters are used.
std::unique_ptr<Want> RoundTrip(const Want& want)
{
    return Parse(want.ToUri());
}

// Five characters: a quote, a backslash, the letter b, a backslash and a quote. The backslash and
// b are two separate characters here, not a backspace.
const std::string kQuoted = "\"\\b\\\"";

TEST(WantToUri, DefaultWant)
{
    EXPECT_EQ(Want().ToUri(), "#Want;end");
    EXPECT_EQ(Want::WantToUri(*std::make_unique<Want>()), "#Want;end");
}

// The text must begin with "#Want;" and its last part must be "end" with nothing after it, not
// even a semicolon. Parts between them need an equals sign, except that empty parts are skipped.
// Unknown names, empty names and unknown type letters are accepted, so a new name does not make a
// text unreadable, but a bad value for a known type refuses the whole text.
TEST(WantParseUri, AcceptsOrRefuses)
{
    struct Case {
        const char* text;
        bool accepted;
    };
    // A flag is empty or has 0x or 0X and one to eight hex digits: 12 lacks the prefix, and
    // 0X123456789 has nine digits. Numbers must fit their type, so 2147483648 fails for I, 32768
    // for S and 128 for B. An array states its length before the brace, and it must match: I1{1}
    // passes while I2{1} and I1{1,2} fail. I0{} is the empty array, but I{} without a count is
    // refused.
    const Case cases[] = {
        {"#Want;end", true},
        {"#Want;action;end", false},
        {"#Want;entity;end", false},
        {"#Want;device;end", false},
        {"#Want;bundle;end", false},
        {"#Want;ability;end", false},
        {"#Want;flag;end", false},
        {"#Want;param;end", false},
        {"action=want.action.VIEW;end", false},
        {"#Want;action=want.action.VIEW;flag=\"123\";end", false},
        {"", false},
        {"#Want;", false},
        {"#Want", false},
        {"#Want;action=x", false},
        {"#Want;action=x;end;", false},
        {"#Want;end;action=x;end", false},
        {"#Want;action=x\\", false},
        {"#Want;=;end", true},
        {"#Want;abc=;end", true},
        {"#Want;=abc;end", true},
        {"#Want;xxxx=yyy;end", true},
        {"#Want;;;;;;end", true},
        {"#Want;action=;end", true},
        {"#Want;entity=;end", true},
        {"#Want;device=;end", true},
        {"#Want;bundle=;end", true},
        {"#Want;ability=;end", true},
        {"#Want;flag=;end", true},
        {"#Want;param=;end", true},
        {"#Want;Q.unknownLetter=x;end", true},
        {"#Want;flag=0X12345678;end", true},
        {"#Want;flag=0x1;end", true},
        {"#Want;flag=12;end", false},
        {"#Want;flag=0X;end", false},
        {"#Want;flag=0X123456789;end", false},
        {"#Want;flag=0XG;end", false},
        {"#Want;Z.k=yes;end", false},
        {"#Want;I.k=12x;end", false},
        {"#Want;I.k=2147483648;end", false},
        {"#Want;S.k=32768;end", false},
        {"#Want;B.k=128;end", false},
        {"#Want;C.k=AB;end", false},
        {"#Want;C.k=;end", false},
        {"#Want;F.k=;end", false},
        {"#Want;[.k=I2{1};end", false},
        {"#Want;[.k=I1{1,2};end", false},
        {"#Want;[.k=I-1{};end", false},
        {"#Want;[.k=X1{1};end", false},
        {"#Want;[.k=I1{1};end", true},
        {"#Want;[.k=I0{};end", true},
        {"#Want;[.k=I{};end", false},
        {"#Want;[.k=I1{1}x;end", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Parse(c.text) != nullptr, c.accepted);
    }
    // The static form takes a C string, so null can be passed and must come back as null.
    EXPECT_EQ(Want::WantParseUri(nullptr), nullptr);
}

TEST(WantParseUri, HandWrittenValues)
{
    // std::to_string writes six decimals. 1000.9f becomes 1000.900024, which is close enough to
    // round back to the same float, and 10000.990000 reads as the same double as the literal, so
    // exact comparison works below.
    auto want = Parse("#Want;T.keyString=valueString;Z.keyBoolean=true;C.keyChar=A;B.keyByte=8;S.keyShort=1;"
                      "I.keyInteger=10;F.keyFloat=" + std::to_string(1000.9f) + ";D.keyDouble=" +
                      std::to_string(10000.99) + ";[.keyArray=T3{aa,bb,cc};flag=0X12345678;end");
    ASSERT_NE(want, nullptr);
    EXPECT_EQ(want->GetStringParam("keyString"), "valueString");
    EXPECT_TRUE(want->GetBoolParam("keyBoolean", false));
    // The default 66 is not the code of A, which is 65. The other numeric defaults differ from the
    // written values too, so a parameter that was not parsed cannot pass.
    EXPECT_EQ(want->GetCharParam("keyChar", 66), U'A');
    EXPECT_EQ(want->GetByteParam("keyByte", 7), 8);
    EXPECT_EQ(want->GetShortParam("keyShort", 2), 1);
    EXPECT_EQ(want->GetIntParam("keyInteger", 20), 10);
    EXPECT_EQ(want->GetFloatParam("keyFloat", 20.0f), 1000.9f);
    EXPECT_EQ(want->GetDoubleParam("keyDouble", 20.0), 10000.99);
    EXPECT_EQ(want->GetStringArrayParam("keyArray"), (std::vector<std::string>{"aa", "bb", "cc"}));
    EXPECT_EQ(want->GetFlags(), 0x12345678u);

    auto empty = Parse("#Want;action=;entity=;device=;bundle=;ability=;flag=;end");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->GetAction(), "");
    EXPECT_EQ(empty->GetFlags(), 0u);
    EXPECT_EQ(empty->GetElement(), ElementName());
    // Leaves open whether "entity=" adds an empty entity or none; an entity with any other text
    // fails.
    for (const auto& entity : empty->GetEntities()) {
        EXPECT_EQ(entity, "");
    }
}

// Texts full of the form's own separators, quotes and escapes survive.
TEST(WantToUri, OddTextsSurvive)
{
    const std::string oddEntity = "../../../jj/j=075/./.;;/07507399/\\\\;;--==.com.\a\b\tfoobar.vide;\\075";
    const std::string oddKey = "\\kkk=.=;";
    const std::string oddValue = "==\\\\\\.;\\;\\;\\=\\;075\\\\075073";
    // The three sizes guard the literals, where one backslash too few would quietly turn a hard
    // sample into an easier one.
    ASSERT_EQ(oddEntity.size(), 65u);
    ASSERT_EQ(oddKey.size(), 8u);
    ASSERT_EQ(oddValue.size(), 26u);
    Want want;
    // An action that is a single backslash stands right before a separator in the text. If it were
    // written as is, it could swallow that separator. The key holds a dot, equals signs and a
    // semicolon, the characters that split a typed parameter.
    want.SetAction("\\").AddEntity(oddEntity).AddFlags(0x0F0F0F0F).SetParam(oddKey, oddValue);
    want.SetType("a;b=c").SetUri("x://{},\\;");
    // Each element part looks like a whole want text, including ";end", so a parser that splits
    // before undoing the escapes would stop early or fill the wrong field.
    want.SetElement(ElementName("#Want;device=" + kQuoted + ";end", "#Want;bundle=" + kQuoted + ";end",
                                "#Want;ability=" + kQuoted + ";end"));
    auto back = RoundTrip(want);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetAction(), "\\");
    EXPECT_EQ(back->GetEntities(), std::vector<std::string>{oddEntity});
    EXPECT_EQ(back->GetFlags(), 0x0F0F0F0Fu);
    EXPECT_EQ(back->GetStringParam(oddKey), oddValue);
    EXPECT_EQ(back->GetElement(), want.GetElement());
    EXPECT_EQ(back->GetType(), "a;b=c");
    EXPECT_EQ(back->GetUriString(), "x://{},\\;");

    // The empty text must come back as one empty entity and not as no entity, and "end" must not
    // be taken for the closing word.
    for (const std::string& text : {"#Want;action=" + kQuoted + ";end", std::string(""), std::string("end")}) {
        Want inner;
        inner.SetAction(text).AddEntity(text);
        auto innerBack = RoundTrip(inner);
        ASSERT_NE(innerBack, nullptr);
        EXPECT_EQ(innerBack->GetAction(), text);
        EXPECT_EQ(innerBack->GetEntities(), std::vector<std::string>{text});
    }
}

// Builds a distinct key for each number, so that many parameters fit in one want. The dot after
// the number resembles the one that follows a type letter, and the rest imitates a want text with
// its separators and quotes.
std::string Key(int n)
{
    return std::to_string(n) + ".#Want;key=" + kQuoted + ";end";
}

TEST(WantToUri, ScalarParametersSurvive)
{
    Want want;
    want.SetParam(Key(84), "#Want;value=" + kQuoted + ";end");
    want.SetParam(Key(90), true);
    want.SetParam(Key(67), char32_t(46));
    want.SetParam(Key(60), char32_t(0x4E2D));
    // Character values beyond the Unicode range, and the zero below, must survive as well, so the
    // text form cannot rely on writing each one as a plain printable character.
    want.SetParam(Key(61), char32_t(0x7FFFFFFF));
    want.SetParam(Key(62), char32_t(0));
    want.SetParam(Key(66), char(9));
    want.SetParam(Key(65), static_cast<char>(-128));
    want.SetParam(Key(83), short(99));
    want.SetParam(Key(73), 999);
    want.SetParam(Key(74), 9999L);
    want.SetParam(Key(75), -2147483648L);
    want.SetParam(Key(70), 9999.9f);
    // With six fixed decimals this would be written as 0.000000 and read back as zero, so the text
    // has to carry significant digits.
    want.SetParam(Key(71), FLT_MIN);
    want.SetParam(Key(68), 9999.9);
    want.SetParam(Key(69), DBL_MAX);
    // The sum is 0.30000000000000004 and not 0.3. Writing fewer than 17 significant digits would
    // lose the difference, and the exact comparison below would fail.
    want.SetParam(Key(72), 0.1 + 0.2);
    auto back = RoundTrip(want);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetStringParam(Key(84)), "#Want;value=" + kQuoted + ";end");
    EXPECT_TRUE(back->GetBoolParam(Key(90), false));
    EXPECT_EQ(back->GetCharParam(Key(67), 61), char32_t(46));
    EXPECT_EQ(back->GetCharParam(Key(60), 0), char32_t(0x4E2D));
    EXPECT_EQ(back->GetCharParam(Key(61), 0), char32_t(0x7FFFFFFF));
    // The stored value is zero, so the default is 1 here; with a default of 0 a lost parameter
    // would pass.
    EXPECT_EQ(back->GetCharParam(Key(62), 1), char32_t(0));
    EXPECT_EQ(back->GetByteParam(Key(66), 0), 9);
    EXPECT_EQ(back->GetByteParam(Key(65), 0), static_cast<char>(-128));
    EXPECT_EQ(back->GetShortParam(Key(83), 0), 99);
    EXPECT_EQ(back->GetIntParam(Key(73), 0), 999);
    EXPECT_EQ(back->GetLongParam(Key(74), 0), 9999);
    EXPECT_EQ(back->GetLongParam(Key(75), 0), -2147483648L);
    EXPECT_EQ(back->GetFloatParam(Key(70), 0), 9999.9f);
    EXPECT_EQ(back->GetFloatParam(Key(71), 0), FLT_MIN);
    EXPECT_EQ(back->GetDoubleParam(Key(68), 0), 9999.9);
    EXPECT_EQ(back->GetDoubleParam(Key(69), 0), DBL_MAX);
    EXPECT_EQ(back->GetDoubleParam(Key(72), 0), 0.1 + 0.2);
}

TEST(WantToUri, ArrayParametersSurvive)
{
    // The key and the elements contain a number followed by an open brace, which looks like the
    // start of an array value, so a count or brace inside a text must not be read as structure.
    const std::string key = "91.#Want;key=3{" + kQuoted + ";end";
    const std::string element = "843{#Want;value=" + kQuoted + ";end";
    // Pairs a setter for one array type with a comparison through the matching getter, so that one
    // loop can run all types.
    struct Check {
        std::function<void(Want&)> set;
        std::function<bool(const Want&, const Want&)> same;
    };
    // Builds the comparison for any array getter. It also requires a result that is not empty,
    // because getters return an empty array for an absent key or a wrong type, and two empty
    // results would otherwise count as equal. The key is captured by reference and must outlive
    // the returned function.
    auto same = [&key](auto get) {
        return [get, &key](const Want& a, const Want& b) { return (a.*get)(key) == (b.*get)(key) && !(a.*get)(key).empty(); };
    };
    // Besides plain values, the string entries hold an empty text, a comma and a closing brace,
    // and the character entry holds the ASCII codes of separators, braces and the backslash. These
    // are the elements that would change the number of items if they were not escaped.
    const Check checks[] = {
        {[&](Want& w) { w.SetParam(key, std::vector<std::string>{element, element, element}); },
         same(&Want::GetStringArrayParam)},
        {[&](Want& w) { w.SetParam(key, std::vector<std::string>{"", ",", "}"}); }, same(&Want::GetStringArrayParam)},
        {[&](Want& w) { w.SetParam(key, std::vector<bool>{true, true, false}); }, same(&Want::GetBoolArrayParam)},
        {[&](Want& w) { w.SetParam(key, std::vector<char32_t>{46, 61, 59, 44, 123, 125, 92}); },
         same(&Want::GetCharArrayParam)},
        {[&](Want& w) { w.SetParam(key, std::vector<char>{1, 2, 3}); }, same(&Want::GetByteArrayParam)},
        {[&](Want& w) { w.SetParam(key, std::vector<short>{1, 2, 3}); }, same(&Want::GetShortArrayParam)},
        {[&](Want& w) { w.SetParam(key, std::vector<int>{1, 2, 3}); }, same(&Want::GetIntArrayParam)},
        {[&](Want& w) { w.SetParam(key, std::vector<long>{1, 2, 3}); }, same(&Want::GetLongArrayParam)},
        {[&](Want& w) { w.SetParam(key, std::vector<float>{1.0f, 2.0f, 3.0f, 1.1f, 2.1f, 3.1f}); },
         same(&Want::GetFloatArrayParam)},
        {[&](Want& w) { w.SetParam(key, std::vector<double>{1.1, 2.2, 3.3}); }, same(&Want::GetDoubleArrayParam)},
    };
    for (size_t i = 0; i < sizeof(checks) / sizeof(checks[0]); ++i) {
        SCOPED_TRACE(i);
        // A new want for each check, because all of them write to the same key.
        Want want;
        checks[i].set(want);
        auto back = RoundTrip(want);
        ASSERT_NE(back, nullptr);
        EXPECT_TRUE(checks[i].same(want, *back));
    }

    Want empty;
    empty.SetParam("none", std::vector<int>{});
    // One empty string is not the same as no strings: the stated count has to keep {""} apart from
    // an empty array.
    empty.SetParam("blank", std::vector<std::string>{""});
    auto back = RoundTrip(empty);
    ASSERT_NE(back, nullptr);
    // The getter returns an empty array for an absent key too, so only this check shows that the
    // empty parameter was written and read.
    EXPECT_TRUE(back->GetParams().HasParam("none"));
    EXPECT_TRUE(back->GetIntArrayParam("none").empty());
    EXPECT_EQ(back->GetStringArrayParam("blank"), std::vector<std::string>{""});
}

TEST(WantToUri, ElementFlagsAndConstants)
{
    Want want;
    want.SetAction(Want::ACTION_PLAY).AddEntity(Want::ENTITY_VIDEO).AddFlags(0x0F0F0F0F);
    want.SetElement(ElementName("device1", "bundle1", "ability1"));
    auto back = RoundTrip(want);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetAction(), Want::ACTION_PLAY);
    EXPECT_EQ(back->GetEntities(), std::vector<std::string>{Want::ENTITY_VIDEO});
    EXPECT_EQ(back->GetElement(), ElementName("device1", "bundle1", "ability1"));
    EXPECT_EQ(back->GetFlags(), 0x0F0F0F0Fu);

    Want max;
    // All 32 bits set needs eight hex digits, the most the parser accepts, and would not fit in a
    // signed int.
    max.SetFlags(0xFFFFFFFF);
    EXPECT_EQ(RoundTrip(max)->GetFlags(), 0xFFFFFFFFu);
}

TEST(WantWantParseUri, StaticPair)
{
    Want want;
    want.SetAction("action").SetParam("key", std::string("value"));
    std::string text = Want::WantToUri(want);
    // The caller owns the returned want. The text is kept in a named string so that the pointer
    // from c_str stays valid during the call.
    std::unique_ptr<Want> back(Want::WantParseUri(text.c_str()));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetAction(), "action");
    EXPECT_EQ(back->GetStringParam("key"), "value");
}

}  // namespace
