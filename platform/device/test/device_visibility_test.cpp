// Ability visibility: the page bundle's HiddenPage, HiddenService and
// HiddenData are invisible. The twin's PageA (another bundle) is refused
// every way of reaching them; the page bundle's own abilities and the driver
// are not.
#include <algorithm>

#include "driven_device_support.h"

namespace QOVA {
namespace Platform {
namespace {

using AppExecFwk::ERR_PERMISSION_DENIED;
using Strings = std::vector<std::string>;

const std::string DENIED = std::to_string(ERR_PERMISSION_DENIED);
const std::string HIDDEN_DATA_URI = "dataability:///com.qova.devicetest.page.HiddenData";

class VisibilityTest : public DrivenDeviceTest {
protected:
    // A substring is enough here because a connect report goes on with its result and runner after
    // "ConnectDone"; the fixed part shows that none came.
    size_t ReportsContaining(const std::string &text) const
    {
        auto events = driver_.Events();
        return static_cast<size_t>(std::count_if(events.begin(), events.end(), [&text](const RecordedEvent &e) {
            return e.name == "devicetest_report" && e.data.find(text) != std::string::npos;
        }));
    }
};

TEST_F(VisibilityTest, AnAbilityOfAnotherBundleReachesNoInvisibleAbility)
{
    // The driver may start an invisible service.
    Start(page_, "HiddenService");
    // HiddenService already runs when the twin asks to stop it, so the refused stop has a live
    // target whose step list can show that nothing happened to it.
    Start(twin_, "PageA");
    struct Row {
        const char *name;
        std::string command;
        std::string report;   // the twin's PageA's answer
        std::string request;  // journaled with ERR_PERMISSION_DENIED
    };
    const std::string page = " " + page_ + " ";
    const Row rows[] = {
        {"start", "start" + page + "HiddenPage", "started " + DENIED, "StartAbility"},
        {"start with a request code", "start-code" + page + "HiddenPage 3", "started " + DENIED, "StartAbility"},
        {"start through the context", "start-context" + page + "HiddenPage", "started " + DENIED,
            "StartAbility"},
        {"stop", "stop" + page + "HiddenService", "stopped 0", "StopAbility"},
        {"connect", "connect" + page + "HiddenService", "connect 0", "ConnectAbility"},
        {"data call", "insert " + HIDDEN_DATA_URI, "inserted -1", "DataAbility"},
        {"page agent", "agent 1" + page + "HiddenPage", "trigger " + DENIED, "TriggerWantAgent"},
        {"service agent", "agent 3" + page + "HiddenService", "trigger " + DENIED, "TriggerWantAgent"},
    };
    // Several rows expect the same answer, such as "started" with the denied code three times
    // running. Searching after the previous row's report keeps a row from being satisfied by an
    // earlier one.
    uint64_t after = 0;
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        Command("PageA", row.command);
        after = Await("twin:PageA:" + row.report, after);
        auto entries = Requests(row.request);
        ASSERT_FALSE(entries.empty());
        // The answers to stop, connect and insert are 0 or -1 and carry no reason, so the newest
        // journal entry is what shows that permission was the cause.
        EXPECT_EQ(entries.back().result, ERR_PERMISSION_DENIED);
        EXPECT_EQ(entries.back().bundleName, twin_);
        EXPECT_EQ(entries.back().abilityName, "PageA");
    }
    Idle();
    // No step, no callback, no completion.
    EXPECT_TRUE(Steps(page_, "HiddenPage").empty());
    EXPECT_TRUE(Steps(page_, "HiddenData").empty());
    // These are the steps of the driver's own start; an OnStop or a second OnCommand here would
    // mean that a refused request got through.
    EXPECT_EQ(Steps(page_, "HiddenService"), (Strings{"Create", "Init", "OnStart", "OnCommand"}));
    EXPECT_EQ(ReportsContaining("twin:PageA:ConnectDone"), 0u);
    EXPECT_EQ(ReportsContaining("twin:PageA:SendFinished"), 0u);
}

TEST_F(VisibilityTest, TheOwnBundleAndTheDriverReachInvisibleAbilities)
{
    Start(page_, "HiddenPage");
    EXPECT_EQ(Steps(page_, "HiddenPage"), (Strings{"Create", "Init", "OnStart", "OnActive"}));
    Start(page_, "PageB");
    // HiddenPage has already reported OnActive for the driver's start, so the search begins after
    // everything recorded so far.
    uint64_t after = driver_.LastSequence();
    Command("PageB", "start " + page_ + " HiddenPage");
    // This wait and the next one search from the same point, so the answer and the page's OnActive
    // may come in either order.
    Await("page:PageB:started 0", after);
    after = Await("page:HiddenPage:OnActive", after);
    Command("PageB", "connect " + page_ + " HiddenService");
    after = Await("page:PageB:ConnectDone 0 remote com.qova.devicetest.page:ipc", after);
    Command("PageB", "insert " + HIDDEN_DATA_URI);
    // An allowed insert is answered with -1 too, the same as a refused one. The HiddenData steps
    // and the ERR_OK in the journal tell the two apart.
    after = Await("page:PageB:inserted -1", after);
    Idle();
    EXPECT_EQ(Steps(page_, "HiddenData"), (Strings{"Create", "Init", "OnStart"}));
    EXPECT_EQ(Requests("DataAbility").back().result, ERR_OK);
    for (const char *request : {"StartAbility", "ConnectAbility", "DataAbility"}) {
        for (const auto &entry : Requests(request)) {
            EXPECT_EQ(entry.result, ERR_OK) << request;
        }
    }
}

// The same twin ability may start another bundle's page once that page is visible, so crossing
// bundles is not in itself what is denied.
TEST_F(VisibilityTest, AnAbilityOfAnotherBundleStartsAVisiblePage)
{
    Start(twin_, "PageA");
    Command("PageA", "start " + page_ + " PageB");
    Await("twin:PageA:started 0");
    Await("page:PageB:OnActive");
}

}  // namespace
}  // namespace Platform
}  // namespace QOVA
