// The device's form manager object (system ability 403) on arbitrary
// request parcels: the first two bytes pick the code (3015 to 3021 and
// beyond), the rest is the data after a valid or a damaged token. Nothing
// may crash or read past the data; the records stay within the limits.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "device.h"
#include "iform_mgr.h"
#include "iservice_registry.h"
#include "message_option.h"
#include "message_parcel.h"
#include "system_ability_definition.h"

using namespace QOVA;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // One device for the whole run with one provider form, never destroyed
    // (its threads outlive the fuzzer's statics).
    static Platform::Device *device = [] {
        auto *made = new Platform::Device();
        Platform::BundleManifest provider;
        provider.bundleName = "fuzz.provider";
        provider.libraryPath = "/nonexistent/libFuzzProvider.so";
        Platform::AbilityManifest ability;
        ability.name = "P";
        ability.type = AppExecFwk::AbilityType::SERVICE;
        provider.abilities.push_back(ability);
        provider.forms.push_back({"P", "m", "f", {1, 2}});
        made->Install(provider);
        return made;
    }();
    static sptr<IRemoteObject> object =
        SystemAbilityManagerClient::GetInstance().GetSystemAbilityManager()->GetSystemAbility(FORM_MGR_SERVICE_ID);
    if (size < 2 || object == nullptr) {
        return 0;
    }
    const uint32_t code = 3014 + data[0] % 10;
    MessageParcel request;
    if (data[1] % 4 != 0) {
        request.WriteInterfaceToken(AppExecFwk::IFormMgr::metaDescriptor_);
    }
    if (size > 2 && !request.WriteBuffer(data + 2, size - 2)) {
        return 0;
    }
    MessageParcel reply;
    MessageOption option;
    object->SendRequest(code, request, reply, option);
    if (device->GetForms().size() > 768) {
        std::abort();
    }
    // Keep the records few, so that later inputs still add.
    if (data[1] % 16 == 1) {
        MessageParcel clear;
        clear.WriteInterfaceToken(AppExecFwk::IFormMgr::metaDescriptor_);
        MessageParcel cleared;
        object->SendRequest(static_cast<uint32_t>(AppExecFwk::IFormMgr::Message::CLEAR_FORM_RECORDS), clear,
            cleared, option);
    }
    return 0;
}
