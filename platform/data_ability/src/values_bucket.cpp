/*
 * Keeps one value per column name in a sorted map; each Put wraps its argument in a ValueObject
 * and overwrites what the name held.
 */
#include "values_bucket.h"

namespace QOVA {
namespace NativeRdb {

void ValuesBucket::PutString(const std::string &columnName, const std::string &value)
{
    values_[columnName] = ValueObject(value);
}

void ValuesBucket::PutInt(const std::string &columnName, int value)
{
    // Widened to 64 bits, so a value put with PutInt reports TYPE_INT and is read back with
    // GetLong.
    values_[columnName] = ValueObject(static_cast<int64_t>(value));
}

void ValuesBucket::PutLong(const std::string &columnName, int64_t value)
{
    values_[columnName] = ValueObject(value);
}

void ValuesBucket::PutDouble(const std::string &columnName, double value)
{
    values_[columnName] = ValueObject(value);
}

void ValuesBucket::PutBool(const std::string &columnName, bool value)
{
    values_[columnName] = ValueObject(value);
}

void ValuesBucket::PutBlob(const std::string &columnName, const std::vector<uint8_t> &value)
{
    values_[columnName] = ValueObject(value);
}

void ValuesBucket::PutNull(const std::string &columnName)
{
    // The column stays present with a null value: HasColumn is true and Size counts it, unlike
    // after Delete.
    values_[columnName] = ValueObject();
}

bool ValuesBucket::GetObject(const std::string &columnName, ValueObject &value) const
{
    // Uses find because operator[] would add the missing column; `value` is left alone when the
    // column is absent.
    auto it = values_.find(columnName);
    if (it == values_.end()) {
        return false;
    }
    value = it->second;
    return true;
}

bool ValuesBucket::HasColumn(const std::string &columnName) const
{
    return values_.count(columnName) != 0;
}

void ValuesBucket::Delete(const std::string &columnName)
{
    values_.erase(columnName);
}

void ValuesBucket::Clear()
{
    values_.clear();
}

bool ValuesBucket::IsEmpty() const
{
    return values_.empty();
}

int ValuesBucket::Size() const
{
    return static_cast<int>(values_.size());
}

}  // namespace NativeRdb
}  // namespace QOVA
