// Intent cases: what the accessors give back, and the main-ability want.
#include "second_ability.h"
#include "second_ability_cases.h"
#include "uri.h"

namespace QOVA {
namespace AppExecFwk {

using AAFwk::Want;
using namespace SecondCases;

namespace {

using TextSetter = Want &(Want::*)(const std::string &);
using TextGetter = std::string (Want::*)() const;

// Shared by the element cases. It is const, so a case that needs a changed name works on its own
// copy. The three texts differ, so an element with two of its names swapped does not compare equal
// to it.
const ElementName ELEMENT("deviceId", "bundleName", "abilityName");
// Holds a user, a port, a path, a query and a fragment, so a want that drops or rewrites any of
// these parts gives back a different text.
const std::string HTTPS_URI = "https://user@www.example.com:123/forum/questions/?tag=networking#top";

// Sets `value` and reads it back `reads` times.
bool SetAndRead(TextSetter set, TextGetter get, const std::string &value, int reads = 1)
{
    // The want is made anew in each call, so nothing set by an earlier case can reach the getter.
    Want want;
    (want.*set)(value);
    // The lambda holds the want by reference, so with `reads` above 1 the getter runs again on the
    // same object. This shows that reading does not change the stored text.
    return ReadsMatch(reads, [&want, get]() { return (want.*get)(); }, value);
}

// Reads a new want `reads` times: each read equals `expected`.
template <typename Read, typename T>
bool ReadsOfNew(Read read, const T &expected, int reads = 1)
{
    // No setter runs on this want, so the reads show its default state. T comes from `expected`,
    // which is why callers pass std::string() and not a bare literal, which would make T a char
    // array.
    Want want;
    return ReadsMatch(reads, [&want, &read]() { return read(want); }, expected);
}

// Sets "value" + i for i = 0, 1, 2, each read back while all matched.
bool SetEachAndRead(TextSetter set, TextGetter get)
{
    // One want serves all passes, so each set has to replace the text of the pass before. In pass
    // 1 the getter must give "value1" and no trace of "value0".
    Want want;
    bool result = true;
    for (int i = 0; i < READS; i++) {
        const std::string value = Numbered("value", i);
        (want.*set)(value);
        // After a mismatch && skips the getter, while the loop goes on setting. A later match
        // cannot turn the result back to true.
        result = result && (want.*get)() == value;
    }
    return result;
}

// The names of the want's element: bundle and ability (and device) as given.
bool ElementNamesAre(const Want &want, const std::string &bundle, const std::string &ability)
{
    return want.GetElement().GetBundleName() == bundle && want.GetElement().GetAbilityName() == ability;
}

// The device comes first here, as in the three-name SetElementName. All the parameters are
// strings, so the compiler does not notice swapped arguments.
bool ElementNamesAre(const Want &want, const std::string &device, const std::string &bundle,
    const std::string &ability)
{
    return ElementNamesAre(want, bundle, ability) && want.GetElement().GetDeviceID() == device;
}

// Sets and checks with the same two names. The device is left out of the check, as this form of
// SetElementName is not given one.
bool TwoNamesReadBack(const std::string &bundle, const std::string &ability)
{
    Want want;
    want.SetElementName(bundle, ability);
    return ElementNamesAre(want, bundle, ability);
}

bool ThreeNamesReadBack(const std::string &device, const std::string &bundle, const std::string &ability)
{
    Want want;
    want.SetElementName(device, bundle, ability);
    return ElementNamesAre(want, device, bundle, ability);
}

// The want must carry the home action, the home entity and the given element all at once. The
// lambda refers to `element` without copying it, so the argument has to live until TakeWant
// returns; a temporary in the caller's expression does.
bool MainAbilityWant(const ElementName &element)
{
    return TakeWant(Want::MakeMainAbility(element), [&element](const Want &want) {
        return want.GetAction() == Want::ACTION_HOME && want.HasEntity(Want::ENTITY_HOME) &&
            want.GetElement() == element;
    });
}

// The expected Uri is built from the same text that goes into the want, so the case asks only that
// the want gives back an equal Uri, not how the text is split into parts. The type is compared as
// plain text, so it must come back unchanged.
bool UriAndTypeReadBack(const std::string &uri, const std::string &type)
{
    Uri expected(uri);
    Want want;
    want.SetUriAndType(expected, type);
    return want.GetUri().Equals(expected) && want.GetType() == type;
}

// ReadsOfNew calls its reader as read(want), a form that a pointer to member does not support.
// This function and the four after it wrap one getter each for that purpose.
std::string ActionOf(const Want &want)
{
    return want.GetAction();
}

std::string BundleOf(const Want &want)
{
    return want.GetBundle();
}

std::string TypeOf(const Want &want)
{
    return want.GetType();
}

ElementName ElementOf(const Want &want)
{
    return want.GetElement();
}

std::string UriTextOf(const Want &want)
{
    return want.GetUriString();
}

}  // namespace

void SecondAbility::WantGetActionCase1(int code)
{
    Report(code, ReadsOfNew(ActionOf, std::string()));
}

void SecondAbility::WantGetActionCase2(int code)
{
    Report(code, SetAndRead(&Want::SetAction, &Want::GetAction, "action"));
}

void SecondAbility::WantGetActionCase3(int code)
{
    Report(code, SetAndRead(&Want::SetAction, &Want::GetAction, "action", READS));
}

void SecondAbility::WantGetBundleCase1(int code)
{
    Report(code, ReadsOfNew(BundleOf, std::string()));
}

void SecondAbility::WantGetBundleCase2(int code)
{
    Report(code, SetAndRead(&Want::SetBundle, &Want::GetBundle, "bundle"));
}

void SecondAbility::WantGetBundleCase3(int code)
{
    Report(code, SetAndRead(&Want::SetBundle, &Want::GetBundle, "bundle", READS));
}

void SecondAbility::WantGetElementCase1(int code)
{
    // The expected value is a default ElementName, so a want without a set element must still
    // return one that compares equal to it.
    Report(code, ReadsOfNew(ElementOf, ElementName()));
}

void SecondAbility::WantGetElementCase2(int code)
{
    Want want;
    want.SetElement(ELEMENT);
    Report(code, want.GetElement() == ELEMENT);
}

void SecondAbility::WantGetElementCase3(int code)
{
    Want want;
    want.SetElement(ELEMENT);
    Report(code, ReadsMatch(READS, [&want]() { return want.GetElement(); }, ELEMENT));
}

void SecondAbility::WantGetUriCase1(int code)
{
    Uri empty("");
    Report(code, Want().GetUri().Equals(empty));
}

void SecondAbility::WantGetUriCase2(int code)
{
    Uri expected(WANT_LIKE_URI);
    Want want;
    want.SetUri(WANT_LIKE_URI);
    Report(code, want.GetUri().Equals(expected));
}

void SecondAbility::WantGetUriCase3(int code)
{
    Uri expected(WANT_LIKE_URI);
    Want want;
    want.SetUri(WANT_LIKE_URI);
    // Each read is compared with a Uri built straight from the text, so the want must return an
    // equal Uri every time and not only at the first read.
    Report(code, ReadsMatch(READS, [&want]() { return want.GetUri(); }, expected));
}

void SecondAbility::WantGetUriStringCase1(int code)
{
    Report(code, ReadsOfNew(UriTextOf, std::string()));
}

void SecondAbility::WantGetUriStringCase2(int code)
{
    Report(code, SetAndRead(&Want::SetAction, &Want::GetAction, WANT_LIKE_URI));
}

void SecondAbility::WantGetUriStringCase3(int code)
{
    // The TextSetter parameter selects the form of SetUri that takes a std::string. The text is
    // read back through GetUriString, without building a Uri in this case.
    Report(code, SetAndRead(&Want::SetUri, &Want::GetUriString, WANT_LIKE_URI));
}

void SecondAbility::WantGetUriStringCase4(int code)
{
    Report(code, SetAndRead(&Want::SetUri, &Want::GetUriString, WANT_LIKE_URI, READS));
}

void SecondAbility::WantGetTypeCase1(int code)
{
    Report(code, ReadsOfNew(TypeOf, std::string()));
}

void SecondAbility::WantGetTypeCase2(int code)
{
    Report(code, SetAndRead(&Want::SetType, &Want::GetType, "typeString"));
}

void SecondAbility::WantGetTypeCase3(int code)
{
    Report(code, SetAndRead(&Want::SetType, &Want::GetType, "typeString", READS));
}

void SecondAbility::WantMakeMainAbilityCase1(int code)
{
    // Even with an empty element the home action and the home entity must be there.
    Report(code, MainAbilityWant(ElementName()));
}

void SecondAbility::WantMakeMainAbilityCase2(int code)
{
    Report(code, MainAbilityWant(ELEMENT));
}

void SecondAbility::WantSetActionCase1(int code)
{
    // The code is handed on, so the shared check reports under the code this case was called with.
    WantGetActionCase1(code);
}

void SecondAbility::WantSetActionCase2(int code)
{
    // An action set to the empty text reads the same as one that was never set.
    Report(code, SetAndRead(&Want::SetAction, &Want::GetAction, ""));
}

void SecondAbility::WantSetActionCase3(int code)
{
    Report(code, SetAndRead(&Want::SetAction, &Want::GetAction, LongText('a')));
}

void SecondAbility::WantSetActionCase4(int code)
{
    Report(code, SetAndRead(&Want::SetAction, &Want::GetAction, PUNCTUATION));
}

void SecondAbility::WantSetActionCase5(int code)
{
    Report(code, SetEachAndRead(&Want::SetAction, &Want::GetAction));
}

void SecondAbility::WantSetBundleCase1(int code)
{
    WantGetBundleCase1(code);
}

void SecondAbility::WantSetBundleCase2(int code)
{
    Report(code, SetAndRead(&Want::SetBundle, &Want::GetBundle, ""));
}

void SecondAbility::WantSetBundleCase3(int code)
{
    Report(code, SetAndRead(&Want::SetBundle, &Want::GetBundle, LongText('a')));
}

void SecondAbility::WantSetBundleCase4(int code)
{
    Report(code, SetAndRead(&Want::SetBundle, &Want::GetBundle, PUNCTUATION));
}

void SecondAbility::WantSetBundleCase5(int code)
{
    Report(code, SetEachAndRead(&Want::SetBundle, &Want::GetBundle));
}

void SecondAbility::WantSetElementCase1(int code)
{
    WantGetElementCase1(code);
}

void SecondAbility::WantSetElementCase2(int code)
{
    ElementName empty;
    Want want;
    want.SetElement(empty);
    Report(code, want.GetElement() == empty);
}

void SecondAbility::WantSetElementCase3(int code)
{
    // A copy is needed because ELEMENT is const and the loop changes the device name.
    ElementName element = ELEMENT;
    Want want;
    bool result = true;
    for (int i = 0; i < READS; i++) {
        // Only the device changes, from "deviceId0" to "deviceId2", so the comparison below fails
        // if the want still holds the device of the pass before.
        element.SetDeviceID(Numbered("deviceId", i));
        want.SetElement(element);
        result = result && want.GetElement() == element;
    }
    Report(code, result);
}

void SecondAbility::WantSetElementNameStringStringCase1(int code)
{
    Report(code, ElementNamesAre(Want(), "", ""));
}

void SecondAbility::WantSetElementNameStringStringCase2(int code)
{
    Report(code, TwoNamesReadBack("", ""));
}

void SecondAbility::WantSetElementNameStringStringCase3(int code)
{
    // Different letters for bundle and ability make a mix-up of the two names show.
    Report(code, TwoNamesReadBack(LongText('a'), LongText('b')));
}

void SecondAbility::WantSetElementNameStringStringCase4(int code)
{
    Report(code, TwoNamesReadBack(PUNCTUATION, PUNCTUATION));
}

void SecondAbility::WantSetElementNameStringStringCase5(int code)
{
    // The want outlives the passes, so the names of pass 0 must be gone in pass 1, where
    // "bundleName1" and "abilityName1" are expected.
    Want want;
    bool result = true;
    for (int i = 0; i < READS; i++) {
        const std::string bundle = Numbered("bundleName", i);
        const std::string ability = Numbered("abilityName", i);
        want.SetElementName(bundle, ability);
        result = result && ElementNamesAre(want, bundle, ability);
    }
    Report(code, result);
}

void SecondAbility::WantSetElementNameStringStringStringCase1(int code)
{
    Report(code, ElementNamesAre(Want(), "", "", ""));
}

void SecondAbility::WantSetElementNameStringStringStringCase2(int code)
{
    Report(code, ThreeNamesReadBack("", "", ""));
}

void SecondAbility::WantSetElementNameStringStringStringCase3(int code)
{
    // Three different letters, so that any two names trading places make the case fail.
    Report(code, ThreeNamesReadBack(LongText('a'), LongText('b'), LongText('c')));
}

void SecondAbility::WantSetElementNameStringStringStringCase4(int code)
{
    Report(code, ThreeNamesReadBack(PUNCTUATION, PUNCTUATION, PUNCTUATION));
}

void SecondAbility::WantSetElementNameStringStringStringCase5(int code)
{
    // All three names change in each pass, so a setter that kept even one old name, such as
    // "deviceId0" in pass 1, would fail.
    Want want;
    bool result = true;
    for (int i = 0; i < READS; i++) {
        const std::string device = Numbered("deviceId", i);
        const std::string bundle = Numbered("bundleName", i);
        const std::string ability = Numbered("abilityName", i);
        want.SetElementName(device, bundle, ability);
        result = result && ElementNamesAre(want, device, bundle, ability);
    }
    Report(code, result);
}

void SecondAbility::WantSetTypeCase1(int code)
{
    Report(code, SetAndRead(&Want::SetType, &Want::GetType, ""));
}

void SecondAbility::WantSetTypeCase2(int code)
{
    Want want;
    want.SetType("type1");
    want.SetType("type2");
    // The second call must replace the first type, not add to it.
    Report(code, want.GetType() == "type2");
}

void SecondAbility::WantSetTypeCase3(int code)
{
    Report(code, SetAndRead(&Want::SetType, &Want::GetType, PUNCTUATION_BLANKS));
}

void SecondAbility::WantSetTypeCase4(int code)
{
    Want want;
    for (int i = 0; i < READS; i++) {
        want.SetType(Numbered("type", i));
    }
    // Only the last value is checked. The loop runs for i = 0, 1, 2, so the literal "type2"
    // depends on READS being 3 and has to change with it.
    Report(code, want.GetType() == "type2");
}

void SecondAbility::WantSetUriCase1(int code)
{
    Want want;
    want.SetUri("");
    Report(code, want.GetUri().ToString().empty());
}

void SecondAbility::WantSetUriCase2(int code)
{
    WantGetUriCase2(code);
}

void SecondAbility::WantSetUriCase3(int code)
{
    Want want;
    want.SetUri(HTTPS_URI);
    Want other;
    // The address goes from text to a Uri, into a second want and back to text. The user, port,
    // query and fragment must survive the whole way.
    other.SetUri(want.GetUri());
    Report(code, other.GetUri().ToString() == HTTPS_URI);
}

void SecondAbility::WantSetUriCase4(int code)
{
    Want want;
    bool result = true;
    for (int i = 0; i < READS; i++) {
        // Numbered gives a std::string, which lets + join the literals. Pass 0 builds
        // "#Want;action=action0;end", and the want must return it as plain text.
        const std::string uri = "#Want;action=" + Numbered("action", i) + ";end";
        want.SetUri(uri);
        result = result && want.GetUri().ToString() == uri;
    }
    Report(code, result);
}

void SecondAbility::WantSetUriAndTypeCase1(int code)
{
    Report(code, UriAndTypeReadBack("", ""));
}

void SecondAbility::WantSetUriAndTypeCase2(int code)
{
    Report(code, UriAndTypeReadBack("!@!#:adf;", LongText('a')));
}

void SecondAbility::WantSetUriAndTypeCase3(int code)
{
    Report(code, UriAndTypeReadBack("#Want;device=device;end", "type"));
}

void SecondAbility::WantSetUriAndTypeCase4(int code)
{
    Want want;
    bool result = true;
    // The Uri stays the same while the type runs from "type0" to "type2", so setting both together
    // must renew the type even when the Uri does not change.
    for (int i = 0; i < READS; i++) {
        Uri uri(HTTPS_URI);
        const std::string type = Numbered("type", i);
        want.SetUriAndType(uri, type);
        result = result && want.GetUri().Equals(uri) && want.GetType() == type;
    }
    Report(code, result);
}

}  // namespace AppExecFwk
}  // namespace QOVA
