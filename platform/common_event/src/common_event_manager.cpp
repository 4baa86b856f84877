/*
 * Forwards each call to the one CommonEventService of the process and returns its answer; no state
 * is kept here, and a call made before the service exists creates it.
 */
#include "common_event_manager.h"

#include "common_event_service.h"

namespace QOVA {
namespace EventFwk {

bool CommonEventManager::PublishCommonEvent(const CommonEventData &data)
{
    return CommonEventService::GetInstance().Publish(data);
}

bool CommonEventManager::SubscribeCommonEvent(const std::shared_ptr<CommonEventSubscriber> &subscriber)
{
    return CommonEventService::GetInstance().Subscribe(subscriber);
}

bool CommonEventManager::UnSubscribeCommonEvent(const std::shared_ptr<CommonEventSubscriber> &subscriber)
{
    return CommonEventService::GetInstance().Unsubscribe(subscriber);
}

}  // namespace EventFwk
}  // namespace QOVA
