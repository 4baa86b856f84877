/*
 * Makes and ends connections between a caller and a service ability. Connect and Disconnect check
 * and journal a request, then queue a handler; connecting goes through HandleConnect and Bind,
 * disconnecting through HandleDisconnect and DisconnectEach, and Deliver posts each outcome to the
 * connecting side, where Call invokes the callback. A queued handler must reach Done on each of
 * its paths, also when the service fails. The service's own mutex guards the lists and sets and is
 * released before any ability or connection callback runs.
 */
#include "device_connections.h"

#include <algorithm>

#include "want.h"

namespace QOVA {
namespace Platform {

// One accepted Connect. Posted work holds it by shared pointer, so it can outlive its place in
// connections_; `ended` tells such work that it was taken out.
struct ConnectionService::Connection {
    int number = 0;
    sptr<AAFwk::IAbilityConnection> conn;
    std::shared_ptr<AAFwk::Want> want;
    std::string bundleName;
    std::string abilityName;
    std::shared_ptr<AbilityRecord> caller;  // empty: the driver
    // Set on the manager thread once OnConnect ran.
    std::shared_ptr<AbilityRecord> service;
    sptr<IRemoteObject> remote;
    bool ended = false;  // under the service's mutex
};

ConnectionService::ConnectionService(Device::Impl &device) : device_(device) {}

ConnectionService::~ConnectionService() = default;

// Gives a connection object the number that names it in the journal, the same one as long as the
// object lives. The first object gets 1, a second 2, and the first asked again still 1; a new
// object at the address of a dead one gets a fresh number.
int ConnectionService::NumberOfLocked(const sptr<AAFwk::IAbilityConnection> &conn)
{
    if (conn == nullptr) {
        return 0;
    }
    const void *key = conn.GetRefPtr();
    auto it = numbers_.find(key);
    // The same address may be a new object once the old one is gone.
    if (it != numbers_.end() && it->second.object.promote() == conn) {
        return it->second.number;
    }
    int number = nextNumber_++;
    // emplace leaves an existing entry alone, so the dead object's entry must go first.
    numbers_.erase(key);
    numbers_.emplace(key, Known{number, WeakPtr<AAFwk::IAbilityConnection>(conn)});
    return number;
}

void ConnectionService::Queue(std::function<void(ConnectionService &)> work)
{
    // Weak, so that a queued request does not keep the device alive; if the device is gone, the
    // work is dropped.
    std::weak_ptr<Device::Impl> weak = device_.weak_from_this();
    Request request{Request::CALL, nullptr, 0, {}, {}};
    request.work = [weak, work] {
        if (auto device = weak.lock()) {
            work(*device->connections_);
        }
    };
    device_.Enqueue(request);
}

// ---- requests

ErrCode ConnectionService::Connect(const AbilityPlatformPart *caller, const AAFwk::Want &want,
    const sptr<AAFwk::IAbilityConnection> &conn)
{
    // Each later check runs only while the result is still ERR_OK, so the first failure is the one
    // journaled and returned.
    ErrCode result = conn == nullptr ? AppExecFwk::ERR_INVALID_PARAMETER : device_.CallerCheck(caller);
    std::shared_ptr<AbilityRecord> callerRecord;
    if (result == ERR_OK && caller != nullptr) {
        // An ability being terminated could not keep the connection.
        callerRecord = device_.RecordOf(*caller);
        std::lock_guard<std::mutex> lock(device_.mutex_);
        if (!callerRecord || callerRecord->terminating) {
            result = AppExecFwk::ERR_NOT_RUNNING;
        }
    }
    AbilityManifest manifest;
    if (result == ERR_OK) {
        result = device_.Resolve(want, manifest);
    }
    if (result == ERR_OK && manifest.type != AbilityType::SERVICE) {
        result = AppExecFwk::ERR_WRONG_ABILITY_TYPE;
    }
    if (result == ERR_OK) {
        result = device_.VisibilityCheck(caller, want.GetElement().GetBundleName(), want.GetElement().GetAbilityName());
    }
    // Asked for abilities only; a connect by the driver is not refused here.
    if (result == ERR_OK && caller != nullptr && device_.IsRefused(Refusal::CONNECT_ABILITY)) {
        result = AppExecFwk::ERR_REFUSED;
    }
    int number;
    {
        // Numbered before the result is looked at, since a rejected request is journaled with its
        // connection too; a null object shows as connection=0.
        std::lock_guard<std::mutex> lock(mutex_);
        number = NumberOfLocked(conn);
    }
    device_.Journal(caller, "ConnectAbility", want.ToUri() + " connection=" + std::to_string(number), result);
    if (result != ERR_OK) {
        return result;
    }
    auto connection = std::make_shared<Connection>();
    connection->number = number;
    connection->conn = conn;
    // A copy, because the want is used again for resolving, OnConnect and OnDisconnect, long after
    // the caller's reference has ended.
    connection->want = std::make_shared<AAFwk::Want>(want);
    connection->bundleName = want.GetElement().GetBundleName();
    connection->abilityName = want.GetElement().GetAbilityName();
    connection->caller = callerRecord;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Listed before it is queued, so that a Disconnect right after this call finds it live
        // even though nothing has been connected yet.
        connections_.push_back(connection);
    }
    Queue([connection](ConnectionService &self) { self.HandleConnect(connection); });
    return ERR_OK;
}

ErrCode ConnectionService::Disconnect(const AbilityPlatformPart *caller, const sptr<AAFwk::IAbilityConnection> &conn)
{
    ErrCode result = conn == nullptr ? AppExecFwk::ERR_INVALID_PARAMETER : device_.CallerCheck(caller);
    if (result == ERR_OK) {
        std::lock_guard<std::mutex> lock(device_.mutex_);
        result = device_.shuttingDown_ ? AppExecFwk::ERR_REFUSED : ERR_OK;
    }
    int number;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        number = NumberOfLocked(conn);
        // Matched by connection object alone, and a connection still waiting to be made counts.
        // Two quick Disconnects can both be accepted, as the entry leaves the list only in
        // HandleDisconnect; the second then finds nothing and just ends its request.
        bool live = std::any_of(connections_.begin(), connections_.end(),
            [&conn](const ConnectionPtr &c) { return c->conn == conn; });
        if (result == ERR_OK && !live) {
            result = AppExecFwk::ERR_NOT_RUNNING;
        }
    }
    device_.Journal(caller, "DisconnectAbility", "connection=" + std::to_string(number), result);
    if (result != ERR_OK) {
        return result;
    }
    Queue([conn](ConnectionService &self) { self.HandleDisconnect(conn); });
    return ERR_OK;
}

