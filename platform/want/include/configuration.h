// Configuration: the device settings an application is told of when they
// change (OnConfigurationUpdated), as named text items.
#ifndef QOVA_WANT_CONFIGURATION_H
#define QOVA_WANT_CONFIGURATION_H

#include <map>
#include <string>

namespace QOVA {
namespace AppExecFwk {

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

private:
    std::map<std::string, std::string> items_;
};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // QOVA_WANT_CONFIGURATION_H
