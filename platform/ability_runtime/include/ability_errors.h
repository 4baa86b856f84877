// Results of the requests an ability makes of the platform.
#ifndef QOVA_PLATFORM_ABILITY_ERRORS_H
#define QOVA_PLATFORM_ABILITY_ERRORS_H

#include <cstdint>

namespace QOVA {

using ErrCode = int32_t;
constexpr ErrCode ERR_OK = 0;

namespace AppExecFwk {

constexpr ErrCode ABILITY_ERR_BASE = 0x200000;
// The want names no installed bundle or ability.
constexpr ErrCode ERR_ABILITY_NOT_FOUND = ABILITY_ERR_BASE + 1;
// The ability is of the wrong kind for the request (stopping a page).
constexpr ErrCode ERR_WRONG_ABILITY_TYPE = ABILITY_ERR_BASE + 2;
// The ability object is not one the platform started (default-constructed).
constexpr ErrCode ERR_NOT_ATTACHED = ABILITY_ERR_BASE + 3;
// The device refused the request (a refusal switch, or it is shutting down).
constexpr ErrCode ERR_REFUSED = ABILITY_ERR_BASE + 4;
// The ability is not running.
constexpr ErrCode ERR_NOT_RUNNING = ABILITY_ERR_BASE + 5;
constexpr ErrCode ERR_INVALID_PARAMETER = ABILITY_ERR_BASE + 6;
// An ability of another bundle asked for an invisible ability.
constexpr ErrCode ERR_PERMISSION_DENIED = ABILITY_ERR_BASE + 7;

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // QOVA_PLATFORM_ABILITY_ERRORS_H
