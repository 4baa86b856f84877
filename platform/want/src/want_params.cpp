/*
 * Keeps a map from string keys to reference-counted interface values and carries it through a
 * Parcel. Marshalling writes an int32 count followed by a key and an encoded value per entry, and
 * ReadFromParcel expects that same order. Values the codec cannot write are left out of both the
 * count and the data, so a round trip may return fewer entries. SetParam treats a null value as a
 * request to erase the key.
 */
#include "want_params.h"

#include <climits>

#include "value_codec.h"

namespace QOVA {
namespace AAFwk {

// The copy gets its own map, but the values are shared through their pointers.
WantParams::WantParams(const WantParams& other) : RefBase(), Parcelable(), params_(other.params_) {}

WantParams& WantParams::operator=(const WantParams& other)
{
    if (this != &other) {
        params_ = other.params_;
    }
    return *this;
}

WantParams::~WantParams() = default;

void WantParams::SetParam(const std::string& key, IInterface* value)
{
    if (value == nullptr) {
        params_.erase(key);
        return;
    }
    params_[key] = value;
}

sptr<IInterface> WantParams::GetParam(const std::string& key) const
{
    // Looking up with find leaves the map untouched on a missing key and returns null, where
    // operator[] would insert an entry.
    auto it = params_.find(key);
    return it == params_.end() ? sptr<IInterface>() : it->second;
}

bool WantParams::HasParam(const std::string& key) const
{
    return params_.count(key) != 0;
}

void WantParams::Remove(const std::string& key)
{
    params_.erase(key);
}

bool WantParams::IsEmpty() const
{
    return params_.empty();
}

int WantParams::Size() const
{
    return static_cast<int>(params_.size());
}

std::set<std::string> WantParams::KeySet() const
{
    std::set<std::string> keys;
    for (const auto& entry : params_) {
        keys.insert(entry.first);
    }
    return keys;
}

bool WantParams::Marshalling(Parcel& parcel) const
{
    // The count precedes the entries, so it needs a pass of its own: with three entries and one
    // unwritable, 2 is sent.
    size_t count = 0;
    for (const auto& entry : params_) {
        count += codec::CanWrite(entry.second.GetRefPtr()) ? 1 : 0;
    }
    if (count > INT32_MAX || !parcel.WriteInt32(static_cast<int32_t>(count))) {
        return false;
    }
    for (const auto& entry : params_) {
        if (!codec::CanWrite(entry.second.GetRefPtr())) {
            continue;
        }
        if (!parcel.WriteString(entry.first) || !codec::WriteValue(parcel, entry.second.GetRefPtr())) {
            return false;
        }
    }
    return true;
}

bool WantParams::ReadFromParcel(Parcel& parcel)
{
    // Old entries go before anything is read, so a failed read leaves the map empty instead of
    // restoring them.
    params_.clear();
    int32_t count = 0;
    if (!parcel.ReadInt32(count) || count < 0) {
        return false;
    }
    for (int32_t i = 0; i < count; ++i) {
        std::string key;
        if (!parcel.ReadString(key)) {
            params_.clear();
            return false;
        }
        sptr<IInterface> value = codec::ReadValue(parcel);
        if (value == nullptr) {
            params_.clear();
            return false;
        }
        params_[key] = value;
    }
    return true;
}

WantParams* WantParams::Unmarshalling(Parcel& parcel)
{
    return codec::ReadNew<WantParams>(parcel);
}

}  // namespace AAFwk
}  // namespace QOVA