// ---- carrying them out (manager thread)

void ConnectionService::HandleConnect(const ConnectionPtr &connection)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (connection->ended) {
            // Its caller ended, or it was disconnected, before it was made.
            device_.Done();
            return;
        }
    }
    // A service that already runs is shared and gets no mark in connectStarted_ here, so one that
    // was started by a start is not stopped when this connection ends.
    auto service = device_.FindRunning(connection->bundleName, connection->abilityName);
    if (service) {
        Bind(connection, service);
        return;
    }
    AbilityManifest manifest;
    // Resolved again because the answer Connect got may no longer hold by the time the request is
    // carried out.
    if (device_.Resolve(*connection->want, manifest) != ERR_OK) {
        Fail(connection);
        device_.Done();
        return;
    }
    // Not running: created and started for the connection, without OnCommand.
    auto record = device_.NewRecord(connection->bundleName, connection->abilityName, connection->want);
    auto device = device_.shared_from_this();
    // Written by the task on the service's main thread and read by the completion that follows it.
    auto ok = std::make_shared<bool>(false);
    device_.RunOn(record, [device, record, ok] { *ok = device->CreateAndStart(record, false); },
        [device, connection, record, ok] {
            ConnectionService &self = *device->connections_;
            if (!*ok) {
                // A record that is already ending is left to the code that ends it; only a plain
                // failed start is forgotten here.
                if (!Device::Impl::Ending(*record)) {
                    device->Forget(record);
                }
                self.Fail(connection);
                device->Done();
                return;
            }
            {
                std::lock_guard<std::mutex> lock(self.mutex_);
                // Marked before Bind, which may find the connection ended and then relies on the
                // mark to stop the service again.
                self.connectStarted_.insert(record->id);
            }
            self.Bind(connection, record);
        });
}

