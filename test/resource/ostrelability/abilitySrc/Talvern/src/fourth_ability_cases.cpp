// The cases of FourthAbility. Each case builds its own filter from nothing,
// runs the steps of its row in one of the tables below and publishes "1" when
// the row's expectation holds, "0" otherwise, with the request's code.
#include <memory>

#include "fourth_ability.h"
#include "kit_event_names.h"
#include "test_utils.h"
#include "utility/parcel.h"
#include "want_params.h"

namespace QOVA {
namespace AppExecFwk {
namespace {

using AAFwk::MatchType;
using AAFwk::PatternsMatcher;
using AAFwk::Skills;

const std::string TEST_HOST = "www.talvernkit.com";
const std::string TEST_SPECIAL_CHARS =
    "@#\xEF\xBF\xA5#//\\%&*_=+[]^:!~();,.'?3243adsafdf_\xE4\xB8\xAD\xE6\x96\x87";
const std::string TEST_HOST_SLASHED = "www.talvernkit/.com";
const std::string TEST_HOST_LONG = "www.talvernkit.com.samples";
const std::string TEST_HOST_LONG_WILDCARD = TEST_HOST_LONG + "/*";
const std::string TEST_HOST_LONG_ROOTED = "/" + TEST_HOST_LONG;
// Turned into a string inside each case that uses it.
constexpr char TEST_ENTITY_DOMAIN[] = "entity.kit.system";

const std::string PARAMS_KEY = "ParamsKey";
const std::string FIVE_VALUES_OTHER = "Kestro_Case";
const std::string ENTITY_WORD = "talvern_test";
constexpr int PARAM_INTEGER = 123;
constexpr long PARAM_LONG = 12345;
constexpr int MANY = 1000;

// The values of the tables, by the short names of the test values. OWN_HOST
// is the value the list under test adds most: H for the plain lists, HS for
// paths and types.
enum Value { NO_VALUE, EMPTY_TEXT, OWN_HOST, H, HS, SP, H4, H4W, SH4, E };

std::string Text(Value value, Value ownHost = NO_VALUE)
{
    switch (value) {
        case OWN_HOST:
            return Text(ownHost);
        case H:
            return TEST_HOST;
        case HS:
            return TEST_HOST_SLASHED;
        case SP:
            return TEST_SPECIAL_CHARS;
        case H4:
            return TEST_HOST_LONG;
        case H4W:
            return TEST_HOST_LONG_WILDCARD;
        case SH4:
            return TEST_HOST_LONG_ROOTED;
        case E:
            return std::string(TEST_ENTITY_DOMAIN);
        case NO_VALUE:
        case EMPTY_TEXT:
            break;
    }
    return std::string();
}

void PublishVerdict(int code, bool verdict)
{
    TestUtils::PublishEvent(APP_KIT_FOURTH_RESP_EVENT_NAME, code, std::to_string(verdict));
}

// One list of a filter in one add/remove form, with its inspection calls.
struct ListUnderTest {
    Value host;
    void (*add)(Skills &, const std::string &);
    void (*remove)(Skills &, const std::string &);
    int (Skills::*count)() const;
    std::string (Skills::*get)(int) const;
    bool (Skills::*has)(const std::string &) const;
};

// Paths or types in their three forms, and the match-type add with any type.
struct PatternLists {
    ListUnderTest byString;
    ListUnderTest byMatchType;
    ListUnderTest byPattern;
    void (*addWithType)(Skills &, const std::string &, MatchType);
};

template <void (Skills::*operation)(const std::string &)>
void ByString(Skills &skills, const std::string &value)
{
    (skills.*operation)(value);
}

template <void (Skills::*operation)(const std::string &, const MatchType &)>
void WithType(Skills &skills, const std::string &value, MatchType type)
{
    (skills.*operation)(value, type);
}

template <void (Skills::*operation)(const std::string &, const MatchType &)>
void WithPrefixType(Skills &skills, const std::string &value)
{
    (skills.*operation)(value, MatchType::PREFIX);
}

// A new matcher for every call, gone right after it.
template <void (Skills::*operation)(const PatternsMatcher &)>
void ByPrefixMatcher(Skills &skills, const std::string &value)
{
    PatternsMatcher matcher(value, MatchType::PREFIX);
    (skills.*operation)(matcher);
}

#define FOURTH_LIST(host, Word, Words, add, remove)                                                          \
    {                                                                                                         \
        host, &add<&Skills::Add##Word>, &remove<&Skills::Remove##Word>, &Skills::Count##Words, &Skills::Get##Word, \
            &Skills::Has##Word                                                                                \
    }
#define FOURTH_STRING_LIST(Word, Words) FOURTH_LIST(H, Word, Words, ByString, ByString)
#define FOURTH_PATTERN_LISTS(Word, Words)                                                                     \
    {                                                                                                         \
        FOURTH_LIST(HS, Word, Words, ByString, ByString), FOURTH_LIST(HS, Word, Words, WithPrefixType, WithPrefixType), \
            FOURTH_LIST(HS, Word, Words, ByPrefixMatcher, ByPrefixMatcher), &WithType<&Skills::Add##Word>      \
    }

const ListUnderTest ACTIONS = FOURTH_STRING_LIST(Action, Actions);
const ListUnderTest ENTITIES = FOURTH_STRING_LIST(Entity, Entities);
const ListUnderTest AUTHORITIES = FOURTH_STRING_LIST(Authority, Authorities);
const ListUnderTest SCHEMES = FOURTH_STRING_LIST(Scheme, Schemes);
const ListUnderTest SCHEME_SPECIFIC_PARTS = FOURTH_STRING_LIST(SchemeSpecificPart, SchemeSpecificParts);
const PatternLists PATHS = FOURTH_PATTERN_LISTS(Path, Paths);
const PatternLists TYPES = FOURTH_PATTERN_LISTS(Type, Types);

#undef FOURTH_PATTERN_LISTS
#undef FOURTH_STRING_LIST
#undef FOURTH_LIST

// What a case looks at in the end, and what it must find.
enum Check { COUNT, GET, HAS };
struct Expectation {
    Check check;
    int argument;  // COUNT: the count; GET: the index asked; HAS: 1 when the value must be found
    Value value;   // GET: the value expected (NO_VALUE: ""); HAS: the value looked for
};

bool Holds(const ListUnderTest &list, const Skills &skills, const Expectation &expect)
{
    switch (expect.check) {
        case COUNT:
            return (skills.*list.count)() == expect.argument;
        case GET:
            return (skills.*list.get)(expect.argument) == Text(expect.value, list.host);
        case HAS:
            return (skills.*list.has)(Text(expect.value, list.host)) == (expect.argument != 0);
    }
    return false;
}

// Add a value some times, remove one value, then look.
struct ListStep {
    Value added;  // NO_VALUE: the list stays empty
    int additions;
    Value removed;  // NO_VALUE: nothing is removed
    Expectation expect;
};

bool ListVerdict(const ListUnderTest &list, const ListStep &step)
{
    Skills skills;
    const std::string added = Text(step.added, list.host);
    for (int i = 0; i < step.additions; i++) {
        list.add(skills, added);
    }
    if (step.removed != NO_VALUE) {
        list.remove(skills, Text(step.removed, list.host));
    }
    return Holds(list, skills, step.expect);
}

// The plain lists' count, get and has families.
const ListStep LIST_COUNT[] = {
    {OWN_HOST, 1, NO_VALUE, {COUNT, 1, NO_VALUE}},
    {NO_VALUE, 0, NO_VALUE, {COUNT, 0, NO_VALUE}},
    {OWN_HOST, MANY, NO_VALUE, {COUNT, 1, NO_VALUE}},
};
const ListStep LIST_GET[] = {
    {OWN_HOST, 1, NO_VALUE, {GET, 0, OWN_HOST}},
    {OWN_HOST, 1, NO_VALUE, {GET, 10, NO_VALUE}},
    {OWN_HOST, 1, NO_VALUE, {GET, -10, NO_VALUE}},
    {NO_VALUE, 0, NO_VALUE, {GET, 0, NO_VALUE}},
    {SP, 1, NO_VALUE, {GET, 0, SP}},
    {OWN_HOST, MANY, NO_VALUE, {GET, 0, OWN_HOST}},
    {OWN_HOST, MANY, NO_VALUE, {GET, 150, NO_VALUE}},
};
const ListStep LIST_HAS[] = {
    {OWN_HOST, MANY, NO_VALUE, {HAS, 1, OWN_HOST}},
    {NO_VALUE, 0, NO_VALUE, {HAS, 0, OWN_HOST}},
    {SP, 1, NO_VALUE, {HAS, 1, SP}},
};
// The remove family of every list and form.
const ListStep LIST_REMOVE[] = {
    {SP, 1, SP, {HAS, 0, SP}},
    {SP, 1, SP, {GET, 0, NO_VALUE}},
    {OWN_HOST, MANY, OWN_HOST, {HAS, 0, OWN_HOST}},
    {OWN_HOST, MANY, SP, {HAS, 1, OWN_HOST}},
    {OWN_HOST, MANY, OWN_HOST, {GET, 150, NO_VALUE}},
    {OWN_HOST, MANY, SP, {GET, 0, OWN_HOST}},
    {SP, 1, SP, {COUNT, 0, NO_VALUE}},
    {OWN_HOST, MANY, OWN_HOST, {COUNT, 0, NO_VALUE}},
    {OWN_HOST, MANY, SP, {COUNT, 1, NO_VALUE}},
};
// Paths and types: count, get and has per form, and on an empty filter.
const ListStep FORM_COUNT[] = {
    {OWN_HOST, 1, NO_VALUE, {COUNT, 1, NO_VALUE}},
    {OWN_HOST, MANY, NO_VALUE, {COUNT, 1, NO_VALUE}},
};
const ListStep FORM_GET[] = {
    {OWN_HOST, 1, NO_VALUE, {GET, 0, OWN_HOST}},
    {OWN_HOST, 1, NO_VALUE, {GET, 10, NO_VALUE}},
    {OWN_HOST, 1, NO_VALUE, {GET, -10, NO_VALUE}},
    {SP, 1, NO_VALUE, {GET, 0, SP}},
    {OWN_HOST, MANY, NO_VALUE, {GET, 0, OWN_HOST}},
    {OWN_HOST, MANY, NO_VALUE, {GET, 150, NO_VALUE}},
};
const ListStep FORM_HAS[] = {
    {OWN_HOST, MANY, NO_VALUE, {HAS, 1, OWN_HOST}},
    {SP, 1, NO_VALUE, {HAS, 1, SP}},
};
const ListStep EMPTY_FILTER_COUNT = {NO_VALUE, 0, NO_VALUE, {COUNT, 0, NO_VALUE}};
const ListStep EMPTY_FILTER_GET = {NO_VALUE, 0, NO_VALUE, {GET, 0, NO_VALUE}};
const ListStep EMPTY_FILTER_HAS = {NO_VALUE, 0, NO_VALUE, {HAS, 0, OWN_HOST}};

// The cases under a second name, and the case whose steps each repeats.
struct SameSteps {
    const ListUnderTest *list;
    const ListStep *step;
};
const SameSteps SAME_STEPS[] = {
    {&ACTIONS, &LIST_COUNT[0]},
    {&ACTIONS, &LIST_GET[0]},
    {&ENTITIES, &LIST_HAS[0]},
    {&ENTITIES, &LIST_REMOVE[0]},
};

// Add H, SP, SP again, HS and one more value: four distinct values.
bool FiveValuesVerdict(const ListUnderTest &list)
{
    Skills skills;
    for (const std::string &value : {TEST_HOST, TEST_SPECIAL_CHARS, TEST_SPECIAL_CHARS, TEST_HOST_SLASHED,
             FIVE_VALUES_OTHER}) {
        list.add(skills, value);
    }
    return (skills.*list.count)() == 4;
}

// One value added in several forms (match type numbers, BY_STRING for the
// string form), perhaps removed by string, then looked at.
constexpr int BY_STRING = -1;
struct MixedStep {
    Value value;
    std::vector<int> additions;
    bool removeByString;
    Expectation expect;
};
const std::vector<int> EVERY_FORM = {BY_STRING, 0, 1, 3};
const MixedStep MIXED[] = {
    {SP, {BY_STRING, 1}, true, {HAS, 1, SP}},
    {SP, {0, 1, 3}, true, {COUNT, 2, NO_VALUE}},
    {SP, EVERY_FORM, false, {COUNT, 3, NO_VALUE}},
    {H4, EVERY_FORM, false, {COUNT, 0, NO_VALUE}},
    {H4, EVERY_FORM, false, {HAS, 0, H4}},
    {H4W, EVERY_FORM, false, {HAS, 1, H4}},
    {H4W, EVERY_FORM, false, {COUNT, 3, NO_VALUE}},
    {SH4, EVERY_FORM, false, {COUNT, 3, NO_VALUE}},
    {SH4, EVERY_FORM, false, {HAS, 1, SH4}},
};

bool MixedVerdict(const PatternLists &lists, const MixedStep &step)
{
    Skills skills;
    const std::string value = Text(step.value);
    for (int form : step.additions) {
        if (form == BY_STRING) {
            lists.byString.add(skills, value);
        } else {
            lists.addWithType(skills, value, static_cast<MatchType>(form));
        }
    }
    if (step.removeByString) {
        lists.byString.remove(skills, value);
    }
    return Holds(lists.byString, skills, step.expect);
}

bool EntitiesVerdict(size_t caseIndex)
{
    Skills skills;
    auto addFive = [&skills]() {
        for (const std::string &entity :
            {TEST_HOST, TEST_SPECIAL_CHARS, ENTITY_WORD, TEST_HOST, TEST_SPECIAL_CHARS}) {
            skills.AddEntity(entity);
        }
    };
    switch (caseIndex) {
        case 0:
            skills.AddEntity(TEST_HOST);
            return skills.GetEntities().size() == 1;
        case 1:
            addFive();
            return skills.GetEntities().size() == 3;
        case 2: {
            addFive();
            const int count = skills.CountEntities();
            return static_cast<size_t>(count) == skills.GetEntities().size();
        }
        case 3: {
            skills.AddEntity(TEST_HOST);
            const std::vector<std::string> entities = skills.GetEntities();
            return !entities.empty() && skills.GetEntity(0) == entities.front();
        }
        case 4: {
            skills.AddEntity(TEST_HOST);
            skills.AddEntity(TEST_SPECIAL_CHARS);
            skills.RemoveEntity(TEST_HOST);
            const std::vector<std::string> entities = skills.GetEntities();
            return !entities.empty() && entities.front() == TEST_SPECIAL_CHARS;
        }
        default:
            return false;
    }
}

// Set one boxed value on a filter's parameters and read it back.
template <typename Boxed, typename Interface, typename T>
bool SetAndGetParam(T value)
{
    Skills skills;
    AAFwk::WantParams params;
    {
        sptr<Interface> boxed = Boxed::Box(value);
        params.SetParam(PARAMS_KEY, boxed.GetRefPtr());
    }
    skills.SetWantParams(params);
    sptr<AAFwk::IInterface> back = skills.GetWantParams().GetParam(PARAMS_KEY);
    return Boxed::Unbox(Interface::Query(back)) == value;
}

bool WantParamsVerdict(size_t caseIndex)
{
    switch (caseIndex) {
        case 0:
            return SetAndGetParam<AAFwk::Boolean, AAFwk::IBoolean>(true);
        case 1:
            return SetAndGetParam<AAFwk::Long, AAFwk::ILong>(PARAM_LONG);
        case 2:
            return SetAndGetParam<AAFwk::Integer, AAFwk::IInteger>(PARAM_INTEGER);
        case 3:
            return SetAndGetParam<AAFwk::String, AAFwk::IString>(TEST_SPECIAL_CHARS);
        case 4:
            return SetAndGetParam<AAFwk::String, AAFwk::IString>(TEST_HOST);
        default:
            return false;
    }
}

// A filter's action and entity and a want's (NO_VALUE: not set; EMPTY_TEXT:
// set to ""), and what Match must answer.
struct MatchStep {
    Value filterAction;
    Value filterEntity;
    Value wantAction;
    Value wantEntity;
    bool matches;
};
const MatchStep MATCHES[] = {
    {H, E, H, E, true},
    {H, NO_VALUE, EMPTY_TEXT, NO_VALUE, false},
    {NO_VALUE, E, NO_VALUE, E, true},
    {NO_VALUE, E, NO_VALUE, EMPTY_TEXT, false},
    {SP, E, H, E, false},
    {NO_VALUE, E, NO_VALUE, SP, false},
};

bool MatchVerdict(const MatchStep &step)
{
    Skills skills;
    AAFwk::Want want;
    if (step.filterAction != NO_VALUE) {
        skills.AddAction(Text(step.filterAction));
    }
    if (step.filterEntity != NO_VALUE) {
        skills.AddEntity(Text(step.filterEntity));
    }
    if (step.wantAction != NO_VALUE) {
        want.SetAction(Text(step.wantAction));
    }
    if (step.wantEntity != NO_VALUE) {
        want.AddEntity(Text(step.wantEntity));
    }
    return skills.Match(want) == step.matches;
}

// The filled filters: groups of additions, each adding its value to every
// list but the types and then its type, in the string form.
struct FilterGroup {
    Value value;
    Value type;
};
const std::vector<FilterGroup> FILTERS[] = {
    {{EMPTY_TEXT, EMPTY_TEXT}},
    {{H, HS}},
    {{SP, H4W}},
    {{EMPTY_TEXT, EMPTY_TEXT}, {H, HS}, {SP, H4W}},
};

void BuildFilter(Skills &skills, const std::vector<FilterGroup> &groups)
{
    for (const auto &group : groups) {
        const std::string value = Text(group.value);
        skills.AddEntity(value);
        skills.AddAction(value);
        skills.AddAuthority(value);
        skills.AddScheme(value);
        skills.AddPath(value);
        skills.AddSchemeSpecificPart(value);
        skills.AddType(Text(group.type));
    }
}

// The round trips: a filter and its parameters, each an integer 123 or,
// where a text is given, that string.
struct Param {
    Value key;
    const char *text;
};
struct RoundTrip {
    size_t filter;
    std::vector<Param> params;
};
const RoundTrip ROUND_TRIPS[] = {
    {0, {{EMPTY_TEXT, nullptr}}},
    {1, {{H, nullptr}}},
    {2, {{SP, nullptr}}},
    {3, {{H, nullptr}, {SP, "tolvi"}}},
};

}  // namespace

bool FourthAbility::UnmarshallingVerdict(size_t caseIndex)
{
    const RoundTrip &roundTrip = ROUND_TRIPS[caseIndex];
    Skills skills;
    BuildFilter(skills, FILTERS[roundTrip.filter]);
    AAFwk::WantParams params;
    for (const auto &param : roundTrip.params) {
        sptr<AAFwk::IInterface> boxed;
        if (param.text == nullptr) {
            boxed = AAFwk::Integer::Box(PARAM_INTEGER);
        } else {
            boxed = AAFwk::String::Box(param.text);
        }
        params.SetParam(Text(param.key), boxed.GetRefPtr());
    }
    skills.SetWantParams(params);
    Parcel parcel;
    skills.Marshalling(parcel);
    std::unique_ptr<Skills> back(Skills::Unmarshalling(parcel));
    return back != nullptr && CompareSkills(skills, *back);
}

bool FourthAbility::CopyVerdict(size_t caseIndex)
{
    Skills skills;
    BuildFilter(skills, FILTERS[caseIndex]);
    Skills copy(skills);
    return CompareSkills(skills, copy);
}

#define FOURTH_DEFINE_CASE(api, name, k, verdict)              \
    void FourthAbility::name##Case##k(int code)                \
    {                                                          \
        [[maybe_unused]] constexpr size_t caseIndex = (k) - 1; \
        PublishVerdict(code, verdict);                         \
    }
FOURTH_ABILITY_CASES(FOURTH_DEFINE_CASE)
#undef FOURTH_DEFINE_CASE

}  // namespace AppExecFwk
}  // namespace QOVA
