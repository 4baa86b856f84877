// Kit bundles A and B on a fresh device: their three pages, what the
// device's context getters give them, and the rows of their case tables.
#ifndef APPKIT_CONTEXT_KIT_DRIVER_TEST_H
#define APPKIT_CONTEXT_KIT_DRIVER_TEST_H

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "appkit_driver_test.h"

namespace QOVA {
namespace Platform {

const std::string KIT_A = "com.qova.ostrl.AppKitA";
const std::string KIT_B = "com.qova.ostrl.AppKitB";

// One page of the two bundles: where it takes commands and reports, and a
// command that answers (its bundle name).
struct KitPage {
    std::string bundle;
    std::string deliverable;
    std::string ability;
    std::string request;
    std::string response;
    std::string lifecycle;
    int lifecycleCode;
    std::string probe;
};

const KitPage KIT_A_MAIN = {KIT_A, "TalvernA", "MainAbility", "requ_com_qova_ostrl_appkit_first",
    "resp_com_qova_ostrl_appkit_first", "resp_com_qova_ostrl_appkit_first_lifecycle", 100, "Ability_193_0"};
const KitPage KIT_A_SECOND = {KIT_A, "TalvernA", "SecondAbility", "requ_com_qova_ostrl_appkit_second",
    "resp_com_qova_ostrl_appkit_second", "resp_com_qova_ostrl_appkit_second_lifecycle", 200, "Ability_193_1"};
const KitPage KIT_B_MAIN = {KIT_B, "TalvernB", "MainAbility", "requ_com_qova_ostrl_appkit_firstb",
    "resp_com_qova_ostrl_appkit_firstb", "resp_com_qova_ostrl_appkit_firstb_lifecycle", 300, "Ability_193_2"};

// The text each getter interface reports for a page of `page`'s bundle
// (docs/platform.md, "Context getters").
inline std::map<int, std::string> GetterTexts(const KitPage &page)
{
    const std::string data = "/qova/data/" + page.bundle;
    const std::string code = "/qova/app/" + page.bundle;
    return {
        {181, page.bundle}, {182, data + "/cache"}, {183, data + "/code_cache"}, {184, data + "/database"},
        {185, data}, {186, data + "/getDir"}, {188, "1"}, {192, code}, {193, page.bundle},
        {194, code + "/resources"}, {196, "1"}, {198, "1"}, {199, "1"}, {200, page.bundle}, {201, "normal"},
        {205, page.bundle}, {206, page.deliverable},
    };
}

// Which cases of one interface answer with its getter text ('x') and which
// are empty ('-'); the list has as many cases as the text has letters.
struct GetterRow {
    int index;
    const char *positions;
};

// Interface indices that are not in any of the three tables.
constexpr int MISSING_INTERFACES[] = {180, 187, 189, 190, 191, 195, 207};

class ContextKitTest : public BundleDriverTest {
protected:
    void SetUp() override { Install({"TalvernA", "TalvernB"}); }

    static CommandTarget Target(const KitPage &page) { return {page.request, page.response, page.probe}; }

    // Waits for the page's "onStart" after event `after`, then its
    // "OnActive"; the cursor stays.
    void WaitStarted(const KitPage &page, uint64_t after)
    {
        auto start =
            driver_.WaitForEvent({page.lifecycle, std::string("onStart"), page.lifecycleCode}, DEADLINE, after);
        ASSERT_TRUE(start);
        ASSERT_TRUE(driver_.WaitForEvent({page.lifecycle, std::string("OnActive"), page.lifecycleCode}, DEADLINE,
            start->sequence));
    }

    // Starts the page from the driver and waits from the cursor until it is
    // active.
    void Start(const KitPage &page)
    {
        ASSERT_EQ(driver_.StartAbility(page.bundle, page.ability), ERR_OK);
        ASSERT_TRUE(driver_.WaitForNext({page.lifecycle, std::string("onStart"), page.lifecycleCode}, DEADLINE));
        ASSERT_TRUE(driver_.WaitForNext({page.lifecycle, std::string("OnActive"), page.lifecycleCode}, DEADLINE));
    }

    // `data` to the page with `code`; its report with that code from the
    // cursor.
    std::optional<RecordedEvent> Ask(const KitPage &page, const std::string &data, int code)
    {
        if (!driver_.Publish(page.request, code, data)) {
            return std::nullopt;
        }
        return driver_.WaitForNext({page.response, {}, code}, DEADLINE);
    }

    // Every case of `rows` on the running page, and the case index past each
    // list: 'x' answers with the getter text, the others stay silent.
    void ExpectGetterRows(const KitPage &page, const std::vector<GetterRow> &rows, int &code)
    {
        const std::map<int, std::string> texts = GetterTexts(page);
        for (const auto &row : rows) {
            const size_t count = std::strlen(row.positions);
            for (size_t position = 0; position <= count; position++) {
                const std::string data = "Ability_" + std::to_string(row.index) + "_" + std::to_string(position);
                SCOPED_TRACE(page.ability + " " + data);
                std::optional<std::string> answer;
                if (position < count && row.positions[position] == 'x') {
                    answer = texts.at(row.index);
                }
                ExpectAnswerRow(Target(page), page.request, data, answer, code);
            }
        }
        for (int index : MISSING_INTERFACES) {
            SCOPED_TRACE(index);
            ExpectAnswerRow(Target(page), page.request, "Ability_" + std::to_string(index) + "_0", std::nullopt, code);
        }
    }

    // The starts the page's instances asked for after journal entry `after`.
    std::vector<JournalEntry> StartsBy(const KitPage &page, uint64_t after)
    {
        std::vector<JournalEntry> requests;
        for (const auto &entry : driver_.Journal()) {
            if (entry.sequence > after && entry.request == "StartAbility" && entry.bundleName == page.bundle &&
                entry.abilityName == page.ability) {
                requests.push_back(entry);
            }
        }
        return requests;
    }

    // Ends every running page and waits until the device is quiet.
    void EndAll()
    {
        for (const auto &running : driver_.GetDevice().GetRunningAbilities()) {
            ASSERT_EQ(driver_.GetDevice().TerminateInstance(running.instanceId), ERR_OK);
        }
        ASSERT_TRUE(driver_.WaitIdle(DEADLINE));
    }

    uint64_t LastJournalSequence()
    {
        const auto journal = driver_.Journal();
        return journal.empty() ? 0 : journal.back().sequence;
    }
};

}  // namespace Platform
}  // namespace QOVA

#endif  // APPKIT_CONTEXT_KIT_DRIVER_TEST_H
