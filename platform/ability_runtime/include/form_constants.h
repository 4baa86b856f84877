// The form manager's names: the Want parameters of a form request, the batch
// count of the form tools' requests and the permission a form host needs.
#ifndef QOVA_PLATFORM_FORM_CONSTANTS_H
#define QOVA_PLATFORM_FORM_CONSTANTS_H

namespace QOVA {
namespace AppExecFwk {
namespace Constants {

// The new form's id in decimal, a string parameter of the creation Want a
// provider's OnCreate gets.
inline constexpr const char *PARAM_FORM_IDENTITY_KEY = "qova.extra.param.key.form_identity";
// int: the form's dimension (1 to 4).
inline constexpr const char *PARAM_FORM_DIMENSION_KEY = "qova.extra.param.key.form_dimension";
// string: the form's name within its module.
inline constexpr const char *PARAM_FORM_NAME_KEY = "qova.extra.param.key.form_name";
// string: the provider's module.
inline constexpr const char *PARAM_MODULE_NAME_KEY = "qova.extra.param.key.module_name";
// bool: a temporary form.
inline constexpr const char *PARAM_FORM_TEMPORARY_KEY = "qova.extra.param.key.form_temporary";
// int: how many records a batch add makes.
inline constexpr const char *PARAM_FORM_ADD_COUNT = "form.add.count";
inline constexpr const char *PERMISSION_REQUIRE_FORM = "qova.permission.REQUIRE_FORM";

}  // namespace Constants
}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // QOVA_PLATFORM_FORM_CONSTANTS_H
