// Configuration: the device settings an application is told of when they
// change (OnConfigurationUpdated), as named text items.
#ifndef QOVA_WANT_CONFIGURATION_H
#define QOVA_WANT_CONFIGURATION_H

#include <map>
#include <string>

namespace QOVA {
namespace AppExecFwk {

// Keys of the device settings a configuration carries.
namespace GlobalConfigurationKey {
static const std::string SYSTEM_LANGUAGE = "qova.system.language";
static const std::string SYSTEM_ORIENTATION = "qova.system.orientation";
}  // namespace GlobalConfigurationKey

class Configuration {
public:
    // Sets (or replaces) an item.
    void AddItem(const std::string& key, const std::string& value) { items_[key] = value; }
    // The item's value, "" when there is none.
    std::string GetItem(const std::string& key) const
    {
        auto it = items_.find(key);
        return it == items_.end() ? std::string() : it->second;
    }
    int GetItemSize() const { return static_cast<int>(items_.size()); }
    // Every item, in key order.
    const std::map<std::string, std::string>& GetItems() const { return items_; }

private:
    std::map<std::string, std::string> items_;
};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // QOVA_WANT_CONFIGURATION_H
