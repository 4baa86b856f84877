// What a form host hears of its forms: FormJsInfo, the form as the host sees
// it, and FormCallback, the host's callback object (Ability::FormCallback).
//
// The platform keeps each callback handed to Ability::AcquireForm (shared
// ownership) while it reports on that form, and calls it on the host
// process's main thread only, one call at a time, also after the host
// instance was destroyed: a callback that reaches back to its host keeps a
// weak reference to it. A callback dropped by a deletion, a release or the
// end of its process is not called any more.
#ifndef QOVA_PLATFORM_FORM_CALLBACK_H
#define QOVA_PLATFORM_FORM_CALLBACK_H

#include <cstdint>
#include <string>

namespace QOVA {
namespace AppExecFwk {

struct FormJsInfo {
    int64_t formId = 0;
    std::string formName;
    std::string bundleName;   // the provider's
    std::string abilityName;  // the provider's
    std::string moduleName;
    bool formTempFlag = false;
    std::string formData;     // the provider's JSON text
};

class FormCallback {
public:
    // A form acquired, then its data; result 0, or the provider's error.
    virtual void OnAcquired(const int32_t result, const FormJsInfo &info) const = 0;
    virtual void OnUpdate(const int32_t result, const FormJsInfo &info) const = 0;
    // The provider's bundle was uninstalled: the form is gone.
    virtual void OnFormUninstall(const int64_t formId) const = 0;
    virtual ~FormCallback() = default;
};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // QOVA_PLATFORM_FORM_CALLBACK_H
