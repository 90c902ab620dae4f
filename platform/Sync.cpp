/*
 * Builds events and waits on one process-wide mutex and condition variable. Set and Reset change
 * an event's flag under that lock. Every waiter sleeps on the shared condition and rechecks its
 * own list whenever any event is set. Sleep and GetTickCount wrap the standard thread and
 * steady-clock calls.
 */
#include "platform/Sync.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

namespace platform {
namespace {

// One lock and one condition for all events: a wait on several events needs to sleep on all of
// them at once, and the program has few events and few waiters.
std::mutex& WaitLock() {
    static std::mutex lock;
    return lock;
}

std::condition_variable& WaitCondition() {
    static std::condition_variable condition;
    return condition;
}

bool IsValidWaitList(std::span<Event* const> events) {
    // Each entry is compared with the ones before it, which stays cheap with at most 64 entries.
    if (events.empty() || events.size() > MAXIMUM_WAIT_OBJECTS)
        return false;
    for (std::size_t i = 0; i < events.size(); ++i) {
        if (events[i] == nullptr ||
            std::find(events.begin(), events.begin() + i, events[i]) != events.begin() + i)
            return false;
    }
    return true;
}

} // namespace

void Event::Set() {
    {
        std::lock_guard guard(WaitLock());
        signaled_ = true;
    }
    // Notifying all also wakes waiters on unrelated events; each rechecks its own list and sleeps
    // again when nothing it waits for is set.
    WaitCondition().notify_all();
}

// No notification is needed: clearing a flag can satisfy no wait.
void Event::Reset() {
    std::lock_guard guard(WaitLock());
    signaled_ = false;
}

DWORD WaitForSingleObject(Event& event, DWORD ms) {
    Event* const list[] = {&event};
    return WaitForMultipleObjects(list, false, ms);
}

DWORD WaitForMultipleObjects(std::span<Event* const> events, bool waitAll, DWORD ms) {
    if (!IsValidWaitList(events))
        return WAIT_FAILED;

    // Returns the result once the wait is satisfied, consuming auto-reset events; must hold the
    // lock.
    const auto trySatisfy = [&]() -> std::optional<DWORD> {
        if (waitAll) {
            if (!std::all_of(events.begin(), events.end(), [](Event* e) { return e->signaled_; }))
                return std::nullopt;
            // Auto-reset events are consumed only once all are seen set together, so an
            // unsatisfied wait takes nothing from other waiters.
            for (Event* e : events)
                if (!e->manualReset_)
                    e->signaled_ = false;
            return WAIT_OBJECT_0;
        }
        for (std::size_t i = 0; i < events.size(); ++i) {
            if (events[i]->signaled_) {
                if (!events[i]->manualReset_)
                    events[i]->signaled_ = false;
                return WAIT_OBJECT_0 + static_cast<DWORD>(i);
            }
        }
        return std::nullopt;
    };

    std::unique_lock lock(WaitLock());
    std::optional<DWORD> result;
    // The predicate runs before any sleep, so an event that is already set returns at once; with
    // ms 0 the deadline has already passed and the call does not sleep.
    if (ms == INFINITE) {
        WaitCondition().wait(lock, [&] { return (result = trySatisfy()).has_value(); });
    } else {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        WaitCondition().wait_until(lock, deadline,
                                   [&] { return (result = trySatisfy()).has_value(); });
    }
    // On time-out the last predicate call left result empty, which turns into WAIT_TIMEOUT.
    return result.value_or(WAIT_TIMEOUT);
}

void Sleep(DWORD ms) {
    if (ms == 0)
        std::this_thread::yield();
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

DWORD GetTickCount() {
    const auto sinceStart = std::chrono::steady_clock::now().time_since_epoch();
    // Truncating to 32 bits makes the count wrap: a reading of 4294967290 followed by one of 5
    // gives an unsigned difference of 11.
    return static_cast<DWORD>(
        std::chrono::duration_cast<std::chrono::milliseconds>(sinceStart).count());
}

} // namespace platform
