// What the form hosts' cases share: the form Want, the rows of the acquire,
// cast and batch cases, the batch clear, and the normal host (FormAbilityA,
// B and C) with its report callback and common delete.
//
// Rows are data: a host's case member finds its row by its own name
// (__FUNCTION__), runs it, and the row's member name fills the log prefix's
// function and the first log text, as if the member had logged itself.
//
// Request data is read with form_request_data.h. Where a case reads a number
// from its data, text without a leading number or with one out of range is
// refused by the case itself: its failure data is published at once and the
// platform is not asked.
#ifndef QOVA_FORM_HOST_CASES_H
#define QOVA_FORM_HOST_CASES_H

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "form_host_frame.h"
#include "form_request_data.h"
#include "sleep_clock.h"
#include "system_test_form_util.h"
#include "want.h"

namespace QOVA {
namespace AppExecFwk {

// The element and form a Want names.
struct FormWantNames {
    std::string bundle;
    std::string ability;
    std::string module;
    std::string form;
};
const FormWantNames FORM_PROVIDER_A = {
    FORM_PROVIDER_A_BUNDLE_NAME, FORM_PROVIDER_A_ABILITY_NAME, FORM_PROVIDER_MODULE_NAME, FORM_PROVIDER_FORM_NAME};
const FormWantNames FORM_PROVIDER_B = {
    FORM_PROVIDER_B_BUNDLE_NAME, FORM_PROVIDER_B_ABILITY_NAME, FORM_PROVIDER_MODULE_NAME, FORM_PROVIDER_FORM_NAME};

// The form Want, set in this order: dimension (int), form name, module name,
// temporary flag (bool), then the element (FORM_DEVICE_ID, bundle, ability).
AAFwk::Want MakeFormWant(const FormWantNames &names, int dimension, bool temporary);

enum class FormIdFrom {
    FIXED,  // the row's formId
    DATA,   // the request data, read with ReadFormId
};

// One acquire case: AcquireForm(id, Want, a new report callback).
struct FormAcquireRow {
    const char *member;  // "FMS_acquireForm_0300"
    std::string result;  // the result event, the callback's caseName_
    int code;            // the callback's code_ and the refusal's code
    FormWantNames names;
    int dimension;
    bool temporary;
    FormIdFrom idFrom;
    int64_t formId;
    bool bound;               // the callback may reach the host (to delete)
    std::string failureData;  // published at once when refused
};

// One cast case: CastTempForm(id); refused: (result, code, "false").
// deletesAfter: then the common delete with the request data, whatever the
// cast gave.
struct FormCastRow {
    const char *member;
    std::string result;
    int code;
    FormIdFrom idFrom;
    int64_t formId;
    bool deletesAfter;
};

// One batch add: BatchAddFormRecords(the form Want + "form.add.count" read
// from the data); (result, code, "true") for a reply of 0, else "false".
struct FormBatchRow {
    const char *member;
    FormWantNames names;
    bool temporary;
    std::string result;
    int code;
    const char *endText;    // "Batch add form end"
    const char *errorText;  // "Batch add form error"; also for a count that cannot be read
};

// The row whose member is `member`, or null.
template <typename Row, size_t N>
const Row *FindFormRow(const Row (&rows)[N], const char *member)
{
    for (const Row &row : rows) {
        if (std::string(row.member) == member) {
            return &row;
        }
    }
    return nullptr;
}

template <typename Host>
void RunFormBatchRow(const FormBatchRow &row, const std::string &data)
{
    const char *source = Host::SHAPE.sourceFile;
    FORM_HOST_LOG_AT(INFO, Info, source, row.member, "%{public}s called", row.member);
    AAFwk::Want want = MakeFormWant(row.names, 1, row.temporary);
    const std::optional<int> count = ReadFormCount(data);
    if (!count) {
        FORM_HOST_LOG_AT(ERROR, Error, source, row.member, "%{public}s", row.errorText);
        FormTestUtils::PublishEvent(row.result, row.code, "false");
        return;
    }
    FORM_HOST_LOG_AT(INFO, Info, source, row.member, "%{public}s, formCount: %{public}d", row.member, *count);
    want.SetParam(PARAM_FORM_ADD_COUNT, *count);
    if (STtools::SystemTestFormUtil::BatchAddFormRecords(want) == 0) {
        FORM_HOST_LOG_AT(INFO, Info, source, row.member, "%{public}s", row.endText);
        FormTestUtils::PublishEvent(row.result, row.code, "true");
    } else {
        FORM_HOST_LOG_AT(ERROR, Error, source, row.member, "%{public}s", row.errorText);
        FormTestUtils::PublishEvent(row.result, row.code, "false");
    }
}

// The batch clear, "FMS_deleteFormBatch" of every host that has it: the data
// is not read; ("fms_recv_clearForm_batch", 9030, "true") for a reply of 0.
template <typename Host>
void RunFormBatchClear()
{
    FORM_HOST_LOG_AT(INFO, Info, Host::SHAPE.sourceFile, "FMS_deleteFormBatch", "%{public}s called",
        "FMS_deleteFormBatch");
    if (STtools::SystemTestFormUtil::ClearFormRecords() == 0) {
        FORM_HOST_LOG_AT(INFO, Info, Host::SHAPE.sourceFile, "FMS_deleteFormBatch", "Clear form records end");
        FormTestUtils::PublishEvent(FORM_EVENT_RECV_CLEAR_FORM_BATCH, 9030, "true");
    } else {
        FORM_HOST_LOG_AT(ERROR, Error, Host::SHAPE.sourceFile, "FMS_deleteFormBatch", "Clear form records error");
        FormTestUtils::PublishEvent(FORM_EVENT_RECV_CLEAR_FORM_BATCH, 9030, "false");
    }
}

inline const char *TrueOrFalse(bool value)
{
    return value ? "true" : "false";
}

template <size_t N>
bool IsOneOf(const std::string (&names)[N], const std::string &name)
{
    for (const std::string &candidate : names) {
        if (candidate == name) {
            return true;
        }
    }
    return false;
}

// The callback of the delete and release hosts: it publishes nothing itself
// and hands the reported form to its host's step when the host lists its
// case (Host::StepsOnAcquired, Host::StepsOnUpdate). A host gone: one Error
// line, no step.
template <typename Host>
class FormStepCallback : public Ability::FormCallback {
public:
    explicit FormStepCallback(std::string caseName) : caseName_(std::move(caseName)) {}

