/*
 * Keeps the records of the forms that hosts hold and carries requests between those hosts and the
 * abilities that provide the forms. A host call is checked, works on records_ under mutex_, is
 * journalled and returns; where the provider is needed, it is called later on the form_manager
 * runner, over a connection kept in providers_. Results go back through Deliver, which posts to
 * the host process's runner and drops a callback whose registration has gone by then. Methods
 * ending in Locked need mutex_ already held. Shutdown closes the manager first, then cancels
 * connections, stops the runner and empties both maps.
 */
#include "device_forms.h"

#include <algorithm>

#include "device_connections.h"
#include "form_constants.h"
#include "form_errors.h"
#include "want.h"

namespace QOVA {
namespace Platform {

using AppExecFwk::FormCallback;
using AppExecFwk::FormProviderRequest;
namespace Constants = AppExecFwk::Constants;

namespace {
std::string FormIdText(int64_t formId)
{
    return "formId=" + std::to_string(formId);
}

}  // namespace

// The manager has a runner of its own because a provider round trip blocks while it waits for a
// connection. The host's thread only queues the work.
FormManager::FormManager(Device::Impl &device)
    : device_(device), runner_(AppExecFwk::EventRunner::Create("form_manager"))
{
}

// Stops the runner here as well, for a manager destroyed without Shutdown.
FormManager::~FormManager()
{
    runner_->Stop();
}

// ---- checks

ErrCode FormManager::HostCheck(const AbilityPlatformPart &caller, std::string &hostBundle)
{
    // Runs before device_.mutex_ is taken. The tests after it go from the device's state to the
    // bundle's rights, and the first failure is the one reported.
    ErrCode result = device_.CallerCheck(&caller);
    if (result != ERR_OK) {
        return result;
    }
    auto info = caller.GetAbilityInfo();
    hostBundle = info ? info->bundleName : std::string();
    // This is the device's mutex, not the manager's own. Acquire, Delete, Release and Cast finish
    // this check before they lock mutex_, so the two are not nested there; keep it that way to
    // avoid a lock order problem.
    std::lock_guard<std::mutex> lock(device_.mutex_);
    if (device_.shuttingDown_) {
        return AppExecFwk::ERR_REFUSED;
    }
    // A missing entry means not refused; an entry refuses only while its value is true.
    auto refused = device_.refusals_.find(Refusal::FORM_REQUEST);
    if (refused != device_.refusals_.end() && refused->second) {
        return AppExecFwk::ERR_REFUSED;
    }
    auto bundle = device_.bundles_.find(hostBundle);
    if (bundle == device_.bundles_.end()) {
        return AppExecFwk::ERR_NOT_RUNNING;
    }
    const auto &permissions = bundle->second.permissions;
    // Tested before the system app flag, so a bundle that lacks both gets
    // ERR_FORM_PERMISSION_DENIED.
    if (std::find(permissions.begin(), permissions.end(), Constants::PERMISSION_REQUIRE_FORM) == permissions.end()) {
        return AppExecFwk::ERR_FORM_PERMISSION_DENIED;
    }
    if (!bundle->second.systemApp) {
        return AppExecFwk::ERR_FORM_NOT_SYSTEM_APP;
    }
    return ERR_OK;
}

// Matches the want against the forms its bundle declares; ability, module and form name must all
// be equal. The manifest is copied out, so the caller can use it after device_.mutex_ is released.
// bundleName is set even when no form is found, while form is left untouched.
ErrCode FormManager::FindForm(const AAFwk::Want &want, FormManifest &form, std::string &bundleName) const
{
    const auto element = want.GetElement();
    bundleName = element.GetBundleName();
    const std::string module = want.GetStringParam(Constants::PARAM_MODULE_NAME_KEY);
    const std::string name = want.GetStringParam(Constants::PARAM_FORM_NAME_KEY);
    std::lock_guard<std::mutex> lock(device_.mutex_);
    auto bundle = device_.bundles_.find(bundleName);
    if (bundle != device_.bundles_.end()) {
        for (const auto &declared : bundle->second.forms) {
            if (declared.abilityName == element.GetAbilityName() && declared.moduleName == module &&
                declared.formName == name) {
                form = declared;
                return ERR_OK;
            }
        }
    }
    return AppExecFwk::ERR_FORM_PROVIDER_NOT_FOUND;
}

// Counts forms, not owners: a normal form held by three hosts counts once toward the device limit.
size_t FormManager::NormalCountLocked() const
{
    return std::count_if(records_.begin(), records_.end(),
        [](const auto &entry) { return !entry.second->form.temporary; });
}

// Whatever is not normal is temporary, so 10 records with 7 normal ones give 3. Both sizes must
// come from the same locked state, or the subtraction could wrap.
size_t FormManager::TemporaryCountLocked() const
{
    return records_.size() - NormalCountLocked();
}

// A form shared by two hosts counts in full for each of them. A host that released its callbacks
// still counts, since its key stays in owners.
size_t FormManager::OwnedNormalLocked(const std::string &hostBundle) const
{
    return std::count_if(records_.begin(), records_.end(), [&hostBundle](const auto &entry) {
        return !entry.second->form.temporary && entry.second->owners.count(hostBundle) != 0;
    });
}

// Sorts the failures: an id of 0 or below is invalid, an unknown id does not exist, and a known
// one without this host is not owned. record is set only with ERR_OK; being a shared pointer, it
// stays usable after the entry is erased from records_.
ErrCode FormManager::OwnedRecordLocked(int64_t formId, const std::string &hostBundle, RecordPtr &record) const
{
    if (formId <= 0) {
        return AppExecFwk::ERR_FORM_INVALID_PARAM;
    }
    auto it = records_.find(formId);
    if (it == records_.end()) {
        return AppExecFwk::ERR_FORM_NOT_EXIST;
    }
    if (it->second->owners.count(hostBundle) == 0) {
        return AppExecFwk::ERR_FORM_NOT_OWNER;
    }
    record = it->second;
    return ERR_OK;
}

// Looks the registration up by form, host and id, so a later Acquire by the same host does not
// revive an earlier registration that was cleared.
bool FormManager::RegisteredLocked(const Registration &registration) const
{
    auto record = records_.find(registration.formId);
    if (record == records_.end()) {
        return false;
    }
    auto owner = record->second->owners.find(registration.hostBundle);
    if (owner == record->second->owners.end()) {
        return false;
    }
    return std::any_of(owner->second.begin(), owner->second.end(),
        [&registration](const RegistrationPtr &r) { return r->id == registration.id; });
}

// Takes the next id and enters the record without an owner. The caller must add the first owner
// before it lets go of mutex_, as Acquire does, or others could see a form that nobody owns.
FormManager::RecordPtr FormManager::NewRecordLocked(const std::string &providerBundle, const FormManifest &form,
    int dimension, bool temporary)
{
    auto record = std::make_shared<Record>();
    record->form.formId = nextFormId_++;
    record->form.bundleName = providerBundle;
    record->form.abilityName = form.abilityName;
    record->form.moduleName = form.moduleName;
    record->form.formName = form.formName;
    record->form.dimension = dimension;
    record->form.temporary = temporary;
    records_.emplace(record->form.formId, record);
    return record;
}

// Copies the fields while mutex_ is held, so a host callback can be given the copy after the lock
// is released.
AppExecFwk::FormJsInfo FormManager::InfoLocked(const Record &record) const
{
    AppExecFwk::FormJsInfo info;
    info.formId = record.form.formId;
    info.formName = record.form.formName;
    info.bundleName = record.form.bundleName;
    info.abilityName = record.form.abilityName;
    info.moduleName = record.form.moduleName;
    info.formTempFlag = record.form.temporary;
    info.formData = record.form.data;
    return info;
}

// ---- the host calls

ErrCode FormManager::Acquire(const AbilityPlatformPart &caller, int64_t formId, const AAFwk::Want &want,
    const std::shared_ptr<FormCallback> &callback)
{
    // Each step below runs only while result is still ERR_OK. There is no early return before the
    // journal line, so refused requests are recorded too.
    std::string hostBundle;
    ErrCode result = HostCheck(caller, hostBundle);
    // An id of 0 asks for a new form and a positive one joins an existing form; negative ids are
    // invalid.
    if (result == ERR_OK && (!callback || formId < 0)) {
        result = AppExecFwk::ERR_FORM_INVALID_PARAM;
    }
    FormManifest form;
    std::string providerBundle;
    if (result == ERR_OK) {
        result = FindForm(want, form, providerBundle);
    }
    // A want without a dimension yields 0, which passes only if the manifest lists 0.
    const int dimension = want.GetIntParam(Constants::PARAM_FORM_DIMENSION_KEY, 0);
    const bool temporary = want.GetBoolParam(Constants::PARAM_FORM_TEMPORARY_KEY, false);
    if (result == ERR_OK &&
        std::find(form.dimensions.begin(), form.dimensions.end(), dimension) == form.dimensions.end()) {
        result = AppExecFwk::ERR_FORM_INVALID_PARAM;
    }
    auto host = result == ERR_OK ? device_.RecordOf(caller) : nullptr;
    if (result == ERR_OK && !host) {
        result = AppExecFwk::ERR_NOT_RUNNING;
    }
    RecordPtr record;
    bool created = false;
    auto registration = std::make_shared<Registration>();
    if (result == ERR_OK) {
        std::lock_guard<std::mutex> lock(mutex_);
        auto existing = records_.find(formId);
        // Shutdown sets closed_ under this same mutex, so a form is either added before the
        // closing, and cleared with the rest, or refused.
        if (closed_) {
            result = AppExecFwk::ERR_REFUSED;
        } else if (formId == 0) {
            // Temporary and normal forms have separate limits. The test is >= because the new form
            // is not yet counted: with MAX_TEMPORARY_FORMS - 1 temporary forms one more fits, and
            // the next request is refused.
            if (temporary && TemporaryCountLocked() >= MAX_TEMPORARY_FORMS) {
                result = AppExecFwk::ERR_FORM_LIMIT_TEMP;
            } else if (!temporary && NormalCountLocked() >= MAX_NORMAL_FORMS) {
                result = AppExecFwk::ERR_FORM_LIMIT_DEVICE;
            } else if (!temporary && OwnedNormalLocked(hostBundle) >= MAX_HOST_FORMS) {
                result = AppExecFwk::ERR_FORM_LIMIT_HOST;
            } else {
                record = NewRecordLocked(providerBundle, form, dimension, temporary);
                created = true;
            }
        } else if (temporary) {
            // A temporary form is always a new one.
            result = AppExecFwk::ERR_FORM_INVALID_PARAM;
        } else if (existing == records_.end()) {
            result = AppExecFwk::ERR_FORM_NOT_EXIST;
        } else if (existing->second->form.bundleName != providerBundle || existing->second->form.abilityName !=
                form.abilityName || existing->second->form.moduleName != form.moduleName ||
                existing->second->form.formName != form.formName) {
            // The id has to belong to the very form the want names, by bundle, ability, module and
            // form name. The dimension is not compared here, and the record keeps the one it was
            // created with.
            result = AppExecFwk::ERR_FORM_INVALID_PARAM;
        } else if (!existing->second->form.temporary && existing->second->owners.count(hostBundle) == 0 &&
                   OwnedNormalLocked(hostBundle) >= MAX_HOST_FORMS) {
            // Reached only when the host would become a new owner of a normal form. A host that
            // already owns it may register again at the limit, because its count does not grow.
            result = AppExecFwk::ERR_FORM_LIMIT_HOST;
        } else {
            record = existing->second;
        }
        // Ownership is added under the same lock that found or made the record. Otherwise a Delete
        // from another host could erase the record in between.
        if (result == ERR_OK) {
            registration->id = nextRegistration_++;
            registration->formId = record->form.formId;
            registration->hostBundle = hostBundle;
            registration->callback = callback;
            registration->host = host;
            // One host may hold several registrations for a form, one for each successful Acquire;
            // operator[] creates the owner on the first.
            record->owners[hostBundle].push_back(registration);
        }
    }
    // Shows the id as requested: a new form is journalled with formId=0, not with the id it was
    // given.
    device_.Journal(&caller, "AcquireForm", FormIdText(formId) + " want=" + want.ToUri(), result);
    if (result != ERR_OK) {
        return result;
    }
    // Only a new form needs a round trip to its provider. An existing one is answered from the
    // data in its record. Both go through the same runner.
    if (created) {
        Queue([record, want, registration](FormManager &self) { self.Create(record, want, registration); });
    } else {
        Queue([registration](FormManager &self) { self.DeliverAcquired(registration, ERR_OK); });
    }
    // Means the request was accepted. What the provider answers reaches the host through its
    // callback.
    return ERR_OK;
}

ErrCode FormManager::Delete(const AbilityPlatformPart &caller, int64_t formId)
{
    std::string hostBundle;
    ErrCode result = HostCheck(caller, hostBundle);
    RecordPtr record;
    bool last = false;
    if (result == ERR_OK) {
        std::lock_guard<std::mutex> lock(mutex_);
        result = OwnedRecordLocked(formId, hostBundle, record);
        if (result == ERR_OK) {
            record->owners.erase(hostBundle);
            // The form itself goes with its last owner. With hosts A and B, a Delete by A only
            // removes A; the Delete by B then erases the record and tells the provider.
            if (record->owners.empty()) {
                records_.erase(formId);
                last = true;
            }
        }
    }
    device_.Journal(&caller, "DeleteForm", FormIdText(formId), result);
    // Done after mutex_ is released. record keeps the form alive for the queued call although
    // records_ no longer holds it.
    if (last) {
        NotifyProvider(record, FormProviderRequest::Kind::DELETE);
    }
    return result;
}

// Empties the host's list of registrations but leaves its key in owners. The host can therefore
// still Delete the form or Acquire it again, and the form still counts toward its limit. Callbacks
// already posted are dropped when Deliver finds the registration gone.
ErrCode FormManager::Release(const AbilityPlatformPart &caller, int64_t formId, bool releaseCache)
{
    std::string hostBundle;
    ErrCode result = HostCheck(caller, hostBundle);
    if (result == ERR_OK) {
        std::lock_guard<std::mutex> lock(mutex_);
        RecordPtr record;
        result = OwnedRecordLocked(formId, hostBundle, record);
        if (result == ERR_OK) {
            // Still an owner, without callbacks.
            record->owners[hostBundle].clear();
        }
    }
    device_.Journal(&caller, "ReleaseForm",
        FormIdText(formId) + " releaseCache=" + (releaseCache ? "true" : "false"), result);
    return result;
}

ErrCode FormManager::Cast(const AbilityPlatformPart &caller, int64_t formId)
{
    std::string hostBundle;
    ErrCode result = HostCheck(caller, hostBundle);
    RecordPtr record;
    if (result == ERR_OK) {
        std::lock_guard<std::mutex> lock(mutex_);
        result = OwnedRecordLocked(formId, hostBundle, record);
        // The limits are tested while the form is still temporary and so in neither count. With
        // MAX_HOST_FORMS - 1 normal forms owned the cast passes and fills the last place; with
        // MAX_HOST_FORMS it is refused and the form stays temporary.
        if (result == ERR_OK && !record->form.temporary) {
            result = AppExecFwk::ERR_FORM_NOT_TEMPORARY;
        } else if (result == ERR_OK && NormalCountLocked() >= MAX_NORMAL_FORMS) {
            result = AppExecFwk::ERR_FORM_LIMIT_DEVICE;
        } else if (result == ERR_OK && OwnedNormalLocked(hostBundle) >= MAX_HOST_FORMS) {
            result = AppExecFwk::ERR_FORM_LIMIT_HOST;
        }
        if (result == ERR_OK) {
            // Changing the flag moves the form from one count to the other, so it must happen
            // under the same lock as the tests above.
            record->form.temporary = false;
        }
    }
    device_.Journal(&caller, "CastTempForm", FormIdText(formId), result);
    if (result == ERR_OK) {
        NotifyProvider(record, FormProviderRequest::Kind::CAST_TO_NORMAL);
    }
    return result;
}

// Has no calling ability, so there is no host check and the journal gets a null caller. ERR_OK
// says that the update was queued; the round trip and the hosts' callbacks come later.
ErrCode FormManager::Update(int64_t formId)
{
    ErrCode result = ERR_OK;
    RecordPtr record;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = records_.find(formId);
        if (closed_) {
            result = AppExecFwk::ERR_REFUSED;
        } else if (it == records_.end()) {
            result = AppExecFwk::ERR_FORM_NOT_EXIST;
        } else {
            record = it->second;
        }
    }
    device_.Journal(nullptr, "UpdateForm", FormIdText(formId), result);
    if (result != ERR_OK) {
        return result;
    }
    NotifyProvider(record, FormProviderRequest::Kind::UPDATE);
    return ERR_OK;
}

// Returns copies, so the caller can read them without the lock. The host names come from the keys
// of owners and include hosts that have released their callbacks.
std::vector<FormRecordInfo> FormManager::GetForms() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<FormRecordInfo> forms;
    for (const auto &entry : records_) {
        FormRecordInfo info = entry.second->form;
        for (const auto &owner : entry.second->owners) {
            info.hosts.push_back(owner.first);
        }
        forms.push_back(info);
    }
    return forms;
}

