// The service test peer, written once for every peer bundle.
//
// A peer is a service that the driver (or another peer) starts or connects to
// with target lists in its start want. It reports each lifecycle callback on
// its response event and, on a command event whose data is exactly one of its
// command keys, starts, connects to, disconnects from or stops other
// abilities, handing its "next" targets on so that one start by the driver
// reaches two levels.
//
// A peer class derives from ServicePeer<itself> and its source file gives,
// after the class's registration:
//   - SHAPE: its names and how it differs from the template peer (PeerTrait);
//   - funcMap_: its commands, from the whole event data to a member;
//   - AbilityConnectCallback::onAbilityConnectDoneCount: its own counter.
//
// Start parameters, string parameters of the want ("" when absent), replaced
// by OnStart, OnCommand and OnNewWant (GetWantInfo); PeerParams tells which:
//   "shouldReturn"        handed on unchanged
//   "targetBundle"        comma list of bundles to start
//   "targetAbility"       comma list of abilities to start
//   "targetBundleConn"    comma list of bundles to connect to
//   "targetAbilityConn"   comma list of abilities to connect to
//   "nextTargetBundle"    handed on as "targetBundle"
//   "nextTargetAbility"   handed on as "targetAbility"
//   "nextTargetBundleConn"  handed on as "targetBundleConn" (PEER_NEXT_CONN_KEYS:
//   "nextTargetAbilityConn" as "targetAbilityConn"         under their own names)
//   "zombie"              not empty: the process ends at the end of OnStart
//                         (EndProcess(1)), after the report and the subscription
// The i-th bundle goes with the i-th ability; the shorter list bounds the
// pairs, and an empty element (",," or a trailing comma) is passed on as it is.
//
// Commands (the peer's funcMap_ holds some of them):
//   "StartOtherAbility"      starts each pair of the start lists
//   "ConnectOtherAbility"    connects to each pair of the connect lists
//   "DisConnectOtherAbility" disconnects the latest connection (TEN), every held
//                            one in the order made (NINE), the first one
//                            (PEER_DISCONNECT_FIRST), or only logs (THREE)
//   "StopSelfAbility"        terminates the peer
// Each started, connected or disconnected pair is followed by a 1 s pause
// through the sleep clock (none with PEER_NO_PAUSE). Any other data is logged
// twice and ignored. Commands are served from OnStart until destruction, also
// after OnStop; the code of a command event is only logged.
//
// Reports on the response event (code, data): OnStart 2, OnCommand 0, OnStop
// 3, OnActive 0, OnInactive 2, OnBackground 1, OnConnect 0, OnDisconnect 1,
// and from the connection callbacks, for result 0 only, "OnAbilityConnectDone"
// with the counter after its increment and "OnAbilityDisconnectDone" with it
// after its decrement. GetWantInfo resets the counter (NINE and TEN).
//
// Threads: lifecycle calls come on the main thread, commands on the
// subscriber's delivery thread, connection callbacks on the ipc runner. One
// mutex guards the parameters and the held connections: GetWantInfo, Clear
// and every whole command hold it, so commands of one peer run one at a time.
// The counter is atomic. The subscriber's back pointer is cleared by nothing:
// the destructor unsubscribes first, which waits for a command in flight.
//
// Failures: a refused start is not looked at; a refused connect logs
// "<class>::ConnectAbility failed!" at error level and the loop goes on; a
// callback or proxy that cannot be allocated logs an error line and its pair
// is skipped (nothing is held or passed on for it).
#ifndef OSTREL_SERVICE_PEER_H
#define OSTREL_SERVICE_PEER_H

#include <algorithm>
#include <atomic>
#include <chrono>
#include <initializer_list>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <vector>

#include "ability.h"
#include "ability_connect_callback_stub.h"
#include "ability_loader.h"
#include "app_log_wrapper.h"
#include "common_event_data.h"
#include "common_event_manager.h"
#include "common_event_subscribe_info.h"
#include "common_event_subscriber.h"
#include "matching_skills.h"
#include "sleep_clock.h"
#include "want.h"

