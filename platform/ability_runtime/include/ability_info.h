// What the device knows of an installed ability; handed to Init.
#ifndef QOVA_PLATFORM_ABILITY_INFO_H
#define QOVA_PLATFORM_ABILITY_INFO_H

#include <string>

#include "application_info.h"

namespace QOVA {
namespace AppExecFwk {

enum class AbilityType : int {
    PAGE = 0,
    SERVICE = 1,
    DATA = 2,
    UNKNOWN = 3,
};

// STANDARD: every start makes a new instance. SINGLETOP: a start of the page
// on top of the stack goes to it as OnNewWant. SINGLETON: one instance per
// ability; a start brings it to the top with OnNewWant.
enum class LaunchMode : int {
    SINGLETON = 0,
    STANDARD = 1,
    SINGLETOP = 2,
};

struct AbilityInfo {
    std::string name;        // the registered class name
    std::string bundleName;
    std::string process;     // the process's name: the bundle name
    std::string libraryPath;
    AbilityType type = AbilityType::UNKNOWN;
    LaunchMode launchMode = LaunchMode::STANDARD;
    // The records of the ability's bundle, filled by the device.
    ApplicationInfo applicationInfo;
    KivModuleInfo moduleInfo;
};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // QOVA_PLATFORM_ABILITY_INFO_H
