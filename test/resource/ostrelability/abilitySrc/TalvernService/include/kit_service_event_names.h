// The event names of the kit service and kit page bundles: the protocol
// between the outside test driver and their abilities. An ability class of a
// given name subscribes the same request event and reports on the same
// response event in both bundles. Every source file that includes this
// header builds its own copy of these constants (namespace-scope const
// objects have internal linkage), in this order, after the file's
// registration function has run.
#ifndef TALVERN_KIT_SERVICE_EVENT_NAMES_H
#define TALVERN_KIT_SERVICE_EVENT_NAMES_H

#include <string>

namespace QOVA {
namespace AppExecFwk {

// AbilityAbility.
const std::string APP_ABILITY_REQ_EVENT_NAME = "req_com_qova_ostrl_service_app_ability";
const std::string APP_ABILITY_RESP_EVENT_NAME = "resp_com_qova_ostrl_service_app_ability";
// AbilityConnectionAbility (kit service bundle only).
const std::string APP_ABILITY_CONNECTION_REQ_EVENT_NAME = "req_com_qova_ostrl_service_app_ability_connection";
const std::string APP_ABILITY_CONNECTION_RESP_EVENT_NAME = "resp_com_qova_ostrl_service_app_ability_connection";
// AbilityContextAbility.
const std::string APP_ABILITY_CONTEXT_REQ_EVENT_NAME = "req_com_qova_ostrl_service_app_ability_context";
const std::string APP_ABILITY_CONTEXT_RESP_EVENT_NAME = "resp_com_qova_ostrl_service_app_ability_context";
// AbilityLifeCycleAbility.
const std::string APP_ABILITY_LIFE_CYCLE_REQ_EVENT_NAME = "req_com_qova_ostrl_service_app_ability_life_cycle";
const std::string APP_ABILITY_LIFE_CYCLE_RESP_EVENT_NAME = "resp_com_qova_ostrl_service_app_ability_life_cycle";
// LifeCycleObserverAbility, its observer and its application callbacks.
const std::string APP_LIFE_CYCLE_OBSERVER_REQ_EVENT_NAME = "req_com_qova_ostrl_service_app_life_cycle_observer";
const std::string APP_LIFE_CYCLE_OBSERVER_RESP_EVENT_NAME = "resp_com_qova_ostrl_service_app_life_cycle_observer";
// LifecycleCallbacksAbility, and its application callbacks.
const std::string APP_LIFE_CYCLE_CALL_BACKS_REQ_EVENT_NAME = "req_com_qova_ostrl_service_app_life_cycle_call_backs";
const std::string APP_LIFE_CYCLE_CALL_BACKS_RESP_EVENT_NAME = "resp_com_qova_ostrl_service_app_life_cycle_call_backs";
const std::string APP_ABILITY_LIFECYCLE_CALLBACKS_RESP_EVENT_NAME =
    "resp_com_qova_ostrl_appkit_service_ability_lifecycle_callbacks";
// Defined for the family; no ability of these bundles uses them.
const std::string APP_LIFECYCLE_OBSERVER_RESP_EVENT_NAME = "resp_com_qova_ostrl_appkit_service_lifecycle_observer";
const std::string APP_MAIN_ABILITY_DEMO_RESP_EVENT_NAME = "resp_com_qova_ostrl_appkit_service_mainabilitydemo";
const std::string APP_SECOND_ABILITY_RESP_EVENT_NAME = "resp_com_qova_ostrl_appkit_service_secondability";
const std::string APP_KIT_TEST_COMPLETED_RESP_EVENT_NAME = "resp_com_qova_ostrl_appkit_service_kittest_completed";
const std::string APP_KIT_TEST_REQ_EVENT_NAME = "requ_com_qova_ostrl_appkit_service_kittest";
const std::string APP_SECOND_ABILITY_CONTEXT_RESP_EVENT_NAME =
    "resp_com_qova_ostrl_appkit_service_secondability_ability_context";
const std::string APP_SECOND_ABILITY_KIT_TEST_RESP_EVENT_NAME =
    "resp_com_qova_ostrl_appkit_service_secondability_kittest";

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // TALVERN_KIT_SERVICE_EVENT_NAMES_H
