// Connections to services (docs/platform.md, "Connections"). Internal to
// platform/device; owned by Device::Impl.
//
// A connection is (connection object, service instance): every accepted
// ConnectAbility makes one. Requests are checked and journaled on the
// calling thread and carried out on the "ability_manager" thread, one at a
// time with the core's requests. OnConnect and OnDisconnect run on the
// service's main thread; the done-callbacks on the connecting process's
// "<bundle>:ipc" runner ("system:ipc" for the driver), each journaled
// ("ConnectDone", "DisconnectDone") just before it is called. The service
// holds the connection object and the object OnConnect returned until the
// disconnect-done callback has run (or was dropped with its runner).
//
// Thread safety: Connect and Disconnect from any thread; the hooks are the
// core's, on the manager thread.
#ifndef QOVA_PLATFORM_DEVICE_CONNECTIONS_H
#define QOVA_PLATFORM_DEVICE_CONNECTIONS_H

#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

#include "ability_connect_callback_interface.h"
#include "device_impl.h"

namespace QOVA {
namespace Platform {

class ConnectionService {
public:
    explicit ConnectionService(Device::Impl &device);
    ~ConnectionService();
    ConnectionService(const ConnectionService &) = delete;
    ConnectionService &operator=(const ConnectionService &) = delete;

    // `caller` is null for the driver.
    ErrCode Connect(const AbilityPlatformPart *caller, const AAFwk::Want &want,
        const sptr<AAFwk::IAbilityConnection> &conn);
    ErrCode Disconnect(const AbilityPlatformPart *caller, const sptr<AAFwk::IAbilityConnection> &conn);

    // A start made or reached the service: it stays once its connections end.
    void ServiceStarted(const AbilityRecord &service);
    // The ability ends (terminated, stopped, its process ended): connections
    // to it end without OnDisconnect (the connecting side gets
    // ERR_NOT_RUNNING), connections it made end with OnDisconnect of their
    // services, and nothing is called on its callbacks any more.
    void AbilityEnded(const std::shared_ptr<AbilityRecord> &record);
    // Device end: every connection is dropped, no callback.
    void Shutdown();

private:
    struct Connection;
    using ConnectionPtr = std::shared_ptr<Connection>;

    // Under mutex_: the number of a connection object (0 for an empty one).
    int NumberOfLocked(const sptr<AAFwk::IAbilityConnection> &conn);
    // Manager thread.
    void HandleConnect(const ConnectionPtr &connection);
    void Bind(const ConnectionPtr &connection, const std::shared_ptr<AbilityRecord> &service);
    void Fail(const ConnectionPtr &connection);
    void HandleDisconnect(const sptr<AAFwk::IAbilityConnection> &conn);
    void DisconnectEach(std::vector<ConnectionPtr> connections, std::vector<std::shared_ptr<AbilityRecord>> services);
    // OnDisconnect of the connection's service, on its main thread; `ran`
    // tells whether it was called.
    void RunDisconnect(const ConnectionPtr &connection, const std::shared_ptr<bool> &ran,
        std::function<void()> then = nullptr);
    // A connect-started service without connections is stopped.
    void StopIfUnused(const std::shared_ptr<AbilityRecord> &service);
    void Queue(std::function<void(ConnectionService &)> work);
    // Hands a done-callback to the connecting side's runner.
    void Deliver(const ConnectionPtr &connection, bool connected, int result, const sptr<IRemoteObject> &remote);
    // On that runner.
    void Call(const ConnectionPtr &connection, bool connected, int result, const sptr<IRemoteObject> &remote);

    Device::Impl &device_;
    std::mutex mutex_;
    struct Known {
        int number;
        WeakPtr<AAFwk::IAbilityConnection> object;
    };
    std::map<const void *, Known> numbers_;
    int nextNumber_ = 1;
    // Accepted and not ended, in the order made.
    std::vector<ConnectionPtr> connections_;
    // Services started for a connection and not by a start.
    std::set<uint64_t> connectStarted_;
    // Abilities that ended: none of their callbacks is called any more.
    std::set<uint64_t> goneCallers_;
};

}  // namespace Platform
}  // namespace QOVA

#endif  // QOVA_PLATFORM_DEVICE_CONNECTIONS_H
