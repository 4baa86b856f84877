#include "test_utils.h"

#include <regex>

#include "common_event_data.h"
#include "common_event_manager.h"
#include "element_name.h"

namespace QOVA {
namespace AppExecFwk {

bool TestUtils::PublishEvent(const std::string &eventName, const int &code, const std::string &data)
{
    AAFwk::Want want;
    want.SetAction(eventName);
    EventFwk::CommonEventData commonData;
    commonData.SetWant(want);
    commonData.SetCode(code);
    commonData.SetData(data);
    return EventFwk::CommonEventManager::PublishCommonEvent(commonData);
}

AAFwk::Want TestUtils::MakeWant(std::string deviceId, std::string abilityName, std::string bundleName,
    std::map<std::string, std::string> params)
{
    ElementName element(deviceId, bundleName, abilityName);
    AAFwk::Want want;
    want.SetElement(element);
    for (const auto &param : params) {
        want.SetParam(param.first, param.second);
    }
    return want;
}

std::vector<std::string> TestUtils::split(const std::string &str, const std::string &pattern)
{
    std::regex expression(pattern);
    std::sregex_token_iterator it(str.begin(), str.end(), expression, -1);
    return std::vector<std::string>(it, std::sregex_token_iterator());
}

}  // namespace AppExecFwk
}  // namespace QOVA
