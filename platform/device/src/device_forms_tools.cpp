// The form manager's answers to the form tools' requests: batch adding and
// clearing of records, and the queries (the 403 object, device_form_mgr_object.cpp).
#include "device_forms.h"

#include <algorithm>

#include "form_constants.h"
#include "form_errors.h"
#include "want.h"

namespace QOVA {
namespace Platform {

namespace Constants = AppExecFwk::Constants;

// The checks run in a fixed order and the first failure decides the result, which is journaled
// either way. A want without a count reads as 0: it adds nothing and still succeeds if the form
// and dimension are valid.
ErrCode FormManager::BatchAdd(const AAFwk::Want *want)
{
    ErrCode result = want == nullptr ? AppExecFwk::ERR_FORM_INVALID_PARAM : ERR_OK;
    FormManifest form;
    std::string providerBundle;
    if (result == ERR_OK) {
        result = FindForm(*want, form, providerBundle);
    }
    // Read outside the checks because the journal entry below needs count and temporary even for a
    // null want, which gives 0 and false.
    const int dimension = want ? want->GetIntParam(Constants::PARAM_FORM_DIMENSION_KEY, 0) : 0;
    const int count = want ? want->GetIntParam(Constants::PARAM_FORM_ADD_COUNT, 0) : 0;
    const bool temporary = want && want->GetBoolParam(Constants::PARAM_FORM_TEMPORARY_KEY, false);
    if (result == ERR_OK && (count < 0 ||
        std::find(form.dimensions.begin(), form.dimensions.end(), dimension) == form.dimensions.end())) {
        result = AppExecFwk::ERR_FORM_INVALID_PARAM;
    }
    if (result == ERR_OK) {
        std::lock_guard<std::mutex> lock(mutex_);
        // The cast relies on the check above: a negative count would turn into a huge size_t.
        const size_t added = static_cast<size_t>(count);
        if (closed_) {
            result = AppExecFwk::ERR_REFUSED;
        } else if (temporary && TemporaryCountLocked() + added > MAX_TEMPORARY_FORMS) {
            // The whole batch is measured before the first record is made, under the same lock, so
            // it is added entirely or not at all. With 510 normal records, a count of 2 fits the
            // 512 and a count of 3 is refused.
            result = AppExecFwk::ERR_FORM_LIMIT_TEMP;
        } else if (!temporary && NormalCountLocked() + added > MAX_NORMAL_FORMS) {
            result = AppExecFwk::ERR_FORM_LIMIT_DEVICE;
        } else {
            for (size_t i = 0; i < added; ++i) {
                NewRecordLocked(providerBundle, form, dimension, temporary)->batch = true;
            }
        }
    }
    // Journaled after the lock's scope has closed, so mutex_ is not held during the calls into the
    // device.
    JournalTool("BatchAddFormRecords",
        "count=" + std::to_string(count) + " temporary=" + (temporary ? "true" : "false"), result);
    return result;
}

ErrCode FormManager::Clear()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // nextFormId_ is left alone, so an id from before the clear is reported as not existing
        // instead of naming a newer form.
        records_.clear();
    }
    JournalTool("ClearFormRecords", "", ERR_OK);
    return ERR_OK;
}

// The caller holds mutex_. Owners come in map order, joined by commas: bundles "a" and "b" give
// "hosts=a,b", and a record without owner ends in "hosts=".
std::string FormManager::DescribeLocked(const Record &record) const
{
    const FormRecordInfo &form = record.form;
    std::string hosts;
    for (const auto &owner : record.owners) {
        hosts += (hosts.empty() ? "" : ",") + owner.first;
    }
    return "formId=" + std::to_string(form.formId) + ", bundleName=" + form.bundleName + ", abilityName=" +
        form.abilityName + ", moduleName=" + form.moduleName + ", formName=" + form.formName + ", dimension=" +
        std::to_string(form.dimension) + ", temporary=" + (form.temporary ? "true" : "false") + ", hosts=" + hosts;
}

// Appends to records without emptying it, in ascending form id. A bundle with no forms adds
// nothing and is still ERR_OK, unlike an unknown id in QueryById.
ErrCode FormManager::Query(const std::string *bundleName, std::vector<std::string> &records) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    for (const auto &entry : records_) {
        if (bundleName == nullptr || entry.second->form.bundleName == *bundleName) {
            records.push_back(DescribeLocked(*entry.second));
        }
    }
    return ERR_OK;
}

ErrCode FormManager::QueryById(int64_t formId, bool timer, std::vector<std::string> &records) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = records_.find(formId);
    if (it == records_.end()) {
        return AppExecFwk::ERR_FORM_NOT_EXIST;
    }
    records.push_back(timer ? "formId=" + std::to_string(formId) + ", timer=none" : DescribeLocked(*it->second));
    return ERR_OK;
}

void FormManager::JournalTool(const std::string &request, const std::string &arguments, ErrCode result)
{
    JournalEntry entry;
    entry.request = request;
    entry.arguments = arguments;
    entry.result = result;
    entry.bundleName = device_.MainThreadBundle();
    device_.Append(entry);
}

}  // namespace Platform
}  // namespace QOVA
