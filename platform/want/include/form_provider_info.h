// FormProviderInfo: what a form provider answers when a form is created: the
// form's data. SetFormData keeps a copy of its own, so the provider's data
// object may go at once.
#ifndef QOVA_WANT_FORM_PROVIDER_INFO_H
#define QOVA_WANT_FORM_PROVIDER_INFO_H

#include <string>

#include "form_provider_data.h"

namespace QOVA {
namespace AppExecFwk {

class FormProviderInfo {
public:
    FormProviderInfo() = default;

    void SetFormData(const FormProviderData &formProviderData) { formData_ = formProviderData; }
    const FormProviderData &GetFormData() const { return formData_; }
    // The data's compact JSON text ("{}" when none was set).
    std::string GetFormDataString() const { return formData_.GetDataString(); }

private:
    FormProviderData formData_;
};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // QOVA_WANT_FORM_PROVIDER_INFO_H
