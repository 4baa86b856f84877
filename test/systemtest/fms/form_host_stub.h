// A stand-in for the device under a host object the tests make themselves:
// it answers every form request at once with the answers it is given
// (accepted by default), keeps the callbacks it was handed and the ids it
// was asked to delete, release or cast, and calls nothing back. A test plays
// the platform's part by calling the kept callbacks.
#ifndef FMS_FORM_HOST_STUB_H
#define FMS_FORM_HOST_STUB_H

#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "ability.h"
#include "ability_platform_part.h"
#include "form_host_driver_test.h"

namespace QOVA {
namespace AppExecFwk {

class FormHostStub : public AbilityHost {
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
        return Answer();
    }
    ErrCode DeleteForm(const AbilityPlatformPart &, int64_t formId) override { return Keep("DeleteForm", formId); }
    ErrCode ReleaseForm(const AbilityPlatformPart &, int64_t formId, bool) override
    {
        return Keep("ReleaseForm", formId);
    }
    ErrCode CastTempForm(const AbilityPlatformPart &, int64_t formId) override { return Keep("CastTempForm", formId); }

    // The answers of the next requests, in order; then ERR_OK again.
    void AnswerNext(std::vector<ErrCode> answers)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        answers_.insert(answers_.end(), answers.begin(), answers.end());
    }
    std::vector<std::shared_ptr<FormCallback>> Callbacks() const
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return callbacks_;
    }
    // "DeleteForm 4294967297", ... in call order.
    std::vector<std::string> Requests() const
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return requests_;
    }

private:
    ErrCode Keep(const char *request, int64_t formId)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        requests_.push_back(std::string(request) + " " + std::to_string(formId));
        return Answer();
    }
    ErrCode Answer()  // mutex_ held
    {
        if (answers_.empty()) {
            return ERR_OK;
        }
        const ErrCode answer = answers_.front();
        answers_.pop_front();
        return answer;
    }

    mutable std::mutex mutex_;
    std::deque<ErrCode> answers_;
    std::vector<std::shared_ptr<FormCallback>> callbacks_;
    std::vector<std::string> requests_;
};

// A host object of `Host` on the stub, initialised (its case map filled and,
// for hosts that subscribe in Init, subscribed), with a driver that records
// what it publishes.
template <typename Host>
class FormHostObjectTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        driver_.SetSleepMode(SleepClock::Mode::INSTANT);
        host_ = std::make_shared<Host>();
        host_->GetPlatformPart()->Attach(1, platform_);
        std::shared_ptr<AbilityHandler> handler;
        host_->Init(nullptr, nullptr, handler, nullptr);
    }

    // The form as the platform reports it: the device's first id, provider
    // A's data.
    static FormJsInfo Form()
    {
        FormJsInfo info;
        info.formId = Platform::FIRST_FORM_ID;
        info.formData = Platform::PROVIDER_A_DATA;
        return info;
    }

    // The only callback the stub was handed.
    std::shared_ptr<FormCallback> OnlyCallback() const
    {
        const auto callbacks = platform_->Callbacks();
        EXPECT_EQ(callbacks.size(), 1u);
        return callbacks.empty() ? nullptr : callbacks[0];
    }

    Platform::TestDriver driver_;
    std::shared_ptr<FormHostStub> platform_ = std::make_shared<FormHostStub>();
    std::shared_ptr<Host> host_;
};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // FMS_FORM_HOST_STUB_H