// ---- the provider round trips (form_manager runner)

// The device as the form manager's provider caller sees it.
class FormManager::ProviderPlatform : public AppExecFwk::FormProviderPlatform {
public:
    explicit ProviderPlatform(Device::Impl &device) : device_(device) {}
    ErrCode ConnectAbility(const AAFwk::Want &want, const sptr<AAFwk::IAbilityConnection> &conn) override
    {
        // The null caller marks a request of the device itself, with no ability behind it.
        return device_.connections_->Connect(nullptr, want, conn);
    }
    ErrCode DisconnectAbility(const sptr<AAFwk::IAbilityConnection> &conn) override
    {
        return device_.connections_->Disconnect(nullptr, conn);
    }
    bool FormRequestsRefused() override { return device_.IsRefused(Refusal::FORM_REQUEST); }
    void Journal(const std::string &request, const std::string &arguments, ErrCode result) override
    {
        device_.Journal(nullptr, request, arguments, result);
    }
    std::chrono::milliseconds CallDeadline() override { return device_.data_->CallDeadline(); }

private:
    // A plain reference, so this object must not outlive the device.
    Device::Impl &device_;
};

// Posts work to the manager's runner with a weak reference to the device. Waiting work does not
// keep the device alive, and is skipped once it has gone. The work gets the manager as an argument
// and should use that rather than a captured this, whose lifetime nothing here secures.
void FormManager::Queue(std::function<void(FormManager &)> work)
{
    std::weak_ptr<Device::Impl> weak = device_.weak_from_this();
    device_.PostWork(runner_, [weak, work] {
        if (auto device = weak.lock()) {
            work(*device->forms_);
        }
    });
}

