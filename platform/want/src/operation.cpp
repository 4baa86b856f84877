/*
 * Carries a target, action, entities, flags and URI as one value that can be compared, parcelled
 * and built step by step. Each With method of the builder fills one field of a held record and
 * returns the builder, so calls chain in any order. Marshalling and ReadFromParcel must list the
 * fields in the same order.
 */
#include "operation.h"

#include "value_codec.h"

namespace QOVA {
namespace AAFwk {

Operation::~Operation() = default;

bool Operation::operator==(const Operation& other) const
{
    // Entities compare as a list, so order and duplicates count: {a, b} differs from {b, a}. URIs
    // compare by their text.
    return abilityName_ == other.abilityName_ && bundleName_ == other.bundleName_ &&
           deviceId_ == other.deviceId_ && action_ == other.action_ && entities_ == other.entities_ &&
           flags_ == other.flags_ && uri_ == other.uri_;
}

bool Operation::Marshalling(Parcel& parcel) const
{
    return parcel.WriteString(abilityName_) && parcel.WriteString(bundleName_) &&
           parcel.WriteString(deviceId_) && parcel.WriteString(action_) &&
           codec::WriteStrings(parcel, entities_) && parcel.WriteUint32(flags_) &&
           parcel.WriteString(uri_.ToString());
}

bool Operation::ReadFromParcel(Parcel& parcel)
{
    // A scratch record takes the fields and is assigned only after the last read succeeds, so a
    // failed read leaves this operation as it was.
    Operation read;
    std::string uri;
    if (!parcel.ReadString(read.abilityName_) || !parcel.ReadString(read.bundleName_) ||
        !parcel.ReadString(read.deviceId_) || !parcel.ReadString(read.action_) ||
        !codec::ReadStrings(parcel, read.entities_) || !parcel.ReadUint32(read.flags_) ||
        !parcel.ReadString(uri)) {
        return false;
    }
    read.uri_ = Uri(uri);
    *this = read;
    return true;
}

Operation* Operation::Unmarshalling(Parcel& parcel)
{
    return codec::ReadNew<Operation>(parcel);
}

OperationBuilder& OperationBuilder::WithAbilityName(const std::string& name)
{
    fields_.abilityName_ = name;
    return *this;
}

OperationBuilder& OperationBuilder::WithBundleName(const std::string& name)
{
    fields_.bundleName_ = name;
    return *this;
}

OperationBuilder& OperationBuilder::WithDeviceId(const std::string& id)
{
    fields_.deviceId_ = id;
    return *this;
}

OperationBuilder& OperationBuilder::WithAction(const std::string& action)
{
    fields_.action_ = action;
    return *this;
}

OperationBuilder& OperationBuilder::WithEntities(const std::vector<std::string>& entities)
{
    fields_.entities_ = entities;
    return *this;
}

OperationBuilder& OperationBuilder::WithFlags(unsigned int flags)
{
    fields_.flags_ = flags;
    return *this;
}

OperationBuilder& OperationBuilder::WithUri(const Uri& uri)
{
    fields_.uri_ = uri;
    return *this;
}

std::shared_ptr<Operation> OperationBuilder::build() const
{
    // Each call copies the record, so the builder can be changed and built again without touching
    // earlier results.
    return std::make_shared<Operation>(fields_);
}

}  // namespace AAFwk
}  // namespace QOVA
