// Chains of starts across bundles N, M, R and Q: each activation starts the
// first pair of "targetBundle"/"targetAbility", hands the rests on only when
// both are non-empty, hands "shouldReturn" on unchanged, and ends the page
// when its name occurs in "shouldReturn".
#include <ostream>
#include <string>
#include <vector>

#include "lifecycle_driver_test.h"

namespace QOVA {
namespace Platform {
namespace {

// A start a page asked for: by whom, of what, and what its want holds and
// lacks (parts of its text form).
struct ChainStart {
    std::string by;
    std::string ability;
    std::vector<std::string> holds;
    std::vector<std::string> lacks;
};

struct ChainRow {
    const char *name;
    std::string bundle;
    std::string ability;
    Params params;
    std::vector<Report> inOrder;    // each after the one before
    std::vector<ChainStart> starts; // every start the pages asked for, in order
    std::vector<std::string> ends;  // every page that asked for its own end, in order
    bool reactivate;                // then home and back: the first page starts nothing more
};

void PrintTo(const ChainRow &row, std::ostream *out)
{
    *out << row.name;
}

const std::vector<std::string> NO_TARGETS = {"targetBundle", "targetAbility"};

const ChainRow CHAIN_ROWS[] = {
    {"TwoLinksEndingTheirStarters", N, "OstrlAbilityN1",
        {{"targetBundle", N + "," + N}, {"targetAbility", "OstrlAbilityN2,OstrlAbilityN3"},
            {"shouldReturn", "OstrlAbilityN1,OstrlAbilityN2"}},
        {{1, "OstrlAbilityN1:OnActive"}, {1, "OstrlAbilityN2:OnActive"}, {1, "OstrlAbilityN1:OnStop"},
            {1, "OstrlAbilityN3:OnActive"}, {1, "OstrlAbilityN2:OnStop"}},
        {{"OstrlAbilityN1", "OstrlAbilityN2",
             {"T.targetBundle=" + N + ";", "T.targetAbility=OstrlAbilityN3;",
                 "T.shouldReturn=OstrlAbilityN1\\,OstrlAbilityN2;"},
             {}},
            {"OstrlAbilityN2", "OstrlAbilityN3", {"T.shouldReturn=OstrlAbilityN1\\,OstrlAbilityN2;"}, NO_TARGETS}},
        {"OstrlAbilityN1", "OstrlAbilityN2"}, false},
    {"ThreeBundles", N, "OstrlAbilityN3",
        {{"targetBundle", R + "," + Q + "," + N}, {"targetAbility", "OstrlAbilityR4,OstrlAbilityQ3,OstrlAbilityN4"}},
        {{1, "OstrlAbilityN3:OnActive"}, {1, "OstrlAbilityR4:OnActive"}, {1, "OstrlAbilityQ3:OnActive"},
            {1, "OstrlAbilityN4:OnActive"}},
        {{"OstrlAbilityN3", "OstrlAbilityR4",
             {"bundle=" + R + ";", "T.targetBundle=" + Q + "\\," + N + ";",
                 "T.targetAbility=OstrlAbilityQ3\\,OstrlAbilityN4;", "T.shouldReturn=;"},
             {}},
            {"OstrlAbilityR4", "OstrlAbilityQ3",
                {"bundle=" + Q + ";", "T.targetBundle=" + N + ";", "T.targetAbility=OstrlAbilityN4;"}, {}},
            {"OstrlAbilityQ3", "OstrlAbilityN4", {"bundle=" + N + ";", "T.shouldReturn=;"}, NO_TARGETS}},
        {}, false},
    {"MoreBundlesThanAbilities", N, "OstrlAbilityN3",
        {{"targetBundle", R + "," + Q}, {"targetAbility", "OstrlAbilityR4"}},
        {{1, "OstrlAbilityN3:OnActive"}, {1, "OstrlAbilityR4:OnActive"}},
        {{"OstrlAbilityN3", "OstrlAbilityR4", {"T.shouldReturn=;"}, NO_TARGETS}}, {}, false},
    {"LeadingComma", N, "OstrlAbilityN3", {{"targetBundle", "," + R}, {"targetAbility", ",OstrlAbilityR4"}},
        {{1, "OstrlAbilityN3:OnActive"}}, {}, {}, true},
    {"TrailingComma", N, "OstrlAbilityN3", {{"targetBundle", R + ","}, {"targetAbility", "OstrlAbilityR4,"}},
        {{1, "OstrlAbilityN3:OnActive"}, {1, "OstrlAbilityR4:OnActive"}},
        {{"OstrlAbilityN3", "OstrlAbilityR4", {"bundle=" + R + ";"}, NO_TARGETS}}, {}, false},
    {"BundleWithoutAbility", N, "OstrlAbilityN4", {{"targetBundle", R}, {"targetAbility", ""}},
        {{1, "OstrlAbilityN4:OnActive"}}, {}, {}, false},
    {"AbilityWithoutBundle", N, "OstrlAbilityN4", {{"targetBundle", ""}, {"targetAbility", "OstrlAbilityR4"}},
        {{1, "OstrlAbilityN4:OnActive"}}, {}, {}, false},
    {"NameInALongerWord", N, "OstrlAbilityN1", {{"shouldReturn", "OstrlAbilityN12"}},
        {{1, "OstrlAbilityN1:OnActive"}, {1, "OstrlAbilityN1:OnStop"}}, {}, {"OstrlAbilityN1"}, false},
    {"TargetEndsItselfAndItsStarterComesBack", M, "OstrlAbilityM1",
        {{"targetBundle", N}, {"targetAbility", "OstrlAbilityN3"}, {"shouldReturn", "OstrlAbilityN3"}},
        {{1, "OstrlAbilityM1:OnActive"}, {1, "OstrlAbilityN3:OnActive"}, {1, "OstrlAbilityM1:OnForeground"},
            {2, "OstrlAbilityM1:OnActive"}, {1, "OstrlAbilityN3:OnStop"}},
        {{"OstrlAbilityM1", "OstrlAbilityN3", {"T.shouldReturn=OstrlAbilityN3;"}, NO_TARGETS}},
        {"OstrlAbilityN3"}, false},
};

class Chain : public LifecycleDriverTest, public ::testing::WithParamInterface<ChainRow> {};

bool Holds(const std::string &text, const std::string &part)
{
    return text.find(part) != std::string::npos;
}

TEST_P(Chain, StartsAndEndsWhatItsParametersName)
{
    const ChainRow &row = GetParam();
    const uint64_t before = Start(row.bundle, row.ability, row.params);
    ASSERT_NE(AwaitInOrder(row.inOrder, before), 0u);
    Idle();
    if (row.reactivate) {
        const uint64_t active = driver_.LastSequence();
        BackgroundAndBack(row.bundle, row.ability);
        ASSERT_NE(AwaitInOrder({{2, row.ability + ":OnActive"}}, active), 0u);
        Idle();
    }

    const std::vector<JournalEntry> starts = RequestsOf("StartAbility");
    ASSERT_EQ(starts.size(), row.starts.size());
    for (size_t i = 0; i < starts.size(); ++i) {
        const ChainStart &expected = row.starts[i];
        SCOPED_TRACE(starts[i].arguments);
        EXPECT_EQ(starts[i].abilityName, expected.by);
        EXPECT_EQ(starts[i].result, ERR_OK);
        EXPECT_TRUE(Holds(starts[i].arguments, "ability=" + expected.ability + ";"));
        for (const auto &part : expected.holds) {
            EXPECT_TRUE(Holds(starts[i].arguments, part)) << part;
        }
        for (const auto &part : expected.lacks) {
            EXPECT_FALSE(Holds(starts[i].arguments, part)) << part;
        }
    }
    std::vector<std::string> ends;
    for (const auto &entry : RequestsOf("TerminateAbility")) {
        ends.push_back(entry.abilityName);
    }
    EXPECT_EQ(ends, row.ends);

    // Pages that did not end themselves are still running.
    for (const auto &running : driver_.GetDevice().GetRunningAbilities()) {
        for (const auto &ended : row.ends) {
            EXPECT_NE(running.abilityName, ended);
        }
    }
    for (const auto &report : driver_.Events()) {
        if (report.name == CALLBACK_EVENT && Holds(report.data, ":OnStop")) {
            bool asked = false;
            for (const auto &ended : row.ends) {
                asked = asked || report.data == ended + ":OnStop";
            }
            EXPECT_TRUE(asked) << report.data;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Lifecycle, Chain, ::testing::ValuesIn(CHAIN_ROWS), RowName());

}  // namespace
}  // namespace Platform
}  // namespace QOVA
