// The start chain of the kit abilities on the simulated device: each
// activation starts the next element of "targetBundle"/"targetAbility",
// hands the rest and "shouldReturn" on, and ends the ability when its name
// is in "shouldReturn".
#include <ostream>
#include <string>
#include <vector>

#include "appkit_driver_test.h"

namespace QOVA {
namespace Platform {
namespace {

const std::string THIRD_RESPONSE = "resp_com_qova_ostrl_appkit_third_ability";
const std::string SIXTH_RESPONSE = "resp_com_qova_ostrl_appkit_sixth_ability";

// Every name but "ThirdAbility" gets the sixth response. The result refers to a constant of this
// file, so callers may keep the reference.
const std::string &ResponseOf(const std::string &ability)
{
    return ability == "ThirdAbility" ? THIRD_RESPONSE : SIXTH_RESPONSE;
}

// The requests abilities (not the driver) made, by name.
std::vector<JournalEntry> AbilityRequests(const TestDriver &driver, const std::string &request)
{
    std::vector<JournalEntry> found;
    for (const auto &entry : driver.Journal()) {
        // An entry with an empty ability name is the driver's own request, such as the start that
        // opens each test. Counting it would put every expected number off by one.
        if (!entry.abilityName.empty() && entry.request == request) {
            found.push_back(entry);
        }
    }
    return found;
}

// The arguments are one text of "key=value;" parts. Searching with the closing ";" pins the end of
// a value, so a longer name with the same beginning does not match.
bool Holds(const std::string &text, const std::string &part)
{
    return text.find(part) != std::string::npos;
}

using StartChainTest = KitDriverTest;

// SixthAbility starts ThirdAbility with the rest of the lists and ends
// itself; ThirdAbility starts a second SixthAbility with "shouldReturn"
// alone, which ends itself too. ThirdAbility, uncovered, starts nothing more.
TEST_F(StartChainTest, ThroughSeveralAbilities)
{
    // Both lists have two elements, one per hop. The first start uses up ThirdAbility and hands on
    // one bundle and "SixthAbility"; the second uses those up and has nothing left to hand on.
    ASSERT_EQ(driver_.StartAbility(KIT_BUNDLE, "SixthAbility",
                  {{"targetBundle", KIT_BUNDLE + "," + KIT_BUNDLE}, {"targetAbility", "ThirdAbility,SixthAbility"},
                      {"shouldReturn", "SixthAbility"}}),
        ERR_OK);
    // In the expected order OnForeground appears once, after OnBackground. Waiting for it means
    // ThirdAbility has been covered by the second SixthAbility and is on its way back.
    ASSERT_TRUE(driver_.WaitForNext({THIRD_RESPONSE, std::string("ThirdAbility:OnForeground"), 0}, DEADLINE));
    ASSERT_TRUE(driver_.WaitForNext({THIRD_RESPONSE, std::string("ThirdAbility:OnActive"), 0}, DEADLINE));
    ASSERT_TRUE(driver_.WaitForNext({SIXTH_RESPONSE, std::string("SixthAbility:OnStop"), 0}, DEADLINE));
    // The journal and the events are read only once the device is idle, so that a surplus request
    // made late would still be counted.
    ASSERT_TRUE(driver_.WaitIdle(DEADLINE));

    const std::vector<JournalEntry> starts = AbilityRequests(driver_, "StartAbility");
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[0].abilityName, "SixthAbility");
    for (const char *part : {"ability=ThirdAbility;", "T.shouldReturn=SixthAbility;",
             "T.targetAbility=SixthAbility;", "T.targetBundle=com.qova.ostrl.AppKit;"}) {
        EXPECT_TRUE(Holds(starts[0].arguments, part)) << part << " in " << starts[0].arguments;
    }
    EXPECT_EQ(starts[1].abilityName, "ThirdAbility");
    EXPECT_TRUE(Holds(starts[1].arguments, "ability=SixthAbility;")) << starts[1].arguments;
    EXPECT_TRUE(Holds(starts[1].arguments, "T.shouldReturn=SixthAbility;")) << starts[1].arguments;
    // "target" is part of both "targetBundle" and "targetAbility", so this one search shows that
    // neither list was handed on.
    EXPECT_FALSE(Holds(starts[1].arguments, "target")) << starts[1].arguments;

    // Each SixthAbility ended itself, after its start request.
    const std::vector<JournalEntry> ends = AbilityRequests(driver_, "TerminateAbility");
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_EQ(ends[0].abilityName, "SixthAbility");
    EXPECT_EQ(ends[1].abilityName, "SixthAbility");
    // Both ends carry the same ability name. Only the instance id shows that two objects ended
    // once each, and not one object twice.
    EXPECT_NE(ends[0].instanceId, ends[1].instanceId);
    // The first instance to end is the one that made the first start, and its start request has
    // the lower sequence number.
    EXPECT_EQ(ends[0].instanceId, starts[0].instanceId);
    EXPECT_LT(starts[0].sequence, ends[0].sequence);

