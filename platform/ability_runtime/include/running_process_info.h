// One running process as the ability manager lists it.
#ifndef QOVA_PLATFORM_RUNNING_PROCESS_INFO_H
#define QOVA_PLATFORM_RUNNING_PROCESS_INFO_H

#include <string>

namespace QOVA {
namespace AppExecFwk {

// CREATE: started, its library not open yet. READY: running, no page of it
// on a mission stack (services only, or every page ended). FOREGROUND: it
// holds the page in front. BACKGROUND: it holds pages, none in front.
enum class AppProcessState : int {
    APP_STATE_CREATE = 0,
    APP_STATE_READY = 1,
    APP_STATE_FOREGROUND = 2,
    APP_STATE_BACKGROUND = 3,
};

struct RunningProcessInfo {
    std::string processName;  // the bundle name
    int pid = 0;
    AppProcessState state = AppProcessState::APP_STATE_CREATE;
};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // QOVA_PLATFORM_RUNNING_PROCESS_INFO_H
