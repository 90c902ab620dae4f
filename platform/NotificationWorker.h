#pragma once
// NotificationWorker: the thread behind DirectSound position notifications. It owns a few
// auto-reset events to hand to SetNotificationPositions and a quit event, waits on all of them,
// and calls its handler on the worker thread with the index of each notification that is set.
#include "platform/Sync.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace platform {

class NotificationWorker {
  public:
    using Handler = std::function<void(std::size_t notification)>;

    explicit NotificationWorker(std::size_t notifications) : count_(notifications) {}
    ~NotificationWorker() { Quit(); }
    NotificationWorker(const NotificationWorker&) = delete;
    NotificationWorker& operator=(const NotificationWorker&) = delete;

    // Fresh events, none set, and the thread; a running worker is quit first.
    void Start(Handler handler);
    // Sets the quit event and waits for the thread. The events stay until the next Start, since
    // a buffer still holding them may signal them while it is stopped and released.
    void Quit();
    bool Running() const { return thread_.joinable(); }

    // Notification event `index`; null before the first Start.
    Event* Notification(std::size_t index) const;

  private:
    void Run(); // on the worker thread

    const std::size_t count_;
    std::vector<std::unique_ptr<Event>> events_; // the notifications, then quit
    Handler handler_;
    std::thread thread_;
};

} // namespace platform