namespace QOVA {
namespace AppExecFwk {

// Which start parameters a peer keeps, and so which connections it holds.
enum class PeerParams {
    THREE,  // "shouldReturn", "targetBundle", "targetAbility"; no connections
    NINE,   // all but "zombie"; every connection held, in the order made
    TEN,    // all ten; the latest connection held
};

// How a peer differs from the template peer.
enum PeerTrait : unsigned {
    PEER_NO_PAUSE = 1u << 0,             // no pause after a start, connect or disconnect
    PEER_NEXT_CONN_KEYS = 1u << 1,       // hands on "nextTargetBundleConn"/"nextTargetAbilityConn"
    PEER_DISCONNECT_FIRST = 1u << 2,     // disconnects only the first held connection
    PEER_SILENT_CONNECTIONS = 1u << 3,   // no line or report for OnConnect, OnDisconnect and the callbacks
    PEER_CONNECT_NULL = 1u << 4,         // OnConnect answers an empty object
    PEER_CONNECT_END_LINE = 1u << 5,     // "::ConnectOtherAbility end", also after empty lists
    PEER_LOWER_ON_START = 1u << 6,       // "::onStart"
    PEER_LOWER_ON_STOP = 1u << 7,        // "::onStop"
    PEER_SUBSCRIBE_LINE = 1u << 8,       // "::SubscribeEvent"
    PEER_EXIST_WORDING = 1u << 9,        // receive lines end in " is exist" and " not find"
    PEER_CLEAR_ON_STOP = 1u << 10,       // OnStop empties the parameters and the counter
    PEER_PLAIN_PUBLISH_LINE = 1u << 11,  // the publish line has plain conversions
};

struct ServicePeerShape {
    const char *className;      // log texts begin with it
    const char *sourceFile;     // the brief source name of the log prefix
    const char *requestEvent;   // nullptr: subscribes to nothing
    const char *responseEvent;  // every report
    PeerParams params;
    unsigned traits;            // PeerTrait bits

