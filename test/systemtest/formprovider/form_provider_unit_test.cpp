// A form provider's OnConnect off the device: every connection gets a new
// client owned by the provider, the client does not keep the provider, and a
// provider the platform does not hold by a shared pointer hands out none.
#include <gtest/gtest.h>

#include <memory>

#include "iform_provider.h"
#include "kaldo_service_ability_A.h"
#include "log_capture.h"

namespace QOVA {
namespace AppExecFwk {
namespace {

TEST(FormProviderOnConnectTest, EachConnectionGetsANewClient)
{
    auto provider = std::make_shared<DorvsServiceAbilityA>();
    const AAFwk::Want want;
    sptr<IRemoteObject> first = provider->OnConnect(want);
    sptr<IRemoteObject> second = provider->OnConnect(want);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first.GetRefPtr(), second.GetRefPtr());
    EXPECT_NE(iface_cast<IFormProvider>(first), nullptr);
}

TEST(FormProviderOnConnectTest, TheClientDoesNotKeepTheProvider)
{
    auto provider = std::make_shared<DorvsServiceAbilityA>();
    sptr<IFormProvider> client = iface_cast<IFormProvider>(provider->OnConnect(AAFwk::Want()));
    ASSERT_NE(client, nullptr);
    std::weak_ptr<Ability> held = provider;
    provider.reset();
    EXPECT_TRUE(held.expired());
    EXPECT_EQ(client->NotifyUpdate(7), ERR_NOT_RUNNING);
}

TEST(FormProviderOnConnectTest, AProviderNotHeldByASharedPointerHandsOutNoClient)
{
    DorvsServiceAbilityA provider;
    PeloraDFX::LogCapture log;
    EXPECT_EQ(provider.OnConnect(AAFwk::Want()), nullptr);
    bool logged = false;
    for (const auto &line : log.Lines()) {
        logged = logged || (line.level == PeloraDFX::PlumeLevel::ERROR &&
            line.text.find("DorvsServiceAbilityA::OnConnect not held by the platform") != std::string::npos);
    }
    EXPECT_TRUE(logged);
}

}  // namespace
}  // namespace AppExecFwk
}  // namespace QOVA
