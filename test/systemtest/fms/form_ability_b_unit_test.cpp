// FormAbilityB's callbacks on their own, on a platform stub: every update of
// 1800_2 starts a deletion again, and a deleting callback whose host is gone
// only publishes.
#include <gtest/gtest.h>

#include "form_ability_b.h"
#include "form_errors.h"
#include "form_host_stub.h"
#include "log_capture.h"

namespace QOVA {
namespace AppExecFwk {
namespace {

using Platform::DEADLINE;
using FormAbilityBFrameTest = FormHostObjectTest<FormAbilityB>;

TEST_F(FormAbilityBFrameTest, EveryUpdateDeletesAgain)
{
    host_->handleEvent(FORM_EVENT_REQ_ACQUIRE_FORM_1800_2, "");
    const auto callback = OnlyCallback();
    ASSERT_NE(callback, nullptr);
    // One answer for each of the two deletions, in order: ERR_OK turns into the report "true",
    // ERR_FORM_NOT_EXIST into "false".
    platform_->AnswerNext({ERR_OK, ERR_FORM_NOT_EXIST});
    callback->OnUpdate(0, Form());
    callback->OnUpdate(0, Form());
    const std::string deletion = "DeleteForm " + std::to_string(Form().formId);
    EXPECT_EQ(platform_->Requests(), (std::vector<std::string>{deletion, deletion}));
    // Both updates publish the same data under 1821, the second one too although its deletion
    // fails. Only the outcome under 999 differs between the rounds.
    for (const char *outcome : {"true", "false"}) {
        ASSERT_TRUE(driver_.WaitForNext({FORM_EVENT_RECV_ACQUIRE_FORM_1800_2, Form().formData, 1821}, DEADLINE));
        ASSERT_TRUE(driver_.WaitForNext({FORM_EVENT_RECV_DELETE_FORM_COMMON, std::string(outcome), 999}, DEADLINE));
    }
}

TEST_F(FormAbilityBFrameTest, AcquiredReportOfAGoneHostDeletesNothing)
{
    const std::string id = std::to_string(Form().formId);
    host_->handleEvent(FORM_EVENT_REQ_ACQUIRE_FORM_1500, id);
    const auto callback = OnlyCallback();
    ASSERT_NE(callback, nullptr);
    // The request was accepted while the host lived; from here on only the callback is left to
    // act. It can still publish the id under 1500, but the deletion needs the host and must not
    // reach the stub.
    host_.reset();
    PeloraDFX::LogCapture log;
    callback->OnAcquired(0, Form());
    ASSERT_TRUE(driver_.WaitForNext({FORM_EVENT_RECV_ACQUIRE_FORM_1500, id, 1500}, DEADLINE));
    EXPECT_TRUE(platform_->Requests().empty());
    // Only the number of error lines is checked here, not their text.
    size_t errors = 0;
    for (const auto &line : log.Lines()) {
        errors += line.level == PeloraDFX::PlumeLevel::ERROR ? 1 : 0;
    }
    EXPECT_EQ(errors, 1u);
}

}  // namespace
}  // namespace AppExecFwk
}  // namespace QOVA
