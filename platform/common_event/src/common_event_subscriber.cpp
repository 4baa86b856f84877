/*
 * Carries the matching skills and the priority from the bundle to the service by copying, so
 * SetPriority must be called before the subscriber is built: a later change to the original does
 * not reach it.
 */
#include "common_event_subscriber.h"

namespace QOVA {
namespace EventFwk {

CommonEventSubscribeInfo::CommonEventSubscribeInfo(const MatchingSkills &matchingSkills)
    : matchingSkills_(matchingSkills)
{
}

void CommonEventSubscribeInfo::SetPriority(int priority)
{
    priority_ = priority;
}

int CommonEventSubscribeInfo::GetPriority() const
{
    return priority_;
}

const MatchingSkills &CommonEventSubscribeInfo::GetMatchingSkills() const
{
    return matchingSkills_;
}

CommonEventSubscriber::CommonEventSubscriber(const CommonEventSubscribeInfo &subscribeInfo)
    : subscribeInfo_(subscribeInfo)
{
}

CommonEventSubscriber::~CommonEventSubscriber() = default;

// Subscribe reads this under the service's lock and copies names and priority into the
// subscription.
const CommonEventSubscribeInfo &CommonEventSubscriber::GetSubscribeInfo() const
{
    return subscribeInfo_;
}

}  // namespace EventFwk
}  // namespace QOVA
