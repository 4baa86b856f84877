// The device's form manager (docs/platform.md, "Forms"). Internal to
// platform/device; owned by Device::Impl, which hands it the form-host calls
// of the abilities, the driver's form update and the hooks of ending
// processes and uninstalls.
//
// Records keyed by form id (from FIRST_FORM_ID, never reused within a device),
// each with its provider form, the temporary flag, the provider's data and
// its owners: host bundles, each with its callbacks. A host call is checked
// and decided at once on the calling thread, under the manager's one mutex,
// which is never held while a bundle is called, and journaled. Provider round
// trips run one at a time on the device's "form_manager" runner, through one
// connection per provider ability kept until the device ends, the provider
// ends or its bundle goes; host callbacks are posted to the host process's
// main thread and called only while still registered.
//
// Thread safety: every member may be called from any thread.
#ifndef QOVA_PLATFORM_DEVICE_FORMS_H
#define QOVA_PLATFORM_DEVICE_FORMS_H

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "device_impl.h"
#include "form_callback.h"
#include "form_provider_caller.h"

namespace QOVA {
namespace Platform {

class FormManager {
public:
    static constexpr int64_t FIRST_FORM_ID = 4294967297;  // 2^32 + 1
    // Normal records on the device (batch records included), normal records
    // one host bundle owns, temporary records on the device.
    static constexpr size_t MAX_NORMAL_FORMS = 512;
    static constexpr size_t MAX_HOST_FORMS = 256;
    static constexpr size_t MAX_TEMPORARY_FORMS = 256;

    explicit FormManager(Device::Impl &device);
    ~FormManager();
    FormManager(const FormManager &) = delete;
    FormManager &operator=(const FormManager &) = delete;

    // The host calls of an attached ability.
    ErrCode Acquire(const AbilityPlatformPart &caller, int64_t formId, const AAFwk::Want &want,
        const std::shared_ptr<AppExecFwk::FormCallback> &callback);
    ErrCode Delete(const AbilityPlatformPart &caller, int64_t formId);
    ErrCode Release(const AbilityPlatformPart &caller, int64_t formId, bool releaseCache);
    ErrCode Cast(const AbilityPlatformPart &caller, int64_t formId);
    // The driver's: the provider's OnUpdate, then every callback's OnUpdate.
    ErrCode Update(int64_t formId);
    std::vector<FormRecordInfo> GetForms() const;

    // The form tools' requests (the 403 object; device_forms_tools.cpp),
    // journaled "BatchAddFormRecords" and "ClearFormRecords". BatchAdd: the
    // want's form and dimension as for an acquire, "form.add.count" records
    // without owner or data; a null want or a negative count is
    // ERR_FORM_INVALID_PARAM, a count past a limit that limit's error (and
    // nothing added). Clear: every record goes, no callback, ids go on.
    ErrCode BatchAdd(const AAFwk::Want *want);
    ErrCode Clear();
    // One text per record (all, or those of a provider bundle), or for one
    // id (ERR_FORM_NOT_EXIST when none): "formId=..., bundleName=..., ...",
    // or with `timer` "formId=<id>, timer=none".
    ErrCode Query(const std::string *bundleName, std::vector<std::string> &records) const;
    ErrCode QueryById(int64_t formId, bool timer, std::vector<std::string> &records) const;

    // Hooks. A process ended: its callbacks are dropped, its bundle's
    // ownerships stay. A provider bundle goes: its records go, their
    // callbacks get OnFormUninstall. A host bundle goes: its ownerships go,
    // a record left without owner goes with the provider's OnDelete.
    void ProcessEnded(const std::shared_ptr<Process> &process);
    void ProviderUninstalled(const std::string &bundleName);
    void HostUninstalled(const std::string &bundleName);
    // Device end, before the abilities stop: queued work is dropped and no
    // callback is called afterwards.
    void Shutdown();

private:
    // One callback of one owner.
    struct Registration {
        uint64_t id = 0;
        int64_t formId = 0;
        std::string hostBundle;
        std::shared_ptr<AppExecFwk::FormCallback> callback;
        // The host instance that handed it in: its process's main thread
        // calls it.
        std::shared_ptr<AbilityRecord> host;
    };
    using RegistrationPtr = std::shared_ptr<Registration>;
    struct Record {
        // What GetForms shows, the owners aside; `data` is empty until the
        // provider answered.
        FormRecordInfo form;
        bool batch = false;  // made by a batch add: no owner, no data
        // Owner bundles and their callbacks.
        std::map<std::string, std::vector<RegistrationPtr>> owners;
    };
    using RecordPtr = std::shared_ptr<Record>;
    class ProviderPlatform;

    // The checks every host call shares; `hostBundle` gets the caller's
    // bundle.
    ErrCode HostCheck(const AbilityPlatformPart &caller, std::string &hostBundle);
    // The declared form a want names (element, module, form name).
    ErrCode FindForm(const AAFwk::Want &want, FormManifest &form, std::string &bundleName) const;
    // Under mutex_.
    size_t NormalCountLocked() const;
    size_t TemporaryCountLocked() const;
    size_t OwnedNormalLocked(const std::string &hostBundle) const;
    // Checks shared by Delete, Release and Cast, under mutex_.
    ErrCode OwnedRecordLocked(int64_t formId, const std::string &hostBundle, RecordPtr &record) const;
    bool RegisteredLocked(const Registration &registration) const;
    // A new record with the next id, without owner.
    RecordPtr NewRecordLocked(const std::string &providerBundle, const FormManifest &form, int dimension,
        bool temporary);
    AppExecFwk::FormJsInfo InfoLocked(const Record &record) const;
    std::string DescribeLocked(const Record &record) const;
    // A tool's request: no ability asks (the bundle of the calling main
    // thread, if any).
    void JournalTool(const std::string &request, const std::string &arguments, ErrCode result);

    // Queues `work` on the "form_manager" runner.
    void Queue(std::function<void(FormManager &)> work);
    // form_manager runner: one provider call, journaled "FormProvider.<callback>".
    ErrCode CallProvider(const std::string &bundleName, const std::string &abilityName,
        const AppExecFwk::FormProviderRequest &request, AppExecFwk::FormProviderInfo &info);
    // The provider through its kept connection, or a new one (`fresh`, or
    // none that lasts).
    sptr<AppExecFwk::IFormProvider> ProviderFor(const std::string &bundleName, const std::string &abilityName,
        bool fresh, ErrCode &result);
    void Create(const RecordPtr &record, const AAFwk::Want &want, const RegistrationPtr &registration);
    void NotifyProvider(const RecordPtr &record, AppExecFwk::FormProviderRequest::Kind kind);
    enum class HostCallback { ACQUIRED, UPDATE, UNINSTALL };
    // Posts one callback call to the host process's main thread; OnAcquired
    // and OnUpdate are called only while the registration stands.
    void Deliver(const RegistrationPtr &registration, HostCallback callback, int32_t result);
    // OnAcquired, then OnUpdate.
    void DeliverAcquired(const RegistrationPtr &registration, int32_t result);

    Device::Impl &device_;
    const std::shared_ptr<AppExecFwk::EventRunner> runner_;

    mutable std::mutex mutex_;
    bool closed_ = false;
    int64_t nextFormId_ = FIRST_FORM_ID;
    uint64_t nextRegistration_ = 1;
    std::map<int64_t, RecordPtr> records_;
    // form_manager runner only: one connection per "bundle/ability".
    std::map<std::string, sptr<AppExecFwk::FormProviderConnection>> providers_;
};

}  // namespace Platform
}  // namespace QOVA

#endif  // QOVA_PLATFORM_DEVICE_FORMS_H
