// The page and service abilities of the data bundles, written once: each
// bundle's class derives from one of these templates and its profile gives
// its names, code and variant.
//
// A page keeps the "operator" string array of its start want in its
// subscriber (data_test_subscribers.h) and runs it on the driver's command;
// only the start want feeds it, and the first run consumes it. It reports
// its callbacks on "event_data_ability_callback" with its own code:
// "onStart" (lower-case o), "OnStop", "OnActive", "OnInactive",
// "OnBackground"; OnNewWant reports nothing.
//
// DataTestServiceAbility adds OnCommand (logs the first level of the command
// want's tree, reports "OnCommand"; the kept tree stays as it is), OnConnect
// and OnDisconnect (reported with code 1).
//
// DataTestWantPageAbility (the data bundles' pages) keeps the latest want
// (start or new) in `want_`; with `reportsActiveDone` its OnActive also logs
// that want's tree and reports "OnActive Done".
//
// Log lines name the ability class ("<class>::onStart", "<class>::onStop",
// "<class>::OnActive" ...). GetWantInfo logs five lines per child of the
// root: bundle, ability, ability type, operator name, number of children.
#ifndef OPERATOR_TREE_TOOLS_DATA_TEST_PAGE_ABILITY_H
#define OPERATOR_TREE_TOOLS_DATA_TEST_PAGE_ABILITY_H

#include <memory>
#include <string>
#include <vector>

#include "ability.h"
#include "app_log_wrapper.h"
#include "common_event_manager.h"
#include "data_test_names.h"
#include "data_test_runner.h"
#include "data_test_subscribers.h"
#include "st_operator.h"
#include "want.h"

namespace QOVA {
namespace AppExecFwk {

struct DataTestPageProfile {
    const char *abilityName;
    bool reportsActiveDone;  // DataTestWantPageAbility only
    DataTestRunnerProfile runner;
};

// Self is the ability class itself; Subscriber its subscriber class, made
// from the subscribe information and a Self pointer.
template <class Self, class Subscriber>
class DataTestPageAbility : public Ability {
public:
    ~DataTestPageAbility() override
    {
        EventFwk::CommonEventManager::UnSubscribeCommonEvent(subscriber_);
        if (subscriber_ != nullptr) {
            subscriber_->mainAbility_ = nullptr;
        }
        subscriber_.reset();
    }

    void OnStart(const AAFwk::Want &want) override
    {
        APP_LOGI("%{public}s::onStart", Name());
        SubscribeEvent(want);
        Ability::OnStart(want);
        Report("onStart");
    }

    void OnStop() override
    {
        APP_LOGI("%{public}s::onStop", Name());
        Ability::OnStop();
        Report("OnStop");
    }

    void OnActive() override
    {
        APP_LOGI("%{public}s::OnActive", Name());
        Ability::OnActive();
        Report("OnActive");
    }

    void OnInactive() override
    {
        APP_LOGI("%{public}s::OnInactive", Name());
        Ability::OnInactive();
        Report("OnInactive");
    }

    void OnBackground() override
    {
        APP_LOGI("%{public}s::OnBackground", Name());
        Ability::OnBackground();
        Report("OnBackground");
    }

    void OnNewWant(const AAFwk::Want &want) override
    {
        APP_LOGI("%{public}s::OnNewWant", Name());
        Ability::OnNewWant(want);
    }

    void SubscribeEvent(const AAFwk::Want &want)
    {
        subscriber_ = std::make_shared<Subscriber>(DataTestSubscribeInfo(), static_cast<Self *>(this));
        subscriber_->operators_ = want.GetStringArrayParam("operator");
        EventFwk::CommonEventManager::SubscribeCommonEvent(subscriber_);
    }

    // Logs the first level of the tree `want` carries; changes nothing.
    void GetWantInfo(const AAFwk::Want &want)
    {
        std::vector<std::string> operators = want.GetStringArrayParam("operator");
        STtools::StOperator root;
        STtools::DeserializationStOperatorFromVector(root, operators);
        for (const auto &child : root.GetChildOperator()) {
            APP_LOGI("-----------------targetBundle:%{public}s", child->GetBundleName().c_str());
            APP_LOGI("-----------------targetAbility:%{public}s", child->GetAbilityName().c_str());
            APP_LOGI("-----------------targetAbilityType:%{public}s", child->GetAbilityType().c_str());
            APP_LOGI("-----------------operatorName:%{public}s", child->GetOperatorName().c_str());
            APP_LOGI("-----------------childOperatorNum:%{public}zu", child->GetChildOperator().size());
        }
    }

    bool PublishEvent(const std::string &eventName, const int &code, const std::string &data)
    {
        return PublishDataTestEvent(eventName, code, data);
    }

    const DataTestRunnerProfile &RunnerProfile() const { return profile_.runner; }

    std::shared_ptr<Subscriber> subscriber_;

protected:
    explicit DataTestPageAbility(const DataTestPageProfile &profile) : profile_(profile) {}
    const char *Name() const { return profile_.abilityName; }
    void Report(const std::string &word) { PublishEvent(ABILITY_EVENT_NAME, profile_.runner.code, word); }

    const DataTestPageProfile &profile_;
};

template <class Self, class Subscriber>
class DataTestServiceAbility : public DataTestPageAbility<Self, Subscriber> {
    using Base = DataTestPageAbility<Self, Subscriber>;

public:
    void OnCommand(const AAFwk::Want &want, bool restart, int startId) override
    {
        APP_LOGI("%{public}s::OnCommand", this->Name());
        this->GetWantInfo(want);
        Ability::OnCommand(want, restart, startId);
        this->Report("OnCommand");
    }

    sptr<IRemoteObject> OnConnect(const AAFwk::Want &want) override
    {
        APP_LOGI("%{public}s::OnConnect", this->Name());
        sptr<IRemoteObject> remote = Ability::OnConnect(want);
        this->PublishEvent(ABILITY_EVENT_NAME, KIT_SERVICE_CONNECT_CODE, "OnConnect");
        return remote;
    }

    void OnDisconnect(const AAFwk::Want &want) override
    {
        APP_LOGI("%{public}s::OnDisconnect", this->Name());
        Ability::OnDisconnect(want);
        this->PublishEvent(ABILITY_EVENT_NAME, KIT_SERVICE_CONNECT_CODE, "OnDisconnect");
    }

protected:
    explicit DataTestServiceAbility(const DataTestPageProfile &profile) : Base(profile) {}
};

template <class Self, class Subscriber>
class DataTestWantPageAbility : public DataTestPageAbility<Self, Subscriber> {
    using Base = DataTestPageAbility<Self, Subscriber>;

public:
    void OnStart(const AAFwk::Want &want) override
    {
        want_ = want;
        Base::OnStart(want);
    }

    void OnNewWant(const AAFwk::Want &want) override
    {
        want_ = want;
        Base::OnNewWant(want);
    }

    void OnActive() override
    {
        Base::OnActive();
        if (this->profile_.reportsActiveDone) {
            this->GetWantInfo(want_);
            this->Report("OnActive Done");
        }
    }

    AAFwk::Want want_;

protected:
    explicit DataTestWantPageAbility(const DataTestPageProfile &profile) : Base(profile) {}
};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // OPERATOR_TREE_TOOLS_DATA_TEST_PAGE_ABILITY_H
