// The append test header: the event names of the append and
// configuration-update bundles, ten rows of a request, a response and a
// lifecycle event each, in this order. Every source file that includes it
// builds its own copy of the thirty constants (namespace-scope const objects
// have internal linkage), after the file's registration function has run.
//
// Who subscribes: "first" append A's MainAbility, "firstb" append B's
// MainAbility, "second" append A's SecondAbility, "main" the configuration
// bundle's MainAbility (which reports on the main lifecycle event, like
// every configuration-update ability). No bundle subscribes the others. In
// the two subsidiary rows the lifecycle name puts "lifecycle" before
// "subsidiary".
#ifndef CRELLOW_A_APPEND_EVENT_NAMES_H
#define CRELLOW_A_APPEND_EVENT_NAMES_H

#include <string>

namespace QOVA {
namespace AppExecFwk {

const std::string APPEND_FIRST_REQ_EVENT_NAME = "requ_com_qova_ostrl_appkit_first";
const std::string APPEND_FIRST_RESP_EVENT_NAME = "resp_com_qova_ostrl_appkit_first";
const std::string APPEND_FIRST_LIFECYCLE_EVENT = "resp_com_qova_ostrl_appkit_first_lifecycle";

const std::string APPEND_FIRSTB_REQ_EVENT_NAME = "requ_com_qova_ostrl_appkit_firstb";
const std::string APPEND_FIRSTB_RESP_EVENT_NAME = "resp_com_qova_ostrl_appkit_firstb";
const std::string APPEND_FIRSTB_LIFECYCLE_EVENT = "resp_com_qova_ostrl_appkit_firstb_lifecycle";

const std::string APPEND_SECOND_REQ_EVENT_NAME = "requ_com_qova_ostrl_appkit_second";
const std::string APPEND_SECOND_RESP_EVENT_NAME = "resp_com_qova_ostrl_appkit_second";
const std::string APPEND_SECOND_LIFECYCLE_EVENT = "resp_com_qova_ostrl_appkit_second_lifecycle";

const std::string APPEND_THIRD_REQ_EVENT_NAME = "requ_com_qova_ostrl_appkit_third";
const std::string APPEND_THIRD_RESP_EVENT_NAME = "resp_com_qova_ostrl_appkit_third";
const std::string APPEND_THIRD_LIFECYCLE_EVENT = "resp_com_qova_ostrl_appkit_third_lifecycle";

const std::string APPEND_FOURTH_REQ_EVENT_NAME = "requ_com_qova_ostrl_appkit_fourth";
const std::string APPEND_FOURTH_RESP_EVENT_NAME = "resp_com_qova_ostrl_appkit_fourth";
const std::string APPEND_FOURTH_LIFECYCLE_EVENT = "resp_com_qova_ostrl_appkit_fourth_lifecycle";

const std::string APPEND_FIFTH_REQ_EVENT_NAME = "requ_com_qova_ostrl_appkit_fifth";
const std::string APPEND_FIFTH_RESP_EVENT_NAME = "resp_com_qova_ostrl_appkit_fifth";
const std::string APPEND_FIFTH_LIFECYCLE_EVENT = "resp_com_qova_ostrl_appkit_fifth_lifecycle";

const std::string APPEND_SIXTH_REQ_EVENT_NAME = "requ_com_qova_ostrl_appkit_sixth";
const std::string APPEND_SIXTH_RESP_EVENT_NAME = "resp_com_qova_ostrl_appkit_sixth";
const std::string APPEND_SIXTH_LIFECYCLE_EVENT = "resp_com_qova_ostrl_appkit_sixth_lifecycle";

const std::string APPEND_MAIN_REQ_EVENT_NAME = "requ_com_qova_ostrl_appkit_main";
const std::string APPEND_MAIN_RESP_EVENT_NAME = "resp_com_qova_ostrl_appkit_main";
const std::string APPEND_MAIN_LIFECYCLE_EVENT = "resp_com_qova_ostrl_appkit_main_lifecycle";

const std::string APPEND_MAIN_SUBSIDIARY_REQ_EVENT_NAME = "requ_com_qova_ostrl_appkit_main_subsidiary";
const std::string APPEND_MAIN_SUBSIDIARY_RESP_EVENT_NAME = "resp_com_qova_ostrl_appkit_main_subsidiary";
const std::string APPEND_MAIN_SUBSIDIARY_LIFECYCLE_EVENT = "resp_com_qova_ostrl_appkit_main_lifecycle_subsidiary";

const std::string APPEND_SECOND_SUBSIDIARY_REQ_EVENT_NAME = "requ_com_qova_ostrl_appkit_second_subsidiary";
const std::string APPEND_SECOND_SUBSIDIARY_RESP_EVENT_NAME = "resp_com_qova_ostrl_appkit_second_subsidiary";
const std::string APPEND_SECOND_SUBSIDIARY_LIFECYCLE_EVENT = "resp_com_qova_ostrl_appkit_second_lifecycle_subsidiary";

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // CRELLOW_A_APPEND_EVENT_NAMES_H
