// The delete-form and release-form hosts on their own: the keep rule of the
// release host, and the steps' dispatch for a case name outside its table.
#include <gtest/gtest.h>

#include "form_ability_deleteform.h"
#include "form_ability_releaseform.h"
#include "form_host_driver_test.h"
#include "log_capture.h"

namespace QOVA {
namespace AppExecFwk {
namespace {

// Checks the release host's keep rule as a plain function over a table, then calls one delete step
// and one release step on bare host objects. The step tests hand over a case name and let the
// fixture compare three things: the device is idle, no event was published, and the log holds one
// line.
struct KeepRow {
    const char *action;
    int code;
    const char *data;
    bool kept;
};

TEST(FormReleaseKeepRule, Table)
{
    // Code 1300 keeps the subscription only with empty data: the same request with 4294967297
    // drops it. The names 0700 to 1200 keep it with code 0 too, and 0800 does so with code 5 and
    // data "x". The 07000 row fails if names are matched by prefix.
    const KeepRow rows[] = {
        {"fms_req_releaseForm_1300", 1300, "", true},
        {"fms_req_releaseForm_0300", 1300, "", true},
        {"fms_req_releaseForm_1300", 1300, "4294967297", false},
        {"fms_req_releaseForm_1300", 0, "", false},
        {"fms_req_releaseForm_0300", 0, "", false},
        {"fms_req_releaseForm_0700", 0, "", true},
        {"fms_req_releaseForm_0800", 5, "x", true},
        {"fms_req_releaseForm_0900", 0, "", true},
        {"fms_req_releaseForm_1000", 0, "1", true},
        {"fms_req_releaseForm_1100", 0, "", true},
        {"fms_req_releaseForm_1200", 0, "", true},
        {"fms_req_releaseForm_1400", 0, "", false},
        {"fms_req_releaseForm_common_del", 0, "1", false},
        {"fms_req_releaseForm_07000", 0, "", false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(std::string(row.action) + " " + std::to_string(row.code) + " \"" + row.data + "\"");
        EXPECT_EQ(FormAbilityReleaseForm::KeepsSubscription(row.action, row.code, row.data), row.kept);
    }
}

// A case name outside a step table: the first log line, then nothing.
class FormStepDispatchTest : public ::testing::Test {
protected:
    void ExpectOnlyTheFirstLine(const std::string &first)
    {
        // Waiting comes first, since an event still on its way would make the empty list
        // meaningless.
        ASSERT_TRUE(driver_.WaitIdle(Platform::DEADLINE));
        EXPECT_TRUE(driver_.Events().empty());
        const auto texts = log_.Texts();
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_NE(texts[0].find(first), std::string::npos) << texts[0];
    }

    Platform::TestDriver driver_;
    PeloraDFX::LogCapture log_;
};

TEST_F(FormStepDispatchTest, DeleteStepOfAnUnknownCase)
{
    FormAbilityDeleteForm host;
    // The id is 2^32 + 1, so a step that cut it to 32 bits would log 1.
    host.FMS_deleteForm_common(4294967297, "fms_recv_deleteForm_0500");
    ExpectOnlyTheFirstLine("FMS_deleteForm_common called, formId: 4294967297, caseName:fms_recv_deleteForm_0500");
}

TEST_F(FormStepDispatchTest, ReleaseStepOfAnUnknownCase)
{
    FormAbilityReleaseForm host;
    host.FMS_releaseForm_common(7, "fms_recv_releaseForm_0500", "3");
    ExpectOnlyTheFirstLine("FMS_releaseForm_common called, formId: 7, caseName:fms_recv_releaseForm_0500, lastFormId:3");
}

}  // namespace
}  // namespace AppExecFwk
}  // namespace QOVA
