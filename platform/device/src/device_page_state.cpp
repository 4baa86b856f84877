// Saving and restoring page state, and the pages kept when their process
// ends (docs/platform.md, "Page state"). A page that something comes over
// saves its state just before OnBackground; the map stays with it while it
// is in the background. When its process ends, such a page stays on the
// page stack as a kept record, and a new instance is made from it (restored)
// when it comes to the front again.
#include <algorithm>

#include "device_impl.h"
#include "want.h"

namespace QOVA {
namespace Platform {

// ---- main threads

void Device::Impl::StepSaveAndBackground(const std::shared_ptr<AbilityRecord> &record)
{
    if (!record->ability || Ending(*record)) {
        return;
    }
    bool terminating;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        terminating = record->terminating;
    }
    if (terminating) {
        // A page being terminated is not asked to save.
        StepBackground(record);
        return;
    }
    auto map = std::make_shared<AppExecFwk::PacMap>();
    record->ability->OnSaveAbilityState(*map);
    // A save that ends with its process: the map goes, no OnBackground.
    if (Ending(*record)) {
        return;
    }
    Step(*record, "OnSaveAbilityState");
    record->process->application->DispatchAbilitySavedState(*map);
    if (Ending(*record)) {
        return;
    }
    record->ability->OnBackground();
    if (Ending(*record)) {
        return;
    }
    {
        // Kept (replacing the map of an earlier save) before the step is
        // recorded: a page seen in the background has its state saved.
        std::lock_guard<std::mutex> lock(mutex_);
        record->savedState = map;
    }
    record->process->application->OnAbilityBackground(record->ability);
    Step(*record, "OnBackground");
}

bool Device::Impl::StepRestore(const std::shared_ptr<AbilityRecord> &record)
{
    std::shared_ptr<AppExecFwk::PacMap> map;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        map = record->savedState;
    }
    if (!map) {
        return true;
    }
    record->ability->OnRestoreAbilityState(*map);
    if (Ending(*record)) {
        return false;
    }
    Step(*record, "OnRestoreAbilityState");
    return true;
}

void Device::Impl::ForgetSavedState(AbilityRecord &record)
{
    std::lock_guard<std::mutex> lock(mutex_);
    record.savedState.reset();
}

// ---- the ability-manager thread

bool Device::Impl::KeepPage(const std::shared_ptr<AbilityRecord> &record)
{
    std::lock_guard<std::mutex> lock(mutex_);
    // In the background with a saved map: never a page whose creation or
    // restore did not finish, nor one whose end was asked for.
    const bool background = record->part && record->part->GetState() == AppExecFwk::ABILITY_STATE_BACKGROUND;
    if (record->info->type != AbilityType::PAGE || !record->savedState || !background || record->terminating ||
        record->endRequested ||
        std::find(pageStack_.begin(), pageStack_.end(), record->id) == pageStack_.end()) {
        return false;
    }
    record->retained = true;
    record->part.reset();
    return true;
}

void Device::Impl::BringForward(const std::shared_ptr<AbilityRecord> &page, std::function<void()> before,
    std::function<void()> then)
{
    bool kept;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        kept = page->retained;
    }
    if (kept) {
        Restore(page, std::move(then));
        return;
    }
    auto self = shared_from_this();
    RunOn(page, [self, page, before] {
        if (before) {
            before();
        }
        self->StepActive(page, page->ability && page->ability->GetState() == AppExecFwk::ABILITY_STATE_BACKGROUND);
    }, std::move(then));
}

void Device::Impl::Restore(const std::shared_ptr<AbilityRecord> &kept, std::function<void()> then)
{
    const std::string bundleName = kept->info->bundleName;
    const std::string abilityName = kept->info->name;
    Journal(nullptr, "RestoreAbility", bundleName + "/" + abilityName, ERR_OK);
    // A new instance, in a running process of the bundle or a new one, takes
    // the kept record's place and mission.
    std::shared_ptr<AAFwk::Want> startWant;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        startWant = kept->startWant ? kept->startWant : std::make_shared<AAFwk::Want>();
    }
    auto record = NewRecord(bundleName, abilityName, startWant, 0, kept->missionId);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        record->savedState = kept->savedState;
        std::replace(pageStack_.begin(), pageStack_.end(), kept->id, record->id);
        records_.erase(kept->id);
    }
    auto self = shared_from_this();
    auto ok = std::make_shared<bool>(false);
    RunOn(record, [self, record, ok] { *ok = self->CreateAndStart(record); }, [self, record, ok, then] {
        // Its new process ending meanwhile brings the next page forward itself.
        if (*ok || Ending(*record)) {
            then();
            return;
        }
        // Failed: the record goes and the page now on top comes forward.
        self->Forget(record);
        auto next = self->FrontPage();
        if (next) {
            self->BringForward(next, nullptr, then);
        } else {
            then();
        }
    });
}

uint64_t Device::Impl::ClaimKeptLocked(const std::string &bundleName, const std::string &abilityName)
{
    for (auto it = records_.rbegin(); it != records_.rend(); ++it) {
        AbilityRecord &record = *it->second;
        if (record.retained && !record.endRequested && record.info->bundleName == bundleName &&
            record.info->name == abilityName) {
            record.endRequested = true;
            return record.id;
        }
    }
    return 0;
}

void Device::Impl::RemoveKept(uint64_t instanceId)
{
    std::shared_ptr<AbilityRecord> record;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = records_.find(instanceId);
        if (it != records_.end() && it->second->retained) {
            record = it->second;
        }
    }
    if (record) {
        Forget(record);
    }
    Done();
}

}  // namespace Platform
}  // namespace QOVA
