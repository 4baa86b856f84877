// The services a running device binds for code without an ability at hand:
// the newest one bound and still alive answers. Internal to the runtime.
// Thread safety: every member may be called from any thread.
#ifndef QOVA_PLATFORM_NEWEST_BINDING_H
#define QOVA_PLATFORM_NEWEST_BINDING_H

#include <algorithm>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace QOVA {
namespace AppExecFwk {

template <typename T>
class NewestBinding {
public:
    std::shared_ptr<T> Newest() const
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (auto it = bound_.rbegin(); it != bound_.rend(); ++it) {
            if (auto service = it->second.lock()) {
                return service;
            }
        }
        return nullptr;
    }

    void Bind(const std::shared_ptr<T> &service)
    {
        if (!service) {
            return;
        }
        std::lock_guard<std::mutex> lock(mutex_);
        bound_.emplace_back(service.get(), service);
    }

    // Also forgets every binding whose service is gone.
    void Unbind(const T *service)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        bound_.erase(std::remove_if(bound_.begin(), bound_.end(),
            [service](const auto &entry) { return entry.first == service || entry.second.expired(); }),
            bound_.end());
    }

private:
    mutable std::mutex mutex_;
    // Newest last.
    std::vector<std::pair<const T *, std::weak_ptr<T>>> bound_;
};

// Never destroyed: code may ask while the program exits.
template <typename T>
NewestBinding<T> &BindingsOf()
{
    static auto *bindings = new NewestBinding<T>();
    return *bindings;
}

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // QOVA_PLATFORM_NEWEST_BINDING_H