    bool Has(PeerTrait trait) const { return (traits & trait) != 0; }
};

// Declares the statics the source file of `Peer` defines (after its
// registration): ServicePeer<Peer>::funcMap_ and
// ServicePeer<Peer>::AbilityConnectCallback::onAbilityConnectDoneCount.
#define SERVICE_PEER_STATICS(Peer)                                                       \
    template <>                                                                          \
    const ServicePeer<Peer>::CommandMap ServicePeer<Peer>::funcMap_;                     \
    template <>                                                                          \
    std::atomic<int> ServicePeer<Peer>::AbilityConnectCallback::onAbilityConnectDoneCount

// The suite's log line, "[<source>(<function>):<line>] <text>", under the
// bundle's label with the peer's source name (SERVICE_PEER_PRINT), and the
// same with the class name before the text (SERVICE_PEER_LOG); for the
// members of ServicePeer and of the peer classes.
#define SERVICE_PEER_PRINT(level, method, fmt, ...)                                                     \
    do {                                                                                              \
        if (::QOVA::AppExecFwk::AppLogWrapper::JudgeLevel(::QOVA::AppExecFwk::AppLogLevel::level)) {  \
            ::QOVA::PeloraDFX::Plume::method(QOVA_APP_LOG_LABEL, "[%{public}s(%{public}s):%{public}d] " fmt,  \
                PeerClass::SHAPE.sourceFile, __FUNCTION__, __LINE__, ##__VA_ARGS__);                  \
        }                                                                                             \
    } while (0)
#define SERVICE_PEER_LOG(level, method, fmt, ...) \
    SERVICE_PEER_PRINT(level, method, "%{public}s" fmt, PeerClass::SHAPE.className, ##__VA_ARGS__)
#define PEER_LOGI(fmt, ...) SERVICE_PEER_LOG(INFO, Info, fmt, ##__VA_ARGS__)
#define PEER_LOGE(fmt, ...) SERVICE_PEER_LOG(ERROR, Error, fmt, ##__VA_ARGS__)

// Files Peer with the ability loader under `name`: its factory makes a new
// peer with every member empty (null when there is no memory).
template <typename Peer>
void RegisterServicePeer(const std::string &name);

template <typename Peer>
class ServicePeer : public Ability {
public:
    class AppEventSubscriber : public EventFwk::CommonEventSubscriber {
    public:
        explicit AppEventSubscriber(const EventFwk::CommonEventSubscribeInfo &info) : CommonEventSubscriber(info) {}
        ~AppEventSubscriber() override = default;
        void OnReceiveEvent(const EventFwk::CommonEventData &data) override;

        ServicePeer *serviceAbility_ = nullptr;  // not owned; set by SubscribeEvent
    };

    class AbilityConnectCallback : public AAFwk::AbilityConnectionStub {
    public:
        ~AbilityConnectCallback() override = default;
        void OnAbilityConnectDone(const ElementName &element, const sptr<IRemoteObject> &remoteObject,
            int resultCode) override;
        void OnAbilityDisconnectDone(const ElementName &element, int resultCode) override;

        // One per peer class, for the whole process; the peer's source file
        // defines it.
        static std::atomic<int> onAbilityConnectDoneCount;
    };

    using PeerClass = Peer;
    using Command = void (ServicePeer::*)();
    using CommandMap = std::map<std::string, Command>;
    // The peer's commands; its source file defines it, from Commands.
    static const CommandMap funcMap_;
    // These commands of the template peer under their keys
    // ("StartOtherAbility", "ConnectOtherAbility", "DisConnectOtherAbility",
    // "StopSelfAbility"), and the peer's own.
    static CommandMap Commands(std::initializer_list<const char *> keys, const CommandMap &own = {});

    ServicePeer() = default;
    ~ServicePeer() override;

    void OnStart(const AAFwk::Want &want) override;
    void OnStop() override;
    void OnActive() override;
    void OnInactive() override;
    void OnBackground() override;
    sptr<IRemoteObject> OnConnect(const AAFwk::Want &want) override;
    void OnDisconnect(const AAFwk::Want &want) override;
    void OnNewWant(const AAFwk::Want &want) override;
    void OnCommand(const AAFwk::Want &want, bool restart, int startId) override;

    // Replaces the kept start parameters with the want's and resets the
    // counter (NINE and TEN).
    void GetWantInfo(const AAFwk::Want &want);
    // Empties the parameters ("zombie" stays); NINE also resets the counter.
    void Clear();
    // `str` cut at every `pattern`: "a,b" gives a and b, "a," a and "", ""
    // nothing; an empty pattern gives `str` whole.
    static std::vector<std::string> Split(std::string str, const std::string &pattern);
    // One common event whose want's action is `eventName`; the platform's
    // result.
    static bool PublishEvent(const std::string &eventName, const int &code, const std::string &data);
    // Subscribes a new subscriber to the request event, priority 1.
    bool SubscribeEvent();

    void StartOtherAbility();
    void ConnectOtherAbility();
    void DisConnectOtherAbility();
    void StopSelfAbility();

protected:
    static void Report(int code, const std::string &data);
    // Held by every command (a peer's own commands take it too).
    std::mutex &CommandLock() { return mutex_; }
    // Ends the subscription; the destructor does it first. A peer whose own
    // commands are in funcMap_ does it in its destructor, so that no command
    // runs while its part of the object is gone.
    void EndSubscription();

private:
    // The want a started or connected pair gets: its element and the handed-on
    // parameters.
    AAFwk::Want HandOnWant(const std::string &bundle, const std::string &ability) const;
    static void Pause();
    static size_t ParamCount();

    std::string shouldReturn_;
    std::string targetBundle_;
    std::string targetAbility_;
    std::string targetBundleConn_;
    std::string targetAbilityConn_;
    std::string nextTargetBundle_;
    std::string nextTargetAbility_;
    std::string nextTargetBundleConn_;
    std::string nextTargetAbilityConn_;
    std::string zombie_;
    sptr<AbilityConnectCallback> connectCallback_;                   // TEN: the latest
    sptr<AAFwk::AbilityConnectionProxy> connectionProxy_;            // TEN: around connectCallback_
    std::vector<sptr<AAFwk::AbilityConnectionProxy>> connectionProxies_;  // NINE: every one made
    std::vector<sptr<AbilityConnectCallback>> connectCallbacks_;         // NINE: behind them
    std::shared_ptr<AppEventSubscriber> subscriber_;
    std::mutex mutex_;

    // The parameters in the order they are read; THREE keeps the first three,
    // NINE all but the last.
    struct Param {
        const char *key;
        std::string ServicePeer::*member;
    };
    static constexpr Param PARAMS[] = {
        {"shouldReturn", &ServicePeer::shouldReturn_},
        {"targetBundle", &ServicePeer::targetBundle_},
        {"targetAbility", &ServicePeer::targetAbility_},
        {"targetBundleConn", &ServicePeer::targetBundleConn_},
        {"targetAbilityConn", &ServicePeer::targetAbilityConn_},
        {"nextTargetBundle", &ServicePeer::nextTargetBundle_},
        {"nextTargetAbility", &ServicePeer::nextTargetAbility_},
        {"nextTargetBundleConn", &ServicePeer::nextTargetBundleConn_},
        {"nextTargetAbilityConn", &ServicePeer::nextTargetAbilityConn_},
        {"zombie", &ServicePeer::zombie_},
    };
};

// ---- the subscriber and the connection callback

template <typename Peer>
void ServicePeer<Peer>::AppEventSubscriber::OnReceiveEvent(const EventFwk::CommonEventData &data)
{
    const std::string name = data.GetWant().GetAction();
    const std::string text = data.GetData();
    const bool exist = Peer::SHAPE.Has(PEER_EXIST_WORDING);
    if (exist) {
        PEER_LOGI("::OnReceiveEvent eventName = %{public}s, code = %{public}d, data = %{public}s is exist",
            name.c_str(), data.GetCode(), text.c_str());
    } else {
        PEER_LOGI("::OnReceiveEvent eventName = %{public}s, code = %{public}d, data = %{public}s", name.c_str(),
            data.GetCode(), text.c_str());
    }
    if (Peer::SHAPE.requestEvent == nullptr || name != Peer::SHAPE.requestEvent) {
        return;
    }
    auto command = funcMap_.find(text);
    if (command != funcMap_.end()) {
        if (serviceAbility_ != nullptr) {
            (serviceAbility_->*(command->second))();
        }
    } else if (exist) {
        PEER_LOGI("::OnReceiveEvent eventName = %{public}s, code = %{public}d, data = %{public}s not find",
            name.c_str(), data.GetCode(), text.c_str());
    } else {
        PEER_LOGI("::OnReceiveEvent eventName = %{public}s, code = %{public}d, data = %{public}s", name.c_str(),
            data.GetCode(), text.c_str());
    }
}

template <typename Peer>
void ServicePeer<Peer>::AbilityConnectCallback::OnAbilityConnectDone(const ElementName &,
    const sptr<IRemoteObject> &, int resultCode)
{
    if (resultCode != 0) {
        return;
    }
    const int count = ++onAbilityConnectDoneCount;
    if (!Peer::SHAPE.Has(PEER_SILENT_CONNECTIONS)) {
        Report(count, "OnAbilityConnectDone");
    }
}

template <typename Peer>
void ServicePeer<Peer>::AbilityConnectCallback::OnAbilityDisconnectDone(const ElementName &, int resultCode)
{
    if (resultCode != 0) {
        return;
    }
    const int count = --onAbilityConnectDoneCount;
    if (!Peer::SHAPE.Has(PEER_SILENT_CONNECTIONS)) {
        Report(count, "OnAbilityDisconnectDone");
    }
}

// ---- lifecycle

template <typename Peer>
void RegisterServicePeer(const std::string &name)
{
    AbilityLoader::GetInstance().RegisterAbility(name, []() -> Ability * { return new (std::nothrow) Peer(); });
}

template <typename Peer>
ServicePeer<Peer>::~ServicePeer()
{
    EndSubscription();
}

template <typename Peer>
void ServicePeer<Peer>::EndSubscription()
{
    // Waits for a command in flight; an empty or ended subscription is left alone.
    EventFwk::CommonEventManager::UnSubscribeCommonEvent(subscriber_);
}

template <typename Peer>
void ServicePeer<Peer>::OnStart(const AAFwk::Want &want)
{
    if (Peer::SHAPE.Has(PEER_LOWER_ON_START)) {
        PEER_LOGI("::onStart");
    } else {
        PEER_LOGI("::OnStart");
    }
    GetWantInfo(want);
    Ability::OnStart(want);
    Report(2, "OnStart");
    if (Peer::SHAPE.requestEvent == nullptr) {
        return;
    }
    SubscribeEvent();
    bool zombie = false;
    if (Peer::SHAPE.params == PeerParams::TEN) {
        std::lock_guard<std::mutex> lock(mutex_);
        zombie = !zombie_.empty();
    }
    if (zombie) {
        // The whole simulated process ends here: no OnCommand, no OnStop.
        EndProcess(1);
    }
}

template <typename Peer>
void ServicePeer<Peer>::OnStop()
{
    if (Peer::SHAPE.Has(PEER_LOWER_ON_STOP)) {
        PEER_LOGI("::onStop");
    } else {
        PEER_LOGI("::OnStop");
    }
    Ability::OnStop();
    Report(3, "OnStop");
    if (Peer::SHAPE.Has(PEER_CLEAR_ON_STOP)) {
        Clear();
    }
}

template <typename Peer>
void ServicePeer<Peer>::OnActive()
{
    PEER_LOGI("::OnActive");
    Ability::OnActive();
    Report(0, "OnActive");
}

template <typename Peer>
void ServicePeer<Peer>::OnInactive()
{
    PEER_LOGI("::OnInactive");
    Ability::OnInactive();
    Report(2, "OnInactive");
}

template <typename Peer>
void ServicePeer<Peer>::OnBackground()
{
    PEER_LOGI("::OnBackground");
    Ability::OnBackground();
    Report(1, "OnBackground");
}

template <typename Peer>
sptr<IRemoteObject> ServicePeer<Peer>::OnConnect(const AAFwk::Want &want)
{
    if (Peer::SHAPE.Has(PEER_SILENT_CONNECTIONS)) {
        return Ability::OnConnect(want);
    }
    PEER_LOGI("::OnConnect");
    sptr<IRemoteObject> remote = Ability::OnConnect(want);
    Report(0, "OnConnect");
    if (Peer::SHAPE.Has(PEER_CONNECT_NULL)) {
        return nullptr;
    }
    return remote;
}

template <typename Peer>
void ServicePeer<Peer>::OnDisconnect(const AAFwk::Want &want)
{
    if (Peer::SHAPE.Has(PEER_SILENT_CONNECTIONS)) {
        Ability::OnDisconnect(want);
        return;
    }
    PEER_LOGI("::OnDisconnect");
    Ability::OnDisconnect(want);
    Report(1, "OnDisconnect");
}

template <typename Peer>
void ServicePeer<Peer>::OnNewWant(const AAFwk::Want &want)
{
    PEER_LOGI("::OnNewWant");
    GetWantInfo(want);
    Ability::OnNewWant(want);
}

template <typename Peer>
void ServicePeer<Peer>::OnCommand(const AAFwk::Want &want, bool restart, int startId)
{
    PEER_LOGI("::OnCommand");
    GetWantInfo(want);
    Ability::OnCommand(want, restart, startId);
    Report(0, "OnCommand");
}

// ---- parameters, events

template <typename Peer>
size_t ServicePeer<Peer>::ParamCount()
{
    switch (Peer::SHAPE.params) {
        case PeerParams::THREE:
            return 3;
        case PeerParams::NINE:
            return 9;
        case PeerParams::TEN:
            break;
    }
    return 10;
}

template <typename Peer>
void ServicePeer<Peer>::GetWantInfo(const AAFwk::Want &want)
{
    std::lock_guard<std::mutex> lock(mutex_);
    for (size_t i = 0; i < ParamCount(); ++i) {
        this->*(PARAMS[i].member) = want.GetStringParam(PARAMS[i].key);
    }
    if (Peer::SHAPE.params != PeerParams::THREE) {
        AbilityConnectCallback::onAbilityConnectDoneCount = 0;
    }
}

template <typename Peer>
void ServicePeer<Peer>::Clear()
{
    std::lock_guard<std::mutex> lock(mutex_);
    const size_t count = std::min<size_t>(ParamCount(), 9);
    for (size_t i = 0; i < count; ++i) {
        (this->*(PARAMS[i].member)).clear();
    }
    if (Peer::SHAPE.params == PeerParams::NINE) {
        AbilityConnectCallback::onAbilityConnectDoneCount = 0;
    }
}

template <typename Peer>
std::vector<std::string> ServicePeer<Peer>::Split(std::string str, const std::string &pattern)
{
    PEER_LOGI("::Split");
    std::vector<std::string> parts;
    if (pattern.empty()) {
        // The empty pattern matches everywhere and cuts nothing.
        if (!str.empty()) {
            parts.push_back(std::move(str));
        }
        return parts;
    }
    while (!str.empty()) {
        const size_t at = str.find(pattern);
        if (at == std::string::npos) {
            parts.push_back(std::move(str));
            break;
        }
        parts.push_back(str.substr(0, at));
        str.erase(0, at + pattern.size());
        if (str.empty()) {
            parts.emplace_back();
        }
    }
    return parts;
}

template <typename Peer>
bool ServicePeer<Peer>::PublishEvent(const std::string &eventName, const int &code, const std::string &data)
{
    if (Peer::SHAPE.Has(PEER_PLAIN_PUBLISH_LINE)) {
        PEER_LOGI("::PublishEvent eventName = %s, code = %d, data = %s", eventName.c_str(), code, data.c_str());
    } else {
        PEER_LOGI("::PublishEvent eventName = %{public}s, code = %{public}d, data = %{public}s", eventName.c_str(),
            code, data.c_str());
    }
    AAFwk::Want want;
    want.SetAction(eventName);
    EventFwk::CommonEventData event;
    event.SetWant(want);
    event.SetCode(code);
    event.SetData(data);
    return EventFwk::CommonEventManager::PublishCommonEvent(event);
}

template <typename Peer>
void ServicePeer<Peer>::Report(int code, const std::string &data)
{
    PublishEvent(Peer::SHAPE.responseEvent, code, data);
}

template <typename Peer>
bool ServicePeer<Peer>::SubscribeEvent()
{
    if (Peer::SHAPE.Has(PEER_SUBSCRIBE_LINE)) {
        PEER_LOGI("::SubscribeEvent");
    }
    EventFwk::MatchingSkills matchingSkills;
    matchingSkills.AddEvent(Peer::SHAPE.requestEvent);
    EventFwk::CommonEventSubscribeInfo subscribeInfo(matchingSkills);
    subscribeInfo.SetPriority(1);
    subscriber_ = std::make_shared<AppEventSubscriber>(subscribeInfo);
    subscriber_->serviceAbility_ = this;
    return EventFwk::CommonEventManager::SubscribeCommonEvent(subscriber_);
}

// ---- commands

template <typename Peer>
typename ServicePeer<Peer>::CommandMap ServicePeer<Peer>::Commands(std::initializer_list<const char *> keys,
    const CommandMap &own)
{
    const CommandMap known = {
        {"StartOtherAbility", &ServicePeer::StartOtherAbility},
        {"ConnectOtherAbility", &ServicePeer::ConnectOtherAbility},
        {"DisConnectOtherAbility", &ServicePeer::DisConnectOtherAbility},
        {"StopSelfAbility", &ServicePeer::StopSelfAbility},
    };
    CommandMap commands = own;
    for (const char *key : keys) {
        auto command = known.find(key);
        if (command != known.end()) {
            commands.insert(*command);
        }
    }
    return commands;
}

template <typename Peer>
void ServicePeer<Peer>::Pause()
{
    if (!Peer::SHAPE.Has(PEER_NO_PAUSE)) {
        SleepClock::SleepFor(std::chrono::seconds(1));
    }
}

template <typename Peer>
AAFwk::Want ServicePeer<Peer>::HandOnWant(const std::string &bundle, const std::string &ability) const
{
    const bool ownKeys = Peer::SHAPE.Has(PEER_NEXT_CONN_KEYS);
    AAFwk::Want want;
    want.SetElementName(bundle, ability);
    want.SetParam("shouldReturn", shouldReturn_);
    want.SetParam("targetBundle", nextTargetBundle_);
    want.SetParam("targetAbility", nextTargetAbility_);
    want.SetParam(ownKeys ? "nextTargetBundleConn" : "targetBundleConn", nextTargetBundleConn_);
    want.SetParam(ownKeys ? "nextTargetAbilityConn" : "targetAbilityConn", nextTargetAbilityConn_);
    return want;
}

template <typename Peer>
void ServicePeer<Peer>::StartOtherAbility()
{
    std::lock_guard<std::mutex> lock(mutex_);
    PEER_LOGI("::StartOtherAbility begin targetBundle=%{public}s, targetAbility=%{public}s", targetBundle_.c_str(),
        targetAbility_.c_str());
    PEER_LOGI("::StartOtherAbility begin nextTargetBundleConn=%{public}s, nextTargetAbilityConn=%{public}s",
        nextTargetBundleConn_.c_str(), nextTargetAbilityConn_.c_str());
    if (targetBundle_.empty() || targetAbility_.empty()) {
        return;
    }
    const std::vector<std::string> bundles = Split(targetBundle_, ",");
    const std::vector<std::string> abilities = Split(targetAbility_, ",");
    for (size_t i = 0; i < bundles.size() && i < abilities.size(); ++i) {
        StartAbility(HandOnWant(bundles[i], abilities[i]));
        Pause();
    }
}

template <typename Peer>
void ServicePeer<Peer>::ConnectOtherAbility()
{
    std::lock_guard<std::mutex> lock(mutex_);
    PEER_LOGI("::ConnectOtherAbility begin targetBundleConn=%{public}s, targetAbilityConn=%{public}s",
        targetBundleConn_.c_str(), targetAbilityConn_.c_str());
    PEER_LOGI("::ConnectOtherAbility begin nextTargetBundleConn=%{public}s, nextTargetAbilityConn=%{public}s",
        nextTargetBundleConn_.c_str(), nextTargetAbilityConn_.c_str());
    const bool endLine = Peer::SHAPE.Has(PEER_CONNECT_END_LINE);
    if (Peer::SHAPE.params != PeerParams::THREE && !targetBundleConn_.empty() && !targetAbilityConn_.empty()) {
        const std::vector<std::string> bundles = Split(targetBundleConn_, ",");
        const std::vector<std::string> abilities = Split(targetAbilityConn_, ",");
        for (size_t i = 0; i < bundles.size() && i < abilities.size(); ++i) {
            const AAFwk::Want want = HandOnWant(bundles[i], abilities[i]);
            sptr<AbilityConnectCallback> callback = new (std::nothrow) AbilityConnectCallback();
            sptr<AAFwk::AbilityConnectionProxy> proxy =
                callback == nullptr ? nullptr : new (std::nothrow) AAFwk::AbilityConnectionProxy(callback);
            if (proxy == nullptr) {
                PEER_LOGE("::ConnectOtherAbility no memory for the connection to %{public}s/%{public}s",
                    bundles[i].c_str(), abilities[i].c_str());
                continue;
            }
            if (Peer::SHAPE.params == PeerParams::TEN) {
                connectCallback_ = callback;
                connectionProxy_ = proxy;
            } else {
                connectCallbacks_.push_back(callback);
                connectionProxies_.push_back(proxy);
            }
            PEER_LOGI("::ConnectOtherAbility->ConnectAbility");
            const bool ok = ConnectAbility(want, proxy);
            Pause();
            if (!ok) {
                PEER_LOGE("::ConnectAbility failed!");
            }
        }
    }
    if (endLine) {
        PEER_LOGI("::ConnectOtherAbility end");
    }
}

template <typename Peer>
void ServicePeer<Peer>::DisConnectOtherAbility()
{
    std::lock_guard<std::mutex> lock(mutex_);
    PEER_LOGI("::DisConnectOtherAbility begin");
    if (Peer::SHAPE.params == PeerParams::TEN && connectionProxy_ != nullptr) {
        DisconnectAbility(connectionProxy_);
        Pause();
    } else if (Peer::SHAPE.params == PeerParams::NINE) {
        const size_t count = Peer::SHAPE.Has(PEER_DISCONNECT_FIRST) ? std::min<size_t>(1, connectionProxies_.size())
                                                                   : connectionProxies_.size();
        for (size_t i = 0; i < count; ++i) {
            DisconnectAbility(connectionProxies_[i]);
            Pause();
        }
    }
    PEER_LOGI("::DisConnectOtherAbility end");
}

template <typename Peer>
void ServicePeer<Peer>::StopSelfAbility()
{
    std::lock_guard<std::mutex> lock(mutex_);
    PEER_LOGI("::StopSelfAbility");
    TerminateAbility();
}

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // OSTREL_SERVICE_PEER_H