sptr<AppExecFwk::IFormProvider> FormManager::ProviderFor(const std::string &bundleName,
    const std::string &abilityName, bool fresh, ErrCode &result)
{
    // The same key is built in CallProvider, and ProviderUninstalled matches its part up to the
    // slash; change them together.
    const std::string key = bundleName + "/" + abilityName;
    sptr<AppExecFwk::FormProviderConnection> connection;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = providers_.find(key);
        // fresh passes over a kept connection even if it still reports itself connected, which
        // CallProvider needs for its second try.
        if (it != providers_.end() && it->second->IsConnected() && !fresh) {
            connection = it->second;
        }
    }
    if (connection == nullptr) {
        // The first need, or the last connection ended: a new one, kept.
        connection = new AppExecFwk::FormProviderConnection();
        AAFwk::Want element;
        element.SetElementName(bundleName, abilityName);
        // Called without mutex_, so other calls are not held up. The connection is kept only once
        // Connect has accepted it, and then replaces an ended one under the same key.
        result = device_.connections_->Connect(nullptr, element, connection);
        if (result != ERR_OK) {
            return nullptr;
        }
        std::lock_guard<std::mutex> lock(mutex_);
        providers_[key] = connection;
    }
    // May block up to the call deadline, again without mutex_. A null return leaves the reason in
    // result.
    return connection->WaitConnected(device_.data_->CallDeadline(), result);
}

