// The two forms of command parsing of the kit subscribers, the dispatcher
// and the splitting of command data.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "kit_command.h"
#include "test_utils.h"

namespace QOVA {
namespace AppExecFwk {
namespace {

using Kind = KitCommand::Kind;
const std::string REQUEST = "requ_kit";

TEST(KitSplitTest, PiecesBetweenSeparators)
{
    struct Row {
        const char *text;
        std::vector<std::string> pieces;
    };
    // A separator closes a piece but does not open an empty one at the end of the text: "a_b_"
    // gives two pieces and "__" two empty ones. Empty text still gives one empty piece, so the
    // result is not empty in any row.
    const Row rows[] = {
        {"Ability_154_0", {"Ability", "154", "0"}},
        {"a__b", {"a", "", "b"}},
        {"_a", {"", "a"}},
        {"a_b_", {"a", "b"}},
        {"_", {""}},
        {"__", {"", ""}},
        {"", {""}},
        {"plain", {"plain"}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(TestUtils::split(row.text, "_"), row.pieces);
    }
}

// The parts the parsers read are the split's first three, over every text of
// up to six characters from "a", "1" and "_".
TEST(KitSplitTest, CommandPartsAreTheSplitsFirstThree)
{
    std::vector<std::string> texts = {""};
    // The list is its own work queue: each text appends its three extensions, so lengths never
    // decrease. The loop stops at the first text of six characters, when all shorter ones have
    // been extended, which leaves 1 + 3 + 9 + 27 + 81 + 243 + 729 = 1093 texts.
    for (size_t from = 0; texts[from].size() < 6; ++from) {
        for (char c : {'a', '1', '_'}) {
            texts.push_back(texts[from] + c);
        }
    }
    for (const auto &text : texts) {
        SCOPED_TRACE(text);
        auto pieces = TestUtils::split(text, "_");
        // The minimum keeps resize from padding a short split with empty strings, so the
        // comparison also checks the number of parts: "a" must give one part, not three.
        pieces.resize(std::min<size_t>(pieces.size(), 3));
        EXPECT_EQ(SplitCommandParts(text), pieces);
    }
}

TEST(KitMakeWantTest, ElementAndStringParameters)
{
    // The ability comes before the bundle in the argument order. Both are strings, so a swap would
    // compile.
    AAFwk::Want want = TestUtils::MakeWant("device", "Ability", "bundle", {{"caseIndex", "1"}, {"apiIndex", "2"}});
    EXPECT_EQ(want.GetElement().GetDeviceID(), "device");
    EXPECT_EQ(want.GetElement().GetBundleName(), "bundle");
    EXPECT_EQ(want.GetElement().GetAbilityName(), "Ability");
    EXPECT_EQ(want.GetStringParam("apiIndex"), "2");
    EXPECT_EQ(want.GetStringParam("caseIndex"), "1");
    // An empty device and an empty parameter list leave no trace in the URI.
    EXPECT_EQ(TestUtils::MakeWant("", "A", "b", {}).ToUri(), "#Want;bundle=b;ability=A;end");
}

// The two indexes are compared only when `kind` is RUN. In the other rows their zeros are fillers.
struct ParseRow {
    const char *data;
    Kind kind;
    int apiIndex;
    int caseIndex;
};

class KitParseTest : public ::testing::Test {
protected:
    void Check(const ParseRow &row, const KitCommand &command)
    {
        SCOPED_TRACE(row.data);
        EXPECT_EQ(command.kind, row.kind);
        if (row.kind == Kind::RUN) {
            // Compared by address: the command points at the handler stored in `handlers_` and
            // holds no copy, so the map must outlive it. A failed ASSERT leaves only this method,
            // and the caller's loop goes on with the next row.
            ASSERT_EQ(command.handler, &handlers_.at("Key"));
            EXPECT_EQ(command.apiIndex, row.apiIndex);
            EXPECT_EQ(command.caseIndex, row.caseIndex);
        } else {
            EXPECT_EQ(command.handler, nullptr);
        }
    }

    KitHandlerMap handlers_ = {{"Key", [](int, int, int) {}}};
};

TEST_F(KitParseTest, PlainForm)
{
    // The number of parts is judged before the key. "TerminateAbility" alone has one part and is
    // ignored, while with three parts it is looked up as a key and rejected. Numbers are read from
    // the front of a part, but one outside the int range rejects the command.
    const ParseRow rows[] = {
        {"Key_154_0", Kind::RUN, 154, 0},
        {"Key_154_0_9", Kind::RUN, 154, 0},         // parts after the third ignored
        {"Key_154_0_", Kind::RUN, 154, 0},          // no empty last part
        {"Key_154abc_0x", Kind::RUN, 154, 0},       // digits then letters
        {"Key_ +7_-1", Kind::RUN, 7, -1},           // space and sign
        {"Key_2147483647_-2147483648", Kind::RUN, 2147483647, -2147483648},
        {"Key_154", Kind::IGNORED, 0, 0},           // too few parts
        {"Key", Kind::IGNORED, 0, 0},
        {"", Kind::IGNORED, 0, 0},
        {"Other_1_2", Kind::REJECTED, 0, 0},        // unknown key
        {"Key_x_0", Kind::REJECTED, 0, 0},          // no number
        {"Key_1_", Kind::IGNORED, 0, 0},            // "Key", "1": two parts
        {"Key__0", Kind::REJECTED, 0, 0},           // empty index
        {"Key_2147483648_0", Kind::REJECTED, 0, 0}, // out of the int range
        {"Key_1_-99999999999", Kind::REJECTED, 0, 0},
        {"TerminateAbility", Kind::IGNORED, 0, 0},  // no such word in this form
        {"TerminateAbility_1_2", Kind::REJECTED, 0, 0},
    };
    for (const auto &row : rows) {
        Check(row, ParsePlainCommand(REQUEST, REQUEST, row.data, handlers_));
    }
    // The event name must match in full: one character more or one less and even valid data is
    // ignored.
    EXPECT_EQ(ParsePlainCommand(REQUEST + "b", REQUEST, "Key_1_2", handlers_).kind, Kind::IGNORED);
    EXPECT_EQ(ParsePlainCommand("requ_ki", REQUEST, "Key_1_2", handlers_).kind, Kind::IGNORED);
}

// A known key with an index that is no int is told apart from an unknown
// key, so a subscriber may ignore it without the error line.
TEST_F(KitParseTest, PlainFormMarksABadIndex)
{
    // The flag needs three parts and a known key. "Other_x_0" stays false although its index is
    // bad, because the key already fails, and "Key_1" stays false because it is too short for its
    // indexes to matter.
    const std::pair<const char *, bool> rows[] = {
        {"Key_x_0", true}, {"Key_0_y", true}, {"Key__0", true}, {"Key_2147483648_0", true},
        {"Other_1_2", false}, {"Other_x_0", false}, {"Key_1_2", false}, {"Key_1", false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.first);
        EXPECT_EQ(ParsePlainCommand(REQUEST, REQUEST, row.first, handlers_).badIndex, row.second);
    }
}

TEST_F(KitParseTest, TerminatingForm)
{
    // Here the first part is compared with the terminate word before parts are counted, so
    // "TerminateAbility" alone is enough. Short data is rejected where the plain form ignores it,
    // and bad numbers do not reject: "x" becomes 0 and 99999999999 becomes 2147483647.
    const ParseRow rows[] = {
        {"Key_3_1", Kind::RUN, 3, 1},
        {"Key_3_1_9", Kind::RUN, 3, 1},
        {"Key_3x_1y", Kind::RUN, 3, 1},
        {"Key_x_y", Kind::RUN, 0, 0},                          // no digits: 0
        {"Key__", Kind::REJECTED, 0, 0},                       // "Key", "": two parts
        {"Key_-4_ 5", Kind::RUN, -4, 5},
        {"Key_99999999999_-99999999999", Kind::RUN, 2147483647, -2147483648},  // clamped
        {"Key_1", Kind::REJECTED, 0, 0},                       // known key, two parts
        {"Key", Kind::REJECTED, 0, 0},
        {"TerminateAbility", Kind::TERMINATE, 0, 0},
        {"TerminateAbility_1_2", Kind::TERMINATE, 0, 0},
        {"TerminateAbility_", Kind::TERMINATE, 0, 0},
        {"terminateability", Kind::REJECTED, 0, 0},
        {"Other_1_2", Kind::REJECTED, 0, 0},
        {"", Kind::REJECTED, 0, 0},
    };
    for (const auto &row : rows) {
        Check(row, ParseTerminatingCommand(REQUEST, REQUEST, row.data, handlers_));
    }
    // The event name is checked first, so a command for another subscriber cannot end this one,
    // even with the terminate word.
    EXPECT_EQ(ParseTerminatingCommand(REQUEST + "b", REQUEST, "TerminateAbility", handlers_).kind, Kind::IGNORED);
}

TEST(KitCaseTableTest, RunsOnlyEntriesInTheTable)
{
    // Holds a marker and the code for each call: 10 for case 0 of API 1, 11 for case 1. The
    // lambdas keep a reference to it, so it must outlive the table.
    std::vector<std::pair<int, int>> ran;
    KitCaseTable table = {
        {1, {[&ran](int code) { ran.push_back({10, code}); }, [&ran](int code) { ran.push_back({11, code}); }}},
        {2, {}},
    };
    struct Row {
        int apiIndex;
        int caseIndex;
        bool runs;
    };
    // The rows that must not run cover an index past the end, a negative one, an API with an empty
    // list and an API that is not in the table.
    const Row rows[] = {{1, 0, true}, {1, 1, true}, {1, 2, false}, {1, -1, false}, {2, 0, false}, {3, 0, false}};
    for (const auto &row : rows) {
        SCOPED_TRACE(std::to_string(row.apiIndex) + "_" + std::to_string(row.caseIndex));
        ran.clear();
        EXPECT_EQ(RunKitCase(table, row.apiIndex, row.caseIndex, 7), row.runs);
        EXPECT_EQ(ran.size(), row.runs ? 1u : 0u);
    }
    // The code reaches the case unchanged, negative values included. The loop's last row left
    // `ran` empty, so the entry read next comes from this call.
    RunKitCase(table, 1, 1, -3);
    EXPECT_EQ(ran.back(), std::make_pair(11, -3));
}

}  // namespace
}  // namespace AppExecFwk
}  // namespace QOVA
