// SystemTestFormUtil: the form test tools' direct requests to the form
// manager service (system ability 403), written as parcels: batch adding and
// clearing of form records, and queries of the stored forms.
//
// Each request fetches the service's remote object anew, writes the
// interface token (IFormMgr::metaDescriptor_) and its arguments into a
// MessageParcel and sends one code with MessageOption(TF_SYNC, 4); the reply
// holds an Int32 result and, for a query answered with 0, a string vector.
// Every line these requests print goes to standard output, one line each,
// flushed; nothing goes to the log.
//
// Results: 0, the form manager's own result, the error of SendRequest, or
// one of the FORM_TOOLS_ERR_* values below. The queries return the reply's
// strings joined with nothing between them, "" when the request failed after
// its parcel was written, or the text of the failure line when the parcel
// refused the token or the argument.
//
// Thread safety: the members keep no state; any thread.
#ifndef QOVA_STTOOLS_SYSTEM_TEST_FORM_UTIL_H
#define QOVA_STTOOLS_SYSTEM_TEST_FORM_UTIL_H

#include <cstdint>
#include <map>
#include <string>

#include "iform_mgr.h"
#include "iremote_object.h"
#include "message_parcel.h"
#include "want.h"

namespace QOVA {
namespace STtools {

// No remote object of the form manager could be obtained.
constexpr int FORM_TOOLS_ERR_NO_SERVICE = 0x800002;
// The request parcel refused the interface token or the want.
constexpr int FORM_TOOLS_ERR_WRITE_PARCEL = 0x800005;
// The reply could not be read: no result word, or an unreadable or empty
// string vector.
constexpr int FORM_TOOLS_ERR_READ_REPLY = 0x830007;
// SendRequest of a batch request did not return 0.
constexpr int FORM_TOOLS_ERR_SEND_REQUEST = 0x830017;

class SystemTestFormUtil {
public:
    // ---- form-manager requests
    static sptr<IRemoteObject> GetFmsService();
    static bool WriteInterfaceToken(MessageParcel &data);
    static int SendTransactCmd(AppExecFwk::IFormMgr::Message code, MessageParcel &data, MessageParcel &reply);
    // Sends `data` (written already) and appends the reply's strings to
    // `stringInfo`.
    static int GetStringInfo(AppExecFwk::IFormMgr::Message code, MessageParcel &data, std::string &stringInfo);
    static std::string QueryStorageFormInfos();
    static std::string QueryFormInfoByBundleName(const std::string &bundleName);
    static std::string QueryFormInfoByFormId(const int64_t formId);
    static std::string QueryFormTimerByFormId(const int64_t formId);
    // The want carries the form and "form.add.count".
    static int BatchAddFormRecords(const AAFwk::Want &want);
    static int ClearFormRecords();

    // ---- the publishing helper's operations (form_test_utils.h), one
    // implementation: StopAbility publishes one common event as PublishEvent
    // does; MakeWant names (deviceId, bundleName, abilityName).
    static bool PublishEvent(const std::string &eventName, const int &code, const std::string &data);
    static bool StopAbility(const std::string &eventName, const int &code, const std::string &data);
    static AAFwk::Want MakeWant(std::string deviceId, std::string abilityName, std::string bundleName,
        std::map<std::string, std::string> params);
};

}  // namespace STtools
}  // namespace QOVA

#endif  // QOVA_STTOOLS_SYSTEM_TEST_FORM_UTIL_H
