// MatchingSkills: the event names a subscriber wants to receive.
//
// A set of names kept in the order they were first added; adding a name twice
// keeps one copy. An event matches when its Want's action is one of the names
// (byte-wise, whole string). Not thread-safe; the service copies the names at
// subscription.
#ifndef QOVA_COMMON_EVENT_MATCHING_SKILLS_H
#define QOVA_COMMON_EVENT_MATCHING_SKILLS_H

#include <cstddef>
#include <string>
#include <vector>

namespace QOVA {
namespace EventFwk {

class MatchingSkills {
public:
    MatchingSkills() = default;

    void AddEvent(const std::string &event);
    bool HasEvent(const std::string &event) const;
    void RemoveEvent(const std::string &event);
    // The name at `index` in adding order; empty when out of range.
    std::string GetEvent(size_t index) const;
    const std::vector<std::string> &GetEvents() const;
    size_t CountEvent() const;
    // True when `action` is one of the names.
    bool MatchEvent(const std::string &action) const;

private:
    std::vector<std::string> events_;
};

}  // namespace EventFwk
}  // namespace QOVA

#endif  // QOVA_COMMON_EVENT_MATCHING_SKILLS_H
