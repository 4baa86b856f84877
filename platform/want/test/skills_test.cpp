// Skills and PatternsMatcher: lists, match types, matching and round trips.
#include "skills.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace QOVA::AAFwk;
using QOVA::Parcel;

namespace {

const std::string H = "www.talvern.test";  // no '/'
// HS holds a '/', so AddType keeps it as well. The pattern-list tests run the same steps on paths
// and types and depend on that.
const std::string HS = "www.talvern/.test";
// Mixes punctuation, wildcard characters, slashes and non-ASCII bytes, so a list that trimmed,
// escaped or interpreted its text would return something different. It holds a '/' and therefore
// also counts as a type. When editing it, don't put a hex digit right after a \x escape, because
// the escape would absorb it.
const std::string SP = "@#\xEF\xBF\xA5#//\\%&*_=+[]^:!~();,.'?3243adsafdf_\xE4\xB8\xAD\xE6\x96\x87";
const std::string H4 = "www.talvern.kit.test";
// Built from H4 while the statics are initialised, which runs from top to bottom within one source
// file, so H4 has to stay above its users.
const std::string H4W = H4 + "/*";
const std::string SH4 = "/" + H4;

// One plain string list of a filter.
struct List {
    const char* name;
    // Member pointers let one test body drive five lists. A call needs the form
    // (skills.*list.add)(value), with the outer parentheses, because the call operator binds
    // tighter than .*.
    void (Skills::*add)(const std::string&);
    int (Skills::*count)() const;
    std::string (Skills::*get)(int) const;
    bool (Skills::*has)(const std::string&) const;
    void (Skills::*remove)(const std::string&);
};

// The initialisers are positional and must follow the field order of List. Two swapped entries of
// equal type, such as add and remove, would still compile.
const List kLists[] = {
    {"actions", &Skills::AddAction, &Skills::CountActions, &Skills::GetAction, &Skills::HasAction, &Skills::RemoveAction},
    {"entities", &Skills::AddEntity, &Skills::CountEntities, &Skills::GetEntity, &Skills::HasEntity,
     &Skills::RemoveEntity},
    {"authorities", &Skills::AddAuthority, &Skills::CountAuthorities, &Skills::GetAuthority, &Skills::HasAuthority,
     &Skills::RemoveAuthority},
    {"schemes", &Skills::AddScheme, &Skills::CountSchemes, &Skills::GetScheme, &Skills::HasScheme,
     &Skills::RemoveScheme},
    {"scheme-specific parts", &Skills::AddSchemeSpecificPart, &Skills::CountSchemeSpecificParts,
     &Skills::GetSchemeSpecificPart, &Skills::HasSchemeSpecificPart, &Skills::RemoveSchemeSpecificPart},
};

// Runs the same script on each list with a fresh Skills: empty state, repeated adds, out-of-range
// reads, then removal from the front.
TEST(SkillsStringLists, NoDuplicatesOrderAndBounds)
{
    for (const auto& list : kLists) {
        SCOPED_TRACE(list.name);
        Skills skills;
        EXPECT_EQ((skills.*list.count)(), 0);
        // Reading past the end gives an empty string instead of failing, so Get alone can't tell a
        // missing entry from a stored "".
        EXPECT_EQ((skills.*list.get)(0), "");
        EXPECT_FALSE((skills.*list.has)(H));
        // A thousand adds of one value must leave a single entry, because add ignores a value the
        // list already holds.
        for (int i = 0; i < 1000; ++i) {
            (skills.*list.add)(H);
        }
        EXPECT_EQ((skills.*list.count)(), 1);
        (skills.*list.remove)(SP);
        // SP had not been added yet, so removing it must change nothing and H stays at index 0.
        EXPECT_EQ((skills.*list.get)(0), H);
        EXPECT_EQ((skills.*list.get)(10), "");
        EXPECT_EQ((skills.*list.get)(-10), "");
        EXPECT_EQ((skills.*list.get)(150), "");
        for (const auto& value : {SP, SP, HS, std::string("Kestro_Case")}) {
            (skills.*list.add)(value);
        }
        // SP is passed twice but stored once: H, SP, HS and Kestro_Case make 4.
        EXPECT_EQ((skills.*list.count)(), 4);
        EXPECT_EQ((skills.*list.get)(1), SP);
        EXPECT_TRUE((skills.*list.has)(SP));
        (skills.*list.remove)(H);
        EXPECT_FALSE((skills.*list.has)(H));
        // Removing H closes the gap: SP moves from index 1 to index 0 and the count drops from 4
        // to 3.
        EXPECT_EQ((skills.*list.get)(0), SP);
        EXPECT_EQ((skills.*list.count)(), 3);
    }
    Skills skills;
    for (const auto& entity : {H, SP, std::string("talvern_test"), H, SP}) {
        skills.AddEntity(entity);
    }
    // Five adds leave three entries in the order of their first add; the later repeats of H and SP
    // neither move nor duplicate them.
    EXPECT_EQ(skills.GetEntities(), (std::vector<std::string>{H, SP, "talvern_test"}));
}

// One list of pattern entries (paths or types) and its add/remove forms.
struct PatternList {
    const char* name;
    // The fields come in add/remove pairs, one pair for each way to name an entry: text alone,
    // text with a match type, or a ready matcher.
    void (Skills::*addString)(const std::string&);
    void (Skills::*addTyped)(const std::string&, const MatchType&);
    void (Skills::*addMatcher)(const PatternsMatcher&);
    void (Skills::*removeString)(const std::string&);
    void (Skills::*removeTyped)(const std::string&, const MatchType&);
    void (Skills::*removeMatcher)(const PatternsMatcher&);
    int (Skills::*count)() const;
    std::string (Skills::*get)(int) const;
    bool (Skills::*has)(const std::string&) const;
};

// AddPath, RemovePath, AddType and RemoveType are overloaded, and the type of the field being
// initialised picks the overload. That is why the same name can stand three times in a row and
// still give three different functions.
const PatternList kPatternLists[] = {
    {"paths", &Skills::AddPath, &Skills::AddPath, &Skills::AddPath, &Skills::RemovePath, &Skills::RemovePath,
     &Skills::RemovePath, &Skills::CountPaths, &Skills::GetPath, &Skills::HasPath},
    {"types", &Skills::AddType, &Skills::AddType, &Skills::AddType, &Skills::RemoveType, &Skills::RemoveType,
     &Skills::RemoveType, &Skills::CountTypes, &Skills::GetType, &Skills::HasType},
};

// An entry is identified by its text together with its match type, so each add form is paired with
// the remove form that names the same type.
TEST(SkillsPatternLists, EveryFormAddsAndRemovesItsOwnEntry)
{
    for (const auto& list : kPatternLists) {
        SCOPED_TRACE(list.name);
        using Form = std::function<void(Skills&, const std::string&)>;
        // Wraps the three forms in one signature so the loop below can treat them alike. The
        // lambdas capture list by reference and are used only within the same loop pass.
        const std::pair<Form, Form> forms[] = {
            {[&](Skills& s, const std::string& v) { (s.*list.addString)(v); },
             [&](Skills& s, const std::string& v) { (s.*list.removeString)(v); }},
            {[&](Skills& s, const std::string& v) { (s.*list.addTyped)(v, MatchType::PREFIX); },
             [&](Skills& s, const std::string& v) { (s.*list.removeTyped)(v, MatchType::PREFIX); }},
            {[&](Skills& s, const std::string& v) { (s.*list.addMatcher)(PatternsMatcher(v, MatchType::PREFIX)); },
             [&](Skills& s, const std::string& v) { (s.*list.removeMatcher)(PatternsMatcher(v, MatchType::PREFIX)); }},
        };
        for (size_t f = 0; f < std::size(forms); ++f) {
            SCOPED_TRACE(f);
            const auto& [add, remove] = forms[f];
            Skills skills;
            EXPECT_EQ((skills.*list.count)(), 0);
            EXPECT_EQ((skills.*list.get)(0), "");
            EXPECT_FALSE((skills.*list.has)(HS));
            for (int i = 0; i < 1000; ++i) {
                add(skills, HS);
            }
            EXPECT_EQ((skills.*list.count)(), 1);
            // Holds for the default and the prefix forms alike, since a text equals itself and is
            // also a prefix of itself.
            EXPECT_TRUE((skills.*list.has)(HS));
            EXPECT_EQ((skills.*list.get)(0), HS);
            EXPECT_EQ((skills.*list.get)(-10), "");
            EXPECT_EQ((skills.*list.get)(150), "");
            // Another text must not remove the entry, whichever form is used.
            remove(skills, SP);
            EXPECT_EQ((skills.*list.count)(), 1);
            remove(skills, HS);
            EXPECT_EQ((skills.*list.count)(), 0);
            EXPECT_FALSE((skills.*list.has)(HS));
            // A list that was emptied must accept entries again, starting from index 0.
            add(skills, SP);
            EXPECT_TRUE((skills.*list.has)(SP));
            EXPECT_EQ((skills.*list.get)(0), SP);
        }
    }
}

TEST(SkillsPatternLists, StringFormIsMatchTypeDefault)
{
    for (const auto& list : kPatternLists) {
        SCOPED_TRACE(list.name);
        Skills mixed;
        (mixed.*list.addString)(SP);
        (mixed.*list.addTyped)(SP, MatchType::DEFAULT);
        (mixed.*list.addTyped)(SP, MatchType::PREFIX);
        (mixed.*list.addTyped)(SP, MatchType::REGEX);
        // Four adds give three entries: the plain string form and the explicit DEFAULT form are
        // the same entry, while PREFIX and REGEX count separately.
        EXPECT_EQ((mixed.*list.count)(), 3);
        (mixed.*list.removeString)(SP);
        // The plain remove takes away only the DEFAULT entry and leaves the PREFIX and REGEX ones
        // with the same text.
        EXPECT_EQ((mixed.*list.count)(), 2);
        // The PREFIX entry still answers, because SP is a prefix of itself.
        EXPECT_TRUE((mixed.*list.has)(SP));
    }
}

TEST(SkillsTypes, OnlyTextsWithSlashAreTypes)
{
    struct Case {
        std::string value;
        // Expected number after the four adds below: 0 if the text is refused, otherwise 3, as the
        // first two adds name the same entry.
        int count;
        std::string query;
        bool has;
    };
    const Case cases[] = {
        {H4, 0, H4, false},
        {"", 0, "", false},
        {H4W, 3, H4, true},
        {H4W, 3, H4 + "/x", true},
        {H4W, 3, "www.other/x", false},
        {SH4, 3, SH4, true},
        {"*/*", 3, "any/thing", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        Skills skills;
        skills.AddType(c.value);
        skills.AddType(c.value, MatchType::DEFAULT);
        skills.AddType(c.value, MatchType::PREFIX);
        skills.AddType(PatternsMatcher(c.value, MatchType::REGEX));
        EXPECT_EQ(skills.CountTypes(), c.count);
        EXPECT_EQ(skills.HasType(c.query), c.has);
    }
}

TEST(PatternsMatcherRules, Table)
{
    struct Case {
        const char* pattern;
        MatchType type;
        const char* text;
        bool matches;
    };
    const Case cases[] = {
        {"/a/b", MatchType::DEFAULT, "/a/b", true},
        {"/a/b", MatchType::DEFAULT, "/a/bc", false},
        {"", MatchType::DEFAULT, "", true},
        {"/a", MatchType::PREFIX, "/a/b", true},
        {"/a", MatchType::PREFIX, "/", false},
        {"", MatchType::PREFIX, "anything", true},
        {"/a/*.txt", MatchType::GLOB, "/a/b/c.txt", true},
        {"/a/?", MatchType::GLOB, "/a/b", true},
        {"/a/?", MatchType::GLOB, "/a/bc", false},
        {"\\*", MatchType::GLOB, "*", true},
        {"\\*", MatchType::GLOB, "x", false},
        {"*", MatchType::GLOB, "", true},
        {"a\\", MatchType::GLOB, "a\\", false},
        {"/a/.*", MatchType::REGEX, "/a/bcd", true},
        {"[a-c]+x?", MatchType::REGEX, "abcabc", true},
        {"[a-c]+x?", MatchType::REGEX, "abcx", true},
        {"[a-c]+x?", MatchType::REGEX, "", false},
        {"[^/]*", MatchType::REGEX, "no-slash", true},
        {"[^/]*", MatchType::REGEX, "a/b", false},
        {"^ab$", MatchType::REGEX, "ab", true},
        {"a\\.b", MatchType::REGEX, "a.b", true},
        {"a\\.b", MatchType::REGEX, "axb", false},
        {"[]a]", MatchType::REGEX, "]", true},
        {"(a|b)", MatchType::REGEX, "a", false},
        {"[abc", MatchType::REGEX, "a", false},
        {"*a", MatchType::REGEX, "a", false},
        {"a**", MatchType::REGEX, "a", false},
        {"a{2}", MatchType::REGEX, "aa", false},
        {"a\\", MatchType::REGEX, "a", false},
        {"[z-a]", MatchType::REGEX, "b", false},
        {"(((((a*)*)*)*)*)*", MatchType::REGEX, "aaaa", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + " ~ " + c.text);
        EXPECT_EQ(PatternsMatcher(c.pattern, c.type).Match(c.text), c.matches);
    }
}

TEST(PatternsMatcherRules, LongInputsStayLinear)
{
    // No 'b' occurs in the text, so the first two patterns must fail. A matcher that backtracks
    // would first try a huge number of ways to share 20000 letters among the stars. No time limit
    // is asserted, so such a matcher would show up as a run that hardly ends.
    const std::string text(20000, 'a');
    EXPECT_FALSE(PatternsMatcher("a*a*a*a*a*a*a*a*b", MatchType::REGEX).Match(text));
    EXPECT_FALSE(PatternsMatcher("*a*a*a*a*a*a*a*b", MatchType::GLOB).Match(text));
    // The star must leave one letter over: '.*' covers 19999 characters and the final 'a' takes
    // the last.
    EXPECT_TRUE(PatternsMatcher(".*a", MatchType::REGEX).Match(text));
}

TEST(SkillsParams, BoxedValuesComeBack)
{
    Skills skills;
    WantParams params;
    params.SetParam("ParamsKey", Boolean::Box(true));
    params.SetParam("long", Long::Box(12345));
    params.SetParam("int", Integer::Box(123));
    params.SetParam("string", String::Box(SP));
    skills.SetWantParams(params);
    const WantParams& back = skills.GetWantParams();
    EXPECT_TRUE(Boolean::Unbox(IBoolean::Query(back.GetParam("ParamsKey"))));
    // Each value is read through the interface of the type it was boxed with; asking for another
    // interface yields null, which unboxes to a default.
    EXPECT_EQ(Long::Unbox(ILong::Query(back.GetParam("long"))), 12345);
    EXPECT_EQ(Integer::Unbox(IInteger::Query(back.GetParam("int"))), 123);
    EXPECT_EQ(String::Unbox(IString::Query(back.GetParam("string"))), SP);
    // A missing key gives null, and both Query and Unbox pass null through, so the result is false
    // without a check in between.
    EXPECT_FALSE(Boolean::Unbox(IBoolean::Query(back.GetParam("absent"))));
}

TEST(SkillsMatch, Table)
{
    const std::string E = "com.talvern.test";
    struct Case {
        const char* name;
        std::vector<std::string> filterActions, filterEntities;
        std::string action;
        std::vector<std::string> entities;
        bool matches;
    };
    // Each entity of the want must be in the filter, but not the reverse, so a want without
    // entities passes a filter that has one. An empty entity string still counts as an entity and
    // fails. An action must be listed, so a filter without actions refuses a want that names one,
    // and a filter with actions refuses an empty action.
    const Case cases[] = {
        {"action and entity", {H}, {E}, H, {E}, true},
        {"empty action against an action", {H}, {}, "", {}, false},
        {"entity only", {}, {E}, "", {E}, true},
        {"empty entity", {}, {E}, "", {""}, false},
        {"other action", {SP}, {E}, H, {E}, false},
        {"other entity", {}, {E}, "", {SP}, false},
        {"action without filter actions", {}, {}, H, {}, false},
        {"no entities", {H}, {E}, H, {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Skills skills;
        for (const auto& a : c.filterActions) skills.AddAction(a);
        for (const auto& e : c.filterEntities) skills.AddEntity(e);
        Want want;
        // Called for the empty action too, so "" is tested as a set value and not as a field left
        // alone.
        want.SetAction(c.action);
        for (const auto& e : c.entities) want.AddEntity(e);
        EXPECT_EQ(skills.Match(want), c.matches);
    }
}

TEST(SkillsMatch, UriAndType)
{
    // The filter sets scheme, authority, path and type together, and a want has to satisfy all
    // four.
    Skills skills;
    skills.AddScheme("http");
    skills.AddAuthority("www.example.com");
    skills.AddPath("/docs", MatchType::PREFIX);
    skills.AddType("text/*");
    struct Case {
        const char* uri;
        const char* type;
        bool matches;
    };
    const Case cases[] = {
        {"http://www.example.com/docs/a", "text/plain", true},
        {"http://www.example.com/other", "text/plain", false},
        {"http://other.example.com/docs", "text/plain", false},
        {"ftp://www.example.com/docs", "text/plain", false},
        {"http://www.example.com/docs", "image/png", false},
        {"http://www.example.com/docs", "", false},
        {"", "text/plain", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.uri);
        Want want;
        want.SetUri(c.uri).SetType(c.type);
        EXPECT_EQ(skills.Match(want), c.matches);
    }
}

// The type is a separate argument because AddType drops a text without '/', so a value such as H
// would leave the type list empty.
void Fill(Skills& skills, const std::string& value, const std::string& type)
{
    skills.AddEntity(value);
    skills.AddAction(value);
    skills.AddAuthority(value);
    skills.AddScheme(value);
    skills.AddPath(value);
    skills.AddSchemeSpecificPart(value);
    skills.AddType(type);
}

void ExpectSameSkills(const Skills& a, const Skills& b)
{
    // ASSERT stops at the first differing count, so the loops below don't compare unrelated
    // entries. It returns from this helper only; the calling test carries on.
    ASSERT_EQ(a.CountActions(), b.CountActions());
    for (int i = 0; i < a.CountActions(); ++i) EXPECT_EQ(a.GetAction(i), b.GetAction(i));
    ASSERT_EQ(a.CountEntities(), b.CountEntities());
    for (int i = 0; i < a.CountEntities(); ++i) EXPECT_EQ(a.GetEntity(i), b.GetEntity(i));
    ASSERT_EQ(a.CountAuthorities(), b.CountAuthorities());
    for (int i = 0; i < a.CountAuthorities(); ++i) EXPECT_EQ(a.GetAuthority(i), b.GetAuthority(i));
    ASSERT_EQ(a.CountSchemes(), b.CountSchemes());
    for (int i = 0; i < a.CountSchemes(); ++i) EXPECT_EQ(a.GetScheme(i), b.GetScheme(i));
    ASSERT_EQ(a.CountPaths(), b.CountPaths());
    // Compares texts only; the match type of a path or type entry isn't looked at here.
    for (int i = 0; i < a.CountPaths(); ++i) EXPECT_EQ(a.GetPath(i), b.GetPath(i));
    ASSERT_EQ(a.CountSchemeSpecificParts(), b.CountSchemeSpecificParts());
    for (int i = 0; i < a.CountSchemeSpecificParts(); ++i)
        EXPECT_EQ(a.GetSchemeSpecificPart(i), b.GetSchemeSpecificPart(i));
    ASSERT_EQ(a.CountTypes(), b.CountTypes());
    for (int i = 0; i < a.CountTypes(); ++i) EXPECT_EQ(a.GetType(i), b.GetType(i));
    // Compares the keys of the parameters, not their values.
    EXPECT_EQ(a.GetWantParams().KeySet(), b.GetWantParams().KeySet());
}

TEST(SkillsCopies, CopyAndParcelKeepEverything)
{
    struct Filled {
        std::vector<std::pair<std::string, std::string>> groups;
        std::vector<std::string> keys;
    };
    const Filled filters[] = {
        {{{"", ""}}, {""}},
        {{{H, HS}}, {H}},
        {{{SP, H4W}}, {SP}},
        {{{"", ""}, {H, HS}, {SP, H4W}}, {H, SP}},
    };
    for (size_t i = 0; i < std::size(filters); ++i) {
        SCOPED_TRACE(i);
        Skills skills;
        for (const auto& [value, type] : filters[i].groups) {
            Fill(skills, value, type);
        }
        // Copied before any parameters are set, so both key sets are empty at this comparison.
        Skills copy(skills);
        ExpectSameSkills(skills, copy);

        WantParams params;
        params.SetParam(filters[i].keys[0], Integer::Box(123));
        // Only the last filter has a second key; the check keeps the others from reading past the
        // end of keys.
        if (filters[i].keys.size() > 1) {
            params.SetParam(filters[i].keys[1], String::Box("tolvi"));
        }
        skills.SetWantParams(params);
        // Adds an entry with a match type other than the default, so the parcel has to carry one
        // as well.
        skills.AddPath("/p", MatchType::REGEX);
        Parcel parcel;
        ASSERT_TRUE(skills.Marshalling(parcel));
        // Unmarshalling hands back a raw pointer that the caller owns, or null on bad data, hence
        // the unique_ptr.
        std::unique_ptr<Skills> back(Skills::Unmarshalling(parcel));
        ASSERT_NE(back, nullptr);
        ExpectSameSkills(skills, *back);
        EXPECT_TRUE(back->HasPath("/p"));
    }
    Parcel empty;
    EXPECT_EQ(std::unique_ptr<Skills>(Skills::Unmarshalling(empty)), nullptr);
    Parcel badType;
    // Writes the parcel layout by hand: five empty lists, then a list with one entry made of the
    // text "/p" and the match type 9. That number is no valid match type, so the whole read must
    // give null. A change to the order in Marshalling has to be repeated here.
    for (int list = 0; list < 5; ++list) badType.WriteInt32(0);
    badType.WriteInt32(1);
    badType.WriteString("/p");
    badType.WriteInt32(9);
    EXPECT_EQ(std::unique_ptr<Skills>(Skills::Unmarshalling(badType)), nullptr);
}

}  // namespace
