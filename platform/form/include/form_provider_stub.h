// The implementing side of IFormProvider: a local remote object with the
// interface's descriptor. FormProviderClient is the one the platform gives
// providers.
#ifndef QOVA_PLATFORM_FORM_PROVIDER_STUB_H
#define QOVA_PLATFORM_FORM_PROVIDER_STUB_H

#include "iform_provider.h"
#include "iremote_stub.h"

namespace QOVA {
namespace AppExecFwk {

class FormProviderStub : public IRemoteStub<IFormProvider> {
public:
    FormProviderStub() : IRemoteStub<IFormProvider>(IFormProvider::metaDescriptor_) {}
    ~FormProviderStub() override = default;
};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // QOVA_PLATFORM_FORM_PROVIDER_STUB_H
