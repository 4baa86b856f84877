// The device's data-ability service: the URI table and the data instances.
// Internal to platform/device; owned by Device::Impl, which reaches it from
// installation, its AbilityHost calls and a few lifecycle hooks.
//
// URI table: every data ability gets "dataability:///" + bundle + "." +
// ability, unless its manifest line gives uri=TEXT; a service gets TEXT when
// it gives one. Texts are kept with the scheme in lower case. A call looks
// the text of its URI (scheme lower-cased) up whole, byte for byte; the text
// is never split, used as a path or loaded.
//
// Instances: one per ability, reached by every call while it runs. A call
// that finds none makes it (process and library too, when needed) on the
// target's main thread and waits for it at most the call deadline; on the
// target's own main thread (a lifecycle callback calling its own process)
// the start runs nested, before the call. Never through the request queue.
// A data ability gets Init, OnStart and the application's OnAbilityStart, no
// OnActive; a service reached while not running is started the same way,
// without OnCommand, and is the running service from then on. When its
// process is ending, an instance takes no more calls, and none is started in
// that process: the call fails (ERR_NOT_RUNNING), as does a call from an
// ability after its OnStop or of an ending process.
//
// Thread safety: every member may be called from any thread.
#ifndef QOVA_PLATFORM_DATA_ABILITIES_H
#define QOVA_PLATFORM_DATA_ABILITIES_H

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "ability_errors.h"
#include "bundle_manifest.h"
#include "device.h"

namespace QOVA {
class Uri;
namespace AppExecFwk {
class Ability;
class AbilityPlatformPart;
}  // namespace AppExecFwk
namespace Platform {

struct AbilityRecord;

class DataAbilities {
public:
    static constexpr std::chrono::milliseconds DEFAULT_CALL_DEADLINE{10000};

    explicit DataAbilities(Device::Impl &device) : device_(device) {}

    // At install, under the device's lock: adds the URIs of the manifest's
    // abilities, or nothing and ERR_INVALID_PARAMETER for a page with a URI,
    // an empty URI or a URI another ability has.
    ErrCode AddUris(const BundleManifest &manifest);

    // Journaled ("DataAbilityHelper", "Creator"); false while refused.
    bool AllowHelper(const AppExecFwk::AbilityPlatformPart &caller);
    // The target of one call in `target`, started first when needed;
    // journaled ("DataAbility", "<operation> <uri text>") before the call
    // runs. ERR_ABILITY_NOT_FOUND for an unknown URI, ERR_NOT_RUNNING when the
    // target cannot be started within the deadline or is stopping.
    ErrCode Acquire(const AppExecFwk::AbilityPlatformPart &caller, const Uri &uri, const std::string &operation,
        std::shared_ptr<AppExecFwk::Ability> &target);

    void SetCallDeadline(std::chrono::milliseconds deadline) { deadline_.store(deadline.count()); }
    std::chrono::milliseconds CallDeadline() const { return std::chrono::milliseconds(deadline_.load()); }

    // Hooks of the core. Started: on the main thread, after OnStart of a
    // data ability or service. Ended: before OnStop, and when the record is
    // forgotten (stopped, or its start failed); calls then fail. Close: the
    // device ends.
    void Started(const AbilityRecord &record);
    void Ended(uint64_t instanceId);
    void Close();

private:
    struct Target {
        std::string bundleName;
        std::string abilityName;
    };
    // An instance the service has heard of; absent while it starts.
    struct Instance {
        bool running = false;  // false: stopping or gone
        std::weak_ptr<AppExecFwk::Ability> ability;
    };

    ErrCode Reach(const Target &where, std::shared_ptr<AppExecFwk::Ability> &target);
    // The running instance of `key`, if any; under mutex_.
    std::shared_ptr<AppExecFwk::Ability> RunningLocked(const std::string &key) const;

    Device::Impl &device_;
    std::atomic<int64_t> deadline_{DEFAULT_CALL_DEADLINE.count()};

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    bool closed_ = false;
    std::map<std::string, Target> uris_;
    std::map<uint64_t, Instance> instances_;
    std::map<std::string, uint64_t> byAbility_;  // "bundle/ability" to its running instance
};

}  // namespace Platform
}  // namespace QOVA

#endif  // QOVA_PLATFORM_DATA_ABILITIES_H
