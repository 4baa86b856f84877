/*
 * Turns a device, bundle and ability name into a slash-separated text or a parcel record. The
 * record is just three strings in a row, so Marshalling and ReadFromParcel must keep the same
 * order.
 */
#include "element_name.h"

#include "value_codec.h"

namespace QOVA {
namespace AppExecFwk {

ElementName::ElementName(const std::string& deviceId, const std::string& bundleName,
                         const std::string& abilityName)
    : deviceId_(deviceId), bundleName_(bundleName), abilityName_(abilityName)
{
}

ElementName::~ElementName() = default;

std::string ElementName::GetURI() const
{
    // Only three empty names give an empty text; a lone bundle "b" still gives "/b/", which keeps
    // each name in its place.
    if (deviceId_.empty() && bundleName_.empty() && abilityName_.empty()) {
        return "";
    }
    return deviceId_ + "/" + bundleName_ + "/" + abilityName_;
}

bool ElementName::operator==(const ElementName& other) const
{
    return deviceId_ == other.deviceId_ && bundleName_ == other.bundleName_ &&
           abilityName_ == other.abilityName_;
}

bool ElementName::Marshalling(Parcel& parcel) const
{
    return parcel.WriteString(deviceId_) && parcel.WriteString(bundleName_) &&
           parcel.WriteString(abilityName_);
}

bool ElementName::ReadFromParcel(Parcel& parcel)
{
    // Reading into locals first leaves the element unchanged when one of the reads fails.
    std::string deviceId;
    std::string bundleName;
    std::string abilityName;
    if (!parcel.ReadString(deviceId) || !parcel.ReadString(bundleName) || !parcel.ReadString(abilityName)) {
        return false;
    }
    deviceId_ = std::move(deviceId);
    bundleName_ = std::move(bundleName);
    abilityName_ = std::move(abilityName);
    return true;
}

ElementName* ElementName::Unmarshalling(Parcel& parcel)
{
    return AAFwk::codec::ReadNew<ElementName>(parcel);
}

}  // namespace AppExecFwk
}  // namespace QOVA