    void OnAcquired(const int32_t, const FormJsInfo &info) const override
    {
        FORM_HOST_LOGI("%{public}s called", "OnAcquired");
        FORM_HOST_LOGI("%{public}s receive formId:%{public}s", "OnAcquired", std::to_string(info.formId).c_str());
        if (Host::StepsOnAcquired(caseName_)) {
            ability_.Reach("OnAcquired", info.formId, [this, &info](Host &host) { Step(host, info.formId); });
        }
    }

    void OnUpdate(const int32_t, const FormJsInfo &info) const override
    {
        FORM_HOST_LOGI("%{public}s called", "OnUpdate");
        FORM_HOST_LOGI("%{public}s receive formData:%{public}s", "OnUpdate", info.formData.c_str());
        if (Host::StepsOnUpdate(caseName_)) {
            ability_.Reach("OnUpdate", info.formId, [this, &info](Host &host) { Step(host, info.formId); });
        }
    }

    void OnFormUninstall(const int64_t) const override { FORM_HOST_LOGI("%{public}s called", "OnFormUninstall"); }

    FormHostLink<Host> ability_;
    std::string caseName_;

protected:
    virtual void Step(Host &host, int64_t formId) const = 0;
};

// The acquire step of the delete and release hosts: provider A's form Want,
// AcquireForm(formId) with `callback` (bound to the host); refused:
// (result, code, failureData) at once.
template <typename Host, typename Callback>
void RunFormAcquireStep(Host &host, const char *member, const std::shared_ptr<Callback> &callback,
    const std::string &result, int code, int64_t formId, bool temporary, const std::string &failureData)
{
    callback->ability_.Bind(&host);
    const AAFwk::Want want = MakeFormWant(FORM_PROVIDER_A, 1, temporary);
    if (host.AcquireForm(formId, want, callback)) {
        FORM_HOST_LOG_AT(INFO, Info, Host::SHAPE.sourceFile, member, "%{public}s AcquireForm ok.", member);
    } else {
        FORM_HOST_LOG_AT(ERROR, Error, Host::SHAPE.sourceFile, member, "%{public}s AcquireForm error.", member);
        FormTestUtils::PublishEvent(result, code, failureData);
    }
}

// The clean-up of the delete and release hosts: deletes `formId`, logging
// "[<caseName>] clear ok" or "... clear error"; the result is only logged.
template <typename Host>
void ClearFormOf(Host &host, const std::string &caseName, int64_t formId)
{
    if (host.DeleteForm(formId)) {
        FORM_HOST_LOG_AT(INFO, Info, Host::SHAPE.sourceFile, "Clear", "[%{public}s] clear ok", caseName.c_str());
    } else {
        FORM_HOST_LOG_AT(ERROR, Error, Host::SHAPE.sourceFile, "Clear", "[%{public}s] clear error", caseName.c_str());
    }
}

// The callback of the normal hosts' acquire cases: reports the acquired
// form's id with code_ and each update's data with code_ + 1 on caseName_,
// then deletes the form through the host's common delete when the host
// lists caseName_ (Host::DeletesOnAcquired, Host::DeletesOnUpdate). What it
// publishes needs only its own fields; the deletion needs its host, and is
// skipped with one Error line when the host is gone.
template <typename Host>
class FormReportCallback : public Ability::FormCallback {
public:
    FormReportCallback(std::string caseName, int code) : caseName_(std::move(caseName)), code_(code) {}

