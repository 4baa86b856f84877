/*
 * Brings a new configuration to one process after another without blocking the thread that asked.
 * Request checks and queues a copy, CarryOut takes a snapshot of the processes, and DeliverFrom
 * posts the callbacks to one process and calls itself for the next from the completion. The index
 * passed along is the only progress state, and Done is called once it has passed the last process.
 */
#include "device_configuration.h"

#include <algorithm>

#include "device_impl.h"

namespace QOVA {
namespace Platform {

std::string ConfigurationUpdater::Describe(const AppExecFwk::Configuration &configuration)
{
    std::string text;
    for (const auto &item : configuration.GetItems()) {
        // The space goes in only once there is text: items a=1 and b=2 give "a=1 b=2", and no
        // items give an empty text.
        text += (text.empty() ? "" : " ") + item.first + "=" + item.second;
    }
    return text;
}

ErrCode ConfigurationUpdater::Request(const AppExecFwk::Configuration &configuration)
{
    ErrCode result = ERR_OK;
    {
        std::lock_guard<std::mutex> lock(device_.mutex_);
        if (device_.shuttingDown_) {
            result = AppExecFwk::ERR_REFUSED;
        }
    }
    device_.Journal(nullptr, "UpdateConfiguration", Describe(configuration), result);
    if (result != ERR_OK) {
        return result;
    }
    // The keyword struct is needed because the member function Request hides the type's name here.
    struct Request request{Request::UPDATE_CONFIGURATION, nullptr, 0, {}, {}};
    // The caller's object may be gone when the request is carried out, so the deliveries share one
    // constant copy.
    request.configuration = std::make_shared<const AppExecFwk::Configuration>(configuration);
    device_.Enqueue(request);
    return ERR_OK;
}

void ConfigurationUpdater::CarryOut(const struct Request &request)
{
    auto processes = std::make_shared<std::vector<std::shared_ptr<Process>>>();
    {
        std::lock_guard<std::mutex> lock(device_.mutex_);
        for (const auto &entry : device_.processes_) {
            // An ending process gets no callback any more.
            if (!entry.second->ending.load()) {
                processes->push_back(entry.second);
            }
        }
    }
    // The map is keyed by bundle name, so the pid order has to be made here.
    std::sort(processes->begin(), processes->end(), [](const auto &a, const auto &b) { return a->pid < b->pid; });
    DeliverFrom(request.configuration, processes, 0);
}

void ConfigurationUpdater::DeliverFrom(const std::shared_ptr<const AppExecFwk::Configuration> &configuration,
    const std::shared_ptr<std::vector<std::shared_ptr<Process>>> &processes, size_t index)
{
    // With two processes the index runs 0, 1, 2 and the request ends at 2; with none it ends at
    // once.
    if (index >= processes->size()) {
        device_.Done();
        return;
    }
    auto device = device_.shared_from_this();
    auto process = processes->at(index);
    device_.PostWork(process->runner, [device, process, configuration] {
        // The process's running abilities, in instance order.
        std::vector<std::shared_ptr<AbilityRecord>> running;
        {
            // Collected first and called afterwards, because a callback may call back into the
            // device, which locks this mutex again.
            std::lock_guard<std::mutex> lock(device->mutex_);
            for (const auto &entry : device->records_) {
                if (entry.second->process == process && !entry.second->terminating) {
                    running.push_back(entry.second);
                }
            }
        }
        for (const auto &record : running) {
            if (process->ending.load()) {
                return;
            }
            if (record->ability) {
                CurrentRecordScope scope(record.get());
                record->ability->OnConfigurationUpdated(*configuration);
                // The callback may have ended its own process; then no step is recorded and the
                // loop stops at its next check.
                if (!process->ending.load()) {
                    device->Step(*record, "OnConfigurationUpdated");
                }
            }
        }
        if (!process->ending.load()) {
            process->application->OnConfigurationUpdated(*configuration);
        }
    }, [device, configuration, processes, index] {
        // An early return in the work above gives up only this process; the chain goes on with the
        // next.
        device->configurationUpdater_.DeliverFrom(configuration, processes, index + 1);
    });
}

}  // namespace Platform
}  // namespace QOVA
