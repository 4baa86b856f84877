// FormAbilityA's frame on its own: the host object compiled in, with a
// platform stub that accepts every form request and keeps the callbacks, so
// a test can play the platform's part and call them itself.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "form_ability_a.h"
#include "form_host_driver_test.h"
#include "form_host_stub.h"
#include "log_capture.h"

namespace QOVA {
namespace AppExecFwk {
namespace {

using Platform::DEADLINE;
using Platform::FIRST_FORM_ID;
using Platform::PROVIDER_A_DATA;

using FormAbilityAFrameTest = FormHostObjectTest<FormAbilityA>;

// The stub keeps one callback for each accepted form request, so the callback count tells how many
// cases have run. The repeated 0300 leaves it at 1 and 1100 still raises it to 2: a request name
// is used up singly, while the host object goes on taking other names.
TEST_F(FormAbilityAFrameTest, EachRequestNameRunsOnce)
{
    host_->handleEvent(FORM_EVENT_REQ_ACQUIRE_FORM_0300, "");
    host_->handleEvent(FORM_EVENT_REQ_ACQUIRE_FORM_0300, "");
    EXPECT_EQ(platform_->Callbacks().size(), 1u);
    host_->handleEvent(FORM_EVENT_REQ_ACQUIRE_FORM_1100, "");
    EXPECT_EQ(platform_->Callbacks().size(), 2u);
    // A name without a case runs nothing.
    host_->handleEvent("fms_req_acquireForm_0100", "");
    EXPECT_EQ(platform_->Callbacks().size(), 2u);
}

TEST_F(FormAbilityAFrameTest, DeletingCallbackOfALiveHostDeletesBetweenTwoSleeps)
{
    host_->handleEvent(FORM_EVENT_REQ_ACQUIRE_FORM_1600, "");
    ASSERT_EQ(platform_->Callbacks().size(), 1u);
    platform_->Callbacks()[0]->OnUpdate(0, Form());
    // Read without any wait, so the deletion request has to be with the stub by the time OnUpdate
    // returns. The reports travel as events and are waited for instead.
    EXPECT_EQ(platform_->Requests(), std::vector<std::string>{"DeleteForm " + std::to_string(FIRST_FORM_ID)});
    ASSERT_TRUE(driver_.WaitForNext({FORM_EVENT_RECV_ACQUIRE_FORM_1600, PROVIDER_A_DATA, 1601}, DEADLINE));
    ASSERT_TRUE(driver_.WaitForNext({FORM_EVENT_RECV_DELETE_FORM_COMMON, std::string("true"), 999}, DEADLINE));
    const auto sleeps = SleepClock::Taken();
    // The count is asserted first because the lines below index into the list.
    ASSERT_EQ(sleeps.size(), 2u);
    EXPECT_EQ(sleeps[0].length, std::chrono::milliseconds(1000));
    EXPECT_EQ(sleeps[1].length, std::chrono::milliseconds(1000));
}

TEST_F(FormAbilityAFrameTest, DeletingCallbackOfAGoneHostOnlyPublishes)
{
    host_->handleEvent(FORM_EVENT_REQ_ACQUIRE_FORM_1600, "");
    ASSERT_EQ(platform_->Callbacks().size(), 1u);
    // Taken before the host goes, so that the update can still be delivered to it afterwards.
    const auto callback = platform_->Callbacks()[0];
    host_.reset();

    // Opened after the host's destruction, so that only lines logged from the callback's run
    // onwards are counted.
    PeloraDFX::LogCapture log;
    callback->OnUpdate(0, Form());
    ASSERT_TRUE(driver_.WaitForNext({FORM_EVENT_RECV_ACQUIRE_FORM_1600, PROVIDER_A_DATA, 1601}, DEADLINE));
    EXPECT_TRUE(platform_->Requests().empty());
    EXPECT_TRUE(SleepClock::Taken().empty());
    // Exactly one error line may appear, and it has to name the missing host. Lines of other
    // levels do not matter.
    size_t errors = 0;
    for (const auto &line : log.Lines()) {
        if (line.level == PeloraDFX::PlumeLevel::ERROR) {
            errors++;
            EXPECT_NE(line.text.find("the host is gone"), std::string::npos) << line.text;
        }
    }
    EXPECT_EQ(errors, 1u);
    // The absence of a deletion report proves something only when no event is still on its way.
    // Without this wait the loop could pass just because the report was late.
    ASSERT_TRUE(driver_.WaitIdle(DEADLINE));
    for (const auto &event : driver_.Events()) {
        EXPECT_NE(event.name, FORM_EVENT_RECV_DELETE_FORM_COMMON);
    }
}

// Case 1100 reports the id on OnAcquired under code 1100 and the data on OnUpdate under 1101.
// Unlike 1600, its update asks the platform for nothing, even though the host is still alive.
TEST_F(FormAbilityAFrameTest, ReportOnlyCallbackPublishesIdAndData)
{
    host_->handleEvent(FORM_EVENT_REQ_ACQUIRE_FORM_1100, "");
    ASSERT_EQ(platform_->Callbacks().size(), 1u);
    const auto callback = platform_->Callbacks()[0];
    callback->OnAcquired(0, Form());
    callback->OnUpdate(0, Form());
    ASSERT_TRUE(driver_.WaitForNext(
        {FORM_EVENT_RECV_ACQUIRE_FORM_1100, std::to_string(FIRST_FORM_ID), 1100}, DEADLINE));
    ASSERT_TRUE(driver_.WaitForNext({FORM_EVENT_RECV_ACQUIRE_FORM_1100, PROVIDER_A_DATA, 1101}, DEADLINE));
    EXPECT_TRUE(platform_->Requests().empty());
}

}  // namespace
}  // namespace AppExecFwk
}  // namespace QOVA
