/*
 * Publishes the reports and carries out the commands a test ability receives. The data of an event
 * is cut into commands, and Run handles the simple ones, then offers the rest to the connection
 * commands, the want-agent commands and finally the page itself. The "hold" gate is shared by the
 * subscribers of the process. A hold blocks the thread it was delivered on, so its release has to
 * arrive on another one.
 */
#include "test_events.h"

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>

#include "app_log_wrapper.h"
#include "test_connection.h"
#include "test_page.h"
#include "test_want_agents.h"

namespace QOVA {
namespace AppExecFwk {
namespace {
// The gate "hold" waits on, opened by "release"; one per bundle.
std::mutex g_gateMutex;
std::condition_variable g_gateChanged;
// Guarded by g_gateMutex. It stays true after a release until the next hold closes it.
bool g_gateOpen = false;
// A hold that no release ends gives up after this.
constexpr std::chrono::seconds HOLD_DEADLINE{120};
}  // namespace

void PublishReport(int code, const std::string &data)
{
    AAFwk::Want want;
    want.SetAction(TEST_REPORT_EVENT);
    EventFwk::CommonEventManager::PublishCommonEvent(EventFwk::CommonEventData(want, code, data));
}

TestSubscriber::TestSubscriber(const EventFwk::CommonEventSubscribeInfo &info, TestPage *page)
    : EventFwk::CommonEventSubscriber(info), page_(page)
{
}

void TestSubscriber::OnReceiveEvent(const EventFwk::CommonEventData &data)
{
    const std::string commands = data.GetData();
    APP_LOGI("TestSubscriber::OnReceiveEvent %{public}s %{public}s", data.GetWant().GetAction().c_str(),
        commands.c_str());
    const std::string separator = "; ";
    size_t from = 0;
    // Runs each piece that a separator follows: "ping; home" runs "ping" here and "home" after the
    // loop. Text without a separator goes whole to the last call.
    for (size_t at; (at = commands.find(separator, from)) != std::string::npos; from = at + separator.size()) {
        Run(commands.substr(from, at - from));
    }
    Run(commands.substr(from));
}

void TestSubscriber::Run(const std::string &command)
{
    if (command == "ping") {
        page_->Report("pong");
    } else if (command == "hold") {
        {
            // Closed before the report: a release that follows it opens the gate.
            std::lock_guard<std::mutex> lock(g_gateMutex);
            g_gateOpen = false;
        }
        // Reported with the mutex free, so a release that answers it can open the gate before the
        // wait begins.
        page_->Report("holding");
        std::unique_lock<std::mutex> lock(g_gateMutex);
        // The condition is checked before waiting and after every wake-up, so an early release is
        // not lost and a spurious wake-up does not end the hold. False means the gate was still
        // closed at the deadline.
        const bool opened = g_gateChanged.wait_for(lock, HOLD_DEADLINE, [] { return g_gateOpen; });
        lock.unlock();
        page_->Report(opened ? "held" : "hold timed out");
    } else if (command == "release") {
        std::lock_guard<std::mutex> lock(g_gateMutex);
        g_gateOpen = true;
        // Wakes every waiting hold, so one release ends them all.
        g_gateChanged.notify_all();
    } else if (command == "unsubscribe") {
        page_->Unsubscribe();
        page_->Report("unsubscribed");
    } else if (command == "terminate") {
        page_->TerminateAbility();
    } else if (command == "home") {
        AAFwk::Want home;
        home.AddEntity(AAFwk::Want::FLAG_HOME_INTENT_FROM_SYSTEM);
        page_->Report("home " + std::to_string(page_->StartAbility(home)));
    } else if (command.compare(0, 5, "move ") == 0) {
        auto manager = page_->GetAbilityManager();
        // Skips the five characters of "move ", so "move 12" asks for mission 12. Without a
        // manager the result is -1.
        int result = manager ? manager->MoveMissionToTop(std::atoi(command.c_str() + 5)) : -1;
        page_->Report("moved " + std::to_string(result));
    } else {
        // Stops at the first group that knows the command. RunCommand gets only what both others
        // refused.
        if (!RunConnectionCommand(*page_, command) && !RunWantAgentCommand(*page_, command)) {
            page_->RunCommand(command);
        }
    }
}

}  // namespace AppExecFwk
}  // namespace QOVA
