/*
 * Carries data calls from an ability to the data ability that a URI names. Creator makes a helper
 * only for an ability context whose host is there and allows it. Each data call then goes through
 * Acquire, which checks for release and asks the host for the target, and runs directly on that
 * target in the calling thread. When Acquire yields nothing, the call answers -1, null or an empty
 * value, according to its return type.
 */
#include "data_ability_helper.h"

#include <fcntl.h>

#include "ability.h"
#include "ability_context.h"
#include "ability_platform_part.h"
#include "plume.h"

namespace QOVA {
namespace AppExecFwk {
namespace {
constexpr PeloraDFX::PlumeLabel LABEL = {3, 0xD001100, "DataAbilityHelper"};
constexpr const char *HELPER_REQUEST = "DataAbilityHelper";
}  // namespace

std::shared_ptr<DataAbilityHelper> DataAbilityHelper::Creator(const std::shared_ptr<Context> &context)
{
    // The cast also yields null for a null context, so one test covers both cases and the log line
    // tells them apart.
    auto abilityContext = std::dynamic_pointer_cast<AbilityContext>(context);
    if (!abilityContext) {
        PeloraDFX::Plume::Warn(LABEL, "Creator: %{public}s", context ? "not an ability context" : "no context");
        return nullptr;
    }
    const auto &part = abilityContext->GetPlatformPart();
    auto host = part->GetHost();
    if (!host) {
        PeloraDFX::Plume::Warn(LABEL, "Creator: the context of an ability the platform did not start");
        return nullptr;
    }
    if (!host->AllowDataAbilityHelper(*part)) {
        return nullptr;
    }
    return std::shared_ptr<DataAbilityHelper>(new DataAbilityHelper(part));
}

DataAbilityHelper::DataAbilityHelper(const std::shared_ptr<AbilityPlatformPart> &caller) : caller_(caller) {}

DataAbilityHelper::~DataAbilityHelper() = default;

bool DataAbilityHelper::Release()
{
    // The exchange lets exactly one Release win, even when two threads race; the losers get false
    // and record nothing.
    if (released_.exchange(true)) {
        PeloraDFX::Plume::Warn(LABEL, "Release: released already");
        return false;
    }
    if (auto host = caller_->GetHost()) {
        host->Record(*caller_, HELPER_REQUEST, "Release");
    }
    return true;
}

// Returns the ability to call, or null. The shared pointer keeps the target alive while the
// caller's operation runs on it.
std::shared_ptr<Ability> DataAbilityHelper::Acquire(const Uri &uri, const char *operation)
{
    // Checked once, at the start: a Release that comes later does not stop a call already past
    // this point.
    if (released_.load()) {
        PeloraDFX::Plume::Warn(LABEL, "%{public}s after Release", operation);
        return nullptr;
    }
    auto host = caller_->GetHost();
    if (!host) {
        PeloraDFX::Plume::Warn(LABEL, "%{public}s: the device has ended", operation);
        return nullptr;
    }
    std::shared_ptr<Ability> target;
    if (host->AcquireDataAbility(*caller_, uri, operation, target) != ERR_OK) {
        return nullptr;
    }
    return target;
}

int DataAbilityHelper::Insert(const Uri &uri, const NativeRdb::ValuesBucket &value)
{
    auto target = Acquire(uri, "Insert");
    return target ? target->Insert(uri, value) : -1;
}

int DataAbilityHelper::Delete(const Uri &uri, const NativeRdb::DataAbilityPredicates &predicates)
{
    auto target = Acquire(uri, "Delete");
    return target ? target->Delete(uri, predicates) : -1;
}

int DataAbilityHelper::Update(const Uri &uri, const NativeRdb::ValuesBucket &value,
    const NativeRdb::DataAbilityPredicates &predicates)
{
    auto target = Acquire(uri, "Update");
    return target ? target->Update(uri, value, predicates) : -1;
}

std::shared_ptr<NativeRdb::AbsSharedResultSet> DataAbilityHelper::Query(const Uri &uri,
    const std::vector<std::string> &columns, const NativeRdb::DataAbilityPredicates &predicates)
{
    auto target = Acquire(uri, "Query");
    return target ? target->Query(uri, columns, predicates) : nullptr;
}

std::vector<std::string> DataAbilityHelper::GetFileTypes(const Uri &uri, const std::string &mimeTypeFilter)
{
    auto target = Acquire(uri, "GetFileTypes");
    return target ? target->GetFileTypes(uri, mimeTypeFilter) : std::vector<std::string>();
}

int DataAbilityHelper::OpenFile(const Uri &uri, const std::string &mode)
{
    auto target = Acquire(uri, "OpenFile");
    if (!target) {
        return -1;
    }
    // Negative results are folded into -1, so an ability's -5 reaches the caller as -1.
    int fd = target->OpenFile(uri, mode);
    if (fd < 0) {
        return -1;
    }
    // The caller gets a descriptor of its own; the ability keeps its own.
    int copy = fcntl(fd, F_DUPFD_CLOEXEC, 0);
    // The duplicate shares its file offset with the ability's descriptor, so reading through one
    // moves the other; closing one leaves the other open.
    if (copy < 0) {
        PeloraDFX::Plume::Warn(LABEL, "OpenFile: descriptor %{public}d cannot be duplicated", fd);
    }
    return copy < 0 ? -1 : copy;
}

std::string DataAbilityHelper::GetType(const Uri &uri)
{
    auto target = Acquire(uri, "GetType");
    return target ? target->GetType(uri) : std::string();
}

}  // namespace AppExecFwk
}  // namespace QOVA
