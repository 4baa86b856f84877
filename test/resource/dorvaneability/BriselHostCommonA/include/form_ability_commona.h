// FormAbilityCommonA (libBriselHostCommonA): a common form host of
// form_common_host.h, on "fms_req_one_normal_form" and its delete.
#ifndef BRISEL_FORM_ABILITY_COMMONA_H
#define BRISEL_FORM_ABILITY_COMMONA_H

#include <string>

#include "form_common_host.h"

namespace QOVA {
namespace AppExecFwk {

class FormAbilityCommonA;

class FormEventSubscriberForCommonA : public FormHostSubscriber<FormAbilityCommonA> {
public:
    using FormHostSubscriber::FormHostSubscriber;
};

class FormAbilityCommonA : public CommonFormHost<FormAbilityCommonA, FormEventSubscriberForCommonA> {
public:
    static constexpr FormHostShape SHAPE = {"FormAbilityCommonA", "form_ability_commona",
        "FormEventSubscriberForCommonA", FormSubscribeTime::INIT, false};
    static constexpr const char *LOG_WORD = "commonA";
    static const FormCommonEvents &Events();
    // The acquire request with code 100 keeps the subscription.
    static bool KeepsSubscription(const std::string &action, int code, const std::string &data);

    FormAbilityCommonA() = default;
    ~FormAbilityCommonA() override;
};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // BRISEL_FORM_ABILITY_COMMONA_H
