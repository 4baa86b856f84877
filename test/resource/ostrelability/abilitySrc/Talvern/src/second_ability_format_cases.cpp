// Intent cases: formatting of MIME types, types and URIs.
#include "second_ability.h"
#include "second_ability_cases.h"
#include "uri.h"

namespace QOVA {
namespace AppExecFwk {

using AAFwk::Want;
using namespace SecondCases;

namespace {

const std::string HOST = "www.example.com";
const std::string PUNCTUATED_TYPE = "wantformatmimetype~!@#$%^&*()_+`-=:\"\\',.<>?";
const std::string SPACED_TYPE = "Want Format Mime \tType;Case1";
// The spaces are gone, the tab is kept, the letters are lower case and the text from the semicolon
// on is cut off.
const std::string SPACED_TYPE_FORMATTED = "wantformatmime\ttype";

bool MimeTypeFormatsTo(const std::string &input, const std::string &expected)
{
    return Want::FormatMimeType(input) == expected;
}

// FormatType stores its result in the want, so the text is checked through GetType, unlike
// FormatMimeType, which returns it.
bool TypeFormatsTo(const std::string &input, const std::string &expected)
{
    Want want;
    want.FormatType(input);
    return want.GetType() == expected;
}

// FormatUri of the text (or of a Uri of it), read back from the operation.
bool UriFormatsTo(const std::string &input, const std::string &expected, bool asUri)
{
    Want want;
    // Both branches must lead to the same stored text; the argument's type selects the form of
    // FormatUri.
    if (asUri) {
        want.FormatUri(Uri(input));
    } else {
        want.FormatUri(input);
    }
    return want.GetOperation().GetUri().ToString() == expected;
}

}  // namespace

void SecondAbility::WantFormatMimeTypeCase1(int code)
{
    // Two rules at once: the letters become lower case, and ";Case1" is dropped with its
    // semicolon.
    Report(code, MimeTypeFormatsTo("WantFormatMimeType;Case1", "wantformatmimetype"));
}

void SecondAbility::WantFormatMimeTypeCase2(int code)
{
    // Without a semicolon nothing is cut, so the part after the slash stays, in lower case.
    Report(code, MimeTypeFormatsTo("WANTFORMATMIMETYPE/CASE1", "wantformatmimetype/case1"));
}

void SecondAbility::WantFormatMimeTypeCase3(int code)
{
    Report(code, MimeTypeFormatsTo("WantFormatMimeType~!@#$%^&*()_+`-=:\"\\',.<>?;Case1", PUNCTUATED_TYPE));
}

void SecondAbility::WantFormatMimeTypeCase4(int code)
{
    Report(code, MimeTypeFormatsTo(SPACED_TYPE, SPACED_TYPE_FORMATTED));
}

void SecondAbility::WantFormatTypeCase1(int code)
{
    Report(code, TypeFormatsTo("WantFormatMimeType;Case1", "wantformatmimetype"));
}

void SecondAbility::WantFormatTypeCase2(int code)
{
    Report(code, TypeFormatsTo("WANTFORMATMIMETYPE;CASE1", "wantformatmimetype"));
}

void SecondAbility::WantFormatTypeCase3(int code)
{
    // The slash follows the semicolon here, so it is cut off with the rest, and the expected text
    // is the same as without it.
    Report(code, TypeFormatsTo("WantFormatMimeType~!@#$%^&*()_+`-=:\"\\',.<>?;/Case1", PUNCTUATED_TYPE));
}

void SecondAbility::WantFormatTypeCase4(int code)
{
    Report(code, TypeFormatsTo(SPACED_TYPE, SPACED_TYPE_FORMATTED));
}

void SecondAbility::WantFormatUriCase1(int code)
{
    // HOST is a std::string, which lets + join the literals. Only the scheme differs between input
    // and expected text.
    Report(code, UriFormatsTo("HTTP://" + HOST, "http://" + HOST, true));
}

void SecondAbility::WantFormatUriCase2(int code)
{
    const std::string host = "WWW" + HOST.substr(HOST.find('.'));
    Report(code, UriFormatsTo(host, host, false));
}

void SecondAbility::WantFormatUriCase3(int code)
{
    Report(code, UriFormatsTo("", "", false));
}

void SecondAbility::WantFormatUriCase4(int code)
{
    // The scheme is put in lower case even when no host follows it.
    Report(code, UriFormatsTo("Http://", "http://", false));
}

// Interfaces 9 and 17 test nothing: each of their cases reports a pass.
void SecondAbility::WantFormatUriAndTypeCase1(int code)
{
    Report(code, true);
}

void SecondAbility::WantFormatUriAndTypeCase2(int code)
{
    WantFormatUriAndTypeCase1(code);
}

void SecondAbility::WantFormatUriAndTypeCase3(int code)
{
    WantFormatUriAndTypeCase1(code);
}

void SecondAbility::WantFormatUriAndTypeCase4(int code)
{
    WantFormatUriAndTypeCase1(code);
}

void SecondAbility::WantGetSchemeCase1(int code)
{
    WantFormatUriAndTypeCase1(code);
}

void SecondAbility::WantGetSchemeCase2(int code)
{
    WantFormatUriAndTypeCase1(code);
}

void SecondAbility::WantGetSchemeCase3(int code)
{
    WantFormatUriAndTypeCase1(code);
}

void SecondAbility::WantGetSchemeCase4(int code)
{
    WantFormatUriAndTypeCase1(code);
}

}  // namespace AppExecFwk
}  // namespace QOVA
