/*
 * Builds the want for one form: dimension, form name, module name and temporary flag go in as
 * parameters, bundle and ability as the element.
 */
#include "form_host_cases.h"

namespace QOVA {
namespace AppExecFwk {

AAFwk::Want MakeFormWant(const FormWantNames &names, int dimension, bool temporary)
{
    AAFwk::Want want;
    want.SetParam(PARAM_FORM_DIMENSION_KEY, dimension);
    want.SetParam(PARAM_FORM_NAME_KEY, names.form);
    want.SetParam(PARAM_MODULE_NAME_KEY, names.module);
    want.SetParam(PARAM_FORM_TEMPORARY_KEY, temporary);
    want.SetElementName(FORM_DEVICE_ID, names.bundle, names.ability);
    return want;
}

}  // namespace AppExecFwk
}  // namespace QOVA
