// The connection commands of the device tests' abilities (the request's
// data, words split at blanks; B A is a bundle and an ability):
//   "connect B A [TAG]"     a new callback behind a new AbilityConnectionProxy,
//                           connected through the ability; reports
//                           "connect <1|0>" (the want carries "tag" = TAG)
//   "connect-context B A"   the same through GetContext()
//   "connect-again"         the held proxy connects to its last target again
//   "connect-null B A"      an empty connection object
//   "connect-unattached B A" from an ability object the platform did not start
//   "connect-local B A"     connect and disconnect a callback held only until
//                           the command returns; reports "connect-local <1|0>"
//   "connect-sleep B A"     connect, then sleep 1 s through the sleep clock;
//                           reports "slept"
//   "end-connect B A"       EndProcess(1), then connect
//   "disconnect"            disconnects the held proxy; reports "disconnected"
//   "disconnect-null"       DisconnectAbility of an empty object
//   "end N"                 EndProcess(N)
//   "start-code B A N"      StartAbility(want, N); reports "started <result>"
//   "terminate-code N"      TerminateAbility(N); reports "terminate-code <result>"
//   "terminate-result N"    TerminateAbilityResult(N); reports
//                           "terminate-result <1|0>"
// The callbacks report "ConnectDone <result> <remote|null> <thread>",
// "DisconnectDone <result> <thread>" (thread: the runner they ran on) and,
// when the callback object goes, "ConnectionGone"; like the ability's own
// reports, prefixed "<bundle word>:<ability>:".
#ifndef QOVA_DEVICE_TEST_CONNECTION_H
#define QOVA_DEVICE_TEST_CONNECTION_H

#include <string>

namespace QOVA {
namespace AppExecFwk {

class TestPage;

// False when `command` is none of the above.
bool RunConnectionCommand(TestPage &page, const std::string &command);

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // QOVA_DEVICE_TEST_CONNECTION_H
