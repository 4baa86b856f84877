// The application log wrapper used by the bundles.
//
// APP_LOGI(fmt, ...) and friends check the level, then write one line through
// the platform logger with the label of the compiling bundle and the prefix
// "[<brief file>(<function>):<line>] ". A bundle sets its label with the
// definitions QOVA_APP_LOG_DOMAIN and QOVA_APP_LOG_TAG (the bundle declaration
// in CMake does that).
#ifndef QOVA_PLATFORM_APP_LOG_WRAPPER_H
#define QOVA_PLATFORM_APP_LOG_WRAPPER_H

#include <string>

#include "plume.h"

namespace QOVA {
namespace AppExecFwk {

enum class AppLogLevel { DEBUG = 0, INFO = 1, WARN = 2, ERROR = 3, FATAL = 4 };

class AppLogWrapper {
public:
    // True when `level` is at or above the current level (INFO by default).
    static bool JudgeLevel(const AppLogLevel &level);
    static void SetLogLevel(const AppLogLevel &level);
    static const AppLogLevel &GetLogLevel();
    // "dir/main_ability.cpp" -> "main_ability".
    static std::string GetBriefFileName(const char *path);
};

}  // namespace AppExecFwk
}  // namespace QOVA

#ifndef QOVA_APP_LOG_DOMAIN
#define QOVA_APP_LOG_DOMAIN 0xD002200
#endif
#ifndef QOVA_APP_LOG_TAG
#define QOVA_APP_LOG_TAG "AppExecFwk"
#endif

namespace {
constexpr ::QOVA::PeloraDFX::PlumeLabel QOVA_APP_LOG_LABEL = {3, QOVA_APP_LOG_DOMAIN, QOVA_APP_LOG_TAG};
}

#define QOVA_APP_PRINT_LOG(level, method, fmt, ...)                                                    \
    do {                                                                                               \
        if (::QOVA::AppExecFwk::AppLogWrapper::JudgeLevel(::QOVA::AppExecFwk::AppLogLevel::level)) {   \
            ::QOVA::PeloraDFX::Plume::method(QOVA_APP_LOG_LABEL, "[%{public}s(%{public}s):%{public}d] " fmt, \
                ::QOVA::AppExecFwk::AppLogWrapper::GetBriefFileName(__FILE__).c_str(), __FUNCTION__,  \
                __LINE__, ##__VA_ARGS__);                                                              \
        }                                                                                              \
    } while (0)

#define APP_LOGD(fmt, ...) QOVA_APP_PRINT_LOG(DEBUG, Debug, fmt, ##__VA_ARGS__)
#define APP_LOGI(fmt, ...) QOVA_APP_PRINT_LOG(INFO, Info, fmt, ##__VA_ARGS__)
#define APP_LOGW(fmt, ...) QOVA_APP_PRINT_LOG(WARN, Warn, fmt, ##__VA_ARGS__)
#define APP_LOGE(fmt, ...) QOVA_APP_PRINT_LOG(ERROR, Error, fmt, ##__VA_ARGS__)
#define APP_LOGF(fmt, ...) QOVA_APP_PRINT_LOG(FATAL, Fatal, fmt, ##__VA_ARGS__)

#endif  // QOVA_PLATFORM_APP_LOG_WRAPPER_H
