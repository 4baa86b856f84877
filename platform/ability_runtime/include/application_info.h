// What the device tells an ability of its application and of its module.
// The device fills one record of each per bundle when it is installed and
// hands them with the ability information at Init; the context getters
// (ability_context.h) only read them. The paths are text: nothing is made on
// disk (docs/platform.md, "Context getters").
#ifndef QOVA_PLATFORM_APPLICATION_INFO_H
#define QOVA_PLATFORM_APPLICATION_INFO_H

#include <string>

namespace QOVA {
namespace AppExecFwk {

struct ApplicationInfo {
    std::string name;          // the bundle name
    std::string bundleName;
    std::string process;       // the process's name: the bundle name
    std::string dataDir;       // "/qova/data/<bundle>"
    std::string cacheDir;      // dataDir + "/cache"
    std::string codeCacheDir;  // dataDir + "/code_cache"
    std::string databaseDir;   // dataDir + "/database"
    std::string codePath;      // "/qova/app/<bundle>"
    std::string resourcePath;  // codePath + "/resources"
    std::string appType;       // "normal"
};

struct KivModuleInfo {
    std::string name;             // the bundle name
    std::string moduleName;       // the deliverable
    std::string moduleSourceDir;  // the application's code path
};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // QOVA_PLATFORM_APPLICATION_INFO_H
