// The intent ability's whole case table on the simulated device: every
// entry answers "1", nothing outside it answers, and the cases that log.
#include <set>
#include <string>

#include "appkit_driver_test.h"
#include "log_capture.h"

namespace QOVA {
namespace Platform {
namespace {

const std::string SECOND_REQUEST = "requ_com_qova_ostrl_appkit_second";
const std::string SECOND_RESPONSE = "resp_com_qova_ostrl_appkit_second";
constexpr int LAST_INTERFACE = 83;

// Interface index and the number of its cases: the whole table.
struct Row {
    int apiIndex;
    int cases;
};
const Row CASE_TABLE[] = {
    {0, 1}, {1, 1}, {2, 3}, {3, 3}, {4, 2}, {5, 2}, {6, 4}, {7, 4}, {8, 4}, {9, 4}, {10, 3}, {11, 3},
    {12, 3}, {13, 3}, {14, 3}, {15, 4}, {16, 3}, {17, 4}, {18, 3}, {19, 4}, {20, 2}, {21, 24}, {22, 23},
    {23, 5}, {24, 5}, {25, 5}, {26, 5}, {27, 3}, {28, 5}, {29, 5}, {30, 11}, {31, 4}, {32, 4}, {33, 4},
    {34, 23}, {36, 3},
    // Typed parameters read back: the map, then scalar and array per type.
    {38, 3}, {39, 3}, {40, 3}, {41, 3}, {42, 3}, {43, 3}, {44, 3}, {45, 3}, {46, 3}, {47, 3}, {48, 3},
    {49, 3}, {50, 3}, {51, 3}, {52, 3}, {53, 3}, {54, 3}, {55, 3}, {56, 3},
    // Typed parameters written: scalar and array per type.
    {58, 5}, {59, 5}, {60, 5}, {61, 5}, {62, 5}, {63, 5}, {64, 5}, {65, 5}, {66, 5}, {67, 5}, {68, 5},
    {69, 5}, {70, 5}, {71, 5}, {72, 5}, {73, 5}, {74, 5}, {75, 5},
    // Presence, replacement, removal; operations.
    {76, 5}, {77, 5}, {78, 5}, {79, 3}, {80, 3}, {82, 4}, {83, 3},
};

std::string Command(int apiIndex, int caseIndex)
{
    return "Want_" + std::to_string(apiIndex) + "_" + std::to_string(caseIndex);
}

class SecondAbilityTableTest : public KitDriverTest {
protected:
    void StartSecond()
    {
        ASSERT_EQ(driver_.StartAbility(KIT_BUNDLE, "SecondAbility"), ERR_OK);
        ASSERT_TRUE(driver_.WaitForNext({SECOND_RESPONSE, std::string("OnActive"), {}}, DEADLINE));
    }

    const CommandTarget target_{SECOND_REQUEST, SECOND_RESPONSE, "Want_0_0"};
};

TEST_F(SecondAbilityTableTest, TableHoldsEveryEntry)
{
    int entries = 0;
    for (const auto &row : CASE_TABLE) {
        entries += row.cases;
    }
    EXPECT_EQ(entries, 367);
    EXPECT_EQ(std::size(CASE_TABLE), 80u);
}

// Every entry of the table runs its case, which holds on the stand-in.
TEST_F(SecondAbilityTableTest, EveryEntryPasses)
{
    StartSecond();
    int code = 0;
    for (const auto &row : CASE_TABLE) {
        for (int caseIndex = 0; caseIndex < row.cases; caseIndex++) {
            const std::string command = Command(row.apiIndex, caseIndex);
            SCOPED_TRACE(command);
            ExpectCommandRow(target_, SECOND_REQUEST, command, true, code);
        }
    }
}

// Interface indices outside the table and the first case index past each
// row select nothing.
TEST_F(SecondAbilityTableTest, AbsentEntriesPublishNothing)
{
    std::set<int> present;
    std::vector<std::string> commands = {Command(-1, 0), Command(LAST_INTERFACE + 1, 0)};
    for (const auto &row : CASE_TABLE) {
        present.insert(row.apiIndex);
        commands.push_back(Command(row.apiIndex, row.cases));
    }
    for (int apiIndex = 0; apiIndex <= LAST_INTERFACE; apiIndex++) {
        if (present.count(apiIndex) == 0) {
            commands.push_back(Command(apiIndex, 0));
        }
    }
    EXPECT_EQ(present.size() + 4, static_cast<size_t>(LAST_INTERFACE + 1));  // 35, 37, 57 and 81

    StartSecond();
    int code = 10000;
    for (const auto &command : commands) {
        SCOPED_TRACE(command);
        ExpectCommandRow(target_, SECOND_REQUEST, command, false, code);
    }
}

// The five-key Char case logs the low byte of each key's character.
TEST_F(SecondAbilityTableTest, CharKeysCaseLogsEachCharacter)
{
    PeloraDFX::LogCapture log;
    StartSecond();
    int code = 20000;
    ExpectCommandRow(target_, SECOND_REQUEST, "Want_62_3", true, code);
    for (const char *shown : {"a", "b", ",", "&", "-"}) {
        EXPECT_TRUE(log.HasPart(std::string("WantSetParamCharCase4 (") + shown + ")")) << shown;
    }
}

}  // namespace
}  // namespace Platform
}  // namespace QOVA
