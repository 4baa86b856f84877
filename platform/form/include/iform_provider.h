// The form provider's interface: the calls the platform's form side makes of
// a provider ability, each answered by the provider's form callback of the
// same purpose (FormProviderClient).
//
// Results: ERR_OK when the provider's callback ran; an error of
// ability_errors.h otherwise (ERR_NOT_RUNNING: the provider is gone).
#ifndef QOVA_PLATFORM_IFORM_PROVIDER_H
#define QOVA_PLATFORM_IFORM_PROVIDER_H

#include <cstdint>
#include <map>
#include <string>

#include "ability_errors.h"
#include "form_provider_info.h"
#include "iremote_broker.h"
#include "want.h"

namespace QOVA {
namespace AppExecFwk {

class IFormProvider : public IRemoteBroker {
public:
    static inline const std::u16string metaDescriptor_ = u"qova.appexecfwk.FormProvider";
    static const std::u16string &GetDescriptor() { return metaDescriptor_; }

    // A new form: the provider's OnCreate(want); `info` gets its answer.
    virtual ErrCode AcquireFormInfo(const int64_t formId, const AAFwk::Want &want, FormProviderInfo &info) = 0;
    // OnDelete, OnUpdate, OnCastTemptoNormal, OnTriggerEvent.
    virtual ErrCode NotifyDelete(const int64_t formId) = 0;
    virtual ErrCode NotifyUpdate(const int64_t formId) = 0;
    virtual ErrCode NotifyCastToNormal(const int64_t formId) = 0;
    virtual ErrCode NotifyEvent(const int64_t formId, const std::string &message) = 0;
    // OnVisibilityChanged.
    virtual ErrCode NotifyVisibility(const std::map<int64_t, int32_t> &formEventsMap) = 0;
};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // QOVA_PLATFORM_IFORM_PROVIDER_H
