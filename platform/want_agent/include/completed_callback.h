// Told once a triggered agent's want has been sent: the start was carried
// out (result 0) or failed (an error of ability_errors.h). The platform holds
// the callback until it has called it, and calls it on the creator's process
// runner "<bundle>:ipc".
#ifndef QOVA_PLATFORM_COMPLETED_CALLBACK_H
#define QOVA_PLATFORM_COMPLETED_CALLBACK_H

#include <string>

#include "want.h"
#include "want_params.h"

namespace QOVA {
namespace Notification {
namespace WantAgent {

class CompletedCallback {
public:
    virtual ~CompletedCallback() = default;
    virtual void OnSendFinished(const AAFwk::Want &want, int resultCode, const std::string &resultData,
        const AAFwk::WantParams &resultExtras) = 0;
};

}  // namespace WantAgent
}  // namespace Notification
}  // namespace QOVA

#endif  // QOVA_PLATFORM_COMPLETED_CALLBACK_H
