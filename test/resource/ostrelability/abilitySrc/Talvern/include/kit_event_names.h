// The kit bundle's event names and report words: the protocol between the
// outside test driver and the kit abilities. Every source file that includes
// this header builds its own copy of these constants (namespace-scope const
// objects have internal linkage), in this order, after the file's
// registration function has run.
#ifndef TALVERN_KIT_EVENT_NAMES_H
#define TALVERN_KIT_EVENT_NAMES_H

#include <string>
#include <vector>

namespace QOVA {
namespace AppExecFwk {

// First (main) ability.
const std::string APP_KIT_FIRST_REQ_EVENT_NAME = "requ_com_qova_ostrl_appkit_first";
const std::string APP_KIT_FIRST_RESP_EVENT_NAME = "resp_com_qova_ostrl_appkit_first";
const std::string APP_KIT_FIRST_LIFECYCLE = "resp_com_qova_ostrl_appkit_first_lifecycle";
const std::string APP_KIT_FIRST_LIFECYCLE_CALLBACKS = "resp_com_qova_ostrl_appkit_first_lifecycle_callbacks";
const std::string APP_KIT_FIRST_LIFECYCLE_OBSERVER = "resp_com_qova_ostrl_appkit_first_lifecycle_observer";
const std::string APP_KIT_FIRST_LIFECYCLE_OBSERVER2 = "resp_com_qova_ostrl_appkit_first_lifecycle_observer2";
const std::string APP_KIT_FIRST_ON_ABILITY_RESULT = "resp_com_qova_ostrl_appkit_first_onabilityresult";
const std::string APP_KIT_FIRST_ON_BACK_PRESSED = "resp_com_qova_ostrl_appkit_first_onbackpressed";
const std::string APP_KIT_FIRST_ON_NEW_WANT = "resp_com_qova_ostrl_appkit_first_onnewwant";
const std::string APP_KIT_FIRSTB_REQ_EVENT_NAME = "requ_com_qova_ostrl_appkit_firstb";
const std::string APP_KIT_FIRSTB_RESP_EVENT_NAME = "resp_com_qova_ostrl_appkit_firstb";
const std::string APP_KIT_FIRSTB_LIFECYCLE = "resp_com_qova_ostrl_appkit_firstb_lifecycle";

// Second ability.
const std::string APP_KIT_SECOND_REQ_EVENT_NAME = "requ_com_qova_ostrl_appkit_second";
const std::string APP_KIT_SECOND_RESP_EVENT_NAME = "resp_com_qova_ostrl_appkit_second";
const std::string APP_KIT_SECOND_LIFECYCLE = "resp_com_qova_ostrl_appkit_second_lifecycle";
const std::string APP_KIT_SECOND_ABILITY_CONTEXT = "resp_com_qova_ostrl_appkit_secondability_ability_context";
const std::string APP_KIT_SECOND_ABILITY_API = "resp_com_qova_ostrl_appkit_secondability_ability_api";

// Third ability.
const std::string APP_KIT_THIRD_RESP_EVENT_NAME = "resp_com_qova_ostrl_appkit_third_ability";
const std::string APP_KIT_THIRD_REQ_EVENT_NAME = "requ_com_qova_ostrl_appkit_third_ability";
const std::vector<std::string> APP_KIT_THIRD_REQ_EVENTS = {APP_KIT_THIRD_REQ_EVENT_NAME};

// Fourth ability.
const std::string APP_KIT_FOURTH_RESP_EVENT_NAME = "resp_com_qova_ostrl_appkit_fourth_ability";
const std::string APP_KIT_FOURTH_REQ_EVENT_NAME = "requ_com_qova_ostrl_appkit_fourth_ability";
const std::vector<std::string> APP_KIT_FOURTH_REQ_EVENTS = {APP_KIT_FOURTH_REQ_EVENT_NAME};

// Sixth ability.
const std::string APP_KIT_SIXTH_RESP_EVENT_NAME = "resp_com_qova_ostrl_appkit_sixth_ability";
const std::string APP_KIT_SIXTH_LIFECYCLE_CALLBACK = "resp_sixth_ability_lifecycle_callback";
const std::string APP_KIT_SIXTH_REQ_EVENT_NAME = "requ_com_qova_ostrl_appkit_sixth_ability";
const std::vector<std::string> APP_KIT_SIXTH_REQ_EVENTS = {APP_KIT_SIXTH_REQ_EVENT_NAME};

// Ability manager ability, and the second one of the ability-manager bundle.
const std::string APP_KIT_MANAGER_RESP_EVENT_NAME = "resp_com_qova_ostrl_appkit_manager_ability";
const std::string APP_KIT_MANAGER_REQ_EVENT_NAME = "requ_com_qova_ostrl_appkit_manager_ability";
const std::vector<std::string> APP_KIT_MANAGER_REQ_EVENTS = {APP_KIT_MANAGER_REQ_EVENT_NAME};
const std::string APP_KIT_MANAGER_SECOND_RESP_EVENT_NAME = "resp_com_qova_ostrl_appkit_manager_second_ability";
const std::string APP_KIT_MANAGER_SECOND_REQ_EVENT_NAME = "requ_com_qova_ostrl_appkit_manager_second_ability";
const std::vector<std::string> APP_KIT_MANAGER_SECOND_REQ_EVENTS = {APP_KIT_MANAGER_SECOND_REQ_EVENT_NAME};

// Words of the application's lifecycle observers.
const std::string OBSERVER_ON_ABILITY_START = ":OnAbilityStart";
const std::string OBSERVER_ON_ABILITY_INACTIVE = ":OnAbilityInactive";
const std::string OBSERVER_ON_ABILITY_BACKGROUND = ":OnAbilityBackground";
const std::string OBSERVER_ON_ABILITY_FOREGROUND = ":OnAbilityForeground";
const std::string OBSERVER_ON_ABILITY_ACTIVE = ":OnAbilityActive";
const std::string OBSERVER_ON_ABILITY_STOP = ":OnAbilityStop";
const std::string OBSERVER_ON_ABILITY_SAVE_STATE = ":OnAbilitySaveState";
const std::string OBSERVER_ON_MEMORY_LEVEL = ":OnMemoryLevel";
const std::string OBSERVER_ON_CONFIGURATION_UPDATED = ":OnConfigurationUpdated";

// Lifecycle words of the abilities with a terminating subscriber.
const std::string LIFECYCLE_ON_START = ":OnStart";
const std::string LIFECYCLE_ON_STOP = ":OnStop";
const std::string LIFECYCLE_ON_ACTIVE = ":OnActive";
const std::string LIFECYCLE_ON_INACTIVE = ":OnInactive";
const std::string LIFECYCLE_ON_BACKGROUND = ":OnBackground";
const std::string LIFECYCLE_ON_FOREGROUND = ":OnForeground";
const std::string LIFECYCLE_ON_NEW_WANT = ":OnNewWant";

// Fifth ability.
const std::string APP_KIT_FIFTH_REQ_EVENT_NAME = "requ_com_qova_ostrl_appkit_fifth";
const std::string APP_KIT_FIFTH_RESP_EVENT_NAME = "resp_com_qova_ostrl_appkit_fifth";

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // TALVERN_KIT_EVENT_NAMES_H
