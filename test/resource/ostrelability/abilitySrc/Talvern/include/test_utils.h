// Helpers every kit ability uses: report to the test driver, address a want
// to an ability, cut command data into parts.
#ifndef TALVERN_TEST_UTILS_H
#define TALVERN_TEST_UTILS_H

#include <map>
#include <string>
#include <vector>

#include "want.h"

namespace QOVA {
namespace AppExecFwk {

class TestUtils {
public:
    TestUtils() = delete;

    // Publishes one common event whose want's action is `eventName`; the
    // platform's result.
    static bool PublishEvent(const std::string &eventName, const int &code, const std::string &data);
    // A want for the element (deviceId, bundleName, abilityName) carrying
    // every entry of `params`, in key order, as a string parameter.
    static AAFwk::Want MakeWant(std::string deviceId, std::string abilityName, std::string bundleName,
        std::map<std::string, std::string> params);
    // The pieces of `str` between the matches of the regular expression
    // `pattern`; a trailing empty piece is dropped, the result never empty.
    static std::vector<std::string> split(const std::string &str, const std::string &pattern);
};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // TALVERN_TEST_UTILS_H
