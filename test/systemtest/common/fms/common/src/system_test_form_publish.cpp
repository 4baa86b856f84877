/*
 * Forwards publishing and want building to FormTestUtils, so that both classes behave alike.
 */
#include <utility>

#include "form_test_utils.h"
#include "system_test_form_util.h"

namespace QOVA {
namespace STtools {

bool SystemTestFormUtil::PublishEvent(const std::string &eventName, const int &code, const std::string &data)
{
    return AppExecFwk::FormTestUtils::PublishEvent(eventName, code, data);
}

bool SystemTestFormUtil::StopAbility(const std::string &eventName, const int &code, const std::string &data)
{
    // Stops nothing itself: the effect is left to whoever subscribes to the event, and the result
    // tells only how publishing went.
    return AppExecFwk::FormTestUtils::PublishEvent(eventName, code, data);
}

AAFwk::Want SystemTestFormUtil::MakeWant(std::string deviceId, std::string abilityName, std::string bundleName,
    std::map<std::string, std::string> params)
{
    return AppExecFwk::FormTestUtils::MakeWant(
        std::move(deviceId), std::move(abilityName), std::move(bundleName), std::move(params));
}

}  // namespace STtools
}  // namespace QOVA
