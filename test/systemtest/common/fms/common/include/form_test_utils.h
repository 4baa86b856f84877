// How a form host talks back to the outside test driver: one common event
// per report, and a Want that names an ability. Stateless; both operations
// may run on any thread at once. SystemTestFormUtil's PublishEvent,
// StopAbility and map MakeWant are these.
#ifndef QOVA_FORM_TEST_UTILS_H
#define QOVA_FORM_TEST_UTILS_H

#include <map>
#include <string>

#include "want.h"

namespace QOVA {
namespace AppExecFwk {

class FormTestUtils {
public:
    FormTestUtils() = delete;

    // Publishes one common event whose Want's action is `eventName`, with the
    // code and the data unchanged (empty data stays empty). The platform's
    // result; nothing is logged.
    static bool PublishEvent(const std::string &eventName, const int &code, const std::string &data);
    // A Want for the element (deviceId, bundleName, abilityName): note the
    // bundle comes second in the element, third among the arguments. Every
    // entry of `params`, in key order, is set as a string parameter.
    static AAFwk::Want MakeWant(std::string deviceId, std::string abilityName, std::string bundleName,
        std::map<std::string, std::string> params);
};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // QOVA_FORM_TEST_UTILS_H
