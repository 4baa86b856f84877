// MerrowMain's restore check on an object the platform did not start: the
// marker 12345 under "int_data_1" passes silently, anything else (no entry
// included) is reported as "NotEqual" with code 4 and logged with the value
// read.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "log_capture.h"
#include "merrowmain.h"
#include "test_driver.h"

namespace QOVA {
namespace AppExecFwk {
namespace {

struct Row {
    const char *name;
    std::optional<int> stored;  // under "int_data_1"
    bool reportsNotEqual;
    const char *line;
};

const Row ROWS[] = {
    {"empty map", std::nullopt, true, "MerrowMain::restore not equal 0"},
    {"another value", 999, true, "MerrowMain::restore not equal 999"},
    {"the marker", 12345, false, "MerrowMain::restore equal 12345"},
};

TEST(MerrowUnattached, RestoreChecksTheMarker)
{
    for (const auto &row : ROWS) {
        SCOPED_TRACE(row.name);
        Platform::TestDriver driver;
        PeloraDFX::LogCapture log;
        MerrowMain page;
        PacMap state;
        if (row.stored) {
            state.PutIntValue("int_data_1", *row.stored);
        }
        page.OnRestoreAbilityState(state);

        std::vector<std::string> reports;
        for (const auto &event : driver.Events()) {
            reports.push_back(event.name + " " + std::to_string(event.code) + " " + event.data);
        }
        std::vector<std::string> expected;
        if (row.reportsNotEqual) {
            expected.push_back("resp_com_qova_ostrl_MerrowA 4 NotEqual");
        }
        EXPECT_EQ(reports, expected);
        EXPECT_TRUE(log.HasPart(row.line));
        EXPECT_TRUE(driver.Journal().empty());
    }
}

}  // namespace
}  // namespace AppExecFwk
}  // namespace QOVA
