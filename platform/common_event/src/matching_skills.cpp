/*
 * Keeps the names in a vector that is searched from the front, with AddEvent's check through
 * HasEvent keeping them unique.
 */
#include "matching_skills.h"

#include <algorithm>

namespace QOVA {
namespace EventFwk {

void MatchingSkills::AddEvent(const std::string &event)
{
    if (!HasEvent(event)) {
        events_.push_back(event);
    }
}

bool MatchingSkills::HasEvent(const std::string &event) const
{
    return std::find(events_.begin(), events_.end(), event) != events_.end();
}

void MatchingSkills::RemoveEvent(const std::string &event)
{
    // The remaining names move forward in their old order, then the leftover tail is cut off; an
    // unknown name changes nothing.
    events_.erase(std::remove(events_.begin(), events_.end(), event), events_.end());
}

std::string MatchingSkills::GetEvent(size_t index) const
{
    return index < events_.size() ? events_[index] : std::string();
}

const std::vector<std::string> &MatchingSkills::GetEvents() const
{
    return events_;
}

size_t MatchingSkills::CountEvent() const
{
    return events_.size();
}

bool MatchingSkills::MatchEvent(const std::string &action) const
{
    // AddEvent accepts an empty name, so without the first test an empty action could match.
    return !action.empty() && HasEvent(action);
}

}  // namespace EventFwk
}  // namespace QOVA
