// The outside driver of the data bundles: a fresh device with the named
// bundles installed, operator trees built and flattened, pages and services
// started with them, commands on "event_data_test_action" and the reports on
// "event_data_ability_callback" expected in order, queries confirmed as their
// "Query" reports come.
#ifndef DATA_TEST_DRIVER_H
#define DATA_TEST_DRIVER_H

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "ability_errors.h"
#include "log_capture.h"
#include "st_operator.h"
#include "test_driver.h"
#include "want.h"

namespace QOVA {
namespace Platform {

constexpr std::chrono::seconds DEADLINE{20};
const std::string REPORT = "event_data_ability_callback";
const std::string COMMAND = "event_data_test_action";

const std::string KIT_A = "com.qova.ostrl.data.AppKitA";
const std::string KIT_B = "com.qova.ostrl.data.AppKitB";
const std::string BUNDLE_A = "com.qova.ostrl.dataA";
const std::string BUNDLE_B = "com.qova.ostrl.dataB";
const std::string BUNDLE_C = "com.qova.ostrl.dataC";
const std::string VENDOR_FILE = "/system/vendor/test.txt";
const std::string APP_FILE = "/system/app/test.txt";

using Node = std::shared_ptr<STtools::StOperator>;
using Strings = std::vector<std::string>;

inline Node Op(const std::string &type, const std::string &bundle, const std::string &ability, const std::string &name,
    const std::string &message = "", const std::vector<Node> &children = {})
{
    auto node = std::make_shared<STtools::StOperator>(type, bundle, ability, name, message);
    for (const Node &child : children) {
        node->AddChildOperator(child);
    }
    return node;
}

// A data child (ability type "2") and a page child (type "0").
inline Node Data(const std::string &bundle, const std::string &ability, const std::string &name,
    const std::string &message = "", const std::vector<Node> &children = {})
{
    return Op("2", bundle, ability, name, message, children);
}

inline Node Page(const std::string &bundle, const std::string &ability, const std::string &name,
    const std::vector<Node> &children = {})
{
    return Op("0", bundle, ability, name, "", children);
}

// The flattened form of a default root with these children.
inline Strings Tree(const std::vector<Node> &children)
{
    STtools::StOperator root;
    for (const Node &child : children) {
        root.AddChildOperator(child);
    }
    return STtools::SerializationStOperatorToVector(root);
}

// One report; `confirm`: the driver answers it with the confirmation of a
// query (the same code, "Query").
struct Report {
    int code;
    std::string data;
    bool confirm = false;
};

inline Report Confirmed(int code)
{
    return {code, "Query", true};
}

// Every line logged while it lives, and waits for one. Lines are matched by
// their end: the text after the prefix.
class LogWatch {
public:
    LogWatch()
        : listener_([this](const PeloraDFX::LogLine &line) {
              std::lock_guard<std::mutex> lock(mutex_);
              lines_.push_back(line);
              changed_.notify_all();
          })
    {
    }

    // The lines ending with `message`, whole (prefix included).
    std::vector<PeloraDFX::LogLine> Lines(const std::string &message) const
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return Matching(message);
    }

    size_t Count(const std::string &message) const { return Lines(message).size(); }
    bool Has(const std::string &message) const { return Count(message) > 0; }

    // Waits until `count` lines end with `message`.
    bool WaitFor(const std::string &message, size_t count = 1)
    {
        std::unique_lock<std::mutex> lock(mutex_);
        return changed_.wait_for(lock, DEADLINE, [&]() { return Matching(message).size() >= count; });
    }

private:
    std::vector<PeloraDFX::LogLine> Matching(const std::string &message) const
    {
        std::vector<PeloraDFX::LogLine> found;
        for (const auto &line : lines_) {
            const std::string &text = line.text;
            if (text.size() >= message.size() &&
                text.compare(text.size() - message.size(), message.size(), message) == 0) {
                found.push_back(line);
            }
        }
        return found;
    }

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<PeloraDFX::LogLine> lines_;
    PeloraDFX::LogListener listener_;
};

// A report that must not come; any data when `data` is empty.
struct Absent {
    int code;
    std::optional<std::string> data;
};

// Where a chain begins: a page or service and its code.
struct ChainStart {
    std::string bundle;
    std::string ability;
    int code;
};

// One chain: device files and refusals, the tree the page starts with, the
// reports that its command brings in order, the ones that must not come
// before the last of them, and log lines (the text after the prefix).
struct ChainRow {
    const char *name;
    std::vector<std::pair<std::string, std::string>> files;
    std::vector<Refusal> refusals;
    Strings tree;
    std::vector<Report> expected;
    std::vector<Absent> absent;
    Strings logs;
};

// Start arrays that are no whole tree, or whose children are all skipped.
struct MalformedTree {
    const char *name;
    Strings tree;
};

inline std::vector<MalformedTree> MalformedTrees()
{
    constexpr size_t CHAIN_NODES = 20000;
    constexpr size_t ONES = 6000;
    Strings chain;
    for (size_t node = 0; node < CHAIN_NODES; ++node) {
        for (const char *entry : {node + 1 < CHAIN_NODES ? "1" : "0", "1", "b", "a", "Insert", ""}) {
            chain.push_back(entry);
        }
    }
    return {
        {"no_number", {"abc"}},
        {"count_without_nodes", {"2147483647"}},
        {"cut_short", {"1", "0"}},
        {"count_out_of_range", {"99999999999", "0", "", "", "", ""}},
        {"deep_chain_of_type_one", chain},
        {"ones", Strings(ONES, "1")},
    };
}

inline std::string MalformedTreeName(const ::testing::TestParamInfo<MalformedTree> &info)
{
    return info.param.name;
}

inline void PrintTo(const MalformedTree &row, std::ostream *out)
{
    *out << row.name;
}

// gtest's names and printing of rows.
inline std::string ChainRowName(const ::testing::TestParamInfo<ChainRow> &info)
{
    return info.param.name;
}

inline void PrintTo(const ChainRow &row, std::ostream *out)
{
    *out << row.name;
}

class DataTestDriverTest : public ::testing::Test {
protected:
    // A row that failed may leave queries waiting, and a waiting query holds
    // up the device's end: confirm a few for every data ability.
    void TearDown() override
    {
        if (!HasFailure()) {
            return;
        }
        constexpr int ROUNDS = 4;
        for (int round = 0; round < ROUNDS; ++round) {
            for (int code : {210, 220, 230, 240, 250, 260, 270, 290}) {
                driver_.Publish(COMMAND, code, "Query");
            }
        }
    }

