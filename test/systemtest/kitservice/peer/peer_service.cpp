// A stand-in for the service peer that the kit cases address
// ("OstrlServiceAbilityA1" of "com.qova.ostrl.service.appA"), for the tests
// only: it reports each of its lifecycle callbacks on "kitservice_peer" with
// the callback's name and GetState() as code.
#include <new>
#include <string>

#include "ability.h"
#include "ability_loader.h"
#include "common_event_data.h"
#include "common_event_manager.h"
#include "want.h"

namespace QOVA {
namespace AppExecFwk {
namespace {

class PeerService : public Ability {
protected:
    void OnStart(const AAFwk::Want &want) override
    {
        Ability::OnStart(want);
        Report("OnStart");
    }
    void OnCommand(const AAFwk::Want &want, bool restart, int startId) override
    {
        Ability::OnCommand(want, restart, startId);
        Report("OnCommand");
    }
    sptr<IRemoteObject> OnConnect(const AAFwk::Want &want) override
    {
        sptr<IRemoteObject> remote = Ability::OnConnect(want);
        Report("OnConnect");
        return remote;
    }
    void OnDisconnect(const AAFwk::Want &want) override
    {
        Ability::OnDisconnect(want);
        Report("OnDisconnect");
    }
    void OnStop() override
    {
        Ability::OnStop();
        Report("OnStop");
    }

private:
    void Report(const std::string &callback)
    {
        AAFwk::Want want;
        want.SetAction("kitservice_peer");
        EventFwk::CommonEventData data;
        data.SetWant(want);
        data.SetCode(GetState());
        data.SetData(callback);
        EventFwk::CommonEventManager::PublishCommonEvent(data);
    }
};

}  // namespace

void RegisterPeerService() __attribute__((constructor));
void RegisterPeerService()
{
    AbilityLoader::GetInstance().RegisterAbility("OstrlServiceAbilityA1", []() -> Ability * {
        return new (std::nothrow) PeerService();
    });
}

}  // namespace AppExecFwk
}  // namespace QOVA
