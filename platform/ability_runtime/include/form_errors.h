// Results of the form manager's requests (the host calls of Ability, the
// form tools' batch requests and queries, the driver's form update).
#ifndef QOVA_PLATFORM_FORM_ERRORS_H
#define QOVA_PLATFORM_FORM_ERRORS_H

#include "ability_errors.h"

namespace QOVA {
namespace AppExecFwk {

constexpr ErrCode FORM_ERR_BASE = 0x300000;
// A bad argument: an empty callback, a negative or zero id where one is
// needed, an undeclared dimension, a want that does not match the form.
constexpr ErrCode ERR_FORM_INVALID_PARAM = FORM_ERR_BASE + 1;
// The caller's bundle lacks "qova.permission.REQUIRE_FORM".
constexpr ErrCode ERR_FORM_PERMISSION_DENIED = FORM_ERR_BASE + 2;
// The caller's bundle is not a system application.
constexpr ErrCode ERR_FORM_NOT_SYSTEM_APP = FORM_ERR_BASE + 3;
// No installed bundle declares the form the want names.
constexpr ErrCode ERR_FORM_PROVIDER_NOT_FOUND = FORM_ERR_BASE + 4;
// No form of that id.
constexpr ErrCode ERR_FORM_NOT_EXIST = FORM_ERR_BASE + 5;
// The caller's bundle does not own the form.
constexpr ErrCode ERR_FORM_NOT_OWNER = FORM_ERR_BASE + 6;
// A cast of a form that is not temporary.
constexpr ErrCode ERR_FORM_NOT_TEMPORARY = FORM_ERR_BASE + 7;
// The limits: normal forms on the device, normal forms of one host bundle,
// temporary forms on the device.
constexpr ErrCode ERR_FORM_LIMIT_DEVICE = FORM_ERR_BASE + 8;
constexpr ErrCode ERR_FORM_LIMIT_HOST = FORM_ERR_BASE + 9;
constexpr ErrCode ERR_FORM_LIMIT_TEMP = FORM_ERR_BASE + 10;

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // QOVA_PLATFORM_FORM_ERRORS_H
