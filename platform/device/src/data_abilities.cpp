/*
 * Turns the URI of a data-ability call into a live ability object. Installation fills the URI
 * table; a call then passes the table lookup, the caller and visibility checks, and a search for
 * the running instance, which starts one if there is none. Lifecycle hooks record starts and ends
 * under mutex_ and wake waiting calls through changed_. The manager thread finds or makes the
 * record while the calling thread waits against a single deadline.
 */
#include "data_abilities.h"

#include <algorithm>

#include "device_impl.h"
#include "uri.h"
#include "want.h"

namespace QOVA {
namespace Platform {
namespace {
constexpr const char *DATA_ABILITY_SCHEME_PREFIX = "dataability:///";

// Clamped at zero, so a deadline passed 5 ms ago gives a wait of 0 and not -5; the cast drops
// fractions, so 0.9 ms left is 0 too.
std::chrono::milliseconds Remaining(std::chrono::steady_clock::time_point deadline)
{
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    return std::max(left, std::chrono::milliseconds(0));
}
}  // namespace

// ---- the URI table

ErrCode DataAbilities::AddUris(const BundleManifest &manifest)
{
    // New URIs gather here first, so a refusal halfway through the manifest leaves uris_ as it
    // was.
    std::map<std::string, Target> added;
    std::lock_guard<std::mutex> lock(mutex_);
    for (const auto &ability : manifest.abilities) {
        std::string text;
        if (ability.uri) {
            if (ability.type == AbilityType::PAGE || ability.uri->empty()) {
                PeloraDFX::Plume::Warn(DEVICE_LABEL, "install %{public}s: %{public}s may not have %{public}s",
                    manifest.bundleName.c_str(), ability.name.c_str(),
                    ability.uri->empty() ? "an empty URI" : "a URI (a page)");
                return AppExecFwk::ERR_INVALID_PARAMETER;
            }
            text = Uri(*ability.uri).NormalizeScheme().ToString();
        } else if (ability.type == AbilityType::DATA) {
            // Needs no normalizing, as the prefix is lower case already; bundle com.demo with
            // ability Notes gives a text ending in com.demo.Notes.
            text = DATA_ABILITY_SCHEME_PREFIX + manifest.bundleName + "." + ability.name;
        } else {
            continue;
        }
        // The count finds a URI of an earlier install, the failed emplace one that two abilities
        // of this manifest share.
        if (uris_.count(text) != 0 || !added.emplace(text, Target{manifest.bundleName, ability.name}).second) {
            PeloraDFX::Plume::Warn(DEVICE_LABEL, "install %{public}s: the URI of %{public}s is taken",
                manifest.bundleName.c_str(), ability.name.c_str());
            return AppExecFwk::ERR_INVALID_PARAMETER;
        }
    }
    uris_.insert(added.begin(), added.end());
    return ERR_OK;
}

// ---- calls

bool DataAbilities::AllowHelper(const AppExecFwk::AbilityPlatformPart &caller)
{
    bool refused = device_.IsRefused(Refusal::DATA_ABILITY_HELPER);
    device_.Journal(&caller, "DataAbilityHelper", "Creator", refused ? AppExecFwk::ERR_REFUSED : ERR_OK);
    return !refused;
}

ErrCode DataAbilities::Acquire(const AppExecFwk::AbilityPlatformPart &caller, const Uri &uri,
    const std::string &operation, std::shared_ptr<AppExecFwk::Ability> &target)
{
    target.reset();
    ErrCode result = AppExecFwk::ERR_ABILITY_NOT_FOUND;
    Target where;
    {
        const std::string text = uri.NormalizeScheme().ToString();
        // Held for the lookup alone. Install holds the device's mutex_ when AddUris takes this
        // one, and Journal below takes the device's, so keeping this lock would reverse the order
        // and could deadlock.
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = uris_.find(text);
        if (it != uris_.end()) {
            where = it->second;
            result = ERR_OK;
        }
    }
    if (result == ERR_OK) {
        // A caller after its OnStop or of an ending process asks nothing.
        result = device_.CallerCheck(&caller);
    }
    if (result == ERR_OK) {
        result = device_.VisibilityCheck(&caller, where.bundleName, where.abilityName);
    }
    if (result == ERR_OK) {
        result = Reach(where, target);
    }
    // Failed calls are journaled too, with the URI as the caller gave it, not the normalized text.
    device_.Journal(&caller, "DataAbility", operation + " " + uri.ToString(), result);
    if (result != ERR_OK) {
        target.reset();
        PeloraDFX::Plume::Warn(DEVICE_LABEL, "%{public}s of %{public}s: %{public}s", operation.c_str(),
            uri.ToString().c_str(), result == AppExecFwk::ERR_ABILITY_NOT_FOUND ? "no such URI"
                : result == AppExecFwk::ERR_PERMISSION_DENIED ? "invisible" : "not running");
    }
    return result;
}

ErrCode DataAbilities::Reach(const Target &where, std::shared_ptr<AppExecFwk::Ability> &target)
{
    const std::string key = where.bundleName + "/" + where.abilityName;
    // One deadline covers both waits below: with 10000 ms, a lookup that took 3000 leaves 7000 for
    // the start.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(deadline_.load());
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (closed_) {
            return AppExecFwk::ERR_NOT_RUNNING;
        }
        target = RunningLocked(key);
        if (target) {
            return ERR_OK;
        }
    }
    // The running instance, or a record for a new one, is found on the
    // manager thread, where services are started too: two starts never make
    // two instances. The task gives up when the caller did.
    struct Lookup {
        std::mutex mutex;
        bool done = false;
        bool abandoned = false;
        bool refused = false;  // the device ends, or the target's process is ending
        bool created = false;
        std::shared_ptr<AbilityRecord> record;
    };
    // Shared ownership, because the task can still be queued after this call timed out and
    // returned; hence the captures by value.
    auto lookup = std::make_shared<Lookup>();
    auto callerRunner = EventRunner::Current();
    std::weak_ptr<Device::Impl> weak = device_.weak_from_this();
    device_.manager_->RunAndWait([weak, lookup, where, callerRunner] {
        // Held through the whole task: a call that times out meanwhile blocks on this mutex until
        // the task is through, then sees done and a complete result, not a half-made one.
        std::lock_guard<std::mutex> lock(lookup->mutex);
        auto self = weak.lock();
        if (lookup->abandoned || !self) {
            return;
        }
        lookup->done = true;
        {
            // A target whose process is ending is not started again until
            // that process has ended.
            std::lock_guard<std::mutex> deviceLock(self->mutex_);
            auto process = self->processes_.find(where.bundleName);
            lookup->refused = self->shuttingDown_ ||
                (process != self->processes_.end() && process->second->ending.load());
        }
        if (lookup->refused) {
            return;
        }
        auto record = self->FindRunning(where.bundleName, where.abilityName);
        if (!record) {
            record = self->NewRecord(where.bundleName, where.abilityName, std::make_shared<AAFwk::Want>());
            record->startedForData = true;
            lookup->created = true;
            // Posted from here, so that a start request for the same service
            // coming later finds its OnCommand queued behind this start.
            if (callerRunner != record->process->runner) {
                // A caller on the target's own runner is left out: it would block the very thread
                // that has to run the queued start.
                self->RunOn(record, [self, record] { self->StartForData(record); });
            }
        }
        lookup->record = record;
    }, Remaining(deadline));
    std::shared_ptr<AbilityRecord> record;
    {
        std::lock_guard<std::mutex> lock(lookup->mutex);
        if (!lookup->done) {
            // A task that runs later sees this and makes no record nobody waits for.
            lookup->abandoned = true;
            return AppExecFwk::ERR_NOT_RUNNING;
        }
        if (lookup->refused) {
            return AppExecFwk::ERR_NOT_RUNNING;
        }
        record = lookup->record;
    }
    const bool nested = callerRunner && callerRunner == record->process->runner;
    if (nested && lookup->created) {
        // A callback of the target's own process: the start runs here first.
        device_.StartForData(record);
    }
    std::unique_lock<std::mutex> lock(mutex_);
    // Satisfied by an entry in either state: Ended writes one even if Started was not called, so
    // the wait can end early instead of using up the deadline.
    auto heard = [this, &record] { return closed_ || instances_.count(record->id) != 0; };
    if (nested && !heard()) {
        // Its start is queued behind the callback making this call.
        return AppExecFwk::ERR_NOT_RUNNING;
    }
    // Closing satisfies heard too, so closed_ is tested again; past this check the entry exists
    // and at() cannot throw.
    if (!changed_.wait_until(lock, deadline, heard) || closed_) {
        return AppExecFwk::ERR_NOT_RUNNING;
    }
    const Instance &instance = instances_.at(record->id);
    // The instance may have ended between its start and this wake-up, or its object may be gone;
    // both give null.
    target = instance.running ? instance.ability.lock() : nullptr;
    return target ? ERR_OK : AppExecFwk::ERR_NOT_RUNNING;
}

// Goes from name to id to instance. The returned strong pointer keeps the ability object alive for
// the caller once mutex_ is released.
std::shared_ptr<AppExecFwk::Ability> DataAbilities::RunningLocked(const std::string &key) const
{
    auto id = byAbility_.find(key);
    if (id == byAbility_.end()) {
        return nullptr;
    }
    auto instance = instances_.find(id->second);
    if (instance == instances_.end() || !instance->second.running) {
        return nullptr;
    }
    return instance->second.ability.lock();
}

// ---- the core's hooks

void DataAbilities::Started(const AbilityRecord &record)
{
    if (record.info->type != AbilityType::DATA && record.info->type != AbilityType::SERVICE) {
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        instances_[record.id] = Instance{true, record.ability};
        byAbility_[record.info->bundleName + "/" + record.info->name] = record.id;
    }
    changed_.notify_all();
}

void DataAbilities::Ended(uint64_t instanceId)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // operator[] makes an entry if Started did not, which is how waiters can learn of a start
        // that failed.
        Instance &instance = instances_[instanceId];
        instance.running = false;
        instance.ability.reset();
        // Matched by id, not name, so a newer instance of the same ability keeps its entry.
        for (auto it = byAbility_.begin(); it != byAbility_.end();) {
            it = it->second == instanceId ? byAbility_.erase(it) : std::next(it);
        }
    }
    changed_.notify_all();
}

void DataAbilities::Close()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Stays set; Reach fails from here on, and the waiters woken below return ERR_NOT_RUNNING.
        closed_ = true;
    }
    changed_.notify_all();
}

// ---- Device::Impl's side

void Device::Impl::StartForData(const std::shared_ptr<AbilityRecord> &record)
{
    if (!CreateAndStart(record)) {
        Forget(record);
    }
}

bool Device::Impl::AllowDataAbilityHelper(const AbilityPlatformPart &caller)
{
    return data_->AllowHelper(caller);
}

ErrCode Device::Impl::AcquireDataAbility(const AbilityPlatformPart &caller, const Uri &uri,
    const std::string &operation, std::shared_ptr<Ability> &target)
{
    return data_->Acquire(caller, uri, operation, target);
}

}  // namespace Platform
}  // namespace QOVA
