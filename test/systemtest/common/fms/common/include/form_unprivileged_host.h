// The hosts whose bundles the form manager must refuse: FormAbilityNoPerm
// (no form permission) and FormAbilityNotSys (not a system application). One
// implementation over each host's names.
//
// They subscribe in OnStart to their three requests and stay subscribed until
// they are destroyed; a request runs each time it comes, on its name alone
// (neither its code nor its data is read). A host class derives from
// UnprivilegedFormHost<Host, Subscriber> and gives, beside the frame's SHAPE
// (START, no record) and CaseTable (acquire, delete, release members without
// arguments), `Events()`: its three result events and its refusal code.
//
// Cases: AcquireForm(0, provider A's form, a callback that only logs),
// DeleteForm(1), ReleaseForm(1, true). A refusal publishes (result, code,
// "false"); an acceptance only logs.
#ifndef QOVA_FORM_UNPRIVILEGED_HOST_H
#define QOVA_FORM_UNPRIVILEGED_HOST_H

#include <string>

#include "form_host_cases.h"

namespace QOVA {
namespace AppExecFwk {

struct FormUnprivilegedEvents {
    std::string acquireResult;
    std::string deleteResult;
    std::string releaseResult;
    int refusalCode;
};

template <typename Host, typename Subscriber>
class UnprivilegedFormHost : public FormHost<Host, Subscriber, void (Host::*)()> {
public:
    class AcquireFormCallback : public Ability::FormCallback {
    public:
        void OnAcquired(const int32_t, const FormJsInfo &) const override
        {
            FORM_HOST_LOGI("%{public}s called", "OnAcquired");
        }
        void OnUpdate(const int32_t, const FormJsInfo &) const override { FORM_HOST_LOGI("%{public}s called", "OnUpdate"); }
        void OnFormUninstall(const int64_t) const override { FORM_HOST_LOGI("%{public}s called", "OnFormUninstall"); }
    };

    // Every request keeps the subscription.
    static bool KeepsSubscription(const std::string &, int, const std::string &) { return true; }

protected:
    ~UnprivilegedFormHost() override = default;

    void AcquireCase(const char *member)
    {
        auto callback = std::make_shared<AcquireFormCallback>();
        const AAFwk::Want want = MakeFormWant(FORM_PROVIDER_A, 1, false);
        if (this->AcquireForm(0, want, callback)) {
            FORM_HOST_LOG_AT(INFO, Info, Host::SHAPE.sourceFile, member, "AcquireForm end");
        } else {
            FORM_HOST_LOG_AT(ERROR, Error, Host::SHAPE.sourceFile, member, "AcquireForm error");
            FormTestUtils::PublishEvent(Host::Events().acquireResult, Host::Events().refusalCode, "false");
        }
    }

    void DeleteCase(const char *member)
    {
        Report(member, this->DeleteForm(1), Host::Events().deleteResult);
    }

    void ReleaseCase(const char *member)
    {
        Report(member, this->ReleaseForm(1, true), Host::Events().releaseResult);
    }

private:
    void Report(const char *member, bool accepted, const std::string &result)
    {
        if (accepted) {
            FORM_HOST_LOG_AT(INFO, Info, Host::SHAPE.sourceFile, member, "[%{public}s] end", member);
        } else {
            FORM_HOST_LOG_AT(ERROR, Error, Host::SHAPE.sourceFile, member, "[%{public}s] error", member);
            FormTestUtils::PublishEvent(result, Host::Events().refusalCode, "false");
        }
    }
};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // QOVA_FORM_UNPRIVILEGED_HOST_H
