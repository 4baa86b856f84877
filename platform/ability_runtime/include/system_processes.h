// The operating-system side of the simulated device, as the form test tools
// reach it: its process table and its program start. Nothing here ever
// signals, finds or starts a real process or program of the machine: the
// processes are the device's simulated ones, and the device has no programs.
//
// KillProcessByName ends every simulated process whose process name (its
// bundle name) equals `name`, with the device's kill (no orderly stop); the
// name is only compared. Journaled "KillProcess" ("name=<name>
// signal=<n>"). ERR_OK when one was ended, ERR_NOT_RUNNING when none has the
// name, ERR_REFUSED for the home screen or without a device.
//
// StartProgram takes "/system/bin/" + NAME, NAME a plain file name
// (DeviceFiles::IsPlainFileName): journaled "StartProgram" ("path=<path>"),
// nothing runs; ERR_OK. Any other path: ERR_INVALID_PARAMETER, not
// journaled. ERR_REFUSED without a device.
//
// One device at a time answers: the newest one still running (each binds
// itself when made and unbinds at its end). Thread safety: any thread.
#ifndef QOVA_PLATFORM_SYSTEM_PROCESSES_H
#define QOVA_PLATFORM_SYSTEM_PROCESSES_H

#include <memory>
#include <string>

#include "ability_errors.h"

namespace QOVA {
namespace AppExecFwk {

constexpr const char *PROGRAM_DIRECTORY = "/system/bin/";

// The device's side; bundles do not use it.
class SystemProcessService {
public:
    virtual ~SystemProcessService() = default;
    virtual ErrCode KillProcessByName(const std::string &name, int signal) = 0;
    virtual ErrCode StartProgram(const std::string &path) = 0;
};

class SystemProcesses {
public:
    static ErrCode KillProcessByName(const std::string &name, int signal);
    static ErrCode StartProgram(const std::string &path);

    static void Bind(const std::shared_ptr<SystemProcessService> &service);
    static void Unbind(const SystemProcessService *service);
};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // QOVA_PLATFORM_SYSTEM_PROCESSES_H
