#include "system_test_form_util.h"

#include <cstdio>
#include <functional>
#include <new>
#include <vector>

#include "form_tools_log.h"
#include "install_tool_status_receiver.h"
#include "iremote_broker.h"
#include "iservice_registry.h"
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