    std::vector<std::string> third;
    size_t sixthStops = 0;
    for (const auto &event : driver_.Events()) {
        if (event.name == THIRD_RESPONSE) {
            third.push_back(event.data);
        } else if (event.name == SIXTH_RESPONSE && event.data == "SixthAbility:OnStop") {
            sixthStops++;
        }
    }
    // The second OnActive is the return after being covered. With the two starts counted above, it
    // shows that a repeated activation does not run the chain again.
    const std::vector<std::string> expected = {"ThirdAbility:OnStart", "ThirdAbility:OnActive",
        "ThirdAbility:OnInactive", "ThirdAbility:OnBackground", "ThirdAbility:OnForeground",
        "ThirdAbility:OnActive"};
    EXPECT_EQ(third, expected);
    EXPECT_EQ(sixthStops, 2u);
}

// One scenario of one ability: its start parameters, what it starts (with
// which parameters present and absent) and whether it ends itself.
struct ChainRow {
    const char *name;
    std::map<std::string, std::string> params;
    std::string started;  // the ability started, "" for none
    // Parts looked for in the arguments of the start request. They and `absent` are not read when
    // `started` is empty.
    std::vector<std::string> present;
    std::vector<std::string> absent;
    bool terminates;
};

// The shorter list decides: with one bundle and two abilities only MainAbility starts, and
// FourthAbility is dropped, not handed on. An empty first element starts nothing, even with a full
// second one, but "shouldReturn" still applies. That name is matched as plain text, so
// "ThirdAbilityX" also ends ThirdAbility. "shouldReturn" is passed on even when it was not given,
// as an empty value.
const ChainRow CHAIN_ROWS[] = {
    {"NoParameters", {}, "", {}, {}, false},
    {"OneBundleTwoAbilities",
        {{"targetBundle", "com.qova.ostrl.AppKit"}, {"targetAbility", "MainAbility,FourthAbility"}}, "MainAbility",
        {"T.shouldReturn=;"}, {"target"}, false},
    {"TwoBundlesOneAbility",
        {{"targetBundle", "com.qova.ostrl.AppKit,com.qova.ostrl.AppKit"}, {"targetAbility", "MainAbility"},
            {"shouldReturn", "FourthAbility"}},
        "MainAbility", {"T.shouldReturn=FourthAbility;"}, {"target"}, false},
    {"TrailingComma",
        {{"targetBundle", "com.qova.ostrl.AppKit,"}, {"targetAbility", "MainAbility,"}}, "MainAbility", {},
        {"target"}, false},
    {"EmptyFirstElement",
        {{"targetBundle", ",com.qova.ostrl.AppKit"}, {"targetAbility", ",MainAbility"},
            {"shouldReturn", "ThirdAbility,SixthAbility"}},
        "", {}, {}, true},
    {"NameWithinALongerName", {{"shouldReturn", "ThirdAbilityX;SixthAbilityX"}}, "", {}, {}, true},
    {"OtherNamesOnly", {{"shouldReturn", "MainAbility"}}, "", {}, {}, false},
};

// GoogleTest finds this by argument lookup and uses it to show the parameter. Without it, a
// failure would print the raw bytes of the row.
void PrintTo(const ChainRow &row, std::ostream *os)
{
    *os << row.name;
}

// The parameter pairs the ability under test with a row, so every row must hold for both
// abilities. That is why the rows that end the ability name both of them in "shouldReturn".
class ChainRowTest : public KitDriverTest,
                     public ::testing::WithParamInterface<std::tuple<const char *, ChainRow>> {};

TEST_P(ChainRowTest, FollowsTheChainOnce)
{
    const std::string ability = std::get<0>(GetParam());
    const ChainRow &row = std::get<1>(GetParam());
    const std::string &response = ResponseOf(ability);
    ASSERT_EQ(driver_.StartAbility(KIT_BUNDLE, ability, row.params), ERR_OK);
    ASSERT_TRUE(driver_.WaitForNext({response, ability + ":OnActive", 0}, DEADLINE));
    if (!row.started.empty()) {
        // The started ability is awaited as a step on the device, because `response` carries only
        // the reports of the ability under test.
        ASSERT_TRUE(driver_.WaitForStep({KIT_BUNDLE, row.started, "OnActive"}, DEADLINE));
    }
    if (row.terminates) {
        ASSERT_TRUE(driver_.WaitForNext({response, ability + ":OnStop", 0}, DEADLINE));
    }
    ASSERT_TRUE(driver_.WaitIdle(DEADLINE));

    const std::vector<JournalEntry> starts = AbilityRequests(driver_, "StartAbility");
    if (row.started.empty()) {
        EXPECT_TRUE(starts.empty());
    } else {
        // ASSERT, not EXPECT, because the lines below index the first entry.
        ASSERT_EQ(starts.size(), 1u);
        EXPECT_EQ(starts[0].abilityName, ability);
        EXPECT_TRUE(Holds(starts[0].arguments, "ability=" + row.started + ";")) << starts[0].arguments;
        for (const auto &part : row.present) {
            EXPECT_TRUE(Holds(starts[0].arguments, part)) << part << " in " << starts[0].arguments;
        }
        for (const auto &part : row.absent) {
            EXPECT_FALSE(Holds(starts[0].arguments, part)) << part << " in " << starts[0].arguments;
        }
    }
    // Checked for every row, so an ability that ends itself without being named fails as well.
    EXPECT_EQ(AbilityRequests(driver_, "TerminateAbility").size(), row.terminates ? 1u : 0u);
}

// Two abilities times seven rows make 14 tests.
INSTANTIATE_TEST_SUITE_P(Chains, ChainRowTest,
    ::testing::Combine(::testing::Values("ThirdAbility", "SixthAbility"), ::testing::ValuesIn(CHAIN_ROWS)),
    [](const ::testing::TestParamInfo<ChainRowTest::ParamType> &info) {
        // Gives names such as "ThirdAbility_TrailingComma". GoogleTest requires them to be unique
        // and made of letters, digits and underscores, so a new row needs a name of that form.
        return std::string(std::get<0>(info.param)) + "_" + std::get<1>(info.param).name;
    });

}  // namespace
}  // namespace Platform
}  // namespace QOVA
