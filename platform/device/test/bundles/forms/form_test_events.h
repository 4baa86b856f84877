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
// the text "not json" when the want's form name is "BadData". OnConnect
// hands out a new FormProviderClient owned by the provider and reports
// "OnConnect <n>" (n counts the instance's connects). A start whose want has
// the string parameter "selfCall" calls its own new client's NotifyUpdate(42)
// from OnCommand (its main thread) and reports "selfCall <result>
// <nested|queued>": nested when OnUpdate had run before the call returned.
// The string parameter "sleep" makes OnCommand sleep 1 s through the sleep
// clock.
#ifndef QOVA_FORM_TEST_EVENTS_H
#define QOVA_FORM_TEST_EVENTS_H

namespace QOVA {
namespace AppExecFwk {

constexpr const char *FORM_PROVIDER_REPORT = "formtest_provider_report";

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // QOVA_FORM_TEST_EVENTS_H
