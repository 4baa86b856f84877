#include "test_utils.h"

#include <climits>
#include <locale>
#include <mutex>
#include <regex>

#include "element_name.h"
#include "kit_publish_event.h"

namespace QOVA {
namespace AppExecFwk {

bool TestUtils::PublishEvent(const std::string &eventName, const int &code, const std::string &data)
{
    return PublishKitEvent(eventName, code, data);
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

namespace {

// The regex compiler narrows characters through the global locale's ctype
// facet, which caches each answer on first use; fill that cache once so that
// requests split on several delivery threads only read it.
void FillNarrowCache()
{
    static std::once_flag filled;
    std::call_once(filled, [] {
        const auto &ctype = std::use_facet<std::ctype<char>>(std::locale());
        for (int c = CHAR_MIN; c <= CHAR_MAX; c++) {
            ctype.narrow(static_cast<char>(c), '\0');
        }
    });
}

}  // namespace

std::vector<std::string> TestUtils::split(const std::string &str, const std::string &pattern)
{
    FillNarrowCache();
    std::regex expression(pattern);
    std::sregex_token_iterator it(str.begin(), str.end(), expression, -1);
    return std::vector<std::string>(it, std::sregex_token_iterator());
}

}  // namespace AppExecFwk
}  // namespace QOVA
