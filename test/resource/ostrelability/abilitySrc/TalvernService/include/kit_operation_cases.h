// The operation cases of the kit service and kit page abilities: start,
// stop, connect to, disconnect from and terminate another ability (or the
// ability itself), as data.
//
// A case (KitOperationCase) has five numbered sub-cases. A sub-case names
// its target Want and a list of steps, run `passes` times in a row; each
// pass may make a fresh callback pair (kept in the ability's callbackStub_
// and connectionProxy_, replacing the one before) or a local one (held by
// the pass alone; the members stay as they were). Connects and disconnects
// use the pass's local pair when it made one, else the members. PUBLISH
// reports (code, report data) on the ability's response event: the code is
// what the case reports, the last connect or stop result of the pass (as
// int), or 1.
//
// KitOperations runs a sub-case for one ability object (the subscriber's
// copy) through one of the two routes: the ability route calls the
// ability's own operations, the context route the Context that GetContext()
// returns, fetched anew for each operation. An empty Context is never
// called through: its connect and stop count as failed (false), its start,
// disconnect and terminate do nothing. The starts with a setting or for a
// result always go through the ability.
//
// KitOperationAbility is the layer of the frame (kit_service_frame.h) that
// the classes with these cases share: the members the cases use and the
// five case functions, each running the sub-case that the class's sequence
// number selects from the class's table.
//
// Allocation: callback objects and proxies are made with the non-throwing
// new; a failed one leaves an empty pointer, which is passed on unchanged.
// Sleeps go through the platform's sleep clock.
#ifndef TALVERN_KIT_OPERATION_CASES_H
#define TALVERN_KIT_OPERATION_CASES_H

#include <atomic>
#include <chrono>
#include <climits>
#include <memory>
#include <new>
#include <initializer_list>
#include <string>
#include <vector>

#include "ability.h"
#include "ability_connect_callback_stub.h"
#include "ability_start_setting.h"
#include "element_name.h"
#include "kit_service_frame.h"
#include "sleep_clock.h"
#include "test_utils.h"
#include "want.h"

