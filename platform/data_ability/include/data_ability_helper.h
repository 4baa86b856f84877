// DataAbilityHelper: an ability's client of the data abilities. A call names
// its target by URI; the device routes the URI text whole (after lower-casing
// the scheme) to the data ability (or service) installed under it, starts the
// target first when it is not running, and the call then runs on the calling
// thread, holding the target alive until it returns. See docs/platform.md,
// "Data abilities".
//
// Creator gives an empty pointer for an empty context, a context that is not
// the AbilityContext of an ability the device started (a warning, no journal
// entry), or while the device refuses helpers (Refusal::DATA_ABILITY_HELPER);
// each attempt of a started ability is journaled ("DataAbilityHelper").
//
// Failure results: -1 (Insert, Delete, Update, OpenFile), an empty pointer
// (Query), an empty list (GetFileTypes), "" (GetType). A call fails for an
// unknown URI, a target that cannot be started within the device's call
// deadline, and every call after Release. Release is true once, then false.
//
// OpenFile returns a duplicate of the ability's descriptor (close-on-exec)
// that the caller owns; the ability's own descriptor stays open. Query hands
// back the result set the ability returned, columns passed unchanged.
//
// Thread safety: every member may be called from any thread, also at once.
#ifndef QOVA_PLATFORM_DATA_ABILITY_HELPER_H
#define QOVA_PLATFORM_DATA_ABILITY_HELPER_H

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "abs_shared_result_set.h"
#include "data_ability_predicates.h"
#include "uri.h"
#include "values_bucket.h"

namespace QOVA {
namespace AppExecFwk {

class Ability;
class AbilityPlatformPart;
class Context;

class DataAbilityHelper {
public:
    static std::shared_ptr<DataAbilityHelper> Creator(const std::shared_ptr<Context> &context);
    ~DataAbilityHelper();
    DataAbilityHelper(const DataAbilityHelper &) = delete;
    DataAbilityHelper &operator=(const DataAbilityHelper &) = delete;

    bool Release();

    int Insert(const Uri &uri, const NativeRdb::ValuesBucket &value);
    int Delete(const Uri &uri, const NativeRdb::DataAbilityPredicates &predicates);
    int Update(const Uri &uri, const NativeRdb::ValuesBucket &value,
        const NativeRdb::DataAbilityPredicates &predicates);
    std::shared_ptr<NativeRdb::AbsSharedResultSet> Query(const Uri &uri, const std::vector<std::string> &columns,
        const NativeRdb::DataAbilityPredicates &predicates);
    std::vector<std::string> GetFileTypes(const Uri &uri, const std::string &mimeTypeFilter);
    int OpenFile(const Uri &uri, const std::string &mode);
    std::string GetType(const Uri &uri);

private:
    explicit DataAbilityHelper(const std::shared_ptr<AbilityPlatformPart> &caller);
    // The target of one call, or empty when the call fails.
    std::shared_ptr<Ability> Acquire(const Uri &uri, const char *operation);

    const std::shared_ptr<AbilityPlatformPart> caller_;
    std::atomic<bool> released_{false};
};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // QOVA_PLATFORM_DATA_ABILITY_HELPER_H
