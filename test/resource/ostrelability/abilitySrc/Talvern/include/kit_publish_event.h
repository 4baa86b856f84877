// Publishing one report: a common event whose want's action is the event
// name, carrying the code and the data unchanged. TestUtils::PublishEvent and
// the second ability-manager bundle's own PublishEvent are this; header only,
// as that bundle carries none of the kit's sources.
#ifndef TALVERN_KIT_PUBLISH_EVENT_H
#define TALVERN_KIT_PUBLISH_EVENT_H

#include <string>

#include "common_event_data.h"
#include "common_event_manager.h"
#include "want.h"

namespace QOVA {
namespace AppExecFwk {

// The platform's result; nothing logged, nothing kept.
inline bool PublishKitEvent(const std::string &eventName, int code, const std::string &data)
{
    AAFwk::Want want;
    want.SetAction(eventName);
    EventFwk::CommonEventData commonData;
    commonData.SetWant(want);
    commonData.SetCode(code);
    commonData.SetData(data);
    return EventFwk::CommonEventManager::PublishCommonEvent(commonData);
}

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // TALVERN_KIT_PUBLISH_EVENT_H
