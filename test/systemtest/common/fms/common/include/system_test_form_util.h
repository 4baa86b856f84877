// SystemTestFormUtil: the form test tools' static operations.
//
// The completion wait's wrappers (WaitCompleted, Completed, GetData,
// CleanMsg) build the key, the code in decimal followed by the event name,
// log their line and call the FormEvent (form_event.h).
//
// Installing: Install asks the installer of the bundle manager (system
// ability 401) for "/system/vendor/" + name + ".kiv" with a new
// InstallToolStatusReceiver and waits up to 10 s for the verdict of code 0
// and "[SUCCESS]"; Uninstall the same for a bundle name. Any other verdict
// completes another key: the wait then runs its full 10 s. Their lines go
// to standard output.
//
// Processes and the managers: KillService ends the simulated processes of
// a name (never a real process of the machine), StartService hands a
// program path to the simulated device (a plain file name only; no program
// is ever run). The ability-manager (180) and app-manager (501) operations
// fetch the service anew each time (into the reference argument, null when
// missing) and give 22 (ERR_INVALID_VALUE) without it; delays are in ms,
// slept through the platform's sleep clock when 1 or more. Their lines go
// to the log.
//
// Form-manager requests: direct requests to the form manager service
// (system ability 403), written as parcels: batch adding and clearing of
// form records, and queries of the stored forms.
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
#include <vector>

#include "app_mgr_interface.h"
#include "bundle_mgr_interface.h"
#include "iability_manager.h"
#include "ability_connect_callback_interface.h"
#include "form_event.h"
#include "iform_mgr.h"
#include "iremote_object.h"
#include "message_parcel.h"
#include "want.h"

namespace QOVA {
namespace STtools {

// The ability manager or the app manager could not be obtained.
constexpr int ERR_INVALID_VALUE = 22;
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
    // ---- the completion wait (form_event.h)
    static int WaitCompleted(FormEvent &event, const std::string &eventName, const int code, const int timeout);
    static void Completed(FormEvent &event, const std::string &eventName, const int code);
    static void Completed(FormEvent &event, const std::string &eventName, const int code, const std::string &data);
    static std::string GetData(FormEvent &event, const std::string &eventName, const int code);
    static void CleanMsg(FormEvent &event);

    // ---- installing and uninstalling
    static void Install(const std::string &bundleFilePath, const AppExecFwk::InstallFlag installFlag);
    static void InstallKivs(std::vector<std::string> &bundleFilePaths);
    static void Uninstall(const std::string &bundleName);
    static void UninstallBundle(std::vector<std::string> &bundleNames);
    static sptr<AppExecFwk::IBundleMgr> GetBundleMgrProxy();
    static sptr<AppExecFwk::IBundleInstaller> GetInstallerProxy();

    // ---- processes, the ability manager and the app manager
    static void KillService(const std::string &serviceName);
    static void KillBundleProcess(std::vector<std::string> &bundleNames);
    static void StartService(const std::string &serviceName, const long &delay = 0);
    static sptr<AAFwk::IAbilityManager> GetAbilityManagerService();
    static sptr<AppExecFwk::IAppMgr> GetAppMgrService();
    static int StartAbility(const AAFwk::Want &want, sptr<AAFwk::IAbilityManager> &abilityMs, const long &delay = 0);
    static int StopServiceAbility(const AAFwk::Want &want, unsigned int usedState = 0);
    static int ConnectAbility(const AAFwk::Want &want, const sptr<AAFwk::IAbilityConnection> &connect,
        const sptr<IRemoteObject> &callerToken, unsigned int usedState = 0);
    static int DisconnectAbility(const sptr<AAFwk::IAbilityConnection> &connect, unsigned int usedState = 0);
    static int RemoveStack(int id, sptr<AAFwk::IAbilityManager> &abilityMs, const long &backHmoeDelay = 0,
        const long &removeDelay = 0);
    static int GetTopAbilityRecordId(int64_t &id, sptr<AAFwk::IAbilityManager> &abilityMs);
    static int GetRunningProcessInfo(std::vector<AppExecFwk::RunningProcessInfo> &runningProcessInfo,
        sptr<AppExecFwk::IAppMgr> &appMs, const long &delay = 0);
    static int KillApplication(const std::string &appName, sptr<AppExecFwk::IAppMgr> &appMs, const long &delay = 0);
    static AppExecFwk::RunningProcessInfo GetAppProcessInfoByName(const std::string &processName,
        sptr<AppExecFwk::IAppMgr> &appMs, const long &delay = 0);
    // A want for the element (device id, bundle, ability) carrying the
    // string array "operator".
    static AAFwk::Want MakeWant(std::string deviceId, std::string abilityName, std::string bundleName,
        std::vector<std::string> params);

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