ErrCode FormManager::CallProvider(const std::string &bundleName, const std::string &abilityName,
    const FormProviderRequest &request, AppExecFwk::FormProviderInfo &info)
{
    // Must be read before ProviderFor runs, since that call may store a new connection and the old
    // state could no longer be told.
    bool kept;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = providers_.find(bundleName + "/" + abilityName);
        kept = it != providers_.end() && it->second->IsConnected();
    }
    ErrCode result = ERR_OK;
    auto provider = ProviderFor(bundleName, abilityName, false, result);
    if (provider) {
        result = request.SendTo(*provider, info);
    }
    // Only a connection that existed before this call can be out of date in this way. For example,
    // a kept connection whose provider has just ended gives ERR_NOT_RUNNING, and the request is
    // sent once more; the same error on a new connection is final. There are at most two sends.
    if (kept && result == AppExecFwk::ERR_NOT_RUNNING) {
        // The provider ended before its connection's end was told: once
        // more on a new connection.
        provider = ProviderFor(bundleName, abilityName, true, result);
        if (provider) {
            result = request.SendTo(*provider, info);
        }
    }
    // The instance it reached, when one runs.
    JournalEntry entry;
    entry.request = std::string("FormProvider.") + request.CallbackName();
    entry.arguments = FormIdText(request.formId);
    entry.bundleName = bundleName;
    entry.abilityName = abilityName;
    // With no running instance, instanceId keeps its default.
    if (auto running = device_.FindRunning(bundleName, abilityName)) {
        entry.instanceId = running->id;
    }
    // One entry covers both tries and holds the result of the last.
    entry.result = result;
    device_.Append(entry);
    return result;
}

