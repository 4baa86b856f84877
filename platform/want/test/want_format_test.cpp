// Formatting helpers, Uri parts and the operation of a Want.
#include <gtest/gtest.h>

#include <memory>

#include "want.h"

using QOVA::Uri;
using QOVA::AAFwk::Operation;
using QOVA::AAFwk::OperationBuilder;
using QOVA::AAFwk::Want;

namespace {

TEST(WantFormat, MimeTypeTable)
{
    struct Case {
        std::string input;
        std::string expected;
    };
    // Everything from the first ';' on is dropped, and the rest is lowercased and freed of spaces.
    // A tab is kept, as "Want Format Mime \tType;Case1" shows. A lone ";" leaves an empty type.
    const Case cases[] = {
        {"WantFormatMimeType;Case1", "wantformatmimetype"},
        {"WANTFORMATMIMETYPE/CASE1", "wantformatmimetype/case1"},
        {"WantFormatMimeType~!@#$%^&*()_+`-=:\"\\',.<>?;Case1", "wantformatmimetype~!@#$%^&*()_+`-=:\"\\',.<>?"},
        {"WantFormatMimeType~!@#$%^&*()_+`-=:\"\\',.<>?;/Case1", "wantformatmimetype~!@#$%^&*()_+`-=:\"\\',.<>?"},
        {"Want Format Mime \tType;Case1", "wantformatmime\ttype"},
        {"", ""},
        {";", ""},
        {"Text/HTML; charset=UTF-8", "text/html"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(Want::FormatMimeType(c.input), c.expected);
        Want want;
        // FormatType must store the same normalised text that the static helper returns; it also
        // returns the want, so the getter can be chained.
        EXPECT_EQ(want.FormatType(c.input).GetType(), c.expected);
    }
}

TEST(WantFormat, UriTable)
{
    struct Case {
        std::string input;
        std::string expected;
    };
    const Case cases[] = {
        {"HTTP://www.example.com", "http://www.example.com"},
        {"WWW.example.com", "WWW.example.com"},
        {"", ""},
        {"Http://", "http://"},
        {"MAILTO:Someone@Example.COM", "mailto:Someone@Example.COM"},
        {"/Path:Not/A:Scheme", "/Path:Not/A:Scheme"},
        {"!@!#:adf;", "!@!#:adf;"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        Want byText;
        EXPECT_EQ(byText.FormatUri(c.input).GetOperation().GetUri().ToString(), c.expected);
        // A separate want for the Uri overload, so a value left over from the text overload can't
        // hide a failure.
        Want byUri;
        EXPECT_EQ(byUri.FormatUri(Uri(c.input)).GetUriString(), c.expected);
    }
    Want both;
    // Both normalisations apply in one call: the scheme becomes "http", and the type loses its
    // ";q=1" and its capitals.
    both.FormatUriAndType(Uri("HTTP://x"), "Text/Plain;q=1");
    EXPECT_EQ(both.GetUriString(), "http://x");
    EXPECT_EQ(both.GetType(), "text/plain");
    EXPECT_EQ(both.GetScheme(), "http");
}

TEST(UriParts, Table)
{
    struct Case {
        const char* text;
        const char* scheme;
        const char* authority;
        const char* userInfo;
        const char* host;
        // Expected to be -1 when the text holds no usable port.
        int port;
        const char* path;
        const char* query;
        const char* fragment;
    };
    // The parts come without their separators, so "?tag=networking#top" gives "tag=networking" and
    // "top". An opaque text such as the mailto row has a scheme but no path. In "!@!#:adf;" the
    // '#' comes first, so there is no scheme and ":adf;" is the fragment. Port 99999 is above
    // 65535 and reads as -1, though the authority keeps it. Colons inside "[::1]" belong to the
    // host.
    const Case cases[] = {
        {"https://user:pw@www.example.com:123/forum/questions/?tag=networking#top", "https",
         "user:pw@www.example.com:123", "user:pw", "www.example.com", 123, "/forum/questions/", "tag=networking", "top"},
        {"dataability:///com.bundle.Ability", "dataability", "", "", "", -1, "/com.bundle.Ability", "", ""},
        {"mailto:someone@example.com", "mailto", "", "", "", -1, "", "", ""},
        {"relative/path?q", "", "", "", "", -1, "relative/path", "q", ""},
        {"!@!#:adf;", "", "", "", "", -1, "!@!", "", ":adf;"},
        {"", "", "", "", "", -1, "", "", ""},
        {"s://h:99999/p", "s", "h:99999", "", "h", -1, "/p", "", ""},
        {"s://[::1]/p", "s", "[::1]", "", "[::1]", -1, "/p", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const Uri uri(c.text);
        // Splitting must not alter the text: ToString returns the input exactly, even for odd
        // forms.
        EXPECT_EQ(uri.ToString(), c.text);
        EXPECT_EQ(uri.GetScheme(), c.scheme);
        EXPECT_EQ(uri.GetAuthority(), c.authority);
        EXPECT_EQ(uri.GetUserInfo(), c.userInfo);
        EXPECT_EQ(uri.GetHost(), c.host);
        EXPECT_EQ(uri.GetPort(), c.port);
        EXPECT_EQ(uri.GetPath(), c.path);
        EXPECT_EQ(uri.GetQuery(), c.query);
        EXPECT_EQ(uri.GetFragment(), c.fragment);
    }
    std::vector<std::string> segments;
    Uri("s://h//a/b/").GetPathSegments(segments);
    // The doubled and the trailing slash would give empty segments; these are skipped, leaving "a"
    // and "b".
    EXPECT_EQ(segments, (std::vector<std::string>{"a", "b"}));
}

TEST(UriValue, CopiedUriKeepsItsText)
{
    const std::string text = "https://user@www.example.com:123/forum/questions/?tag=networking#top";
    Want first;
    first.SetUri(text);
    Want second;
    // Passes the Uri object itself from one want to the other, so any loss in the copy would show
    // in the text.
    second.SetUri(first.GetUri());
    EXPECT_EQ(second.GetUri().ToString(), text);
    EXPECT_TRUE(second.GetUri().Equals(Uri(text)));
    Want typed;
    // A text that is only a fragment must survive too, and SetUriAndType must not mix it up with
    // the type.
    typed.SetUriAndType(Uri("#Want;device=device;end"), "type");
    EXPECT_TRUE(typed.GetUri().Equals(Uri("#Want;device=device;end")));
    EXPECT_EQ(typed.GetType(), "type");
}

// Sets four fields and leaves entities, flags and URI at their defaults; the comparisons further
// down rely on that.
std::shared_ptr<Operation> Standard(const std::string& abilityName)
{
    return OperationBuilder()
        .WithAbilityName(abilityName)
        .WithBundleName("bundleName")
        .WithDeviceId("deviceId")
        .WithAction("action")
        .build();
}

TEST(WantOperation, SetGetEqualsClone)
{
    Want fresh;
    // A want that was not touched holds a default operation, so two fresh wants count as equal.
    EXPECT_EQ(fresh.GetOperation(), Operation());
    EXPECT_TRUE(fresh.OperationEquals(Want()));

    Want first;
    Want second;
    OperationBuilder builder;
    builder.WithAbilityName("abilityName").WithBundleName("bundleName").WithDeviceId("deviceId").WithAction("action");
    builder.WithEntities({"entities1", "entities2"}).WithFlags(1).WithUri(Uri("uri"));
    first.SetOperation(*builder.build());
    // The builder keeps its fields after build, so the second operation differs from the first
    // only in the ability name. The checks on first below also show that this later build didn't
    // change it.
    second.SetOperation(*builder.WithAbilityName("abilityName2").build());
    EXPECT_FALSE(first.OperationEquals(second));
    EXPECT_EQ(first.GetElement().GetAbilityName(), "abilityName");
    EXPECT_EQ(first.GetEntities(), (std::vector<std::string>{"entities1", "entities2"}));
    EXPECT_EQ(first.GetFlags(), 1u);
    EXPECT_EQ(first.GetUriString(), "uri");

    // Replaces the whole operation, so the entities, flags and URI set above must be gone. If one
    // stayed behind, first could not equal second at i == 2.
    first.SetOperation(*Standard("abilityName2"));
    for (int i = 0; i < 3; ++i) {
        auto operation = Standard("abilityName" + std::to_string(i));
        second.SetOperation(*operation);
        EXPECT_EQ(second.GetOperation(), *operation);
        // The names run from abilityName0 to abilityName2, and first holds abilityName2, so only
        // the last pass is equal.
        EXPECT_EQ(first.OperationEquals(second), i == 2);
        // CloneOperation returns a raw pointer that the caller has to delete.
        std::unique_ptr<Want> clone(second.CloneOperation());
        ASSERT_NE(clone, nullptr);
        EXPECT_TRUE(clone->OperationEquals(second));
    }
    std::unique_ptr<Want> clone(Want().CloneOperation());
    ASSERT_NE(clone, nullptr);
    EXPECT_TRUE(clone->OperationEquals(Want()));
}

}  // namespace
