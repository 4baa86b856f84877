/*
 * Publishes common events, with the event name as the want's action and code and data beside it,
 * and builds wants from an element and string parameters.
 */
#include "form_test_utils.h"

#include "common_event_data.h"
#include "common_event_manager.h"
#include "element_name.h"

namespace QOVA {
namespace AppExecFwk {

bool FormTestUtils::PublishEvent(const std::string &eventName, const int &code, const std::string &data)
{
    AAFwk::Want want;
    want.SetAction(eventName);
    EventFwk::CommonEventData commonData;
    commonData.SetWant(want);
    commonData.SetCode(code);
    commonData.SetData(data);
    return EventFwk::CommonEventManager::PublishCommonEvent(commonData);
}

AAFwk::Want FormTestUtils::MakeWant(std::string deviceId, std::string abilityName, std::string bundleName,
    std::map<std::string, std::string> params)
{
    // The bundle goes before the ability here, unlike in the parameter list; both are strings, so
    // a swap would compile.
    ElementName element(deviceId, bundleName, abilityName);
    AAFwk::Want want;
    want.SetElement(element);
    for (const auto &param : params) {
        want.SetParam(param.first, param.second);
    }
    return want;
}

}  // namespace AppExecFwk
}  // namespace QOVA
