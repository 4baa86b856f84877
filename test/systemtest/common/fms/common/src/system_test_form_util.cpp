#include "system_test_form_util.h"

#include <cstdio>
#include <functional>
#include <new>
#include <vector>

#include "form_tools_log.h"
#include "install_tool_status_receiver.h"
#include "iremote_broker.h"
#include "device_files.h"
#include "iservice_registry.h"
#include "sa_mgr_client.h"
#include "sleep_clock.h"
#include "system_processes.h"
#include "message_option.h"
#include "system_ability_definition.h"

namespace QOVA {
namespace STtools {

using AppExecFwk::IFormMgr;

namespace {
// Every request's option: synchronous, wait time 4.
constexpr int REQUEST_WAIT_TIME = 4;

void Print(const std::string &line)
{
    PrintLine(line);
}

constexpr const char *PACKAGE_DIRECTORY = "/system/vendor/";
constexpr const char *PACKAGE_EXTENSION = ".kiv";
constexpr const char *MSG_SUCCESS = "[SUCCESS]";
constexpr int INSTALL_WAIT_SECONDS = 10;
constexpr int KILL_SIGNAL = 9;
constexpr int START_REQUEST_CODE = -1;
constexpr const char *OPERATOR_KEY = "operator";

// A delay of 1 ms or more, through the sleep clock.
void Delay(long milliseconds)
{
    if (milliseconds >= 1) {
        AppExecFwk::SleepClock::SleepFor(std::chrono::milliseconds(milliseconds));
    }
}

std::string CompletionKey(const std::string &eventName, int code)
{
    return std::to_string(code) + eventName;
}

// Asks the installer with a new receiver and waits for success when the
// request was taken; false when it was refused.
template <typename Ask>
bool AskInstaller(Ask ask)
{
    sptr<InstallToolStatusReceiver> receiver(new (std::nothrow) InstallToolStatusReceiver());
    if (receiver == nullptr) {
        Print("get statusReceiver Failure.");
        return true;
    }
    if (!ask(sptr<AppExecFwk::IStatusReceiver>(receiver))) {
        return false;
    }
    InstallToolStatusReceiver::TestWaitCompleted(receiver->GetEvent(), MSG_SUCCESS, 0, INSTALL_WAIT_SECONDS);
    return true;
}

// One query: its start line, the token, its argument, the request, its end
// line (see the header).
std::string Query(IFormMgr::Message code, const std::string &name, const char *argumentFailure,
    const char *queryFailure, const std::function<bool(MessageParcel &)> &writeArgument)
{
    Print(name + " called.");
    std::string result;
    MessageParcel data;
    if (!SystemTestFormUtil::WriteInterfaceToken(data)) {
        const std::string line = name + ", failed to write interface token.";
        Print(line);
        return line;
    }
    if (writeArgument && !writeArgument(data)) {
        Print(argumentFailure);
        return argumentFailure;
    }
    if (SystemTestFormUtil::GetStringInfo(code, data, result) != 0) {
        Print(queryFailure);
    }
    Print(name + " end.");
    return result;
}

// A batch request: the service, the token, the want when given, the
// request, and the reply's result.
int SendBatch(IFormMgr::Message code, const std::string &name, const AAFwk::Want *want)
{
    sptr<IRemoteObject> remote = SystemTestFormUtil::GetFmsService();
    if (remote == nullptr) {
        Print("SendTransactCmd, failed to get remote object.");
        return FORM_TOOLS_ERR_NO_SERVICE;
    }
    MessageParcel data;
    if (!SystemTestFormUtil::WriteInterfaceToken(data)) {
        Print(name + ", failed to write interface token.");
        return FORM_TOOLS_ERR_WRITE_PARCEL;
    }
    if (want != nullptr && !data.WriteParcelable(want)) {
        Print(name + ", failed to write want.");
        return FORM_TOOLS_ERR_WRITE_PARCEL;
    }
    MessageParcel reply;
    MessageOption option(MessageOption::TF_SYNC, REQUEST_WAIT_TIME);
    if (remote->SendRequest(static_cast<uint32_t>(code), data, reply, option) != 0) {
        Print(name + ", failed to SendRequest.");
        return FORM_TOOLS_ERR_SEND_REQUEST;
    }
    // A reply without its result word is no success.
    if (reply.GetReadableBytes() < sizeof(int32_t)) {
        return FORM_TOOLS_ERR_READ_REPLY;
    }
    return reply.ReadInt32();
}
}  // namespace

// ---- the completion wait

int SystemTestFormUtil::WaitCompleted(FormEvent &event, const std::string &eventName, const int code,
    const int timeout)
{
    FORM_TOOLS_LOGI("WaitCompleted");
    return event.WaitingMessage(CompletionKey(eventName, code), timeout, false);
}

void SystemTestFormUtil::Completed(FormEvent &event, const std::string &eventName, const int code)
{
    FORM_TOOLS_LOGI("Completed");
    event.CompleteMessage(CompletionKey(eventName, code));
}

void SystemTestFormUtil::Completed(FormEvent &event, const std::string &eventName, const int code,
    const std::string &data)
{
    FORM_TOOLS_LOGI("SystemTestFormUtil::Completed");
    event.CompleteMessage(CompletionKey(eventName, code), data);
}

std::string SystemTestFormUtil::GetData(FormEvent &event, const std::string &eventName, const int code)
{
    FORM_TOOLS_LOGI("SystemTestFormUtil::GetData");
    return event.GetData(CompletionKey(eventName, code));
}

void SystemTestFormUtil::CleanMsg(FormEvent &event)
{
    FORM_TOOLS_LOGI("CleanMsg");
    event.Clean();
}

// ---- installing and uninstalling

void SystemTestFormUtil::Install(const std::string &bundleFilePath, const AppExecFwk::InstallFlag installFlag)
{
    const std::string path = PACKAGE_DIRECTORY + bundleFilePath + PACKAGE_EXTENSION;
    sptr<AppExecFwk::IBundleInstaller> installer = GetInstallerProxy();
    if (installer == nullptr) {
        Print("get bundle installer Failure.");
        return;
    }
    AppExecFwk::InstallParam param;
    param.installFlag = installFlag;
    // A refused request ends the install without a line.
    AskInstaller([&](const sptr<AppExecFwk::IStatusReceiver> &receiver) {
        return installer->Install(path, param, receiver);
    });
}

void SystemTestFormUtil::InstallKivs(std::vector<std::string> &bundleFilePaths)
{
    for (const auto &path : bundleFilePaths) {
        Install(path, static_cast<AppExecFwk::InstallFlag>(0));
    }
}

void SystemTestFormUtil::Uninstall(const std::string &bundleName)
{
    sptr<AppExecFwk::IBundleInstaller> installer = GetInstallerProxy();
    if (installer == nullptr) {
        Print("get bundle installer Failure.");
        return;
    }
    if (bundleName.empty()) {
        Print("bundelname is null.");
        return;
    }
    bool taken = AskInstaller([&](const sptr<AppExecFwk::IStatusReceiver> &receiver) {
        return installer->Uninstall(bundleName, AppExecFwk::InstallParam(), receiver);
    });
    if (!taken) {
        Print("Uninstall Failure.");
    }
}

void SystemTestFormUtil::UninstallBundle(std::vector<std::string> &bundleNames)
{
    for (const auto &name : bundleNames) {
        Uninstall(name);
    }
}

sptr<AppExecFwk::IBundleMgr> SystemTestFormUtil::GetBundleMgrProxy()
{
    sptr<ISystemAbilityManager> manager = SystemAbilityManagerClient::GetInstance().GetSystemAbilityManager();
    if (manager == nullptr) {
        Print("fail to get system ability mgr.");
        return nullptr;
    }
    sptr<IRemoteObject> remote = manager->GetSystemAbility(BUNDLE_MGR_SERVICE_SYS_ABILITY_ID);
    if (remote == nullptr) {
        Print("fail to get bundle manager proxy.");
        return nullptr;
    }
    Print("get bundle manager proxy success.");
    return iface_cast<AppExecFwk::IBundleMgr>(remote);
}

sptr<AppExecFwk::IBundleInstaller> SystemTestFormUtil::GetInstallerProxy()
{
    sptr<AppExecFwk::IBundleMgr> bundleMgr = GetBundleMgrProxy();
    if (bundleMgr == nullptr) {
        Print("bundle mgr proxy is nullptr.");
        return nullptr;
    }
    sptr<AppExecFwk::IBundleInstaller> installer = bundleMgr->GetBundleInstaller();
    if (installer == nullptr) {
        Print("fail to get bundle installer proxy");
        return nullptr;
    }
    Print("get bundle installer proxy success.");
    return installer;
}

// ---- processes, the ability manager and the app manager

void SystemTestFormUtil::KillService(const std::string &serviceName)
{
    // The process table is the simulated device's: only its processes of
    // that name end; no process of the machine is ever signalled.
    AppExecFwk::SystemProcesses::KillProcessByName(serviceName, KILL_SIGNAL);
}

void SystemTestFormUtil::KillBundleProcess(std::vector<std::string> &bundleNames)
{
    for (const auto &name : bundleNames) {
        KillService(name);
    }
}

void SystemTestFormUtil::StartService(const std::string &serviceName, const long &delay)
{
    // One path component only, and no command interpreter: the simulated
    // device records the start and runs nothing.
    if (AppExecFwk::DeviceFiles::IsPlainFileName(serviceName)) {
        AppExecFwk::SystemProcesses::StartProgram(AppExecFwk::PROGRAM_DIRECTORY + serviceName);
    } else {
        FORM_TOOLS_LOGE("not a program name, nothing started: [%{public}s]", serviceName.c_str());
    }
    Delay(delay);
}

sptr<AAFwk::IAbilityManager> SystemTestFormUtil::GetAbilityManagerService()
{
    sptr<IRemoteObject> remote = DelayedSingleton<AAFwk::SaMgrClient>::GetInstance()->GetSystemAbility(
        ABILITY_MGR_SERVICE_ID);
    if (remote == nullptr) {
        FORM_TOOLS_LOGE("failed to get ability manager service");
        return nullptr;
    }
    return iface_cast<AAFwk::IAbilityManager>(remote);
}

sptr<AppExecFwk::IAppMgr> SystemTestFormUtil::GetAppMgrService()
{
    sptr<IRemoteObject> remote = DelayedSingleton<AAFwk::SaMgrClient>::GetInstance()->GetSystemAbility(
        APP_MGR_SERVICE_ID);
    if (remote == nullptr) {
        FORM_TOOLS_LOGE("failed to get app manager service");
        return nullptr;
    }
    return iface_cast<AppExecFwk::IAppMgr>(remote);
}

int SystemTestFormUtil::StartAbility(const AAFwk::Want &want, sptr<AAFwk::IAbilityManager> &abilityMs,
    const long &delay)
{
    abilityMs = GetAbilityManagerService();
    if (abilityMs == nullptr) {
        FORM_TOOLS_LOGE("failed to get ability manager service");
        return ERR_INVALID_VALUE;
    }
    int result = abilityMs->StartAbility(want, START_REQUEST_CODE);
    Delay(delay);
    if (result != 0) {
        FORM_TOOLS_LOGI("failed to start ability.");
        return result;
    }
    FORM_TOOLS_LOGI("start ability successfully.");
    return 0;
}

int SystemTestFormUtil::StopServiceAbility(const AAFwk::Want &want, unsigned int)
{
    sptr<AAFwk::IAbilityManager> abilityMs = GetAbilityManagerService();
    if (abilityMs == nullptr) {
        FORM_TOOLS_LOGE("failed to get ability manager service");
        return ERR_INVALID_VALUE;
    }
    int result = abilityMs->StopServiceAbility(want);
    if (result != 0) {
        FORM_TOOLS_LOGI("failed to stop service ability.");
        return result;
    }
    FORM_TOOLS_LOGI("stop service ability successfully.");
    return 0;
}

int SystemTestFormUtil::ConnectAbility(const AAFwk::Want &want, const sptr<AAFwk::IAbilityConnection> &connect,
    const sptr<IRemoteObject> &callerToken, unsigned int)
{
    sptr<AAFwk::IAbilityManager> abilityMs = GetAbilityManagerService();
    if (abilityMs == nullptr) {
        FORM_TOOLS_LOGE("failed to get ability manager service");
        return ERR_INVALID_VALUE;
    }
    int result = abilityMs->ConnectAbility(want, connect, callerToken);
    if (result != 0) {
        FORM_TOOLS_LOGI("failed to connect ability.");
        return result;
    }
    FORM_TOOLS_LOGI("connect ability successfully.");
    return 0;
}

int SystemTestFormUtil::DisconnectAbility(const sptr<AAFwk::IAbilityConnection> &connect, unsigned int)
{
    sptr<AAFwk::IAbilityManager> abilityMs = GetAbilityManagerService();
    if (abilityMs == nullptr) {
        FORM_TOOLS_LOGE("failed to get ability manager service");
        return ERR_INVALID_VALUE;
    }
    int result = abilityMs->DisconnectAbility(connect);
    if (result != 0) {
        FORM_TOOLS_LOGI("failed to StopServiceAbility.");
        return result;
    }
    FORM_TOOLS_LOGI("StopServiceAbility successfully.");
    return 0;
}

int SystemTestFormUtil::RemoveStack(int id, sptr<AAFwk::IAbilityManager> &abilityMs, const long &backHmoeDelay,
    const long &removeDelay)
{
    AAFwk::Want home;
    home.AddEntity(AAFwk::Want::FLAG_HOME_INTENT_FROM_SYSTEM);
    StartAbility(home, abilityMs, 0);
    Delay(backHmoeDelay);
    if (abilityMs == nullptr) {
        FORM_TOOLS_LOGI("RemoveStack abilityMs nullptr");
        return ERR_INVALID_VALUE;
    }
    int result = abilityMs->RemoveMissionStack(id);
    Delay(removeDelay);
    return result;
}

int SystemTestFormUtil::GetTopAbilityRecordId(int64_t &id, sptr<AAFwk::IAbilityManager> &abilityMs)
{
    id = -1;
    abilityMs = GetAbilityManagerService();
    if (abilityMs == nullptr) {
        FORM_TOOLS_LOGE("failed to get ability manager service");
        return ERR_INVALID_VALUE;
    }
    AAFwk::StackInfo stackInfo;
    abilityMs->GetAllStackInfo(stackInfo);
    for (const auto &stack : stackInfo.missionStackInfos) {
        if (stack.id != AAFwk::APPLICATION_MISSION_STACK_ID) {
            continue;
        }
        if (!stack.missionRecords.empty() && !stack.missionRecords[0].abilityRecordInfos.empty()) {
            id = static_cast<int64_t>(stack.missionRecords[0].abilityRecordInfos[0].id);
        }
        break;
    }
    return 0;
}

int SystemTestFormUtil::GetRunningProcessInfo(std::vector<AppExecFwk::RunningProcessInfo> &runningProcessInfo,
    sptr<AppExecFwk::IAppMgr> &appMs, const long &delay)
{
    appMs = GetAppMgrService();
    if (appMs == nullptr) {
        FORM_TOOLS_LOGE("failed to get app manager service");
        return ERR_INVALID_VALUE;
    }
    Delay(delay);
    int result = appMs->GetAllRunningProcesses(runningProcessInfo);
    if (result != 0) {
        FORM_TOOLS_LOGI("failed to get running process info.");
        return result;
    }
    FORM_TOOLS_LOGI("get running process info successfully.");
    return 0;
}

int SystemTestFormUtil::KillApplication(const std::string &appName, sptr<AppExecFwk::IAppMgr> &appMs,
    const long &delay)
{
    appMs = GetAppMgrService();
    if (appMs == nullptr) {
        FORM_TOOLS_LOGE("failed to get app manager service");
        return ERR_INVALID_VALUE;
    }
    sptr<AppExecFwk::IAmsMgr> amsMgr = appMs->GetAmsMgr();
    if (amsMgr == nullptr) {
        FORM_TOOLS_LOGE("failed to get ams mgr");
        return ERR_INVALID_VALUE;
    }
    int result = amsMgr->KillApplication(appName);
    Delay(delay);
    if (result == 0) {
        FORM_TOOLS_LOGI("kill application:%{public}s successfully.", appName.c_str());
    } else {
        FORM_TOOLS_LOGI("failed to kill application:%{public}s.", appName.c_str());
    }
    return result;
}

AppExecFwk::RunningProcessInfo SystemTestFormUtil::GetAppProcessInfoByName(const std::string &processName,
    sptr<AppExecFwk::IAppMgr> &appMs, const long &delay)
{
    AppExecFwk::RunningProcessInfo appProcessInfo;
    std::vector<AppExecFwk::RunningProcessInfo> runningProcessInfo;
    if (GetRunningProcessInfo(runningProcessInfo, appMs, delay) == 0) {
        for (const auto &info : runningProcessInfo) {
            if (info.processName == processName) {
                appProcessInfo = info;
            }
        }
    }
    return appProcessInfo;
}

AAFwk::Want SystemTestFormUtil::MakeWant(std::string deviceId, std::string abilityName, std::string bundleName,
    std::vector<std::string> params)
{
    AAFwk::Want want;
    want.SetElement(AppExecFwk::ElementName(deviceId, bundleName, abilityName));
    want.SetParam(OPERATOR_KEY, params);
    return want;
}

// ---- form-manager requests

sptr<IRemoteObject> SystemTestFormUtil::GetFmsService()
{
    sptr<ISystemAbilityManager> manager = SystemAbilityManagerClient::GetInstance().GetSystemAbilityManager();
    if (manager == nullptr) {
        Print("SendTransactCmd, failed to get system ability manager.");
        return nullptr;
    }
    sptr<IRemoteObject> remote = manager->GetSystemAbility(FORM_MGR_SERVICE_ID);
    Print("SendTransactCmd end.");
    return remote;
}

bool SystemTestFormUtil::WriteInterfaceToken(MessageParcel &data)
{
    const std::u16string descriptor = IFormMgr::metaDescriptor_;
    if (!data.WriteInterfaceToken(descriptor)) {
        Print("WriteInterfaceToken, failed to write interface token.");
        return false;
    }
    return true;
}

int SystemTestFormUtil::SendTransactCmd(IFormMgr::Message code, MessageParcel &data, MessageParcel &reply)
{
    sptr<IRemoteObject> remote = GetFmsService();
    if (remote == nullptr) {
        Print("SendTransactCmd, failed to get remote object.");
        return FORM_TOOLS_ERR_NO_SERVICE;
    }
    MessageOption option(MessageOption::TF_SYNC, REQUEST_WAIT_TIME);
    int result = remote->SendRequest(static_cast<uint32_t>(code), data, reply, option);
    if (result != 0) {
        Print("SendTransactCmd, failed to SendRequest.");
    }
    return result;
}

int SystemTestFormUtil::GetStringInfo(IFormMgr::Message code, MessageParcel &data, std::string &stringInfo)
{
    MessageParcel reply;
    int result = SendTransactCmd(code, data, reply);
    if (result != 0) {
        return result;
    }
    result = reply.ReadInt32();
    if (result != 0) {
        Print("GetStringInfo, failed to read reply result.");
        return result;
    }
    std::vector<std::string> strings;
    if (!reply.ReadStringVector(&strings)) {
        Print("GetStringInfo, failed to read string vector from reply.");
        return FORM_TOOLS_ERR_READ_REPLY;
    }
    if (strings.empty()) {
        Print("GetStringInfo, No string info.");
        return FORM_TOOLS_ERR_READ_REPLY;
    }
    for (const auto &text : strings) {
        stringInfo += text;
    }
    Print("GetStringInfo end.");
    return 0;
}

std::string SystemTestFormUtil::QueryStorageFormInfos()
{
    return Query(IFormMgr::Message::QUERY_STORAGE_FORM_INFOS, "QueryStorageFormInfos", nullptr,
        "QueryStorageFormInfos, failed to query form info.", nullptr);
}

std::string SystemTestFormUtil::QueryFormInfoByBundleName(const std::string &bundleName)
{
    return Query(IFormMgr::Message::QUERY_FORM_INFO_BY_BUNDLE_NAME, "QueryFormInfoByBundleName",
        "QueryFormInfoByBundleName, failed to write bundleName.",
        "QueryFormInfoByBundleName, failed to query form info.",
        [&bundleName](MessageParcel &data) { return data.WriteString(bundleName); });
}

std::string SystemTestFormUtil::QueryFormInfoByFormId(const int64_t formId)
{
    return Query(IFormMgr::Message::QUERY_FORM_INFO_BY_FORM_ID, "QueryFormInfoByFormId",
        "QueryFormInfoByFormId, failed to write formId.", "QueryFormInfoByFormId, failed to query form info.",
        [formId](MessageParcel &data) { return data.WriteInt64(formId); });
}

std::string SystemTestFormUtil::QueryFormTimerByFormId(const int64_t formId)
{
    return Query(IFormMgr::Message::QUERY_FORM_TIMER_BY_FORM_ID, "QueryFormTimerByFormId",
        "QueryFormTimerByFormId, failed to write formId.", "QueryFormTimerByFormId, failed to query timer info.",
        [formId](MessageParcel &data) { return data.WriteInt64(formId); });
}

int SystemTestFormUtil::BatchAddFormRecords(const AAFwk::Want &want)
{
    return SendBatch(IFormMgr::Message::BATCH_ADD_FORM_RECORDS, "BatchAddFormRecords", &want);
}

int SystemTestFormUtil::ClearFormRecords()
{
    return SendBatch(IFormMgr::Message::CLEAR_FORM_RECORDS, "ClearFormRecords", nullptr);
}

}  // namespace STtools
}  // namespace QOVA