namespace QOVA {
namespace AppExecFwk {

// The abilities the cases address (one definition for every source file:
// the templates below read them).
inline constexpr const char *KIT_TARGET_ABILITY = "LifecycleCallbacksAbility";
inline constexpr const char *KIT_SERVICE_BUNDLE = "com.qova.ostrl.service.AppKit";
inline constexpr const char *KIT_SUFFIXED_BUNDLE = "com.qova.ostrl.service.AppKitx";
inline constexpr const char *KIT_PAGE_BUNDLE = "com.qova.ostrl.page.AppKitA";
inline constexpr const char *KIT_PEER_ABILITY = "OstrlServiceAbilityA1";
inline constexpr const char *KIT_PEER_BUNDLE = "com.qova.ostrl.service.appA";

enum class KitTarget {
    MEMBER_WANT,      // the ability's want_ (in the copy: an empty Want)
    SERVICE_BUNDLE,   // LifecycleCallbacksAbility of the kit service bundle
    PEER,             // OstrlServiceAbilityA1 of "com.qova.ostrl.service.appA"
    SUFFIXED_BUNDLE,  // LifecycleCallbacksAbility of "com.qova.ostrl.service.AppKitx"
    PAGE_BUNDLE,      // LifecycleCallbacksAbility of the kit page bundle
};

enum class KitOp {
    END,               // no more steps
    FRESH_PAIR,        // new callback and proxy into callbackStub_ and connectionProxy_
    LOCAL_PAIR,        // new callback and proxy held by the pass
    CONNECT,
    DISCONNECT,
    START,             // StartAbility(want, arg): arg is the request code
    START_PLAIN,       // Ability::StartAbility(want)
    START_SETTING,     // Ability::StartAbility(want, a copy of the empty start setting)
    START_FOR_RESULT,  // Ability::StartAbilityForResult(want, arg)
    STOP,
    TERMINATE,
    SLEEP,             // arg seconds; 0: no sleep
    PUBLISH,
};

struct KitStep {
    constexpr KitStep(KitOp stepOp = KitOp::END, int stepArg = 0) : op(stepOp), arg(stepArg) {}
    KitOp op;
    int arg;
};

constexpr KitStep Sleep(int seconds)
{
    return KitStep(KitOp::SLEEP, seconds);
}
constexpr KitStep Start(int requestCode)
{
    return KitStep(KitOp::START, requestCode);
}
constexpr KitStep StartForResult(int requestCode)
{
    return KitStep(KitOp::START_FOR_RESULT, requestCode);
}

inline constexpr KitOp FRESH = KitOp::FRESH_PAIR;
inline constexpr KitOp LOCAL = KitOp::LOCAL_PAIR;
inline constexpr KitOp CONNECT = KitOp::CONNECT;
inline constexpr KitOp DISCONNECT = KitOp::DISCONNECT;
inline constexpr KitOp START_PLAIN = KitOp::START_PLAIN;
inline constexpr KitOp START_SETTING = KitOp::START_SETTING;
inline constexpr KitOp STOP = KitOp::STOP;
inline constexpr KitOp TERMINATE = KitOp::TERMINATE;
inline constexpr KitOp PUBLISH = KitOp::PUBLISH;

inline constexpr int KIT_MAX_STEPS = 8;
inline constexpr int KIT_SUB_CASES = 5;

struct KitSubCase {
    KitTarget target;
    int passes;
    KitStep steps[KIT_MAX_STEPS];
};

enum class KitReported {
    CONNECT_RESULT,  // the connect call's result
    STOP_RESULT,     // the stop call's result
    ONE,             // 1
};

struct KitOperationCase {
    const char *reportData;  // the case function's name
    KitReported reported;
    KitSubCase subCases[KIT_SUB_CASES];  // sub-cases 1 to 5
};

enum class KitRoute {
    ABILITY,
    CONTEXT,
};

// A connection callback that counts successful connects (up) and
// disconnects (down) on a static counter of its class Derived
// (Derived::onAbilityConnectDoneCount) and reports nothing.
template <typename Derived>
class KitCountingConnectCallback : public AAFwk::AbilityConnectionStub {
public:
    sptr<IRemoteObject> AsObject() override { return nullptr; }
    void OnAbilityConnectDone(const ElementName &, const sptr<IRemoteObject> &, int resultCode) override
    {
        if (resultCode == 0) {
            Derived::onAbilityConnectDoneCount++;
        }
    }
    void OnAbilityDisconnectDone(const ElementName &, int resultCode) override
    {
        if (resultCode == 0) {
            Derived::onAbilityConnectDoneCount--;
        }
    }
};

template <typename CallbackT>
class KitOperations {
public:
    // Acts for `ability` (the object the case runs on) with its members.
    KitOperations(Ability &ability, KitRoute route, const AAFwk::Want &want, sptr<CallbackT> &callbackStub,
        sptr<AAFwk::AbilityConnectionProxy> &connectionProxy, const std::string &responseEvent)
        : ability_(ability), route_(route), want_(want), callbackStub_(callbackStub),
          connectionProxy_(connectionProxy), responseEvent_(responseEvent)
    {
    }

    // Runs sub-case n of `kase`; any n outside 1 to 5 does nothing.
    void Run(const KitOperationCase &kase, int n)
    {
        if (n < 1 || n > KIT_SUB_CASES) {
            return;
        }
        const KitSubCase &subCase = kase.subCases[n - 1];
        const AAFwk::Want target = subCase.target == KitTarget::MEMBER_WANT ? want_ : TargetWant(subCase.target);
        for (int pass = 0; pass < subCase.passes; pass++) {
            RunPass(kase, subCase, target);
        }
    }

