// The want-agent commands of the device tests' abilities (the request's
// data, words split at blanks; B A is a bundle and an ability, T an
// operation type; KEY=VALUE words become string parameters of the want):
//   "agent T B A [KEY=VALUE ...]"  an agent for a want to B A (request code 0,
//                                  flags 3) through GetContext(); reports
//                                  "agent made" or "agent none"; a made one
//                                  is triggered with a new completion
//                                  callback: "trigger <result>"
//   "agent-twice T B A"            the same agent triggered twice
//   "agent-no-callback T B A"      triggered without a callback
//   "agent-empty"                  a description without a want
//   "agent-null-want"              a description whose first want is empty
//   "agent-unattached T B A"       from an ability object the platform did not
//                                  start
//   "trigger-null-agent"           TriggerWantAgent of an empty agent
//   "trigger-null-context T B A"   TriggerWantAgent with an empty context
// The callback reports "SendFinished <result> <thread>" (thread: the runner
// it ran on) and, when it goes, "CompletionGone"; prefixed like the
// ability's reports.
#ifndef QOVA_DEVICE_TEST_WANT_AGENTS_H
#define QOVA_DEVICE_TEST_WANT_AGENTS_H

#include <string>

namespace QOVA {
namespace AppExecFwk {

class TestPage;

// False when `command` is none of the above.
bool RunWantAgentCommand(TestPage &page, const std::string &command);

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // QOVA_DEVICE_TEST_WANT_AGENTS_H