    void OnAcquired(const int32_t, const FormJsInfo &info) const override
    {
        FORM_HOST_LOGI("%{public}s called", "OnAcquired");
        const std::string formId = std::to_string(info.formId);
        FormTestUtils::PublishEvent(caseName_, code_, formId);
        if (Host::DeletesOnAcquired(caseName_)) {
            FORM_HOST_LOGI("%{public}s, delete form, formId: %{public}s", "OnAcquired", formId.c_str());
            ability_.Reach("OnAcquired", info.formId, [&formId](Host &host) { host.FMS_deleteFormCommon(formId); });
        }
    }

    void OnUpdate(const int32_t, const FormJsInfo &info) const override
    {
        FORM_HOST_LOGI("%{public}s called", "OnUpdate");
        FormTestUtils::PublishEvent(caseName_, code_ + 1, info.formData);
        if (Host::DeletesOnUpdate(caseName_)) {
            const std::string formId = std::to_string(info.formId);
            FORM_HOST_LOGI("%{public}s, delete form, formId: %{public}s", "OnUpdate", formId.c_str());
            ability_.Reach("OnUpdate", info.formId, [&formId](Host &host) { host.FMS_deleteFormCommon(formId); });
        }
    }

    void OnFormUninstall(const int64_t) const override { FORM_HOST_LOGI("%{public}s called", "OnFormUninstall"); }

    std::string caseName_;
    int code_;
    FormHostLink<Host> ability_;  // the host, bound by the cases that may delete
};

// The normal host: the frame with records, plus the case bodies FormAbilityA,
// B and C share. A host lists the result events whose callback deletes the
// form (DeletesOnAcquired, DeletesOnUpdate; none by default).
template <typename Host, typename Subscriber>
class NormalFormHost : public FormHost<Host, Subscriber> {
public:
    using AcquireFormCallback = FormReportCallback<Host>;

    static bool DeletesOnAcquired(const std::string &) { return false; }
    static bool DeletesOnUpdate(const std::string &) { return false; }

    // The callback of one acquire, reaching this host when `bound`.
    std::shared_ptr<AcquireFormCallback> NewAcquireFormCallback(const std::string &result, int code, bool bound)
    {
        auto callback = std::make_shared<AcquireFormCallback>(result, code);
        if (bound) {
            callback->ability_.Bind(static_cast<Host *>(this));
        }
        return callback;
    }

    // "fms_req_deleteForm_common": the form whose id is the text, deleted
    // between two one-second sleeps; ("fms_recv_deleteForm_common", 999,
    // "true"/"false"). Text that names no id: "false" at once.
    void FMS_deleteFormCommon(std::string formId)
    {
        FORM_HOST_LOGI("%{public}s called, formId: %{public}s", "FMS_deleteFormCommon", formId.c_str());
        const std::optional<int64_t> id = ReadFormId(formId);
        if (!id) {
            FORM_HOST_LOGE("DeleteForm error, formId is 0");
            FormTestUtils::PublishEvent(FORM_EVENT_RECV_DELETE_FORM_COMMON, 999, "false");
            return;
        }
        SleepClock::SleepFor(std::chrono::milliseconds(1000));
        const bool deleted = this->DeleteForm(*id);
        SleepClock::SleepFor(std::chrono::milliseconds(1000));
        if (deleted) {
            FORM_HOST_LOGI("DeleteForm end");
            FormTestUtils::PublishEvent(FORM_EVENT_RECV_DELETE_FORM_COMMON, 999, "true");
        } else {
            FORM_HOST_LOGE("DeleteForm error");
            FormTestUtils::PublishEvent(FORM_EVENT_RECV_DELETE_FORM_COMMON, 999, "false");
        }
    }

