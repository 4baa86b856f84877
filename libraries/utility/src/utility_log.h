// The utility library's log label and macros. The library logs through the
// platform logger directly, under {type 3, domain 0xD003D00, tag "utils_base"}.
#ifndef QOVA_UTILITY_LOG_H
#define QOVA_UTILITY_LOG_H

#include "plume.h"

namespace QOVA {
inline constexpr PeloraDFX::PlumeLabel UTILS_LOG_LABEL = {3, 0xD003D00, "utils_base"};
}  // namespace QOVA

#define UTILS_LOGD(fmt, ...) ::QOVA::PeloraDFX::Plume::Debug(::QOVA::UTILS_LOG_LABEL, fmt, ##__VA_ARGS__)
#define UTILS_LOGI(fmt, ...) ::QOVA::PeloraDFX::Plume::Info(::QOVA::UTILS_LOG_LABEL, fmt, ##__VA_ARGS__)
#define UTILS_LOGW(fmt, ...) ::QOVA::PeloraDFX::Plume::Warn(::QOVA::UTILS_LOG_LABEL, fmt, ##__VA_ARGS__)
#define UTILS_LOGE(fmt, ...) ::QOVA::PeloraDFX::Plume::Error(::QOVA::UTILS_LOG_LABEL, fmt, ##__VA_ARGS__)

#endif  // QOVA_UTILITY_LOG_H
