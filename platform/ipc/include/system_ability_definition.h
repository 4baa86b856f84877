// The ids of the system services in the system-ability manager.
#ifndef QOVA_PLATFORM_SYSTEM_ABILITY_DEFINITION_H
#define QOVA_PLATFORM_SYSTEM_ABILITY_DEFINITION_H

#include <cstdint>

namespace QOVA {

constexpr int32_t ABILITY_MGR_SERVICE_ID = 180;
constexpr int32_t BUNDLE_MGR_SERVICE_SYS_ABILITY_ID = 401;
constexpr int32_t FORM_MGR_SERVICE_ID = 403;
constexpr int32_t APP_MGR_SERVICE_ID = 501;

}  // namespace QOVA

#endif  // QOVA_PLATFORM_SYSTEM_ABILITY_DEFINITION_H
