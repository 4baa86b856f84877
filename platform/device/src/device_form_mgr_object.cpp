// The device's form manager object, system ability 403: the form tools'
// requests over parcels (docs/platform.md, "System abilities and parcels").
#include "device_system_abilities.h"

#include <memory>
#include <vector>

#include "device_forms.h"
#include "iform_mgr.h"
#include "ipc_errors.h"
#include "iremote_stub.h"
#include "message_parcel.h"
#include "want.h"

namespace QOVA {
namespace Platform {

using AppExecFwk::IFormMgr;

namespace {
// Reads every field as untrusted: a wrong token or data too short is
// IPC_ERR_INVALID_DATA, an unknown code IPC_ERR_UNKNOWN_CODE; otherwise the
// reply holds the result and, for a query answered with 0, its strings.
class FormMgrObject : public IRemoteStub<IFormMgr> {
public:
    // Holds the device weakly, so a client that keeps this object does not keep the device alive.
    // Each request has to lock the reference again.
    explicit FormMgrObject(std::weak_ptr<Device::Impl> device)
        : IRemoteStub<IFormMgr>(IFormMgr::GetDescriptor()), device_(std::move(device))
    {
    }

    int OnRemoteRequest(uint32_t code, MessageParcel &data, MessageParcel &reply, MessageOption &) override
    {
        // The token comes first in the parcel and reads consume it in order, so this must precede
        // the reads in the cases below.
        if (data.ReadInterfaceToken() != IFormMgr::GetDescriptor()) {
            return IPC_ERR_INVALID_DATA;
        }
        // The strong reference lasts until the reply is written, which keeps the device behind
        // forms alive during the call.
        auto device = device_.lock();
        if (!device) {
            return AppExecFwk::ERR_NOT_RUNNING;
        }
        FormManager &forms = *device->forms_;
        std::vector<std::string> records;
        bool query = true;
        ErrCode result;
        switch (static_cast<IFormMgr::Message>(code)) {
            case IFormMgr::Message::QUERY_STORAGE_FORM_INFOS:
                result = forms.Query(nullptr, records);
                break;
            case IFormMgr::Message::QUERY_FORM_INFO_BY_BUNDLE_NAME: {
                std::string bundleName;
                if (!data.ReadString(bundleName)) {
                    return IPC_ERR_INVALID_DATA;
                }
                result = forms.Query(&bundleName, records);
                break;
            }
            case IFormMgr::Message::QUERY_FORM_INFO_BY_FORM_ID:
            case IFormMgr::Message::QUERY_FORM_TIMER_BY_FORM_ID: {
                int64_t formId = 0;
                if (!data.ReadInt64(formId)) {
                    return IPC_ERR_INVALID_DATA;
                }
                // Both codes carry the same single id. The flag passed here is true for the timer
                // query alone.
                result = forms.QueryById(formId,
                    static_cast<IFormMgr::Message>(code) == IFormMgr::Message::QUERY_FORM_TIMER_BY_FORM_ID, records);
                break;
            }
            case IFormMgr::Message::BATCH_ADD_FORM_RECORDS: {
                int32_t present = 0;
                if (!data.ReadInt32(present)) {
                    return IPC_ERR_INVALID_DATA;
                }
                // Any value but 1 gives BatchAdd a null want without reading further. The
                // unique_ptr owns the unmarshalled want, and BatchAdd is only lent the pointer.
                std::unique_ptr<AAFwk::Want> want(present == 1 ? AAFwk::Want::Unmarshalling(data) : nullptr);
                result = forms.BatchAdd(want.get());
                // No strings follow the result of a change, even when it succeeds.
                query = false;
                break;
            }
            case IFormMgr::Message::CLEAR_FORM_RECORDS:
                result = forms.Clear();
                query = false;
                break;
            default:
                return IPC_ERR_UNKNOWN_CODE;
        }
        // A form error travels inside the reply while the request itself still returns ERR_NONE. A
        // client has to read this number first and expect the strings only after ERR_OK.
        reply.WriteInt32(result);
        if (query && result == ERR_OK) {
            reply.WriteStringVector(records);
        }
        return ERR_NONE;
    }

private:
    std::weak_ptr<Device::Impl> device_;
};
}  // namespace

sptr<IRemoteObject> NewFormMgrObject(const std::weak_ptr<Device::Impl> &device)
{
    return new FormMgrObject(device);
}

}  // namespace Platform
}  // namespace QOVA
