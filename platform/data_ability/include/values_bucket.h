// ValuesBucket: the column values of one row handed to a data ability's
// Insert and Update, column name to value. A value is null, a 64-bit
// integer, a double, a string, a bool or a blob. Putting a column again
// replaces its value. No SQL is ever run on it: the stand-in only carries it.
//
// Thread safety: none; one user at a time.
#ifndef QOVA_PLATFORM_VALUES_BUCKET_H
#define QOVA_PLATFORM_VALUES_BUCKET_H

#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace QOVA {
namespace NativeRdb {

enum class ValueObjectType { TYPE_NULL = 0, TYPE_INT, TYPE_DOUBLE, TYPE_STRING, TYPE_BOOL, TYPE_BLOB };

class ValueObject {
public:
    ValueObject() = default;
    explicit ValueObject(int64_t value) : value_(value) {}
    explicit ValueObject(double value) : value_(value) {}
    explicit ValueObject(const std::string &value) : value_(value) {}
    explicit ValueObject(bool value) : value_(value) {}
    explicit ValueObject(const std::vector<uint8_t> &value) : value_(value) {}

    ValueObjectType GetType() const { return static_cast<ValueObjectType>(value_.index()); }
    // False (and `out` unchanged) when the value is of another type.
    bool GetLong(int64_t &out) const { return Get(out); }
    bool GetDouble(double &out) const { return Get(out); }
    bool GetString(std::string &out) const { return Get(out); }
    bool GetBool(bool &out) const { return Get(out); }
    bool GetBlob(std::vector<uint8_t> &out) const { return Get(out); }

    bool operator==(const ValueObject &other) const { return value_ == other.value_; }

private:
    template <typename T>
    bool Get(T &out) const
    {
        const T *value = std::get_if<T>(&value_);
        if (value == nullptr) {
            return false;
        }
        out = *value;
        return true;
    }

    // The alternatives in the order of ValueObjectType.
    std::variant<std::monostate, int64_t, double, std::string, bool, std::vector<uint8_t>> value_;
};

class ValuesBucket {
public:
    ValuesBucket() = default;

    void PutString(const std::string &columnName, const std::string &value);
    void PutInt(const std::string &columnName, int value);
    void PutLong(const std::string &columnName, int64_t value);
    void PutDouble(const std::string &columnName, double value);
    void PutBool(const std::string &columnName, bool value);
    void PutBlob(const std::string &columnName, const std::vector<uint8_t> &value);
    void PutNull(const std::string &columnName);

    // False when the column is absent.
    bool GetObject(const std::string &columnName, ValueObject &value) const;
    bool HasColumn(const std::string &columnName) const;
    // Removes the column; absent columns are ignored.
    void Delete(const std::string &columnName);
    void Clear();
    bool IsEmpty() const;
    int Size() const;

private:
    std::map<std::string, ValueObject> values_;
};

}  // namespace NativeRdb
}  // namespace QOVA

#endif  // QOVA_PLATFORM_VALUES_BUCKET_H