void ConnectionService::Bind(const ConnectionPtr &connection, const std::shared_ptr<AbilityRecord> &service)
{
    bool ended;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Read again, as the connection may have ended while the service was being started.
        ended = connection->ended;
    }
    if (ended) {
        StopIfUnused(service);
        device_.Done();
        return;
    }
    auto device = device_.shared_from_this();
    auto remote = std::make_shared<sptr<IRemoteObject>>();
    auto ran = std::make_shared<bool>(false);
    device_.RunOn(service, [device, service, connection, remote, ran] {
        if (!service->ability || Device::Impl::Ending(*service)) {
            return;
        }
        *remote = service->ability->OnConnect(*connection->want);
        // OnConnect may itself have ended the ability. `ran` then stays false, and the connecting
        // side gets ERR_NOT_RUNNING instead of the returned object.
        if (Device::Impl::Ending(*service)) {
            return;
        }
        device->Step(*service, "OnConnect");
        *ran = true;
    }, [device, connection, service, remote, ran] {
        ConnectionService &self = *device->connections_;
        if (!*ran) {
            self.Fail(connection);
            device->Done();
            return;
        }
        // From here on the connection is made: it keeps the service in use and is owed an
        // OnDisconnect.
        connection->service = service;
        connection->remote = *remote;
        self.Deliver(connection, true, ERR_OK, *remote);
        device->Done();
    });
}

// Drops the connection and reports a connect-done with ERR_NOT_RUNNING and no remote object. It
// does not end the request; the caller has to call Done.
void ConnectionService::Fail(const ConnectionPtr &connection)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        connection->ended = true;
        connections_.erase(std::remove(connections_.begin(), connections_.end(), connection), connections_.end());
    }
    Deliver(connection, true, AppExecFwk::ERR_NOT_RUNNING, nullptr);
}

void ConnectionService::HandleDisconnect(const sptr<AAFwk::IAbilityConnection> &conn)
{
    std::vector<ConnectionPtr> ending;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // One object may have been connected several times, and all its connections end together.
        // They leave the list before any OnDisconnect runs, so that StopIfUnused no longer counts
        // them.
        for (const auto &connection : connections_) {
            if (connection->conn == conn) {
                connection->ended = true;
                ending.push_back(connection);
            }
        }
        connections_.erase(std::remove_if(connections_.begin(), connections_.end(),
            [](const ConnectionPtr &c) { return c->ended; }), connections_.end());
    }
    DisconnectEach(std::move(ending), {});
}

// Takes the first connection, runs its OnDisconnect, and goes on with the rest from the
// completion. Services are tested for stopping only after the last one. For a connection to S
// followed by one never made, S gets OnDisconnect, the second is skipped, then S is tested and the
// request ends. A service listed twice is harmless, because the first test removes its mark.
void ConnectionService::DisconnectEach(std::vector<ConnectionPtr> connections,
    std::vector<std::shared_ptr<AbilityRecord>> services)
{
    if (connections.empty()) {
        for (const auto &service : services) {
            StopIfUnused(service);
        }
        device_.Done();
        return;
    }
    ConnectionPtr connection = connections.front();
    connections.erase(connections.begin());
    if (!connection->service) {
        // Never made: it ends without a callback.
        DisconnectEach(std::move(connections), std::move(services));
        return;
    }
    services.push_back(connection->service);
    auto device = device_.shared_from_this();
    auto ran = std::make_shared<bool>(false);
    RunDisconnect(connection, ran, [device, connection, ran, connections, services] {
        ConnectionService &self = *device->connections_;
        // If the service ended before or during OnDisconnect, the connecting side still gets its
        // callback, with ERR_NOT_RUNNING.
        self.Deliver(connection, false, *ran ? ERR_OK : AppExecFwk::ERR_NOT_RUNNING, nullptr);
        self.DisconnectEach(connections, services);
    });
}

// Needs a connection whose service is set. `ran` becomes true only if the ability is still not
// ending after OnDisconnect has returned.
void ConnectionService::RunDisconnect(const ConnectionPtr &connection, const std::shared_ptr<bool> &ran,
    std::function<void()> then)
{
    auto device = device_.shared_from_this();
    auto service = connection->service;
    device_.RunOn(service, [device, service, connection, ran] {
        if (!service->ability || Device::Impl::Ending(*service)) {
            return;
        }
        service->ability->OnDisconnect(*connection->want);
        if (Device::Impl::Ending(*service)) {
            return;
        }
        device->Step(*service, "OnDisconnect");
        *ran = true;
    }, std::move(then));
}

