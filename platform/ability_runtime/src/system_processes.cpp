/*
 * Forwards requests to kill a process or start a program to the service that Newest() gives at
 * that moment, and answers ERR_REFUSED when there is none. The service is looked up anew on each
 * call, so Bind and Unbind take effect from the next request on.
 */
#include "system_processes.h"

#include "newest_binding.h"

namespace QOVA {
namespace AppExecFwk {

ErrCode SystemProcesses::KillProcessByName(const std::string &name, int signal)
{
    auto service = BindingsOf<SystemProcessService>().Newest();
    return service ? service->KillProcessByName(name, signal) : ERR_REFUSED;
}

ErrCode SystemProcesses::StartProgram(const std::string &path)
{
    auto service = BindingsOf<SystemProcessService>().Newest();
    return service ? service->StartProgram(path) : ERR_REFUSED;
}

void SystemProcesses::Bind(const std::shared_ptr<SystemProcessService> &service)
{
    BindingsOf<SystemProcessService>().Bind(service);
}

void SystemProcesses::Unbind(const SystemProcessService *service)
{
    BindingsOf<SystemProcessService>().Unbind(service);
}

}  // namespace AppExecFwk
}  // namespace QOVA
