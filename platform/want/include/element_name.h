// ElementName: the address of an ability (device id, bundle name, ability name).
#ifndef QOVA_WANT_ELEMENT_NAME_H
#define QOVA_WANT_ELEMENT_NAME_H

#include <string>

#include "utility/parcel.h"

namespace QOVA {
namespace AppExecFwk {

class ElementName : public Parcelable {
public:
    ElementName() = default;
    ElementName(const std::string& deviceId, const std::string& bundleName, const std::string& abilityName);
    ~ElementName() override;

    std::string GetDeviceID() const { return deviceId_; }
    std::string GetBundleName() const { return bundleName_; }
    std::string GetAbilityName() const { return abilityName_; }
    void SetDeviceID(const std::string& id) { deviceId_ = id; }
    void SetBundleName(const std::string& name) { bundleName_ = name; }
    void SetAbilityName(const std::string& name) { abilityName_ = name; }
    void ClearElement() { deviceId_.clear(); bundleName_.clear(); abilityName_.clear(); }

    // "device/bundle/ability"; the empty text when all three are empty.
    std::string GetURI() const;

    bool operator==(const ElementName& other) const;
    bool operator!=(const ElementName& other) const { return !(*this == other); }

    // Parcel form: device id, bundle name, ability name as 8-bit strings.
    bool Marshalling(Parcel& parcel) const override;
    static ElementName* Unmarshalling(Parcel& parcel);
    bool ReadFromParcel(Parcel& parcel);

private:
    std::string deviceId_;
    std::string bundleName_;
    std::string abilityName_;
};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // QOVA_WANT_ELEMENT_NAME_H