void ConnectionService::StopIfUnused(const std::shared_ptr<AbilityRecord> &service)
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        bool used = std::any_of(connections_.begin(), connections_.end(),
            [&service](const ConnectionPtr &c) { return c->service == service; });
        // erase both tests and clears the mark, and it is not reached while the service is used.
        // With two connections, ending the first leaves the mark in place; ending the second
        // erases it and the service is terminated. Without a mark, nothing is stopped.
        if (used || connectStarted_.erase(service->id) == 0) {
            return;
        }
    }
    // Called after the lock is released, since an ending service comes back through AbilityEnded,
    // which takes the same mutex.
    device_.Terminate(service, [] {});
}

// ---- hooks of the core

void ConnectionService::ServiceStarted(const AbilityRecord &service)
{
    std::lock_guard<std::mutex> lock(mutex_);
    // Without its mark the service is passed over by StopIfUnused.
    connectStarted_.erase(service.id);
}

void ConnectionService::AbilityEnded(const std::shared_ptr<AbilityRecord> &record)
{
    std::vector<ConnectionPtr> toIt;
    std::vector<ConnectionPtr> fromIt;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        connectStarted_.erase(record->id);
        // Callbacks already posted for this ability cannot be taken back, so Call looks its id up
        // here and drops them.
        goneCallers_.insert(record->id);
        for (const auto &connection : connections_) {
            // An ability connected to itself is taken as the service side, so no OnDisconnect is
            // run on it; Call then drops the callback because the caller is gone.
            if (connection->service == record) {
                toIt.push_back(connection);
            } else if (connection->caller == record) {
                fromIt.push_back(connection);
            } else {
                continue;
            }
            connection->ended = true;
        }
        connections_.erase(std::remove_if(connections_.begin(), connections_.end(),
            [](const ConnectionPtr &c) { return c->ended; }), connections_.end());
    }
    for (const auto &connection : toIt) {
        Deliver(connection, false, AppExecFwk::ERR_NOT_RUNNING, nullptr);
    }
    std::vector<std::shared_ptr<AbilityRecord>> services;
    for (const auto &connection : fromIt) {
        if (connection->service) {
            // No completion is given and the flag is not read, because the caller that would get
            // the disconnect-done is gone.
            RunDisconnect(connection, std::make_shared<bool>(false));
            services.push_back(connection->service);
        }
    }
    // Tested after all the disconnects have been handed over. Done is not called here, as the
    // request belongs to the code that called this hook.
    for (const auto &service : services) {
        StopIfUnused(service);
    }
}

void ConnectionService::Shutdown()
{
    std::lock_guard<std::mutex> lock(mutex_);
    for (const auto &connection : connections_) {
        // Handlers already under way hold their connection themselves and learn of the end only
        // through this flag.
        connection->ended = true;
    }
    connections_.clear();
    connectStarted_.clear();
    numbers_.clear();
}

// ---- the done-callbacks

void ConnectionService::Deliver(const ConnectionPtr &connection, bool connected, int result,
    const sptr<IRemoteObject> &remote)
{
    auto runner = connection->caller ? connection->caller->process->ipcRunner : device_.systemIpc_;
    std::weak_ptr<Device::Impl> weak = device_.weak_from_this();
    device_.PostWork(runner, [weak, connection, connected, result, remote] {
        // The device may be gone when the runner gets to this task; then there is no callback.
        if (auto device = weak.lock()) {
            device->connections_->Call(connection, connected, result, remote);
        }
    });
}

void ConnectionService::Call(const ConnectionPtr &connection, bool connected, int result,
    const sptr<IRemoteObject> &remote)
{
    const auto &caller = connection->caller;
    if (caller) {
        // Checked here and not only in Deliver's callers, because the connecting ability may end
        // while the callback waits in its runner.
        if (Device::Impl::Ending(*caller)) {
            return;
        }
        std::lock_guard<std::mutex> lock(mutex_);
        if (goneCallers_.count(caller->id) != 0) {
            return;
        }
    }
    const std::string element = connection->bundleName + "/" + connection->abilityName;
    // Journaled first, so that requests made inside the callback come after it in the journal.
    device_.Journal(caller ? caller->part.get() : nullptr, connected ? "ConnectDone" : "DisconnectDone",
        element + " result=" + std::to_string(result), result);
    CurrentRecordScope scope(caller.get());
    const AppExecFwk::ElementName name("", connection->bundleName, connection->abilityName);
    // The mutex is free by now, so the callback may call Connect or Disconnect, which both lock
    // it.
    if (connected) {
        connection->conn->OnAbilityConnectDone(name, remote, result);
    } else {
        connection->conn->OnAbilityDisconnectDone(name, result);
    }
}

}  // namespace Platform
}  // namespace QOVA
