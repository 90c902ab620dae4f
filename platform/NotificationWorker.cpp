/*
 * Runs one worker thread that waits on count_ notification events plus a final quit event, and
 * passes the index of each signalled notification to the handler on that thread. Start replaces
 * any running thread; Quit signals the quit event and joins.
 */
#include "platform/NotificationWorker.h"

#include <utility>

namespace platform {

void NotificationWorker::Start(Handler handler) {
    // The old thread is stopped before its events are freed.
    Quit();
    events_.clear();
    for (std::size_t i = 0; i <= count_; ++i)
        events_.push_back(std::make_unique<Event>(false, false));
    handler_ = std::move(handler);
    thread_ = std::thread([this] { Run(); });
}

void NotificationWorker::Quit() {
    if (!thread_.joinable())
        return;
    events_[count_]->Set();
    thread_.join();
}

Event* NotificationWorker::Notification(std::size_t index) const {
    // The quit event at index count_ is never handed out.
    return index < count_ && !events_.empty() ? events_[index].get() : nullptr;
}

void NotificationWorker::Run() {
    std::vector<Event*> waits;
    for (const auto& e : events_)
        waits.push_back(e.get());
    for (;;) {
        const DWORD which = WaitForMultipleObjects(waits, false, INFINITE);
        // The quit event, or a failed wait.
        if (which >= WAIT_OBJECT_0 + count_)
            return;
        handler_(which - WAIT_OBJECT_0);
    }
}

} // namespace platform