    static AAFwk::Want TargetWant(KitTarget target)
    {
        switch (target) {
            case KitTarget::SERVICE_BUNDLE:
                return TestUtils::MakeWant("", KIT_TARGET_ABILITY, KIT_SERVICE_BUNDLE, {});
            case KitTarget::PEER:
                return TestUtils::MakeWant("", KIT_PEER_ABILITY, KIT_PEER_BUNDLE, {});
            case KitTarget::SUFFIXED_BUNDLE:
                return TestUtils::MakeWant("", KIT_TARGET_ABILITY, KIT_SUFFIXED_BUNDLE, {});
            case KitTarget::PAGE_BUNDLE:
                return TestUtils::MakeWant("", KIT_TARGET_ABILITY, KIT_PAGE_BUNDLE, {});
            case KitTarget::MEMBER_WANT:
                break;
        }
        return AAFwk::Want();
    }

private:
    void RunPass(const KitOperationCase &kase, const KitSubCase &subCase, const AAFwk::Want &target)
    {
        sptr<CallbackT> localStub;
        sptr<AAFwk::AbilityConnectionProxy> localProxy;
        bool local = false;
        int code = 1;
        for (const KitStep &step : subCase.steps) {
            switch (step.op) {
                case KitOp::END:
                    return;
                case KitOp::FRESH_PAIR:
                    MakePair(callbackStub_, connectionProxy_);
                    break;
                case KitOp::LOCAL_PAIR:
                    MakePair(localStub, localProxy);
                    local = true;
                    break;
                case KitOp::CONNECT: {
                    bool connected = Connect(target, local ? localProxy : connectionProxy_);
                    if (kase.reported == KitReported::CONNECT_RESULT) {
                        code = connected ? 1 : 0;
                    }
                    break;
                }
                case KitOp::DISCONNECT:
                    Disconnect(local ? localProxy : connectionProxy_);
                    break;
                case KitOp::START:
                    StartWithCode(target, step.arg);
                    break;
                case KitOp::START_PLAIN:
                    ability_.StartAbility(target);
                    break;
                case KitOp::START_SETTING:
                    StartWithSetting(target);
                    break;
                case KitOp::START_FOR_RESULT:
                    ability_.StartAbilityForResult(target, step.arg);
                    break;
                case KitOp::STOP: {
                    bool stopped = Stop(target);
                    if (kase.reported == KitReported::STOP_RESULT) {
                        code = stopped ? 1 : 0;
                    }
                    break;
                }
                case KitOp::TERMINATE:
                    Terminate();
                    break;
                case KitOp::SLEEP:
                    if (step.arg > 0) {
                        SleepClock::SleepFor(std::chrono::seconds(step.arg));
                    }
                    break;
                case KitOp::PUBLISH:
                    TestUtils::PublishEvent(responseEvent_, code, kase.reportData);
                    break;
            }
        }
    }

    // A new callback object, then a new proxy around it; the pointers held
    // before are released only once the new ones are in.
    static void MakePair(sptr<CallbackT> &stub, sptr<AAFwk::AbilityConnectionProxy> &proxy)
    {
        stub = new (std::nothrow) CallbackT();
        proxy = new (std::nothrow) AAFwk::AbilityConnectionProxy(stub);
    }

    bool Connect(const AAFwk::Want &want, const sptr<AAFwk::AbilityConnectionProxy> &proxy)
    {
        const sptr<AAFwk::IAbilityConnection> connection = proxy;
        if (route_ == KitRoute::ABILITY) {
            return ability_.ConnectAbility(want, connection);
        }
        std::shared_ptr<Context> context = ability_.GetContext();
        return context != nullptr && context->ConnectAbility(want, connection);
    }

    void Disconnect(const sptr<AAFwk::AbilityConnectionProxy> &proxy)
    {
        const sptr<AAFwk::IAbilityConnection> connection = proxy;
        if (route_ == KitRoute::ABILITY) {
            ability_.DisconnectAbility(connection);
            return;
        }
        if (std::shared_ptr<Context> context = ability_.GetContext()) {
            context->DisconnectAbility(connection);
        }
    }

    void StartWithCode(const AAFwk::Want &want, int requestCode)
    {
        if (route_ == KitRoute::ABILITY) {
            ability_.StartAbility(want, requestCode);
        } else if (std::shared_ptr<Context> context = ability_.GetContext()) {
            context->StartAbility(want, requestCode);
        }
    }