    // Starts `start` with the row's tree, sends it "OnActive" and checks
    // what follows.
    void RunChain(const ChainStart &start, const ChainRow &row)
    {
        for (const auto &file : row.files) {
            ASSERT_TRUE(driver_.PutFile(file.first, file.second));
        }
        for (Refusal refusal : row.refusals) {
            driver_.GetDevice().SetRefusal(refusal, true);
        }
        Start(start.bundle, start.ability, start.code, row.tree);
        const uint64_t sent = Command(start.code, "OnActive");
        const uint64_t last = Expect(row.expected);
        ASSERT_NE(last, 0u);
        for (const Absent &absent : row.absent) {
            ExpectNone(sent, last, absent.code, absent.data);
        }
        for (const auto &line : row.logs) {
            EXPECT_TRUE(log_.Has(line)) << "no log line ending with \"" << line << "\"";
        }
    }

    void Install(const Strings &deliverables)
    {
        for (const auto &name : deliverables) {
            std::string error;
            ASSERT_EQ(driver_.InstallBuilt(name, TEST_BUNDLE_DIR, &error), ERR_OK) << error;
        }
    }

    // The page runs nothing of `tree`, its delivery returns, and it still
    // ends as a page does.
    void ExpectNothingRuns(const ChainStart &start, const Strings &tree)
    {
        Start(start.bundle, start.ability, start.code, tree);
        ExpectSilent(start.code, "OnActive");
        ASSERT_EQ(driver_.TerminateAbility(start.bundle, start.ability), ERR_OK);
        EXPECT_TRUE(Expect({{start.code, "OnStop"}}));
    }

    // Starts a page (or a service) with `tree` as its "operator" array and
    // waits for its "OnActive" (or "OnCommand") report with `code`.
    void Start(const std::string &bundle, const std::string &ability, int code, const Strings &tree,
        bool service = false)
    {
        AAFwk::Want want;
        want.SetElementName(bundle, ability);
        want.SetParam("operator", tree);
        ASSERT_EQ(driver_.StartAbility(want), ERR_OK);
        ASSERT_TRUE(driver_.WaitForNext({REPORT, std::string(service ? "OnCommand" : "OnActive"), code}, DEADLINE));
    }

    // Publishes a command; its sequence.
    uint64_t Command(int code, const std::string &data)
    {
        EXPECT_TRUE(driver_.Publish(COMMAND, code, data));
        auto sent = driver_.WaitForNext({COMMAND, data, code}, DEADLINE);
        EXPECT_TRUE(sent);
        return sent ? sent->sequence : 0;
    }

    // A command that reports nothing with its code: once the device and the
    // event service are quiet, no such report has come since.
    void ExpectSilent(int code, const std::string &data)
    {
        const uint64_t sent = Command(code, data);
        ASSERT_TRUE(driver_.WaitIdle(DEADLINE));
        EXPECT_EQ(ReportsBetween(sent, driver_.LastSequence() + 1, code), Strings()) << code << " " << data;
    }

    // Finds the reports in this order from the cursor, confirming queries
    // as they come; the sequence of the last one (0 when one is missing).
    uint64_t Expect(const std::vector<Report> &reports)
    {
        uint64_t last = driver_.Cursor();
        for (const Report &report : reports) {
            auto found = driver_.WaitForNext({REPORT, report.data, report.code}, DEADLINE);
            EXPECT_TRUE(found) << "no report " << report.code << " \"" << report.data << "\"";
            if (!found) {
                return 0;
            }
            last = found->sequence;
            if (report.confirm) {
                Command(report.code, "Query");
            }
        }
        return last;
    }

    // No report between the two sequences has this code (and, when given,
    // this data).
    void ExpectNone(uint64_t from, uint64_t to, int code, const std::optional<std::string> &data = std::nullopt)
    {
        for (const auto &event : driver_.EventsBetween(from, to)) {
            if (event.name == REPORT && event.code == code && (!data || event.data == *data)) {
                ADD_FAILURE() << "unexpected report " << code << " \"" << event.data << "\"";
            }
        }
    }

    // The reports of `code` between the two sequences.
    Strings ReportsBetween(uint64_t from, uint64_t to, int code) const
    {
        Strings data;
        for (const auto &event : driver_.EventsBetween(from, to)) {
            if (event.name == REPORT && event.code == code) {
                data.push_back(event.data);
            }
        }
        return data;
    }

    LogWatch log_;
    TestDriver driver_;
};

}  // namespace Platform
}  // namespace QOVA

#endif  // DATA_TEST_DRIVER_H
