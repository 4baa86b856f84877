// The data-ability tests' own bundle: a data ability, a page that makes data
// calls on command, and a service with a URI. Built twice (bundle words "a"
// and "b"); every report is a common event "datatest_report" with the data
// "<bundle word>:<ability>:<what>[:<details>]" and the code GetState().
//
// Data ("Data"): Insert 11, Delete 22, Update 33; Query reports its columns
// and returns a set of the table "Query" holding "Query" in its one cell (when
// it has a block); GetFileTypes(filter): "hold" reports "holding" and holds
// the call until "datatest_release" is published, then answers ["held"];
// "reread" answers what its own OpenFile descriptor reads from the start;
// otherwise ["filetypes"]. OpenFile(mode): "negative" answers -5, otherwise
// it opens the device file DATA_TEST_FILE, keeps the descriptor and answers
// it. GetType "text/datatest". Every call reports "<call>:<thread>" (and
// OpenFile its descriptor); the destructor reports "destroyed:<thread>".
//
// Caller ("Caller", a page) subscribes "datatest_request_<word>_Caller". Command
// data "<Call> <uri> [<arg>]" makes that call with a helper made for it
// (arg: Query's one column, the filter or the mode) and reports
// "<Call>:<result>:<thread>" (OpenFile: "read=<what the descriptor it got
// reads>", then it closes it); "async <Call> <uri> [<arg>]" makes it on a
// thread of its own, which reports "async:<Call>:<result>"; "hold-main" holds
// the page's main thread as "hold" does; "release-twice" reports
// "release:<first>:<second>:<Insert after>". A start parameter "call" ("<Call>
// <uri>") makes that call from OnActive and reports "OnActive call:<result>".
// Without a helper the result is "nohelper".
//
// UriService ("UriService", a service) reports its lifecycle ("OnCommand<id>")
// and answers GetFileTypes with ["service"].
#ifndef QOVA_DATA_TEST_H
#define QOVA_DATA_TEST_H

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "ability.h"
#include "common_event_subscriber.h"

namespace QOVA {
namespace AppExecFwk {

constexpr const char *DATA_TEST_REPORT = "datatest_report";
constexpr const char *DATA_TEST_RELEASE = "datatest_release";
constexpr const char *DATA_TEST_FILE = "/data/datatest.txt";
constexpr std::chrono::seconds DATA_TEST_HOLD_DEADLINE{120};

// "<bundle word>:<what>" on the report event.
void DataTestReport(int code, const std::string &what);
// The command event of an ability of this bundle.
std::string DataTestRequestEvent(const std::string &abilityName);
// The calling thread, as text.
std::string DataTestThread();
// Reports `what` (as DataTestReport), then blocks until DATA_TEST_RELEASE is
// published after that report, at most DATA_TEST_HOLD_DEADLINE.
void DataTestHold(int code, const std::string &what);

class DataTestData : public Ability {
public:
    ~DataTestData() override;
    void OnStart(const AAFwk::Want &want) override;
    void OnStop() override;
    int Insert(const Uri &uri, const NativeRdb::ValuesBucket &value) override;
    int Delete(const Uri &uri, const NativeRdb::DataAbilityPredicates &predicates) override;
    int Update(const Uri &uri, const NativeRdb::ValuesBucket &value,
        const NativeRdb::DataAbilityPredicates &predicates) override;
    std::shared_ptr<NativeRdb::AbsSharedResultSet> Query(const Uri &uri, const std::vector<std::string> &columns,
        const NativeRdb::DataAbilityPredicates &predicates) override;
    std::vector<std::string> GetFileTypes(const Uri &uri, const std::string &mimeTypeFilter) override;
    int OpenFile(const Uri &uri, const std::string &mode) override;
    std::string GetType(const Uri &uri) override;

private:
    void Report(const std::string &what);
    int fd_ = -1;
};

class DataTestCaller : public Ability {
public:
    void Init(const std::shared_ptr<AbilityInfo> &abilityInfo, const std::shared_ptr<QOVAApplication> &application,
        std::shared_ptr<AbilityHandler> &handler, const sptr<IRemoteObject> &token) override;
    void OnStart(const AAFwk::Want &want) override;
    void OnActive() override;
    void OnStop() override;
    void Command(const std::string &command);

private:
    void Report(const std::string &what);
    std::shared_ptr<AbilityHandler> handler_;
    std::string startCall_;
    std::shared_ptr<EventFwk::CommonEventSubscriber> subscriber_;
};

class DataTestService : public Ability {
public:
    void OnStart(const AAFwk::Want &want) override;
    void OnCommand(const AAFwk::Want &want, bool restart, int startId) override;
    void OnStop() override;
    std::vector<std::string> GetFileTypes(const Uri &uri, const std::string &mimeTypeFilter) override;
};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // QOVA_DATA_TEST_H