// Runs on the form_manager runner and asks the provider for the form's first data. The data is
// stored before the callbacks are posted, because Deliver reads it from the record and not from
// this answer. If the call fails, the record keeps its data as it was and the host is given the
// error code.
void FormManager::Create(const RecordPtr &record, const AAFwk::Want &want, const RegistrationPtr &registration)
{
    FormProviderRequest request;
    request.kind = FormProviderRequest::Kind::CREATE;
    request.formId = record->form.formId;
    request.want = want;
    request.identity = std::to_string(record->form.formId);
    AppExecFwk::FormProviderInfo info;
    ErrCode result = CallProvider(record->form.bundleName, record->form.abilityName, request, info);
    if (result == ERR_OK) {
        std::lock_guard<std::mutex> lock(mutex_);
        record->form.data = info.GetFormDataString();
    }
    DeliverAcquired(registration, result);
}

void FormManager::NotifyProvider(const RecordPtr &record, FormProviderRequest::Kind kind)
{
    // Captures the record itself, not its id: for DELETE the entry has already left records_, so a
    // lookup by id would find nothing.
    Queue([record, kind](FormManager &self) {
        FormProviderRequest request;
        request.kind = kind;
        request.formId = record->form.formId;
        AppExecFwk::FormProviderInfo none;
        self.CallProvider(record->form.bundleName, record->form.abilityName, request, none);
        if (kind != FormProviderRequest::Kind::UPDATE) {
            return;
        }
        // Every callback registered once the provider has answered.
        std::vector<RegistrationPtr> registrations;
        {
            // Copies the list because hosts may change owners on other threads as soon as the lock
            // is released. A registration removed after the copy is caught again in Deliver.
            std::lock_guard<std::mutex> lock(self.mutex_);
            for (const auto &owner : record->owners) {
                registrations.insert(registrations.end(), owner.second.begin(), owner.second.end());
            }
        }
        for (const auto &registration : registrations) {
            self.Deliver(registration, HostCallback::UPDATE, ERR_OK);
        }
    });
}

