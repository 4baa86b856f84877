// The form tests' bundles and their common events.
//
// The provider "com.qova.formtest.provider" (service FormTestProvider, form
// testmodule/TestForm, dimensions 1,2) reports every form callback on
// "formtest_provider_report" with code 0 and the data
// "<callback> <argument> <thread>": OnCreate with the form-identity text
// ("(none)" when the want has none), OnUpdate, OnDelete and
// OnCastTemptoNormal with the form id, OnTriggerEvent with "<id> <message>",
// OnVisibilityChanged with "id=value" entries joined by ","; thread "main"
// on its process's main thread, else "other". OnCreate answers {"n":1}, or
// the text "not json" when the want's form name is "OtherForm". OnConnect
// hands out a new FormProviderClient owned by the provider and reports
// "OnConnect <n>" (n counts the instance's connects). A start whose want has
// the string parameter "selfCall" calls its own new client's NotifyUpdate(42)
// from OnCommand (its main thread) and reports "selfCall <result>
// <nested|queued>": nested when OnUpdate had run before the call returned.
// The string parameter "sleep" makes OnCommand sleep 1 s through the sleep
// clock, "sleepInUpdate" the instance's OnUpdate calls. The provider also
// declares the form testmodule/OtherForm (dimension 1).
//
// The hosts: one page FormTestHost built under five bundles, word W in
// "a", "b", "c" (permission and system flag, bundles
// "com.qova.formtest.host.<W>"), "noperm" (system flag only) and "notsys"
// (permission only). A host takes commands on "formtest_host_request_<W>"
// from OnStart to OnStop and reports on "formtest_host_report" with code 0
// and the data "<W>:<what>". Commands (words split at blanks):
//   "acquire ID [KEY=VALUE ...]"  AcquireForm(ID, want, a new callback);
//       reports "acquire <true|false>". The want names the test provider's
//       form, dimension 1, not temporary; KEYs: bundle, ability, module,
//       form, dim (a number, or "none": no dimension), temp (true|false),
//       tag (the callback's tag, default "-"), then (what the callback does
//       in OnUpdate: "delete" or "release" the form through its host)
//   "acquire-null ID"             with an empty callback: "acquire-null <b>"
//   "acquire-unattached ID"       from an ability object the platform did
//                                 not start: "acquire-unattached <b>"
//   "acquire-many N [KEY=VALUE ...]"  N acquires of new forms; reports
//                                 "acquired <trues> of N"
//   "delete ID", "release ID [cache]", "cast ID"  report "<call> <b>"
//   "churn N"                     N rounds of: a new form deleted in its
//                                 OnUpdate, a new form released there, a
//                                 delete and a release of the form ids
//                                 4294967297 + round; reports "churned"
//   "terminate"                   terminates the host
// The callbacks report "OnAcquired <tag> <id> <result> <thread> <host>",
// "OnUpdate <tag> <id> <result> <data> <thread> <host>", "OnFormUninstall
// <tag> <id> <thread> <host>" (thread "main" on the host process's main
// thread, else "other"; host "alive" or "gone": the host instance as its
// weak reference finds it), then "then-delete <b>" or "then-release <b>".
#ifndef QOVA_FORM_TEST_EVENTS_H
#define QOVA_FORM_TEST_EVENTS_H

namespace QOVA {
namespace AppExecFwk {

constexpr const char *FORM_PROVIDER_REPORT = "formtest_provider_report";
constexpr const char *FORM_HOST_REPORT = "formtest_host_report";
constexpr const char *FORM_HOST_REQUEST_PREFIX = "formtest_host_request_";

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // QOVA_FORM_TEST_EVENTS_H
