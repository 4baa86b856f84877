// The configuration bundle's main page: reports its lifecycle trail with
// code 100 and takes the one command "StartNextAbility" on
// "requ_com_qova_ostrl_appkit_main", which starts this bundle's
// SecondAbility.
#include "ability_loader.h"
#include "append_event_names.h"
#include "configuration_trail_ability.h"
#include "kit_register.h"

namespace QOVA {
namespace AppExecFwk {

class MainAbility : public TrailAbility<MainAbility> {
public:
    MainAbility();

    // Starts SecondAbility of "com.qova.ostrl.ConfigurationUpdated"; neither
    // argument is used and nothing is reported.
    void StartNext(std::string data, int code);
};

using MainAbilityEventSubscriber = TrailSubscriber<MainAbility>;

void RegisterAAMainAbility() __attribute__((constructor));
void RegisterAAMainAbility()
{
    AbilityLoader::GetInstance().RegisterAbility("MainAbility", NewKitAbility<MainAbility>);
}

MainAbility::MainAbility()
    : TrailAbility({"MainAbility", "MainAbilityEventSubscriber", APPEND_MAIN_REQ_EVENT_NAME,
                       APPEND_MAIN_LIFECYCLE_EVENT, 100},
          {{"StartNextAbility", &MainAbility::StartNext}})
{
}

void MainAbility::StartNext(std::string, int)
{
    APP_LOGI("MainAbility::StartNext");
    AAFwk::Want want;
    want.SetElementName("com.qova.ostrl.ConfigurationUpdated", "SecondAbility");
    StartAbility(want);
}

}  // namespace AppExecFwk
}  // namespace QOVA
