// Configuration updates: the device tells every running ability, and then
// each process's application object, of a new configuration. Internal to
// platform/device; owned by Device::Impl, whose core it uses.
//
// A request is journaled ("UpdateConfiguration" with the items) and queued
// like any other. Carried out process by process in pid order: on the
// process's main thread each running ability (pages and services, in
// instance order) gets OnConfigurationUpdated (step "OnConfigurationUpdated"),
// then the process's QOVAApplication::OnConfigurationUpdated. Every update is
// delivered, changed or not; nothing is relaunched. An ending process is
// skipped, and one that ends on the way gets nothing more.
#ifndef QOVA_PLATFORM_DEVICE_CONFIGURATION_H
#define QOVA_PLATFORM_DEVICE_CONFIGURATION_H

#include <memory>
#include <string>
#include <vector>

#include "ability_errors.h"
#include "configuration.h"
#include "device.h"

namespace QOVA {
namespace Platform {

struct Request;

class ConfigurationUpdater {
public:
    explicit ConfigurationUpdater(Device::Impl &device) : device_(device) {}

    // Any thread: checks, journals and queues the update.
    ErrCode Request(const AppExecFwk::Configuration &configuration);
    // Manager thread: carries the queued update out, then ends the request.
    void CarryOut(const struct Request &request);

    // "key=value key=value", in key order.
    static std::string Describe(const AppExecFwk::Configuration &configuration);

private:
    // Delivers to the processes from `index` on, one after the other.
    void DeliverFrom(const std::shared_ptr<const AppExecFwk::Configuration> &configuration,
        const std::shared_ptr<std::vector<std::shared_ptr<struct Process>>> &processes, size_t index);

    Device::Impl &device_;
};

}  // namespace Platform
}  // namespace QOVA

#endif  // QOVA_PLATFORM_DEVICE_CONFIGURATION_H
