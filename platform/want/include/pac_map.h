// PacMap: the typed key-value map in which an ability saves its state.
// A getter gives its default when the key is absent or holds another type.
#ifndef QOVA_WANT_PAC_MAP_H
#define QOVA_WANT_PAC_MAP_H

#include <map>
#include <string>
#include <variant>

namespace QOVA {
namespace AppExecFwk {

// All types share one map, so a key holds one value, and a put of another type replaces it. After
// PutIntValue("n", 1) and PutStringValue("n", "a"), GetIntValue("n") gives 0.
class PacMap {
public:
    void PutBooleanValue(const std::string& key, bool value) { values_[key] = value; }
    void PutIntValue(const std::string& key, int value) { values_[key] = value; }
    // int and long are separate types here even when equally wide: a value stored by PutIntValue
    // is not found by GetLongValue, which gives its default.
    void PutLongValue(const std::string& key, long value) { values_[key] = value; }
    void PutDoubleValue(const std::string& key, double value) { values_[key] = value; }
    void PutStringValue(const std::string& key, const std::string& value) { values_[key] = value; }

    bool GetBooleanValue(const std::string& key, bool defaultValue = false) const { return Get(key, defaultValue); }
    int GetIntValue(const std::string& key, int defaultValue = 0) const { return Get(key, defaultValue); }
    long GetLongValue(const std::string& key, long defaultValue = 0) const { return Get(key, defaultValue); }
    double GetDoubleValue(const std::string& key, double defaultValue = 0) const { return Get(key, defaultValue); }
    std::string GetStringValue(const std::string& key, const std::string& defaultValue = "") const
    {
        return Get(key, defaultValue);
    }

    // True whatever type is stored, so a getter can still give its default for a key that exists.
    bool HasKey(const std::string& key) const { return values_.count(key) != 0; }
    void Remove(const std::string& key) { values_.erase(key); }
    void Clear() { values_.clear(); }
    int GetSize() const { return static_cast<int>(values_.size()); }
    bool IsEmpty() const { return values_.empty(); }

private:
    using Value = std::variant<bool, int, long, double, std::string>;

    // T is deduced from the default value and has to be one of Value's types exactly; nothing is
    // converted between them.
    template <typename T>
    T Get(const std::string& key, const T& defaultValue) const
    {
        auto it = values_.find(key);
        if (it == values_.end()) {
            return defaultValue;
        }
        // get_if answers null on another type, where std::get would throw.
        const T* value = std::get_if<T>(&it->second);
        return value == nullptr ? defaultValue : *value;
    }

    std::map<std::string, Value> values_;
};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // QOVA_WANT_PAC_MAP_H
