// FormAbilityCommonB (libBriselHostCommonB): a common form host of
// form_common_host.h, on "fms_req_one_normal_form_b" and its delete.
#ifndef BRISEL_FORM_ABILITY_COMMONB_H
#define BRISEL_FORM_ABILITY_COMMONB_H

#include <string>

#include "form_common_host.h"

namespace QOVA {
namespace AppExecFwk {

class FormAbilityCommonB;

class FormEventSubscriberForCommonB : public FormHostSubscriber<FormAbilityCommonB> {
public:
    using FormHostSubscriber::FormHostSubscriber;
};

class FormAbilityCommonB : public CommonFormHost<FormAbilityCommonB, FormEventSubscriberForCommonB> {
public:
    static constexpr FormHostShape SHAPE = {"FormAbilityCommonB", "form_ability_commonb",
        "FormEventSubscriberForCommonB", FormSubscribeTime::INIT, false};
    static constexpr const char *LOG_WORD = "commonB";
    static const FormCommonEvents &Events();

    FormAbilityCommonB() = default;
    ~FormAbilityCommonB() override;
};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // BRISEL_FORM_ABILITY_COMMONB_H
