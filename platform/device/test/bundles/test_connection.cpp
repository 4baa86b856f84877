/*
 * Runs the connection commands for a TestPage and reports their answers through it. The first word
 * picks the branch, and the words after it form the target want. The page keeps the proxy and
 * target of the last "connect", "connect-context" or "connect-sleep", and "connect-again" and
 * "disconnect" work on those, so one of the three has to come first. Callback reports are
 * published directly, without the page.
 */
#include "test_connection.h"

#include <cstdlib>
#include <vector>

#include "ability_connect_callback_stub.h"
#include "event_runner.h"
#include "sleep_clock.h"
#include "test_page.h"

namespace QOVA {
namespace AppExecFwk {
namespace {

// A thread without an event runner gets a fixed text, so a callback that arrives on one is still
// reported.
std::string ThreadName()
{
    auto runner = EventRunner::Current();
    return runner ? runner->GetName() : std::string("(no runner)");
}

// A bundle's callback as the Parts write them: AsObject gives nothing, the
// platform reaches it through the proxy built around it.
class TestConnection : public AAFwk::AbilityConnectionStub {
public:
    explicit TestConnection(const std::string &prefix) : prefix_(prefix) {}
    // Runs when the last reference to the callback is dropped, so the report shows that nobody
    // holds it any more.
    ~TestConnection() override { PublishReport(0, prefix_ + "ConnectionGone"); }

    sptr<IRemoteObject> AsObject() override { return nullptr; }
    void OnAbilityConnectDone(const ElementName &, const sptr<IRemoteObject> &remoteObject, int resultCode) override
    {
        PublishReport(resultCode, prefix_ + "ConnectDone " + std::to_string(resultCode) + " " +
            (remoteObject != nullptr ? "remote " : "null ") + ThreadName());
    }
    void OnAbilityDisconnectDone(const ElementName &, int resultCode) override
    {
        PublishReport(resultCode, prefix_ + "DisconnectDone " + std::to_string(resultCode) + " " + ThreadName());
    }

private:
    // A copy of the text, not a pointer to the page, so the callbacks and the destructor can
    // report after the page has gone.
    const std::string prefix_;
};

// Each call makes a new callback and a new proxy, so two connections never share one.
sptr<AAFwk::IAbilityConnection> NewConnection(TestPage &page)
{
    sptr<TestConnection> callback = new TestConnection(std::string(TEST_BUNDLE_WORD) + ":" +
        page.GetAbilityName() + ":");
    return new AAFwk::AbilityConnectionProxy(callback);
}

// Missing words give empty names, so this works for verbs that have no target. The fourth word
// becomes the tag whatever the verb: "start-code B A 5" also carries the tag "5".
AAFwk::Want Target(const std::vector<std::string> &words)
{
    AAFwk::Want want;
    want.SetElementName(words.size() > 1 ? words[1] : "", words.size() > 2 ? words[2] : "");
    if (words.size() > 3) {
        want.SetParam("tag", words[3]);
    }
    return want;
}

// A missing word or one that is not a number gives 0, so a bare "end" ends the process with 0.
int Number(const std::vector<std::string> &words, size_t index)
{
    return words.size() > index ? std::atoi(words[index].c_str()) : 0;
}

}  // namespace

// True means that the verb was known, not that the call succeeded. On false, TestSubscriber::Run
// tries the next group of commands.
bool RunConnectionCommand(TestPage &page, const std::string &command)
{
    const auto words = CommandWords(command);
    if (words.empty()) {
        return false;
    }
    const std::string &verb = words[0];
    const AAFwk::Want target = Target(words);
    if (verb == "connect" || verb == "connect-context" || verb == "connect-sleep") {
        // Stored before the attempt, so even a refused connection replaces the held proxy and
        // target.
        page.connection_ = NewConnection(page);
        page.target_ = target;
        bool ok = verb == "connect-context" ? page.GetContext()->ConnectAbility(target, page.connection_)
                                            : page.ConnectAbility(target, page.connection_);
        page.Report("connect " + std::to_string(ok ? 1 : 0));
        if (verb == "connect-sleep") {
            SleepClock::SleepFor(std::chrono::seconds(1));
            page.Report("slept");
        }
    } else if (verb == "connect-again") {
        page.Report("connect " + std::to_string(page.ConnectAbility(page.target_, page.connection_) ? 1 : 0));
    } else if (verb == "connect-null") {
        page.Report("connect " + std::to_string(page.ConnectAbility(target, nullptr) ? 1 : 0));
    } else if (verb == "connect-unattached") {
        // This object was never initialised, so `page` does the reporting and gives the callback
        // its name.
        TestPage unattached;
        page.Report("connect " + std::to_string(unattached.ConnectAbility(target, NewConnection(page)) ? 1 : 0));
    } else if (verb == "connect-local") {
        sptr<AAFwk::IAbilityConnection> local = NewConnection(page);
        bool ok = page.ConnectAbility(target, local);
        // Disconnects at once, whatever the connect answered. The local pointer is dropped when
        // the branch ends.
        page.DisconnectAbility(local);
        page.Report("connect-local " + std::to_string(ok ? 1 : 0));
    } else if (verb == "end-connect") {
        // The end is requested first, so the connect is tried by a process that has already been
        // told to end.
        page.EndProcess(1);
        page.Report("connect " + std::to_string(page.ConnectAbility(target, NewConnection(page)) ? 1 : 0));
    } else if (verb == "disconnect") {
        // The proxy stays in connection_, so a later "connect-again" can use it once more.
        page.DisconnectAbility(page.connection_);
        page.Report("disconnected");
    } else if (verb == "disconnect-null") {
        page.DisconnectAbility(nullptr);
        page.Report("disconnected");
    } else if (verb == "end") {
        page.EndProcess(Number(words, 1));
    } else if (verb == "start-code") {
        page.Report("started " + std::to_string(page.StartAbility(target, Number(words, 3))));
    } else if (verb == "terminate-code") {
        page.Report("terminate-code " + std::to_string(page.TerminateAbility(Number(words, 1))));
    } else if (verb == "terminate-result") {
        page.Report("terminate-result " + std::to_string(page.TerminateAbilityResult(Number(words, 1)) ? 1 : 0));
    } else {
        return false;
    }
    return true;
}

}  // namespace AppExecFwk
}  // namespace QOVA
