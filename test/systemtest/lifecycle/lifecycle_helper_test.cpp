// The page-ability event helper and the lifecycle steps without the device:
// splitting lists, the counters and accumulated texts, and what the
// subscriber does with each control event for an ability that records the
// requests it gets.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ability_connect_callback_stub.h"
#include "ability_errors.h"
#include "lifecycle_steps.h"
#include "log_capture.h"
#include "stpageabilityevent.h"
#include "want.h"

namespace QOVA {
namespace AppExecFwk {
namespace {

// Calls the helper code directly in the test process, mostly from tables that one loop walks, with
// SCOPED_TRACE naming the row that fails. The subscriber tests build a subscriber by hand from a
// recording ability and a connection stub, pass an event straight to OnReceiveEvent, and then
// compare the recorded requests and the captured log lines. The rows of the split and receive
// tables start from fresh objects, while the counter test shares one object across its rows on
// purpose.
struct SplitCase {
    const char *name;
    const char *str;
    const char *separator;
    const char *first;
    const char *rest;
};

// Split returns the text before the first separator and leaves what follows it in the string. With
// "::" the string "a::b::c" gives "a" and keeps "b::c", so the whole separator is skipped and
// later ones stay. Without a separator in the string the item is everything and the rest is empty.
// An empty separator cuts nothing off: the item is "" and the string stays as it was, so a loop
// that runs until the string is empty would not end.
constexpr SplitCase SPLIT_CASES[] = {
    {"three_items", "a,b,c", ",", "a", "b,c"},
    {"empty", "", ",", "", ""},
    {"one_item", "abc", ",", "abc", ""},
    {"leading_separator", ",b", ",", "", "b"},
    {"trailing_separator", "a,", ",", "a", ""},
    {"empty_separator", "a,b", "", "", "a,b"},
    {"longer_separator", "a::b::c", "::", "a", "b::c"},
};

TEST(LifecycleSteps, SplitCutsTheFirstItemOff)
{
    for (const auto &c : SPLIT_CASES) {
        SCOPED_TRACE(c.name);
        // Split shortens the string it is given, so the row's text is copied first.
        std::string str = c.str;
        EXPECT_EQ(LifecycleSteps::Split(str, c.separator), c.first);
        EXPECT_EQ(str, c.rest);
    }
}

TEST(LifecycleSteps, ReadWantInfoReadsMissingParametersAsEmpty)
{
    AAFwk::Want want;
    want.SetParam("targetBundle", std::string("b1,b2"));
    want.SetParam("shouldReturn", 5);  // not a string
    // The outputs start as "old" to tell a parameter that was read as empty from an output that
    // was left untouched. The bundle list comes back whole, comma included; ReadWantInfo does not
    // split it.
    std::string shouldReturn = "old";
    std::string targetBundle = "old";
    std::string targetAbility = "old";
    LifecycleSteps::ReadWantInfo(want, shouldReturn, targetBundle, targetAbility);
    EXPECT_EQ(shouldReturn, "");
    EXPECT_EQ(targetBundle, "b1,b2");
    EXPECT_EQ(targetAbility, "");
}

using Counter = int (STPageAbilityEvent::*)();
// Member pointers let the same checks run on each getter. A counter missing from this table is not
// covered by the test below.
constexpr Counter COUNTERS[] = {
    &STPageAbilityEvent::GetOnStartCount,
    &STPageAbilityEvent::GetOnStopCount,
    &STPageAbilityEvent::GetOnActiveCount,
    &STPageAbilityEvent::GetOnInactiveCount,
    &STPageAbilityEvent::GetOnBackgroundCount,
    &STPageAbilityEvent::GetOnForegroundCount,
    &STPageAbilityEvent::GetOnNewWantCount,
    &STPageAbilityEvent::GetOnCommandCount,
    &STPageAbilityEvent::GetOnConnectCount,
    &STPageAbilityEvent::GetOnDisconnectCount,
};

// Each counter counts its own calls from 1, on its own object.
TEST(STPageAbilityEvent, CountersCountTheirOwnCallsFromOne)
{
    // One object serves all rows: if two getters shared a count, the second one's first call would
    // return 4 instead of 1.
    STPageAbilityEvent event{};
    for (size_t i = 0; i < std::size(COUNTERS); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ((event.*COUNTERS[i])(), 1);
        EXPECT_EQ((event.*COUNTERS[i])(), 2);
        EXPECT_EQ((event.*COUNTERS[i])(), 3);
        STPageAbilityEvent other{};
        EXPECT_EQ((other.*COUNTERS[i])(), 1);
    }
    // Each counter stands at 3 after the first loop, so 4 shows that the calls to the other
    // counters left it alone.
    for (Counter counter : COUNTERS) {
        EXPECT_EQ((event.*counter)(), 4);
    }
}

TEST(STPageAbilityEvent, TextsAccumulate)
{
    STPageAbilityEvent event{};
    // The path and the status are two separate texts. Each call appends its argument and returns
    // the whole text, so an empty argument reads the path without changing it.
    EXPECT_EQ(event.GetCallBackPath("Init"), "Init");
    EXPECT_EQ(event.GetCallBackPath("OnStart"), "InitOnStart");
    EXPECT_EQ(event.GetAbilityStatus("0"), "0");
    EXPECT_EQ(event.GetAbilityStatus("1"), "01");
    EXPECT_EQ(event.GetCallBackPath(""), "InitOnStart");
    // Asking twice gives "text" both times, not "texttext": this getter puts the constructor's
    // prefix before its argument and stores nothing.
    EXPECT_EQ(event.GetEventDate("text"), "text");
    EXPECT_EQ(event.GetEventDate("text"), "text");
    STPageAbilityEvent dated("prefix:");
    EXPECT_EQ(dated.GetEventDate("text"), "prefix:text");
    EXPECT_EQ(dated.GetOnStartCount(), 1);
}

TEST(STPageAbilityEvent, UnsubscribingBeforeSubscribingDoesNothing)
{
    STPageAbilityEvent event{};
    event.UnsubscribeEvent();
    event.UnsubscribeEvent();
}

TEST(STPageAbilityEvent, PublishingGivesThePlatformsResult)
{
    EXPECT_TRUE(STPageAbilityEvent::PublishEvent("resp_st_page_ability_callback", 1, "x"));
    // The refused empty event name shows that the platform's result is passed back and not a fixed
    // true.
    EXPECT_FALSE(STPageAbilityEvent::PublishEvent("", 1, "x"));
    EXPECT_TRUE(STPageAbilityEventSubscriber::PublishEvent("resp_st_page_ability_callback", 1, "x"));
}

// An ability the platform did not start: its name is "", and it records the
// requests the subscriber makes of it.
class RecordingAbility : public Ability {
public:
    ErrCode TerminateAbility() override
    {
        ++terminations;
        return ERR_OK;
    }
    void DisconnectAbility(const sptr<AAFwk::IAbilityConnection> &conn) override
    {
        // The raw pointer serves only to compare identity. It holds no reference, so it must not
        // be followed once the stub's last sptr is gone.
        disconnected.push_back(conn.GetRefPtr());
    }

