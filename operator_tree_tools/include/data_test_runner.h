// The operator-tree runner of the data bundles: what every subscriber's
// TestPost does with its flattened tree.
//
// A run rebuilds the tree from the list it is given (consuming it; see
// st_operator.h), makes one data-ability helper from the owning ability's
// context, and walks the root's children in order:
//  - ability type "2": one data call through the helper on
//    "dataability:///<bundle>.<ability>", reported as
//    "<operator name> <result text>" (with no helper: the name and a blank);
//  - ability type "0": the page is started with the child's subtree as its
//    "operator" array (empty for a leaf), reported as the operator name alone
//    when the profile says so;
//  - any other type: nothing at all.
// A runner with a self hook first hands it every child whose ability type
// and ability name equal the root's, and reports what the hook leaves in the
// result text.
//
// Result texts (GetResult): Insert, Delete, Update: the returned int in
// decimal. Query: "Query", then the text of row 0, column 0 of the returned
// set when it is not empty. GetFileTypes: the first entry. OpenFile: the
// first up to 4 characters of the first line read from the returned
// descriptor ("" when nothing could be read); the descriptor is always
// closed. GetType (seven and more operations): "GetType" when the type text
// is not empty, else "". TestLifeCycle: the hook runs, "TestLifeCycle".
// GetLifecycleState: "UNDEFINED" for state 6, else "GetLifecycleState".
// Anything else, a negative descriptor, an empty type list: "failed".
//
// Every report is "event_data_ability_callback" with the profile's code. Log
// lines go through the compiling bundle's label; tree text is only ever an
// argument of "%{public}s". Lines are written by the functions named TestPost
// and GetResult, which the log prefix carries.
//
// Threads: a run happens on the calling thread and never waits itself (a
// data call it makes may wait). It takes no lock: the caller keeps runs on
// one list apart. A run with no ability does nothing.
#ifndef OPERATOR_TREE_TOOLS_DATA_TEST_RUNNER_H
#define OPERATOR_TREE_TOOLS_DATA_TEST_RUNNER_H

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "st_operator.h"
#include "uri.h"

namespace QOVA {
namespace AppExecFwk {

class Ability;
class DataAbilityHelper;

// Which lines a runner writes.
enum class DataTestLogStyle {
    NONE,               // none at all
    START,              // the start line, the data-child and page-child lines
    START_AND_LISTING,  // START, and five lines per child of the root first
    DATA_LISTING,       // as START_AND_LISTING, listing lines marked "---------data--------"
    PAGE_A,             // start line, listing, the ability and operator name of each data
                        // child instead of its plain line, the two "OpenFile" failure lines
};

// Which operator names GetResult knows.
enum class DataTestOperations {
    SIX,              // Insert, Delete, Update, Query, GetFileTypes, OpenFile
    SEVEN,            // and GetType
    SEVEN_LIFECYCLE,  // and TestLifeCycle, GetLifecycleState
};

// What one subscriber's runner is.
struct DataTestRunnerProfile {
    const char *subscriberName;  // the class, in the start line and the subscriber's lines
    int code;                    // the owning ability's own code
    DataTestLogStyle logStyle;
    DataTestOperations operations;
    bool reportsPageChild;
};

// What a runner asks of its owning ability beyond the platform. Empty hooks
// are not called.
struct DataTestRunnerHooks {
    // The "TestLifeCycle" operation.
    std::function<void()> testLifeCycle;
    // Self children: given the child, its URI and the result text to fill.
    std::function<void(const std::shared_ptr<STtools::StOperator> &, const Uri &, std::string &)> getResultBySelf;
};

class DataTestRunner {
public:
    DataTestRunner(const DataTestRunnerProfile &profile, DataTestRunnerHooks hooks = {});

    // One run over `operators` for `ability` (not owned); `word` only fills
    // the start line.
    void TestPost(std::vector<std::string> &operators, Ability *ability, const std::string &word) const;

private:
    void GetResult(const std::shared_ptr<STtools::StOperator> &child, Ability &ability,
        const std::shared_ptr<DataAbilityHelper> &helper, Uri uri, std::string &result) const;

    const DataTestRunnerProfile &profile_;
    DataTestRunnerHooks hooks_;
};

// "dataability:///" + bundle + "." + ability of a tree node.
Uri DataTestUri(const STtools::StOperator &node);

// What an "OpenFile" result reads of a stream: at most 4 characters, up to
// and including a newline; "" when nothing is read.
std::string ReadFileHead(FILE *file);

// Publishes one common event: the want's action `eventName`, with the code
// and the data. The platform's result.
bool PublishDataTestEvent(const std::string &eventName, int code, const std::string &data);

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // OPERATOR_TREE_TOOLS_DATA_TEST_RUNNER_H