// ---- the host callbacks

void FormManager::DeliverAcquired(const RegistrationPtr &registration, int32_t result)
{
    // The host hears OnAcquired before OnUpdate, both with the same result. Each takes its own
    // copy of the form when it runs, so the second may already carry newer data.
    Deliver(registration, HostCallback::ACQUIRED, result);
    Deliver(registration, HostCallback::UPDATE, result);
}

void FormManager::Deliver(const RegistrationPtr &registration, HostCallback callback, int32_t result)
{
    // Indexed by the value of HostCallback, so the order must follow that enumeration.
    static constexpr const char *NAMES[] = {"OnAcquired", "OnUpdate", "OnFormUninstall"};
    const char *name = NAMES[static_cast<int>(callback)];
    auto process = registration->host->process;
    std::weak_ptr<Device::Impl> weak = device_.weak_from_this();
    // The callback runs on the runner of the host's own process. Since time passes before that,
    // the state is checked again inside the work and not here.
    device_.PostWork(process->runner, [weak, registration, callback, result, name] {
        auto device = weak.lock();
        if (!device || Device::Impl::Ending(*registration->host)) {
            return;
        }
        FormManager &self = *device->forms_;
        AppExecFwk::FormJsInfo info;
        {
            // Held only for the checks and the copy. The callback is called without it, as it may
            // well call Delete or Release, which lock the same non-recursive mutex.
            std::lock_guard<std::mutex> lock(self.mutex_);
            if (self.closed_) {
                return;
            }
            // An uninstall skips this check because ProviderUninstalled has already erased the
            // record; the lookup would fail and the host would not be told.
            if (callback != HostCallback::UNINSTALL) {
                // Dropped by a deletion, a release, the end of its process.
                if (!self.RegisteredLocked(*registration)) {
                    return;
                }
                // The record is surely there, since RegisteredLocked found it under this same
                // lock.
                info = self.InfoLocked(*self.records_.at(registration->formId));
            }
        }
        const AbilityRecord &host = *registration->host;
        JournalEntry entry;
        entry.request = std::string("FormCallback.") + name;
        entry.arguments = FormIdText(registration->formId);
        entry.bundleName = host.info->bundleName;
        entry.abilityName = host.info->name;
        entry.instanceId = host.id;
        device->Append(entry);
        // Stays in place until the work ends, so it covers the callback below.
        CurrentRecordScope scope(&host);
        switch (callback) {
            case HostCallback::ACQUIRED:
                registration->callback->OnAcquired(result, info);
                break;
            case HostCallback::UPDATE:
                registration->callback->OnUpdate(result, info);
                break;
            case HostCallback::UNINSTALL:
                registration->callback->OnFormUninstall(registration->formId);
                break;
        }
    });
}

