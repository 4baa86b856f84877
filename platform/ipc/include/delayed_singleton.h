// DelayedSingleton<T>: one T for the process, made under a lock on the first
// GetInstance() and shared from then on; DestroyInstance() lets the next
// GetInstance() make a new one (holders keep theirs).
#ifndef QOVA_PLATFORM_DELAYED_SINGLETON_H
#define QOVA_PLATFORM_DELAYED_SINGLETON_H

#include <memory>
#include <mutex>

namespace QOVA {

template <typename T>
class DelayedSingleton {
public:
    static std::shared_ptr<T> GetInstance()
    {
        std::lock_guard<std::mutex> lock(Mutex());
        auto &instance = Instance();
        if (!instance) {
            instance = std::make_shared<T>();
        }
        return instance;
    }

    static void DestroyInstance()
    {
        std::lock_guard<std::mutex> lock(Mutex());
        Instance().reset();
    }

private:
    static std::mutex &Mutex()
    {
        static std::mutex mutex;
        return mutex;
    }
    static std::shared_ptr<T> &Instance()
    {
        static std::shared_ptr<T> instance;
        return instance;
    }
};

}  // namespace QOVA

#endif  // QOVA_PLATFORM_DELAYED_SINGLETON_H
