// FormAbilityA's frame on its own: the host object compiled in, with a
// platform stub that accepts every form request and keeps the callbacks, so
// a test can play the platform's part and call them itself.
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <vector>

#include "ability_platform_part.h"
#include "form_ability_a.h"
#include "form_host_driver_test.h"
#include "log_capture.h"

namespace QOVA {
namespace AppExecFwk {
namespace {

using Platform::DEADLINE;
using Platform::FIRST_FORM_ID;
using Platform::PROVIDER_A_DATA;

// Accepts every form request and keeps what it was given.
class AcceptingFormHost : public AbilityHost {
public:
    ErrCode StartAbility(const AbilityPlatformPart &, const AAFwk::Want &, int) override { return ERR_OK; }
    ErrCode StopAbility(const AbilityPlatformPart &, const AAFwk::Want &) override { return ERR_OK; }
    ErrCode TerminateAbility(const AbilityPlatformPart &) override { return ERR_OK; }
    std::shared_ptr<ProcessInfo> GetProcessInfo(const AbilityPlatformPart &) override { return nullptr; }
    void Record(const AbilityPlatformPart &, const std::string &, const std::string &) override {}

    ErrCode AcquireForm(const AbilityPlatformPart &, int64_t, const AAFwk::Want &,
        const std::shared_ptr<FormCallback> &callback) override
    {
        std::lock_guard<std::mutex> lock(mutex_);
        callbacks_.push_back(callback);
        return ERR_OK;
    }
    ErrCode DeleteForm(const AbilityPlatformPart &, int64_t formId) override
    {
        std::lock_guard<std::mutex> lock(mutex_);
        deletions_.push_back(formId);
        return ERR_OK;
    }

    std::vector<std::shared_ptr<FormCallback>> Callbacks() const
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return callbacks_;
    }
    std::vector<int64_t> Deletions() const
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return deletions_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::shared_ptr<FormCallback>> callbacks_;
    std::vector<int64_t> deletions_;
};

class FormAbilityAFrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        driver_.SetSleepMode(SleepClock::Mode::INSTANT);
        host_ = std::make_shared<FormAbilityA>();
        host_->GetPlatformPart()->Attach(1, platform_);
        std::shared_ptr<AbilityHandler> handler;
        host_->Init(nullptr, nullptr, handler, nullptr);
    }

    FormJsInfo Form() const
    {
        FormJsInfo info;
        info.formId = FIRST_FORM_ID;
        info.formData = PROVIDER_A_DATA;
        return info;
    }

    Platform::TestDriver driver_;
    std::shared_ptr<AcceptingFormHost> platform_ = std::make_shared<AcceptingFormHost>();
    std::shared_ptr<FormAbilityA> host_;
};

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
    EXPECT_EQ(platform_->Deletions(), std::vector<int64_t>{FIRST_FORM_ID});
    ASSERT_TRUE(driver_.WaitForNext({FORM_EVENT_RECV_ACQUIRE_FORM_1600, PROVIDER_A_DATA, 1601}, DEADLINE));
    ASSERT_TRUE(driver_.WaitForNext({FORM_EVENT_RECV_DELETE_FORM_COMMON, std::string("true"), 999}, DEADLINE));
    const auto sleeps = SleepClock::Taken();
    ASSERT_EQ(sleeps.size(), 2u);
    EXPECT_EQ(sleeps[0].length, std::chrono::milliseconds(1000));
    EXPECT_EQ(sleeps[1].length, std::chrono::milliseconds(1000));
}

TEST_F(FormAbilityAFrameTest, DeletingCallbackOfAGoneHostOnlyPublishes)
{
    host_->handleEvent(FORM_EVENT_REQ_ACQUIRE_FORM_1600, "");
    ASSERT_EQ(platform_->Callbacks().size(), 1u);
    const auto callback = platform_->Callbacks()[0];
    host_.reset();

    PeloraDFX::LogCapture log;
    callback->OnUpdate(0, Form());
    ASSERT_TRUE(driver_.WaitForNext({FORM_EVENT_RECV_ACQUIRE_FORM_1600, PROVIDER_A_DATA, 1601}, DEADLINE));
    EXPECT_TRUE(platform_->Deletions().empty());
    EXPECT_TRUE(SleepClock::Taken().empty());
    size_t errors = 0;
    for (const auto &line : log.Lines()) {
        if (line.level == PeloraDFX::PlumeLevel::ERROR) {
            errors++;
            EXPECT_NE(line.text.find("the host is gone"), std::string::npos) << line.text;
        }
    }
    EXPECT_EQ(errors, 1u);
    ASSERT_TRUE(driver_.WaitIdle(DEADLINE));
    for (const auto &event : driver_.Events()) {
        EXPECT_NE(event.name, FORM_EVENT_RECV_DELETE_FORM_COMMON);
    }
}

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
    EXPECT_TRUE(platform_->Deletions().empty());
}

}  // namespace
}  // namespace AppExecFwk
}  // namespace QOVA
