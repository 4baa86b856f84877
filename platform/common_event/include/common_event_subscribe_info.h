// CommonEventSubscribeInfo: what a subscriber subscribes to (its matching
// skills) and its priority. Among the subscribers of one event, those of
// higher priority are handed the event first; each still receives it on its
// own delivery thread, so no order between subscribers is promised.
#ifndef QOVA_COMMON_EVENT_SUBSCRIBE_INFO_H
#define QOVA_COMMON_EVENT_SUBSCRIBE_INFO_H

#include "matching_skills.h"

namespace QOVA {
namespace EventFwk {

class CommonEventSubscribeInfo {
public:
    CommonEventSubscribeInfo() = default;
    explicit CommonEventSubscribeInfo(const MatchingSkills &matchingSkills);

    void SetPriority(int priority);
    int GetPriority() const;
    const MatchingSkills &GetMatchingSkills() const;

private:
    MatchingSkills matchingSkills_;
    int priority_ = 0;
};

}  // namespace EventFwk
}  // namespace QOVA

#endif  // QOVA_COMMON_EVENT_SUBSCRIBE_INFO_H