    int terminations = 0;
    std::vector<AAFwk::IAbilityConnection *> disconnected;
};

class NoConnection : public AAFwk::AbilityConnectionStub {
public:
    void OnAbilityConnectDone(const ElementName &, const sptr<IRemoteObject> &, int) override {}
    void OnAbilityDisconnectDone(const ElementName &, int) override {}
};

// The action travels inside the want, while code and data are arguments of the event itself.
EventFwk::CommonEventData Event(const std::string &action, const std::string &data, int code = 0)
{
    AAFwk::Want want;
    want.SetAction(action);
    return EventFwk::CommonEventData(want, code, data);
}

// The lines the helper wrote beyond its three receive lines.
std::vector<std::string> OtherLines(const PeloraDFX::LogCapture &capture)
{
    std::vector<std::string> lines;
    for (const auto &text : capture.Texts()) {
        if (text.find("STPageAbilityEventSubscriber::OnReceiveEvent:") == std::string::npos) {
            // Drops everything through the first "] ", so that expected texts need not contain the
            // prefix. Each captured line must therefore have one.
            lines.push_back(text.substr(text.find("] ") + 2));
        }
    }
    return lines;
}

// NONE passes a null stub, LIVE keeps a strong reference during the event, and GONE drops the only
// one before it.
enum class Stub { NONE, LIVE, GONE };

// The recording ability's name is "", so empty data addresses it and any other data addresses some
// other ability.
struct ReceiveCase {
    const char *name;
    const char *action;
    const char *data;
    Stub stub;
    int terminations;
    bool disconnects;
    const char *logged;  // nullptr: nothing beyond the receive lines
};

constexpr const char *NO_STUB = "GetMyProcessMemoryInfo:stub_ is nullptr";
// Terminate and disconnect act only when the data equals the ability's name, and disconnect also
// needs a stub that still exists. The memory request makes no request of the ability and logs
// nothing extra, whatever its data.
constexpr ReceiveCase RECEIVE_CASES[] = {
    {"terminate", "requ_page_ability_terminate", "", Stub::NONE, 1, false, nullptr},
    {"terminate_other_name", "requ_page_ability_terminate", "OstrlAbilityN1", Stub::NONE, 0, false, nullptr},
    {"memory_info", "requ_get_process_memory_info", "", Stub::LIVE, 0, false, nullptr},
    {"memory_info_any_data", "requ_get_process_memory_info", "OstrlAbilityN1", Stub::LIVE, 0, false, nullptr},
    {"disconnect_live", "requ_disconnect_service", "", Stub::LIVE, 0, true, nullptr},
    {"disconnect_other_name", "requ_disconnect_service", "x", Stub::LIVE, 0, false, nullptr},
    {"disconnect_no_stub", "requ_disconnect_service", "", Stub::NONE, 0, false, NO_STUB},
    {"disconnect_stub_gone", "requ_disconnect_service", "", Stub::GONE, 0, false, NO_STUB},
    {"not_a_control_event", "requ_something_else", "", Stub::LIVE, 0, false, nullptr},
};

TEST(STPageAbilityEventSubscriber, ActsOnTheAbilityItsDataNames)
{
    for (const auto &c : RECEIVE_CASES) {
        SCOPED_TRACE(c.name);
        auto ability = std::make_shared<RecordingAbility>();
        sptr<AAFwk::IAbilityConnection> stub;
        if (c.stub != Stub::NONE) {
            stub = new NoConnection();
        }
        STPageAbilityEventSubscriber subscriber(EventFwk::CommonEventSubscribeInfo(), ability, stub);
        // Taken while the stub is still held, to compare with the pointer that the ability
        // records.
        AAFwk::IAbilityConnection *const stubObject = stub.GetRefPtr();
        if (c.stub == Stub::GONE) {
            stub = nullptr;  // the subscriber's weak reference does not keep it
        }
        // Opened after the subscriber is built, so the lines counted below come from the event
        // alone.
        PeloraDFX::LogCapture capture;
        subscriber.OnReceiveEvent(Event(c.action, c.data));
        EXPECT_EQ(ability->terminations, c.terminations);
        EXPECT_EQ(ability->disconnected,
            c.disconnects ? std::vector<AAFwk::IAbilityConnection *>{stubObject}
                          : std::vector<AAFwk::IAbilityConnection *>{});
        EXPECT_EQ(OtherLines(capture), c.logged ? std::vector<std::string>{c.logged} : std::vector<std::string>{});
        // What remains after the other lines are taken away are the receive lines for event, data
        // and code, expected even for an action that is no control event.
        EXPECT_EQ(capture.Texts().size() - OtherLines(capture).size(), 3u);
    }
}

// The subscriber holds its ability weakly: once the ability is gone an
// event only logs.
TEST(STPageAbilityEventSubscriber, AnEventForAnAbilityThatIsGoneOnlyLogs)
{
    auto ability = std::make_shared<RecordingAbility>();
    STPageAbilityEventSubscriber subscriber(EventFwk::CommonEventSubscribeInfo(), ability, nullptr);
    // The weak pointer can expire only if the subscriber took no strong reference of its own.
    std::weak_ptr<RecordingAbility> watch = ability;
    ability.reset();
    EXPECT_TRUE(watch.expired());
    PeloraDFX::LogCapture capture;
    subscriber.OnReceiveEvent(Event("requ_page_ability_terminate", ""));
    EXPECT_EQ(OtherLines(capture), std::vector<std::string>{"STPageAbilityEventSubscriber:ability_ is nullptr"});
    const auto texts = capture.Texts();
    // Three receive lines and the error line make four. The assertion stops the test before the
    // indexing below could run past the end.
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_NE(texts[0].find("OnReceiveEvent:event=requ_page_ability_terminate"), std::string::npos);
    EXPECT_NE(texts[1].find("OnReceiveEvent:data="), std::string::npos);
    EXPECT_NE(texts[2].find("OnReceiveEvent:code=0"), std::string::npos);
}

TEST(STPageAbilityEventSubscriber, RunningProcessInfoToStringIsAlwaysEmpty)
{
    STPageAbilityEventSubscriber subscriber(EventFwk::CommonEventSubscribeInfo(), nullptr, nullptr);
    std::vector<RunningProcessInfo> none;
    // A filled entry beside the empty list shows that the result does not depend on the input.
    std::vector<RunningProcessInfo> some = {{"com.qova.a", 1001, AppProcessState::APP_STATE_FOREGROUND}};
    EXPECT_EQ(subscriber.RunningProcessInfoToString(none), "");
    EXPECT_EQ(subscriber.RunningProcessInfoToString(some), "");
}

}  // namespace
}  // namespace AppExecFwk
}  // namespace QOVA
