/*
 * Sleeps on behalf of callers, in a way that the current mode decides: for real, not at all, or
 * held until let go. SleepFor records the sleep, tells the observers, and only then acts on the
 * mode. All calls share one state behind one mutex. Its single condition variable wakes both held
 * sleeps and callers of WaitForSleepers, so each waiter checks its own predicate.
 */
#include "sleep_clock.h"

#include <condition_variable>
#include <map>
#include <mutex>

#include "event_runner.h"

namespace QOVA {
namespace AppExecFwk {
namespace {

struct ClockState {
    std::mutex mutex;
    std::condition_variable changed;
    SleepClock::Mode mode = SleepClock::Mode::REAL;
    // Moves on with every Release() and mode change: a held sleep returns
    // once the generation it started in is over.
    uint64_t generation = 0;
    // Sleeps that are past their observers and not yet returned. INSTANT sleeps leave before this
    // is raised, so WaitForSleepers does not see them.
    size_t inProgress = 0;
    std::vector<SleepClock::Sleep> taken;
    uint64_t nextObserver = 1;
    std::map<uint64_t, SleepClock::Observer> observers;
};

// Never destroyed: threads of bundles may sleep while the program ends.
ClockState &State()
{
    static auto *state = new ClockState();
    return *state;
}

}  // namespace

void SleepClock::SleepFor(std::chrono::nanoseconds length)
{
    Sleep sleep;
    auto runner = EventRunner::Current();
    sleep.thread = runner ? runner->GetName() : std::string();
    sleep.threadId = std::this_thread::get_id();
    sleep.length = length;
    ClockState &state = State();
    std::vector<Observer> observers;
    Mode mode;
    uint64_t generation;
    {
        std::lock_guard<std::mutex> lock(state.mutex);
        state.taken.push_back(sleep);
        // Copied so that the observers run without the mutex: one of them may call SleepClock
        // itself without a deadlock. In return, an observer removed meanwhile can still hear this
        // one sleep.
        for (const auto &entry : state.observers) {
            observers.push_back(entry.second);
        }
        mode = state.mode;
        // Taken together with the record, before the observers run. If this sleep starts in
        // generation 3 and Release() moves to 4 while an observer runs, the wait below finds 4 !=
        // 3 and returns at once.
        generation = state.generation;
    }
    for (const auto &observer : observers) {
        observer(sleep);
    }
    if (mode == Mode::INSTANT) {
        return;
    }
    std::unique_lock<std::mutex> lock(state.mutex);
    ++state.inProgress;
    state.changed.notify_all();
    if (mode == Mode::GATED) {
        state.changed.wait(lock, [&state, generation] { return state.generation != generation; });
    } else if (mode == Mode::REAL) {
        // Sleeping with the mutex held would block the other calls of the clock for the whole
        // length.
        lock.unlock();
        std::this_thread::sleep_for(length);
        lock.lock();
    }
    --state.inProgress;
    state.changed.notify_all();
}

void SleepClock::SetMode(Mode mode)
{
    ClockState &state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    // Setting the mode that already applies lets no held sleep go.
    if (state.mode != mode) {
        state.mode = mode;
        ++state.generation;
        state.changed.notify_all();
    }
}

SleepClock::Mode SleepClock::GetMode()
{
    ClockState &state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    return state.mode;
}

void SleepClock::Release()
{
    ClockState &state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    ++state.generation;
    state.changed.notify_all();
}

std::vector<SleepClock::Sleep> SleepClock::Taken()
{
    ClockState &state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    return state.taken;
}

void SleepClock::ClearTaken()
{
    ClockState &state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.taken.clear();
}

bool SleepClock::WaitForSleepers(size_t count, std::chrono::milliseconds timeout)
{
    ClockState &state = State();
    std::unique_lock<std::mutex> lock(state.mutex);
    // The result is that of the predicate at the end, so false means that the timeout passed with
    // fewer than count sleeps in progress.
    return state.changed.wait_for(lock, timeout, [&state, count] { return state.inProgress >= count; });
}

uint64_t SleepClock::AddObserver(Observer observer)
{
    if (!observer) {
        // Ids start at 1, which leaves 0 to say that nothing was registered.
        return 0;
    }
    ClockState &state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    uint64_t id = state.nextObserver++;
    state.observers.emplace(id, std::move(observer));
    return id;
}

void SleepClock::RemoveObserver(uint64_t id)
{
    ClockState &state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.observers.erase(id);
}

}  // namespace AppExecFwk
}  // namespace QOVA
