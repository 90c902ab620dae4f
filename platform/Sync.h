#pragma once
// Events, waits, Sleep and the tick count, for threads of one process.
#include "platform/WinTypes.h"

#include <cstddef>
#include <span>

namespace platform {

inline constexpr DWORD WAIT_OBJECT_0 = 0;
inline constexpr DWORD WAIT_TIMEOUT = 258;
inline constexpr DWORD WAIT_FAILED = 0xFFFFFFFF;
inline constexpr DWORD INFINITE = 0xFFFFFFFF;
inline constexpr std::size_t MAXIMUM_WAIT_OBJECTS = 64;

class Event;

// With waitAll false: WAIT_OBJECT_0 + the lowest index of a set event. With waitAll true:
// WAIT_OBJECT_0 once all are set at the same moment, and only then are the auto-reset ones reset.
// WAIT_TIMEOUT when ms pass first. WAIT_FAILED for no events, more than MAXIMUM_WAIT_OBJECTS, a
// null entry, or an event listed twice.
DWORD WaitForMultipleObjects(std::span<Event* const> events, bool waitAll = false,
                             DWORD ms = INFINITE);

// A manual-reset event stays set until Reset; an auto-reset event lets exactly one wait through per
// Set and is reset by it. Waiters hold the event's address, so events neither copy nor move, and
// an event must outlive every wait on it.
class Event {
  public:
    explicit Event(bool manualReset = false, bool initialState = false)
        : manualReset_(manualReset), signaled_(initialState) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    void Set();
    void Reset();

  private:
    friend DWORD WaitForMultipleObjects(std::span<Event* const>, bool, DWORD);

    const bool manualReset_;
    bool signaled_; // guarded by the process-wide wait lock
};

// WAIT_OBJECT_0 when the event is (or becomes) set within ms, else WAIT_TIMEOUT.
DWORD WaitForSingleObject(Event& event, DWORD ms);

// Sleep(0) gives the rest of the time slice to another thread.
void Sleep(DWORD ms);

// Milliseconds since an arbitrary start, the same for every process of the host, wrapping at 2^32:
// compare two readings by their unsigned difference.
DWORD GetTickCount();

} // namespace platform
