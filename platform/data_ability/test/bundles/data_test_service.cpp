/*
 * Reports the start, command, stop and GetFileTypes calls of a service ability as events that a
 * test can wait for. The lifecycle overrides run the base first, so the state they report is the
 * one it left behind.
 */
#include "data_test.h"

namespace QOVA {
namespace AppExecFwk {

void DataTestService::OnStart(const AAFwk::Want &want)
{
    Ability::OnStart(want);
    DataTestReport(GetState(), "UriService:OnStart");
}

void DataTestService::OnCommand(const AAFwk::Want &want, bool restart, int startId)
{
    Ability::OnCommand(want, restart, startId);
    DataTestReport(GetState(), "UriService:OnCommand" + std::to_string(startId));
}

void DataTestService::OnStop()
{
    Ability::OnStop();
    DataTestReport(GetState(), "UriService:OnStop");
}

std::vector<std::string> DataTestService::GetFileTypes(const Uri &, const std::string &)
{
    DataTestReport(GetState(), "UriService:GetFileTypes:" + DataTestThread());
    return {"service"};
}

}  // namespace AppExecFwk
}  // namespace QOVA