    void StartWithSetting(const AAFwk::Want &want)
    {
        std::shared_ptr<AAFwk::AbilityStartSetting> empty = AAFwk::AbilityStartSetting::GetEmptySetting();
        ability_.StartAbility(want, empty != nullptr ? *empty : AAFwk::AbilityStartSetting());
    }

    bool Stop(const AAFwk::Want &want)
    {
        if (route_ == KitRoute::ABILITY) {
            return ability_.StopAbility(want);
        }
        std::shared_ptr<Context> context = ability_.GetContext();
        return context != nullptr && context->StopAbility(want);
    }

    void Terminate()
    {
        if (route_ == KitRoute::ABILITY) {
            ability_.TerminateAbility();
        } else if (std::shared_ptr<Context> context = ability_.GetContext()) {
            context->TerminateAbility();
        }
    }

    Ability &ability_;
    KitRoute route_;
    const AAFwk::Want &want_;
    sptr<CallbackT> &callbackStub_;
    sptr<AAFwk::AbilityConnectionProxy> &connectionProxy_;
    const std::string &responseEvent_;
};

// The five operation cases of one class.
struct KitOperationTable {
    const KitOperationCase *connect;
    const KitOperationCase *stop;
    const KitOperationCase *disconnect;
    const KitOperationCase *start;
    const KitOperationCase *terminate;
};

template <typename Derived, typename BaseT, typename SubscriberT, typename CallbackT>
class KitOperationAbility : public KitAbilityFrame<Derived, BaseT, SubscriberT> {
public:
    // Case names "ConnectAbility", "StopAbility", "DisconnectAbility",
    // "StartAbility", "TerminateAbility".
    void TestConnectAbility() { RunSubCase(*operations_->connect, SubCase("TestConnectAbility")); }
    void TestStopAbility() { RunSubCase(*operations_->stop, SubCase("TestStopAbility")); }
    void TestDisconnectAbility() { RunSubCase(*operations_->disconnect, SubCase("TestDisconnectAbility")); }
    void TestStartAbility() { RunSubCase(*operations_->start, SubCase("TestStartAbility")); }
    void TestTerminateAbility() { RunSubCase(*operations_->terminate, SubCase("TestTerminateAbility")); }

    AAFwk::Want want_;
    sptr<CallbackT> callbackStub_;
    sptr<AAFwk::AbilityConnectionProxy> connectionProxy_;

protected:
    KitOperationAbility(const KitReportRules &rules, const KitOperationTable &operations, KitRoute route)
        : KitAbilityFrame<Derived, BaseT, SubscriberT>(rules), operations_(&operations), route_(route)
    {
    }

    // The sub-case the class's sequence number selects now, for the case
    // function `caseName`.
    virtual int SubCase(const char *caseName) const = 0;

    // Sub-case n of `kase` on this object, through the class's route.
    void RunSubCase(const KitOperationCase &kase, int n)
    {
        KitOperations<CallbackT>(*this, route_, want_, callbackStub_, connectionProxy_, this->Rules().responseEvent)
            .Run(kase, n);
    }

private:
    const KitOperationTable *operations_;
    KitRoute route_;
};

// A subscriber's case map: the five operation cases of AbilityT, then
// `more`.
template <typename AbilityT>
std::vector<typename KitCaseSubscriber<AbilityT>::Case> KitOperationCaseMap(
    std::initializer_list<typename KitCaseSubscriber<AbilityT>::Case> more = {})
{
    std::vector<typename KitCaseSubscriber<AbilityT>::Case> cases = {
        {"ConnectAbility", &AbilityT::TestConnectAbility},
        {"StopAbility", &AbilityT::TestStopAbility},
        {"DisconnectAbility", &AbilityT::TestDisconnectAbility},
        {"StartAbility", &AbilityT::TestStartAbility},
        {"TerminateAbility", &AbilityT::TestTerminateAbility},
    };
    cases.insert(cases.end(), more.begin(), more.end());
    return cases;
}

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // TALVERN_KIT_OPERATION_CASES_H
