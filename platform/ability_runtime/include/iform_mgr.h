// The form manager's interface as the form tools reach it: its descriptor,
// the interface token of every request, and the request codes. The device's
// form manager object (system ability 403) answers them (docs/platform.md,
// "System abilities and parcels").
#ifndef QOVA_PLATFORM_IFORM_MGR_H
#define QOVA_PLATFORM_IFORM_MGR_H

#include <cstdint>
#include <string>

#include "iremote_broker.h"

namespace QOVA {
namespace AppExecFwk {

class IFormMgr : public IRemoteBroker {
public:
    static inline const std::u16string metaDescriptor_ = u"qova.appexecfwk.FormMgr";
    static const std::u16string &GetDescriptor() { return metaDescriptor_; }

    enum class Message : uint32_t {
        QUERY_STORAGE_FORM_INFOS = 3015,
        QUERY_FORM_INFO_BY_BUNDLE_NAME = 3016,
        QUERY_FORM_INFO_BY_FORM_ID = 3017,
        QUERY_FORM_TIMER_BY_FORM_ID = 3018,
        BATCH_ADD_FORM_RECORDS = 3020,
        CLEAR_FORM_RECORDS = 3021,
    };
};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // QOVA_PLATFORM_IFORM_MGR_H
