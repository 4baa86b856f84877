/*
 * Keeps factories that build abilities, grouped by bundle, and creates abilities from them by
 * name. A registration does not name its bundle: it lands in the one the calling thread last gave
 * to BeginBundle, so BeginBundle, the registrations and EndBundle must run on the same thread. One
 * mutex guards the factories and their order, and Create runs a factory only after that mutex is
 * released.
 */
#include "ability_loader.h"

#include "plume.h"

namespace QOVA {
namespace AppExecFwk {
namespace {
constexpr PeloraDFX::PlumeLabel LABEL = {3, 0xD001100, "AbilityLoader"};
// Per thread, so two threads can load different bundles at once without mixing their
// registrations. While it is empty, registrations go under the empty bundle name, which Find tries
// as a fallback for every bundle.
thread_local std::string t_loadingBundle;
}

AbilityLoader &AbilityLoader::GetInstance()
{
    static AbilityLoader instance;
    return instance;
}

void AbilityLoader::RegisterAbility(const std::string &abilityName, const CreateAbility &createFunc)
{
    std::lock_guard<std::mutex> lock(mutex_);
    auto &bundle = factories_[t_loadingBundle];
    if (bundle.count(abilityName) != 0) {
        PeloraDFX::Plume::Warn(LABEL, "%{public}s registered twice in bundle '%{public}s'; the later one counts",
            abilityName.c_str(), t_loadingBundle.c_str());
    } else {
        // Only a first registration adds to the order, so a name registered twice is listed once,
        // at its first place, while its factory is replaced below.
        order_[t_loadingBundle].push_back(abilityName);
    }
    bundle[abilityName] = createFunc;
}

CreateAbility AbilityLoader::Find(const std::string &bundleName, const std::string &abilityName) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    // The bundle's own factory wins over one of the same name registered under the empty bundle
    // name.
    for (const std::string &key : {bundleName, std::string()}) {
        auto bundle = factories_.find(key);
        if (bundle == factories_.end()) {
            continue;
        }
        auto it = bundle->second.find(abilityName);
        // An empty function counts as not found, so the search goes on to the fallback entry.
        if (it != bundle->second.end() && it->second) {
            return it->second;
        }
    }
    return nullptr;
}

Ability *AbilityLoader::Create(const std::string &bundleName, const std::string &abilityName) const
{
    // Find returns a copy made under the lock, so the factory may itself call the loader without a
    // deadlock.
    CreateAbility factory = Find(bundleName, abilityName);
    if (!factory) {
        PeloraDFX::Plume::Error(LABEL, "no ability %{public}s registered for bundle '%{public}s'",
            abilityName.c_str(), bundleName.c_str());
        return nullptr;
    }
    Ability *ability = factory();
    if (ability == nullptr) {
        PeloraDFX::Plume::Error(LABEL, "the factory of %{public}s in bundle '%{public}s' returned null",
            abilityName.c_str(), bundleName.c_str());
    }
    return ability;
}

bool AbilityLoader::HasAbility(const std::string &bundleName, const std::string &abilityName) const
{
    return static_cast<bool>(Find(bundleName, abilityName));
}

// Lists names in order of first registration. Names under the empty bundle name are left out,
// although HasAbility and Create accept them for this bundle too.
std::vector<std::string> AbilityLoader::GetAbilityNames(const std::string &bundleName) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    auto names = order_.find(bundleName);
    return names == order_.end() ? std::vector<std::string>() : names->second;
}

void AbilityLoader::BeginBundle(const std::string &bundleName)
{
    t_loadingBundle = bundleName;
}

void AbilityLoader::EndBundle()
{
    t_loadingBundle.clear();
}

void AbilityLoader::ForgetBundle(const std::string &bundleName)
{
    std::lock_guard<std::mutex> lock(mutex_);
    factories_.erase(bundleName);
    order_.erase(bundleName);
}

}  // namespace AppExecFwk
}  // namespace QOVA
