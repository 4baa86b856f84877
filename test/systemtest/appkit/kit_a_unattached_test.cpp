// Kit A's pages as objects the platform did not start: every getter gives
// its empty result, and each case still reports the text it gives for that
// (empty text, "0" for a missing manager, nothing for a missing caller in
// the latched case).
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "main_ability.h"
#include "second_ability.h"
#include "test_driver.h"

namespace QOVA {
namespace AppExecFwk {
namespace {

struct Row {
    int index;
    int position;
    std::optional<std::string> report;
};

// The (code, data) of every report on `response`, in order.
std::vector<std::pair<int, std::string>> Reports(Platform::TestDriver &driver, const std::string &response)
{
    std::vector<std::pair<int, std::string>> reports;
    for (const auto &event : driver.Events()) {
        if (event.name == response) {
            reports.emplace_back(event.code, event.data);
        }
    }
    return reports;
}

// Runs every row with the code of its position in `rows` (from 1) and
// checks the reports against the rows that give one.
template <typename Page>
void ExpectReports(Page &page, const std::string &response, const std::vector<Row> &rows)
{
    Platform::TestDriver driver;
    std::vector<std::pair<int, std::string>> expected;
    int code = 0;
    for (const auto &row : rows) {
        page.TestAbility(row.index, row.position, ++code);
        if (row.report) {
            expected.emplace_back(code, *row.report);
        }
    }
    EXPECT_EQ(Reports(driver, response), expected);
}

TEST(KitAUnattached, MainAbilityReportsTheEmptyResults)
{
    MainAbility page;
    ExpectReports(page, "resp_com_qova_ostrl_appkit_first", {
        {181, 0, ""}, {182, 0, ""}, {185, 2, ""}, {186, 0, ""}, {186, 1, ""},
        {188, 0, "0"},  // no bundle manager
        {193, 0, ""},
        {196, 0, ""},   // no application context: empty text, not "0"
        {198, 0, "1"},  // a context is always made
        {199, 0, "0"},  // no ability manager
        {200, 1, ""}, {201, 0, ""},
        {197, 1, std::nullopt},  // the starts fail; no report either way
        {203, 0, "startAbility"},
        {204, 0, "TerminateAbility"},
        {205, 2, ""}, {206, 0, ""},
    });
}

TEST(KitAUnattached, SecondAbilityWithoutACaller)
{
    SecondAbility page;
    ExpectReports(page, "resp_com_qova_ostrl_appkit_second", {
        {197, 0, ""}, {202, 1, ""},
        {197, 2, std::nullopt},  // no caller: nothing, and the latch stays open
        {202, 2, ""},            // latched on its code, 4
        {197, 2, std::nullopt},
        {181, 1, ""}, {206, 1, ""},
    });
}

}  // namespace
}  // namespace AppExecFwk
}  // namespace QOVA
