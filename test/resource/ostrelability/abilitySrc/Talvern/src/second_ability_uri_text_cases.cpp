// Intent cases: the text form, parsed and written.
#include <vector>

#include "second_ability.h"
#include "second_ability_cases.h"

namespace QOVA {
namespace AppExecFwk {

using AAFwk::Want;
using namespace SecondCases;

namespace {

// A double quote, a backslash, b, a backslash, a double quote.
const std::string QUOTED = "\"\\b\\\"";
// Mixes slashes, dots, semicolons, equals signs and backslashes. The \a, \b and \t are real
// control characters, whereas \\075 is a backslash followed by three digits.
const std::string ODD_ENTITY = "../../../jj/j=075/./.;;/07507399/\\\\;;--==.com.\a\b\tfoobar.vide;\\075";
// Holds = and ;, the characters that split name from value and field from field in the text form,
// so a key written raw would be cut short.
const std::string ODD_KEY = "\\kkk=.=;";
// Puts backslashes directly before ; and =, so the value already looks escaped. Reading it back
// must restore these backslashes as well as the separators.
const std::string ODD_VALUE = "==\\\\\\.;\\;\\;\\=\\;075\\\\075073";
// A key that looks like a typed field of the text form: the digits of `n`
// followed by ".#Want;key=" QUOTED ";end".
std::string FieldLikeKey(int n)
{
    // For n = 90 the key is 90.#Want;key="\b\";end, which holds a dot, a separator, an equals sign
    // and an end marker of its own.
    return std::to_string(n) + ".#Want;key=" + QUOTED + ";end";
}
// Besides the field-like start, the 3{ resembles the count and opening brace of an array value
// such as T3{aa,bb,cc}. It must stay below QUOTED, because globals in one source file are
// initialized from top to bottom.
const std::string ARRAY_KEY = "91.#Want;key=3{" + QUOTED + ";end";

// Parses `text`: check(*parsed) when it is not null, false otherwise.
template <typename Check>
bool Parsed(const std::string &text, Check check)
{
    return TakeWant(Want::ParseUri(text), check);
}

// Writes `want` as text and parses it back: check(*parsed) as above.
template <typename Check>
bool ThroughText(const Want &want, Check check)
{
    // The string returned by ToUri is a temporary that lives until this whole expression ends, so
    // passing it on by reference works.
    return Parsed(want.ToUri(), check);
}

// Parses every text; true when each result is null (`null`) or each is not.
bool EveryParse(const std::vector<std::string> &texts, bool null)
{
    // Starting from true means an empty list passes whichever way `null` is set.
    bool result = true;
    for (const auto &text : texts) {
        // Parsing stands apart from the && below, so the remaining texts are still parsed after a
        // mismatch.
        Want *parsed = Want::ParseUri(text);
        // With `null` true, a non-null result gives false == true, and `result` then stays false
        // for the rest of the loop.
        result = result && (parsed == nullptr) == null;
        // Each parsed want is owned here and freed before the next text; deleting a null pointer
        // does nothing.
        delete parsed;
    }
    return result;
}

// A want without entities gives true. WantParseUriCase8 can therefore accept an empty entity field
// whether it adds an empty entity or none.
bool EveryEntityIs(const Want &want, const std::string &entity)
{
    for (const auto &each : want.GetEntities()) {
        if (each != entity) {
            return false;
        }
    }
    return true;
}

// A scalar parameter under FieldLikeKey(n) survives the text form: read
// back with `fallback` as the default, it equals `value`.
template <typename T>
bool ScalarThroughText(int n, T value, T fallback, T (Want::*get)(const std::string &, T) const)
{
    const std::string key = FieldLikeKey(n);
    Want want;
    want.SetParam(key, value);
    // Compares with the value itself rather than with a read of the original want. `fallback` must
    // differ from `value`, or a missing parameter would look like a surviving one. Equality is
    // exact for floating-point types too.
    return ThroughText(want, [&](const Want &parsed) { return (parsed.*get)(key, fallback) == value; });
}

// An array parameter under `key` survives the text form.
template <typename T>
bool ArrayThroughText(const std::string &key, const std::vector<T> &value,
    std::vector<T> (Want::*get)(const std::string &) const)
{
    Want want;
    // The vector's element type selects the SetParam overload and must match the getter's, since T
    // is deduced from both.
    want.SetParam(key, value);
    return ThroughText(want, [&](const Want &parsed) { return (parsed.*get)(key) == value; });
}

// A text-form field with one typed value, read back by `check`.
template <typename Check>
bool FieldParses(const std::string &field, Check check)
{
    // Wraps one field in the head and tail of the text form: flag= becomes #Want;flag=;end.
    return Parsed("#Want;" + field + ";end", check);
}

}  // namespace

void SecondAbility::WantParseUriCase1(int code)
{
    // A known field name without an equals sign makes the whole text unparsable.
    // WantParseUriCase15 is the counterpart, where the same names followed by = are accepted.
    Report(code, EveryParse({"#Want;action;end", "#Want;entity;end", "#Want;device;end", "#Want;bundle;end",
        "#Want;ability;end", "#Want;flag;end", "#Want;param;end"}, true));
}

void SecondAbility::WantParseUriCase2(int code)
{
    Report(code, FieldParses("T.keyString=valueString",
        [](const Want &parsed) { return parsed.GetStringParam("keyString") == "valueString"; }));
}

void SecondAbility::WantParseUriCase3(int code)
{
    // Awkward text goes into action, entity, key and value of a single want, so a wrongly escaped
    // part can also disturb the fields after it.
    Want want;
    want.SetAction("\\");
    want.AddEntity(ODD_ENTITY);
    want.AddFlags(0x0F0F0F0F);
    want.SetParam(ODD_KEY, ODD_VALUE);
    Report(code, ThroughText(want, [](const Want &parsed) {
        return parsed.GetAction() == "\\" && EveryEntityIs(parsed, ODD_ENTITY) &&
            parsed.GetFlags() == 0x0F0F0F0F && parsed.GetStringParam(ODD_KEY) == ODD_VALUE;
    }));
}

void SecondAbility::WantParseUriCase4(int code)
{
    // The uppercase 0X prefix must be understood as hexadecimal.
    Report(code, FieldParses("flag=0X12345678", [](const Want &parsed) { return parsed.GetFlags() == 0x12345678; }));
}

void SecondAbility::WantParseUriCase5(int code)
{
    // An empty flag value is accepted and reads as 0, unlike the quoted number in
    // WantParseUriCase7, which is refused.
    Report(code, FieldParses("flag=", [](const Want &parsed) { return parsed.GetFlags() == 0; }));
}

void SecondAbility::WantParseUriCase6(int code)
{
    // The closing end alone is not enough: without the leading #Want; the parse must give null.
    Report(code, EveryParse({"action=want.action.VIEW;end"}, true));
}

void SecondAbility::WantParseUriCase7(int code)
{
    // The quotes are part of the flag value, so it is not a number, and one bad field makes the
    // whole result null.
    Report(code, EveryParse({"#Want;action=want.action.VIEW;flag=\"123\";end"}, true));
}

void SecondAbility::WantParseUriCase8(int code)
{
    // Known names with empty values still produce a want, one whose action is empty, flags are 0
    // and element equals a default-built one.
    Report(code, Parsed("#Want;action=;entity=;device=;bundle=;ability=;flag=;end", [](const Want &parsed) {
        return parsed.GetAction().empty() && EveryEntityIs(parsed, "") && parsed.GetFlags() == 0 &&
            parsed.GetElement() == ElementName();
    }));
}

void SecondAbility::WantParseUriCase9(int code)
{
    Report(code, EveryParse({""}, true));
}

void SecondAbility::WantParseUriCase10(int code)
{
    Want want;
    // Two arrays of different element types share one want, so the end of the first must be found
    // correctly for the second to be read.
    want.SetParam("keyFloatArray", std::vector<float>{1.1f, 2.1f, 3.1f});
    want.SetParam("keyStringArray", std::vector<std::string>{"aa", "bb", "cc"});
    Report(code, ThroughText(want, [&want](const Want &parsed) {
        return parsed.GetFloatArrayParam("keyFloatArray") == want.GetFloatArrayParam("keyFloatArray") &&
            parsed.GetStringArrayParam("keyStringArray") == want.GetStringArrayParam("keyStringArray");
    }));
}

void SecondAbility::WantParseUriCase11(int code)
{
    Report(code, ArrayThroughText("keyFloatArray", std::vector<float>{1.1f, 2.1f, 3.1f}, &Want::GetFloatArrayParam));
}

void SecondAbility::WantParseUriCase12(int code)
{
    Want want;
    want.SetParam("keyFloat", 123.4f);
    want.SetParam("keyString", std::string("abcd"));
    Report(code, ThroughText(want, [&want](const Want &parsed) {
        // The opposite defaults keep a missing float from passing: if neither want had it, the
        // comparison would be 0 == 1.
        return parsed.GetFloatParam("keyFloat", 0) == want.GetFloatParam("keyFloat", 1) &&
            parsed.GetStringParam("keyString") == want.GetStringParam("keyString");
    }));
}

void SecondAbility::WantParseUriCase13(int code)
{
    // The ordinary counterpart of WantParseUriCase3: plain values in the action, entity, flags and
    // the three element parts, checked one by one.
    Want want;
    want.SetAction(Want::ACTION_PLAY);
    want.AddEntity(Want::ENTITY_VIDEO);
    want.AddFlags(0x0F0F0F0F);
    want.SetElement(ElementName("device1", "bundle1", "ability1"));
    Report(code, ThroughText(want, [](const Want &parsed) {
        ElementName element = parsed.GetElement();
        return parsed.GetAction() == Want::ACTION_PLAY && EveryEntityIs(parsed, Want::ENTITY_VIDEO) &&
            element.GetDeviceID() == "device1" && element.GetBundleName() == "bundle1" &&
            element.GetAbilityName() == "ability1" && parsed.GetFlags() == 0x0F0F0F0F;
    }));
}

void SecondAbility::WantParseUriCase14(int code)
{
    // Unknown names, a missing name or value and empty fields are tolerated: the parse must still
    // return a want. Only non-null is checked, not what the want holds.
    Report(code, EveryParse({"#Want;=;end", "#Want;abc=;end", "#Want;=abc;end", "#Want;xxxx=yyy;end",
        "#Want;;;;;;end"}, false));
}

void SecondAbility::WantParseUriCase15(int code)
{
    Report(code, EveryParse({"#Want;action=;end", "#Want;entity=;end", "#Want;device=;end", "#Want;bundle=;end",
        "#Want;ability=;end", "#Want;flag=;end", "#Want;param=;end"}, false));
}

void SecondAbility::WantParseUriCase16(int code)
{
    // The false default means that only a parameter really read from the text makes this pass.
    Report(code, FieldParses("Z.keyBoolean=true", [](const Want &parsed) {
        return parsed.GetBoolParam("keyBoolean", false);
    }));
}

void SecondAbility::WantParseUriCase17(int code)
{
    // The letter is stored as its character code, A as 65. The default 66 differs, so an unread
    // field fails.
    Report(code, FieldParses("C.keyChar=A", [](const Want &parsed) {
        return parsed.GetCharParam("keyChar", 66) == 65;
    }));
}

void SecondAbility::WantParseUriCase18(int code)
{
    // The text 8 must become the number 8, not the code of the digit character, which is 56.
    Report(code, FieldParses("B.keyByte=8", [](const Want &parsed) {
        return parsed.GetByteParam("keyByte", 7) == 8;
    }));
}

void SecondAbility::WantParseUriCase19(int code)
{
    Report(code, FieldParses("S.keyShort=1", [](const Want &parsed) {
        return parsed.GetShortParam("keyShort", 2) == 1;
    }));
}

void SecondAbility::WantParseUriCase20(int code)
{
    Report(code, FieldParses("I.keyInteger=10", [](const Want &parsed) {
        return parsed.GetIntParam("keyInteger", 20) == 10;
    }));
}

// The bound is one-sided: any value up to 1000.9 plus it passes.
void SecondAbility::WantParseUriCase21(int code)
{
    // to_string writes six decimals, so the field reads F.keyFloat=1000.900024, the nearest float
    // to 1000.9 in decimal.
    Report(code, FieldParses("F.keyFloat=" + std::to_string(1000.9f), [](const Want &parsed) {
        return parsed.GetFloatParam("keyFloat", 20.0f) - 1000.9f <= 0.000001f;
    }));
}

void SecondAbility::WantParseUriCase22(int code)
{
    // Here the text is D.keyDouble=10000.990000. The bound is a float constant widened to double
    // so that the comparison is done in double.
    Report(code, FieldParses("D.keyDouble=" + std::to_string(10000.99), [](const Want &parsed) {
        return parsed.GetDoubleParam("keyDouble", 20.0) - 10000.99 <= static_cast<double>(0.000001f);
    }));
}

void SecondAbility::WantParseUriCase23(int code)
{
    // The [. prefix marks an array field. Its value gives an element type letter, the same T as
    // for a string parameter, then the count 3 and the comma-separated elements in braces.
    Report(code, FieldParses("[.keyArray=T3{aa,bb,cc}", [](const Want &parsed) {
        return parsed.GetStringArrayParam("keyArray") == std::vector<std::string>{"aa", "bb", "cc"};
    }));
}

void SecondAbility::WantToUriCase1(int code)
{
    // A want with nothing set writes no fields at all, just the head and the tail.
    Report(code, Want().ToUri() == "#Want;end");
}

void SecondAbility::WantToUriCase2(int code)
{
    // The action is itself a complete text form, #Want;action="\b\";end. Unless its separators are
    // escaped, the parser would take the inner ; as the end of the field.
    const std::string action = "#Want;action=" + QUOTED + ";end";
    Want want;
    want.SetAction(action);
    Report(code, ThroughText(want, [&action](const Want &parsed) { return parsed.GetAction() == action; }));
}

void SecondAbility::WantToUriCase3(int code)
{
    const std::string entity = "#Want;entity=" + QUOTED + ";end";
    Want want;
    want.AddEntity(entity);
    // HasEntity requires the entity to be present, whereas EveryEntityIs would also accept an
    // empty list.
    Report(code, ThroughText(want, [&entity](const Want &parsed) { return parsed.HasEntity(entity); }));
}

void SecondAbility::WantToUriCase4(int code)
{
    Want want;
    want.SetFlags(MAX_FLAGS);
    Report(code, ThroughText(want, [](const Want &parsed) { return parsed.GetFlags() == MAX_FLAGS; }));
}

void SecondAbility::WantToUriCase5(int code)
{
    // The arguments are device, bundle and ability, in that order. Each holds a text form naming
    // its own field, so a part that leaked out could overwrite a neighbour.
    const ElementName element("#Want;device=" + QUOTED + ";end", "#Want;bundle=" + QUOTED + ";end",
        "#Want;ability=" + QUOTED + ";end");
    Want want;
    want.SetElement(element);
    Report(code, ThroughText(want, [&element](const Want &parsed) { return parsed.GetElement() == element; }));
}

void SecondAbility::WantToUriCase6(int code)
{
    // Key and value both contain separators, so escaping has to work on either side of the real
    // equals sign.
    const std::string key = FieldLikeKey(84);
    const std::string value = "#Want;value=" + QUOTED + ";end";
    Want want;
    want.SetParam(key, value);
    Report(code, ThroughText(want, [&](const Want &parsed) { return parsed.GetStringParam(key) == value; }));
}

void SecondAbility::WantToUriCase7(int code)
{
    // The fallback is false because the stored value is true; a parameter missing after the parse
    // then reads false and fails.
    Report(code, ScalarThroughText(90, true, false, &Want::GetBoolParam));
}

void SecondAbility::WantToUriCase8(int code)
{
    // As characters, 46 is a dot and 61 an equals sign, both punctuation of the text form, so
    // value and fallback alike are characters the writer must handle.
    Report(code, ScalarThroughText(67, char32_t(46), char32_t(61), &Want::GetCharParam));
}

void SecondAbility::WantToUriCase9(int code)
{
    Report(code, ScalarThroughText(66, char(9), char(0), &Want::GetByteParam));
}

void SecondAbility::WantToUriCase10(int code)
{
    // Value and fallback are both cast to short, because T must come out the same from them and
    // from the getter.
    Report(code, ScalarThroughText(83, short(99), short(0), &Want::GetShortParam));
}

void SecondAbility::WantToUriCase11(int code)
{
    Report(code, ScalarThroughText(73, 999, 0, &Want::GetIntParam));
}

void SecondAbility::WantToUriCase12(int code)
{
    Report(code, ScalarThroughText(74, 9999L, 0L, &Want::GetLongParam));
}

void SecondAbility::WantToUriCase13(int code)
{
    Report(code, ScalarThroughText(70, 9999.9f, 0.0f, &Want::GetFloatParam));
}

void SecondAbility::WantToUriCase14(int code)
{
    // 9999.9 has no exact binary form, so the text must carry enough digits to give back the very
    // same double.
    Report(code, ScalarThroughText(68, 9999.9, 0.0, &Want::GetDoubleParam));
}

void SecondAbility::WantToUriCase15(int code)
{
    // Each element opens with digits and a brace like an array header and contains separators, so
    // neither the count nor the end of the array may be taken from inside an element. Three equal
    // copies are stored, and all three must return.
    const std::string element = "843{#Want;value=" + QUOTED + ";end";
    Report(code, ArrayThroughText(ARRAY_KEY, std::vector<std::string>(3, element), &Want::GetStringArrayParam));
}

void SecondAbility::WantToUriCase16(int code)
{
    Report(code, ArrayThroughText(ARRAY_KEY, std::vector<bool>{true, true, false}, &Want::GetBoolArrayParam));
}

void SecondAbility::WantToUriCase17(int code)
{
    // These codes are a dot, an equals sign and a semicolon, so the elements themselves are
    // punctuation of the text form.
    Report(code, ArrayThroughText(ARRAY_KEY, std::vector<char32_t>{46, 61, 59}, &Want::GetCharArrayParam));
}

void SecondAbility::WantToUriCase18(int code)
{
    Report(code, ArrayThroughText(ARRAY_KEY, std::vector<char>{1, 2, 3}, &Want::GetByteArrayParam));
}

void SecondAbility::WantToUriCase19(int code)
{
    Report(code, ArrayThroughText(ARRAY_KEY, std::vector<short>{1, 2, 3}, &Want::GetShortArrayParam));
}

void SecondAbility::WantToUriCase20(int code)
{
    Report(code, ArrayThroughText(ARRAY_KEY, std::vector<int>{1, 2, 3}, &Want::GetIntArrayParam));
}

void SecondAbility::WantToUriCase21(int code)
{
    Report(code, ArrayThroughText(ARRAY_KEY, std::vector<long>{1, 2, 3}, &Want::GetLongArrayParam));
}

void SecondAbility::WantToUriCase22(int code)
{
    // 1, 2 and 3 are exact in binary, so this case does not depend on decimal rounding. The double
    // array in WantToUriCase23 does, with 1.1, 2.2 and 3.3.
    Report(code, ArrayThroughText(ARRAY_KEY, std::vector<float>{1.0f, 2.0f, 3.0f}, &Want::GetFloatArrayParam));
}

void SecondAbility::WantToUriCase23(int code)
{
    Report(code, ArrayThroughText(ARRAY_KEY, std::vector<double>{1.1, 2.2, 3.3}, &Want::GetDoubleArrayParam));
}

void SecondAbility::WantWantParseUriCase1(int code)
{
    Want want;
    // The text is kept in a named string because c_str() below points into it and must stay valid
    // while it is parsed.
    const std::string text = Want::WantToUri(want);
    // An empty want must still parse to a non-null result, since TakeWant gives false for null
    // before the action is looked at.
    Report(code, TakeWant(Want::WantParseUri(text.c_str()), [](const Want &parsed) {
        return parsed.GetAction().empty();
    }));
}

void SecondAbility::WantWantParseUriCase2(int code)
{
    Want want;
    want.SetAction("action");
    // Uses the static pair WantToUri and WantParseUri, the latter taking a C string, in place of
    // ToUri and ParseUri as in ThroughText.
    const std::string text = Want::WantToUri(want);
    Report(code, TakeWant(Want::WantParseUri(text.c_str()), [](const Want &parsed) {
        return parsed.GetAction() == "action";
    }));
}

void SecondAbility::WantWantParseUriCase3(int code)
{
    Want want;
    // As a std::string the value goes in as text; a bare literal could convert to bool instead.
    want.SetParam("key", std::string("value"));
    const std::string text = Want::WantToUri(want);
    Report(code, TakeWant(Want::WantParseUri(text.c_str()), [](const Want &parsed) {
        return parsed.GetStringParam("key") == "value";
    }));
}

}  // namespace AppExecFwk
}  // namespace QOVA
