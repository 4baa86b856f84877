// Settings a start may carry (window mode, display, ...). No property is used
// here: a start with a setting is carried out as one without, and the journal
// marks it. Copyable; GetEmptySetting() never returns an empty pointer.
#ifndef QOVA_PLATFORM_ABILITY_START_SETTING_H
#define QOVA_PLATFORM_ABILITY_START_SETTING_H

#include <memory>

namespace QOVA {
namespace AAFwk {

class AbilityStartSetting {
public:
    AbilityStartSetting() = default;
    AbilityStartSetting(const AbilityStartSetting &) = default;
    AbilityStartSetting &operator=(const AbilityStartSetting &) = default;
    ~AbilityStartSetting() = default;

    // A setting without properties, shared by every caller.
    static std::shared_ptr<AbilityStartSetting> GetEmptySetting();
};

}  // namespace AAFwk
}  // namespace QOVA

#endif  // QOVA_PLATFORM_ABILITY_START_SETTING_H
