/*
 * Turns command texts into data ability calls and reports their results. A command event reaches
 * CallerSubscriber, which hands its data to Command; ParseCall splits the text, Perform runs the
 * call on a freshly created helper, and the result goes out as a report. A call named in the start
 * parameter takes the same path from OnActive. The subscription lasts from OnStart to OnStop.
 */
#include <thread>
#include <unistd.h>

#include "common_event_manager.h"
#include "data_ability_helper.h"
#include "data_test.h"

namespace QOVA {
namespace AppExecFwk {
namespace {
struct Call {
    std::string name;
    std::string uri;
    std::string arg;
};

// "<Call> <uri> [<arg>]"; the URI may be empty ("Insert ").
Call ParseCall(const std::string &text)
{
    Call call;
    size_t blank = text.find(' ');
    // Without a blank, `blank` is npos and the whole text becomes the name.
    call.name = text.substr(0, blank);
    if (blank == std::string::npos) {
        return call;
    }
    size_t second = text.find(' ', blank + 1);
    // For "Query u:1 id" the blanks are at 5 and 9, so the URI is the 9 - 5 - 1 = 3 characters
    // "u:1". For "Insert " the substring starts at the very end of the text, which is allowed and
    // gives an empty URI.
    call.uri = text.substr(blank + 1, second == std::string::npos ? std::string::npos : second - blank - 1);
    if (second != std::string::npos) {
        // The argument is all the rest, further blanks included.
        call.arg = text.substr(second + 1);
    }
    return call;
}

std::string ReadAll(int fd)
{
    std::string text;
    char chunk[256];
    ssize_t got;
    // Reads from the descriptor's current offset; both end of file and a read error end the loop,
    // and what was read so far is returned.
    while ((got = read(fd, chunk, sizeof chunk)) > 0) {
        text.append(chunk, static_cast<size_t>(got));
    }
    return text;
}

// The call's result as text.
std::string Perform(const std::shared_ptr<DataAbilityHelper> &helper, const Call &call)
{
    if (!helper) {
        return "nohelper";
    }
    const Uri uri(call.uri);
    const NativeRdb::ValuesBucket bucket;
    const NativeRdb::DataAbilityPredicates predicates;
    if (call.name == "Insert") {
        return std::to_string(helper->Insert(uri, bucket));
    }
    if (call.name == "Delete") {
        return std::to_string(helper->Delete(uri, predicates));
    }
    if (call.name == "Update") {
        return std::to_string(helper->Update(uri, bucket, predicates));
    }
    if (call.name == "Query") {
        // The list has exactly one column, an empty name when the command gave no argument.
        auto set = helper->Query(uri, {call.arg}, predicates);
        std::string cell = "unset";
        if (!set) {
            return "null";
        }
        // A set without a block also ends here, because GoToRow then answers E_ERROR.
        if (set->GoToRow(0) != NativeRdb::E_OK) {
            return "norow";
        }
        // The result is not checked: GetString leaves `cell` alone on failure, so a null cell
        // shows as "unset".
        set->GetString(0, cell);
        return cell;
    }
    if (call.name == "GetFileTypes") {
        std::string joined;
        for (const auto &type : helper->GetFileTypes(uri, call.arg)) {
            joined += (joined.empty() ? "" : ",") + type;
        }
        return "[" + joined + "]";
    }
    if (call.name == "OpenFile") {
        // The caller owns the descriptor it gets and closes it.
        int fd = helper->OpenFile(uri, call.arg);
        if (fd < 0) {
            return std::to_string(fd);
        }
        std::string text = "read=" + ReadAll(fd);
        close(fd);
        return text;
    }
    if (call.name == "GetType") {
        return helper->GetType(uri);
    }
    return "unknown";
}

class CallerSubscriber : public EventFwk::CommonEventSubscriber {
public:
    // `caller` is not owned: the page unsubscribes in OnStop, before it goes.
    CallerSubscriber(const EventFwk::CommonEventSubscribeInfo &info, DataTestCaller *caller)
        : EventFwk::CommonEventSubscriber(info), caller_(caller)
    {
    }
    void OnReceiveEvent(const EventFwk::CommonEventData &data) override { caller_->Command(data.GetData()); }

private:
    DataTestCaller *caller_;
};
}  // namespace

void DataTestCaller::Report(const std::string &what)
{
    DataTestReport(GetState(), "Caller:" + what);
}

void DataTestCaller::Init(const std::shared_ptr<AbilityInfo> &abilityInfo,
    const std::shared_ptr<QOVAApplication> &application, std::shared_ptr<AbilityHandler> &handler,
    const sptr<IRemoteObject> &token)
{
    Ability::Init(abilityInfo, application, handler, token);
    // Kept so that Command can post the "hold-main" task.
    handler_ = handler;
}

void DataTestCaller::OnStart(const AAFwk::Want &want)
{
    startCall_ = want.GetStringParam("call");
    EventFwk::MatchingSkills skills;
    skills.AddEvent(DataTestRequestEvent(GetAbilityName()));
    subscriber_ = std::make_shared<CallerSubscriber>(EventFwk::CommonEventSubscribeInfo(skills), this);
    // Subscribing comes before the OnStart report, so whoever waits for that report can send a
    // command next.
    EventFwk::CommonEventManager::SubscribeCommonEvent(subscriber_);
    Ability::OnStart(want);
    Report("OnStart");
}

void DataTestCaller::OnActive()
{
    Ability::OnActive();
    Report("OnActive");
    if (!startCall_.empty()) {
        // On the main thread: a data ability of this process starts nested.
        Report("OnActive call:" + Perform(DataAbilityHelper::Creator(GetContext()), ParseCall(startCall_)));
        // Cleared so that a later OnActive does not repeat the call.
        startCall_.clear();
    }
}

void DataTestCaller::OnStop()
{
    Ability::OnStop();
    EventFwk::CommonEventManager::UnSubscribeCommonEvent(subscriber_);
    Report("OnStop");
}

void DataTestCaller::Command(const std::string &command)
{
    if (command == "hold-main") {
        // Posted rather than run here, so the hold blocks the handler's thread and not the one
        // delivering the command.
        handler_->PostTask([] {
            DataTestHold(0, "Caller:main held");
        });
        return;
    }
    if (command == "release-twice") {
        auto helper = DataAbilityHelper::Creator(GetContext());
        if (!helper) {
            Report("release:nohelper");
            return;
        }
        // The first Release gives true and the second false, and Insert on a released helper gives
        // -1, so the expected report is "release:1:0:-1".
        bool first = helper->Release();
        bool second = helper->Release();
        int after = helper->Insert(Uri("dataability:///com.qova.datatest.a.Data"), NativeRdb::ValuesBucket());
        Report("release:" + std::to_string(first) + ":" + std::to_string(second) + ":" + std::to_string(after));
        return;
    }
    const std::string async = "async ";
    // A command shorter than the prefix compares unequal, so it falls through to the plain call.
    if (command.compare(0, async.size(), async) == 0) {
        // The thread holds only the helper and the call: the page may end
        // before the call returns.
        auto helper = DataAbilityHelper::Creator(GetContext());
        Call call = ParseCall(command.substr(async.size()));
        // Both captures are copies, and the report uses the code 0 because GetState would need the
        // page.
        std::thread([helper, call] {
            DataTestReport(0, "Caller:async:" + call.name + ":" + Perform(helper, call));
        }).detach();
        return;
    }
    Call call = ParseCall(command);
    // This call blocks the thread that delivered the command until the data ability answers.
    Report(call.name + ":" + Perform(DataAbilityHelper::Creator(GetContext()), call) + ":" + DataTestThread());
}

}  // namespace AppExecFwk
}  // namespace QOVA
