// The sleep clock: the one way bundles sleep, so that tests can see and
// steer every sleep without waiting it out.
//
// SleepFor(length) behaves by mode (process-wide, SetMode):
//  - REAL (the default): std::this_thread::sleep_for(length), as on a device;
//  - INSTANT: records the sleep and returns at once;
//  - GATED: records the sleep and blocks until Release() or a mode change.
// Every sleep is recorded (Taken(): the calling thread's runner name, or ""
// on a thread that is no EventRunner, and the length) and handed to the
// observers on the sleeping thread before it sleeps; the device journals it
// from there.
//
// Thread safety: every member may be called from any thread. Observers run
// without a lock of the clock held; they must not sleep through the clock.
#ifndef QOVA_PLATFORM_SLEEP_CLOCK_H
#define QOVA_PLATFORM_SLEEP_CLOCK_H

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace QOVA {
namespace AppExecFwk {

class SleepClock {
public:
    enum class Mode { REAL, INSTANT, GATED };

    struct Sleep {
        std::string thread;  // EventRunner::Current()'s name, or ""
        std::thread::id threadId;
        std::chrono::nanoseconds length{0};
    };
    using Observer = std::function<void(const Sleep &)>;

    static void SleepFor(std::chrono::nanoseconds length);

    // A change of mode lets every held sleep return.
    static void SetMode(Mode mode);
    static Mode GetMode();
    // Lets the sleeps held now return; later ones are held again.
    static void Release();

    // Every sleep since the program started or ClearTaken(), in call order.
    static std::vector<Sleep> Taken();
    static void ClearTaken();
    // True once at least `count` sleeps are in progress at the same time
    // (held in GATED mode, or sleeping in REAL mode), within `timeout`.
    static bool WaitForSleepers(size_t count, std::chrono::milliseconds timeout);

    // The runtime's and the device's: called for every sleep. Returns an id
    // for RemoveObserver.
    static uint64_t AddObserver(Observer observer);
    static void RemoveObserver(uint64_t id);

    SleepClock() = delete;
};

}  // namespace AppExecFwk
}  // namespace QOVA

#endif  // QOVA_PLATFORM_SLEEP_CLOCK_H
