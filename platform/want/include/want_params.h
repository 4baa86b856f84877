// WantParams: the typed parameter map of a Want (and of a Skills filter).
//
// Keys are byte strings (the empty key included); values are boxed values
// (boxed_values.h) shared through sptr. A copy shares the boxes of its source.
//
// Parcel form (Marshalling/Unmarshalling): int32 entry count, then per entry
// the key (8-bit string), an int32 value tag and the value. A `long` value,
// alone or as an array element, is written as a boxed string holding its
// decimal text, so it reads back as a string (Want's long getters accept
// that text). Unmarshalling never trusts the count: it reads entry by entry
// and returns null when the data ends early or holds an unknown tag.
#ifndef QOVA_WANT_WANT_PARAMS_H
#define QOVA_WANT_WANT_PARAMS_H

#include <map>
#include <set>
#include <string>

#include "boxed_values.h"
#include "utility/parcel.h"

namespace QOVA {
namespace AAFwk {

class WantParams : public Parcelable {
public:
    WantParams() = default;
    WantParams(const WantParams& other);
    WantParams& operator=(const WantParams& other);
    ~WantParams() override;

    // Stores the value under the key, replacing an earlier one. A null value
    // removes the key.
    void SetParam(const std::string& key, IInterface* value);
    // The value stored under the key, null when absent.
    sptr<IInterface> GetParam(const std::string& key) const;
    bool HasParam(const std::string& key) const;
    void Remove(const std::string& key);
    bool IsEmpty() const;
    int Size() const;
    // The keys in byte order.
    std::set<std::string> KeySet() const;
    const std::map<std::string, sptr<IInterface>>& GetParams() const { return params_; }

    bool Marshalling(Parcel& parcel) const override;
    // A new map read from the parcel's read position, or null.
    static WantParams* Unmarshalling(Parcel& parcel);
    // Reads into this map (cleared first); false on malformed data.
    bool ReadFromParcel(Parcel& parcel);

private:
    std::map<std::string, sptr<IInterface>> params_;
};

}  // namespace AAFwk
}  // namespace QOVA

#endif  // QOVA_WANT_WANT_PARAMS_H