// ---- hooks

void FormManager::ProcessEnded(const std::shared_ptr<Process> &process)
{
    // Removes the registrations of the ended process but not the owners. The host bundle keeps its
    // forms and can Acquire them again by id from a new process.
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto &record : records_) {
        for (auto &owner : record.second->owners) {
            auto &list = owner.second;
            list.erase(std::remove_if(list.begin(), list.end(),
                [&process](const RegistrationPtr &r) { return r->host->process == process; }), list.end());
        }
    }
}

void FormManager::ProviderUninstalled(const std::string &bundleName)
{
    std::vector<RegistrationPtr> told;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (auto it = records_.begin(); it != records_.end();) {
            if (it->second->form.bundleName != bundleName) {
                ++it;
                continue;
            }
            // The registrations have to be collected before the erase, because the record that
            // lists them goes with it.
            for (const auto &owner : it->second->owners) {
                told.insert(told.end(), owner.second.begin(), owner.second.end());
            }
            it = records_.erase(it);
        }
        for (auto it = providers_.begin(); it != providers_.end();) {
            // Including the slash keeps bundles with a common beginning apart: for "a.b" the first
            // 4 characters must be "a.b/", so "a.b/Main" is erased and "a.bc/Main" stays.
            it = it->first.compare(0, bundleName.size() + 1, bundleName + "/") == 0 ? providers_.erase(it) : ++it;
        }
    }
    for (const auto &registration : told) {
        Deliver(registration, HostCallback::UNINSTALL, ERR_OK);
    }
}

