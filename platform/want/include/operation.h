// Operation: where a Want goes and how (ability, bundle, device, action,
// entities, flags, URI), and OperationBuilder, which makes one field by field.
#ifndef QOVA_WANT_OPERATION_H
#define QOVA_WANT_OPERATION_H

#include <memory>
#include <string>
#include <vector>

#include "uri.h"
#include "utility/parcel.h"

namespace QOVA {
namespace AAFwk {

class OperationBuilder;

class Operation : public Parcelable {
public:
    Operation() = default;
    ~Operation() override;

    std::string GetAbilityName() const { return abilityName_; }
    std::string GetBundleName() const { return bundleName_; }
    std::string GetDeviceId() const { return deviceId_; }
    std::string GetAction() const { return action_; }
    const std::vector<std::string>& GetEntities() const { return entities_; }
    unsigned int GetFlags() const { return flags_; }
    Uri GetUri() const { return uri_; }

    void SetAbilityName(const std::string& name) { abilityName_ = name; }
    void SetBundleName(const std::string& name) { bundleName_ = name; }
    void SetDeviceId(const std::string& id) { deviceId_ = id; }
    void SetAction(const std::string& action) { action_ = action; }
    void SetEntities(const std::vector<std::string>& entities) { entities_ = entities; }
    void SetFlags(unsigned int flags) { flags_ = flags; }
    void SetUri(const Uri& uri) { uri_ = uri; }

    // Every field takes part, entities in order.
    bool operator==(const Operation& other) const;
    bool operator!=(const Operation& other) const { return !(*this == other); }

    // Parcel form: ability, bundle, device, action (8-bit strings), int32
    // entity count and the entities, uint32 flags, URI text.
    bool Marshalling(Parcel& parcel) const override;
    static Operation* Unmarshalling(Parcel& parcel);
    bool ReadFromParcel(Parcel& parcel);

private:
    friend class OperationBuilder;
    std::string abilityName_;
    std::string bundleName_;
    std::string deviceId_;
    std::string action_;
    std::vector<std::string> entities_;
    unsigned int flags_ = 0;
    Uri uri_;
};

class OperationBuilder {
public:
    OperationBuilder& WithAbilityName(const std::string& name);
    OperationBuilder& WithBundleName(const std::string& name);
    OperationBuilder& WithDeviceId(const std::string& id);
    OperationBuilder& WithAction(const std::string& action);
    OperationBuilder& WithEntities(const std::vector<std::string>& entities);
    OperationBuilder& WithFlags(unsigned int flags);
    OperationBuilder& WithUri(const Uri& uri);
    // A new operation of the fields recorded so far; the builder keeps them.
    std::shared_ptr<Operation> build() const;

private:
    Operation fields_;
};

}  // namespace AAFwk
}  // namespace QOVA

#endif  // QOVA_WANT_OPERATION_H
