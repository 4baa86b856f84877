// The registry of ability classes, one for the whole device.
//
// Bundles register their classes by name from load-time constructors. The
// device opens a bundle's library between BeginBundle and EndBundle, so every
// registration made meanwhile is filed under that bundle: several bundles may
// register the same class name. A factory is never called at registration;
// Create calls it and a null result is a failed start. Registrations made
// outside of a bundle's loading are filed under the empty bundle name and
// serve every bundle that lacks the name.
// Thread safety: every member may be called from any thread; the bundle being
// loaded is a property of the loading thread (load-time constructors run on
// the thread that opens the library).
#ifndef QOVA_PLATFORM_ABILITY_LOADER_H
#define QOVA_PLATFORM_ABILITY_LOADER_H

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace QOVA {
namespace AppExecFwk {

class Ability;
using CreateAbility = std::function<Ability *(void)>;

class AbilityLoader {
public:
    static AbilityLoader &GetInstance();

    // Files `createFunc` under the bundle being loaded; a second registration
    // of a name in one bundle replaces the first.
    void RegisterAbility(const std::string &abilityName, const CreateAbility &createFunc);

    // Calls the factory registered for (bundle, name); null when there is
    // none or it returns null.
    Ability *Create(const std::string &bundleName, const std::string &abilityName) const;
    bool HasAbility(const std::string &bundleName, const std::string &abilityName) const;
    // The names filed under the bundle, in the order of their first
    // registration.
    std::vector<std::string> GetAbilityNames(const std::string &bundleName) const;

    // The device's side of loading.
    void BeginBundle(const std::string &bundleName);
    void EndBundle();
    // Forgets a bundle's registrations (tests; the library stays open).
    void ForgetBundle(const std::string &bundleName);

private:
    AbilityLoader() = default;
    CreateAbility Find(const std::string &bundleName, const std::string &abilityName) const;

    mutable std::mutex mutex_;
    std::map<std::string, std::map<std::string, CreateAbility>> factories_;
    std::map<std::string, std::vector<std::string>> order_;
};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // QOVA_PLATFORM_ABILITY_LOADER_H