void FormManager::HostUninstalled(const std::string &bundleName)
{
    std::vector<RecordPtr> ownerless;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (auto it = records_.begin(); it != records_.end();) {
            auto &record = it->second;
            // The first test passes over records this bundle did not own. A record marked batch
            // stays even without owners.
            if (record->owners.erase(bundleName) != 0 && record->owners.empty() && !record->batch) {
                // Copied before the erase, because record refers to the pointer inside the map
                // entry that is about to go.
                ownerless.push_back(record);
                it = records_.erase(it);
            } else {
                ++it;
            }
        }
    }
    // The provider of each form left without an owner is told, as after the last Delete.
    for (const auto &record : ownerless) {
        NotifyProvider(record, FormProviderRequest::Kind::DELETE);
    }
}

void FormManager::Shutdown()
{
    std::vector<sptr<AppExecFwk::FormProviderConnection>> connections;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set first, so that from here Acquire and Update are refused and callbacks already posted
        // return without calling the host.
        closed_ = true;
        for (const auto &entry : providers_) {
            connections.push_back(entry.second);
        }
    }
    // A round trip waiting for its connection gives up at once.
    for (const auto &connection : connections) {
        // Works on copies, with mutex_ released: work still on the runner takes that mutex in
        // ProviderFor and CallProvider and could not finish if it were held here.
        connection->Cancel();
    }
    // Follows the cancelling, so that work blocked in a wait has been released before the runner
    // is stopped.
    runner_->Stop();
    std::lock_guard<std::mutex> lock(mutex_);
    // Emptied last, since work on the runner may use both maps until the stop.
    providers_.clear();
    records_.clear();
}

// ---- the device's host calls

ErrCode Device::Impl::AcquireForm(const AbilityPlatformPart &caller, int64_t formId, const AAFwk::Want &want,
    const std::shared_ptr<AppExecFwk::FormCallback> &callback)
{
    // The device's four form calls only pass on to the manager, which does the checking and
    // journalling itself.
    return forms_->Acquire(caller, formId, want, callback);
}

ErrCode Device::Impl::DeleteForm(const AbilityPlatformPart &caller, int64_t formId)
{
    return forms_->Delete(caller, formId);
}

ErrCode Device::Impl::ReleaseForm(const AbilityPlatformPart &caller, int64_t formId, bool isReleaseCache)
{
    return forms_->Release(caller, formId, isReleaseCache);
}

ErrCode Device::Impl::CastTempForm(const AbilityPlatformPart &caller, int64_t formId)
{
    return forms_->Cast(caller, formId);
}

}  // namespace Platform
}  // namespace QOVA
