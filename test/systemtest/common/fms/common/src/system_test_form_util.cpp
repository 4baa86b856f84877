/*
 * Sends requests to the form manager as parcels and prints their progress. The queries share
 * Query, which writes the token and the argument and lets GetStringInfo send them and join the
 * reply's strings; the batch requests share SendBatch, which sends by itself and reads just a
 * result word. Parcels are read in the order they were written, so the token comes before the
 * argument, and the reply's result before its strings.
 */
#include "system_test_form_util.h"

#include <cstdio>
#include <functional>
#include <vector>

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
    std::fputs(line.c_str(), stdout);
    std::fputc('\n', stdout);
    // Flushed per line, so the output is there at once even when it goes to a pipe or a file.
    std::fflush(stdout);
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
    // An empty function tests false: a query without an argument skips this step, and its
    // argumentFailure, a null pointer, is not touched.
    if (writeArgument && !writeArgument(data)) {
        Print(argumentFailure);
        return argumentFailure;
    }
    // A failed request still reaches the end line. GetStringInfo appends only after all its
    // checks, so the result is then "".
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
    // Looked up before the parcel is built, so a missing service is reported ahead of a token or
    // want that cannot be written.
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
    // Without a want the request consists of the token alone.
    if (want != nullptr && !data.WriteParcelable(want)) {
        Print(name + ", failed to write want.");
        return FORM_TOOLS_ERR_WRITE_PARCEL;
    }
    MessageParcel reply;
    MessageOption option(MessageOption::TF_SYNC, REQUEST_WAIT_TIME);
    // The transport's own error is replaced by one fixed code here, whereas SendTransactCmd hands
    // it on.
    if (remote->SendRequest(static_cast<uint32_t>(code), data, reply, option) != 0) {
        Print(name + ", failed to SendRequest.");
        return FORM_TOOLS_ERR_SEND_REQUEST;
    }
    // A reply without its result word is no success.
    if (reply.GetReadableBytes() < sizeof(int32_t)) {
        return FORM_TOOLS_ERR_READ_REPLY;
    }
    // The form manager's own verdict, passed on unchanged; the caller has to compare it with 0.
    return reply.ReadInt32();
}
}  // namespace

sptr<IRemoteObject> SystemTestFormUtil::GetFmsService()
{
    sptr<ISystemAbilityManager> manager = SystemAbilityManagerClient::GetInstance().GetSystemAbilityManager();
    if (manager == nullptr) {
        Print("SendTransactCmd, failed to get system ability manager.");
        return nullptr;
    }
    sptr<IRemoteObject> remote = manager->GetSystemAbility(FORM_MGR_SERVICE_ID);
    // Printed whether or not the service was found, so callers must test the pointer and not rely
    // on this line.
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
    // `data` must be complete by now, token first. The reply is worth reading only when this gives
    // 0.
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
    // A result other than 0 is the form manager's refusal: it goes back unchanged, and the strings
    // are not read.
    if (result != 0) {
        Print("GetStringInfo, failed to read reply result.");
        return result;
    }
    std::vector<std::string> strings;
    if (!reply.ReadStringVector(&strings)) {
        Print("GetStringInfo, failed to read string vector from reply.");
        return FORM_TOOLS_ERR_READ_REPLY;
    }
    // No strings counts as a failure, so a query that finds nothing prints its failure line and
    // returns "".
    if (strings.empty()) {
        Print("GetStringInfo, No string info.");
        return FORM_TOOLS_ERR_READ_REPLY;
    }
    for (const auto &text : strings) {
        // Text already in stringInfo is kept: "a" there and "b", "c" in the reply give "abc".
        stringInfo += text;
    }
    Print("GetStringInfo end.");
    return 0;
}

std::string SystemTestFormUtil::QueryStorageFormInfos()
{
    // The first null stands for the failure text of an argument, the last for its writer; they
    // belong together, as only a writer can lead to that text.
    return Query(IFormMgr::Message::QUERY_STORAGE_FORM_INFOS, "QueryStorageFormInfos", nullptr,
        "QueryStorageFormInfos, failed to query form info.", nullptr);
}

std::string SystemTestFormUtil::QueryFormInfoByBundleName(const std::string &bundleName)
{
    // Holding bundleName by reference is enough, because Query runs the function before it
    // returns.
    return Query(IFormMgr::Message::QUERY_FORM_INFO_BY_BUNDLE_NAME, "QueryFormInfoByBundleName",
        "QueryFormInfoByBundleName, failed to write bundleName.",
        "QueryFormInfoByBundleName, failed to query form info.",
        [&bundleName](MessageParcel &data) { return data.WriteString(bundleName); });
}

std::string SystemTestFormUtil::QueryFormInfoByFormId(const int64_t formId)
{
    // The id is written as 64 bits, its full range; the parcel carries no narrower copy.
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
    // Passed by address, as SendBatch takes null to mean a request without a want.
    return SendBatch(IFormMgr::Message::BATCH_ADD_FORM_RECORDS, "BatchAddFormRecords", &want);
}

int SystemTestFormUtil::ClearFormRecords()
{
    return SendBatch(IFormMgr::Message::CLEAR_FORM_RECORDS, "ClearFormRecords", nullptr);
}

}  // namespace STtools
}  // namespace QOVA