    // The rows are made on first use: the vocabulary they copy is built
    // while the plug-in loads, in an order a template's statics do not keep.
    void FMS_acquireForm_tempForm(std::string data)
    {
        static const FormAcquireRow row = {"FMS_acquireForm_tempForm", FORM_EVENT_RECV_ACQUIRE_FORM_TEMP, 9900,
            FORM_PROVIDER_A, 1, true, FormIdFrom::FIXED, 0, false, ""};
        RunAcquireRow(row, data);
    }
    void FMS_acquireForm_3100(std::string data)
    {
        static const FormAcquireRow row = {"FMS_acquireForm_3100", FORM_EVENT_RECV_ACQUIRE_FORM_3100, 3100,
            FORM_PROVIDER_A, 1, false, FormIdFrom::FIXED, 0, true, ""};
        RunAcquireRow(row, data);
    }
    void FMS_acquireFormBatch(std::string data)
    {
        static const FormBatchRow row = {"FMS_acquireFormBatch", FORM_PROVIDER_A, false,
            FORM_EVENT_RECV_ACQUIRE_FORM_BATCH, 9000, "Batch add form end", "Batch add form error"};
        RunFormBatchRow<Host>(row, data);
    }
    void FMS_acquireFormTempBatch(std::string data)
    {
        static const FormBatchRow row = {"FMS_acquireFormTempBatch", FORM_PROVIDER_A, true,
            FORM_EVENT_RECV_ACQUIRE_FORM_TEMP_BATCH, 9020, "Batch add temp form end", "Batch add temp form error"};
        RunFormBatchRow<Host>(row, data);
    }

protected:
    void RunAcquireRow(const FormAcquireRow &row, const std::string &data)
    {
        const char *source = Host::SHAPE.sourceFile;
        FORM_HOST_LOG_AT(INFO, Info, source, row.member, "%{public}s called", row.member);
        std::shared_ptr<AcquireFormCallback> callback = NewAcquireFormCallback(row.result, row.code, row.bound);
        const AAFwk::Want want = MakeFormWant(row.names, row.dimension, row.temporary);
        int64_t formId = row.formId;
        if (row.idFrom == FormIdFrom::DATA) {
            const std::optional<int64_t> id = ReadFormId(data);
            if (!id) {
                FORM_HOST_LOG_AT(ERROR, Error, source, row.member, "AcquireForm error, formId: %{public}s",
                    data.c_str());
                FormTestUtils::PublishEvent(row.result, row.code, row.failureData);
                return;
            }
            formId = *id;
        }
        if (this->AcquireForm(formId, want, callback)) {
            FORM_HOST_LOG_AT(INFO, Info, source, row.member, "AcquireForm end");
        } else {
            FORM_HOST_LOG_AT(ERROR, Error, source, row.member, "AcquireForm error");
            FormTestUtils::PublishEvent(row.result, row.code, row.failureData);
        }
    }

    void RunCastRow(const FormCastRow &row, const std::string &data)
    {
        const char *source = Host::SHAPE.sourceFile;
        FORM_HOST_LOG_AT(INFO, Info, source, row.member, "%{public}s called", row.member);
        std::optional<int64_t> formId = row.formId;
        if (row.idFrom == FormIdFrom::DATA) {
            formId = ReadFormId(data);
        }
        if (!formId) {
            FORM_HOST_LOG_AT(ERROR, Error, source, row.member, "CastTempForm error, formId: %{public}s", data.c_str());
            FormTestUtils::PublishEvent(row.result, row.code, "false");
        } else if (this->CastTempForm(*formId)) {
            FORM_HOST_LOG_AT(INFO, Info, source, row.member, "CastTempForm end");
        } else {
            FORM_HOST_LOG_AT(ERROR, Error, source, row.member, "CastTempForm error");
            FormTestUtils::PublishEvent(row.result, row.code, "false");
        }
        if (row.deletesAfter) {
            FMS_deleteFormCommon(data);
        }
    }

    ~NormalFormHost() override = default;
};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // QOVA_FORM_HOST_CASES_H
