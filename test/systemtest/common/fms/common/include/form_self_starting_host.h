// The self-starting form hosts, FormAbilitySelfStartingA and B: one
// implementation; each host has its own cases and eventList.
//
// On the frame with records (INIT): one request per instance. A case asks for
// a new normal form of provider A with a SelfStartingCallback; refused:
// (result, code, "false") at once; accepted: nothing until the platform
// updates the form, then (result, code, "true") for every update. The
// request's data and code play no part.
#ifndef QOVA_FORM_SELF_STARTING_HOST_H
#define QOVA_FORM_SELF_STARTING_HOST_H

#include <string>

#include "form_host_cases.h"

namespace QOVA {
namespace AppExecFwk {

template <typename Host, typename Subscriber>
class SelfStartingFormHost : public FormHost<Host, Subscriber> {
public:
    // Publishes from its own fields only; never reaches the host.
    class SelfStartingCallback : public Ability::FormCallback {
    public:
        SelfStartingCallback(std::string caseName, int code) : caseName_(std::move(caseName)), code_(code) {}
        void OnAcquired(const int32_t, const FormJsInfo &) const override
        {
            FORM_HOST_LOGI("%{public}s called", "OnAcquired");
        }
        void OnUpdate(const int32_t, const FormJsInfo &) const override
        {
            FORM_HOST_LOGI("%{public}s called", "OnUpdate");
            FORM_HOST_LOGI("%{public}s called, caseName_: %{public}s, code_: %{public}d", "OnUpdate",
                caseName_.c_str(), code_);
            FormTestUtils::PublishEvent(caseName_, code_, "true");
        }
        void OnFormUninstall(const int64_t) const override { FORM_HOST_LOGI("%{public}s called", "OnFormUninstall"); }

        const std::string caseName_;
        const int code_;
    };

protected:
    ~SelfStartingFormHost() override = default;

    void RunStartCase(const char *member, const std::string &result, int code)
    {
        FORM_HOST_LOG_AT(INFO, Info, Host::SHAPE.sourceFile, member, "%{public}s called", member);
        auto callback = std::make_shared<SelfStartingCallback>(result, code);
        const AAFwk::Want want = MakeFormWant(FORM_PROVIDER_A, 1, false);
        if (this->AcquireForm(0, want, callback)) {
            FORM_HOST_LOG_AT(INFO, Info, Host::SHAPE.sourceFile, member, "AcquireForm end");
        } else {
            FORM_HOST_LOG_AT(ERROR, Error, Host::SHAPE.sourceFile, member, "AcquireForm error");
            FormTestUtils::PublishEvent(result, code, "false");
        }
    }
};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // QOVA_FORM_SELF_STARTING_HOST_H
