/*
 * Tests NotificationWorker. Start creates the notification events and a worker thread that calls
 * the handler with the index of each event that is set. Notification(i) hands out event i or
 * nullptr, and Quit or destruction stops and joins the thread. Deliveries records each call and
 * its thread, then sets arrived so the test can wait for it.
 */
#include "platform/NotificationWorker.h"

#include <gtest/gtest.h>

#include <mutex>
#include <thread>
#include <vector>

using namespace platform;

namespace {

// What the handler was given, and on which thread; `arrived` is set once per delivery.
struct Deliveries {
    // The lock is dropped before arrived is set, so a test woken by arrived finds the record
    // already stored.
    void Add(std::size_t notification) {
        {
            std::lock_guard lock(mutex);
            seen.push_back(notification);
            threads.push_back(std::this_thread::get_id());
        }
        arrived.Set();
    }
    std::vector<std::size_t> Seen() {
        std::lock_guard lock(mutex);
        return seen;
    }
    NotificationWorker::Handler Handler() {
        return [this](std::size_t n) { Add(n); };
    }

    std::mutex mutex;
    std::vector<std::size_t> seen;
    std::vector<std::thread::id> threads;
    Event arrived;
};

TEST(NotificationWorker, EachSetNotificationReachesTheHandlerOnTheWorkerThread) {
    Deliveries deliveries;
    NotificationWorker worker(3);
    worker.Start(deliveries.Handler());
    ASSERT_TRUE(worker.Running());
    // Waiting after each Set lets every delivery finish before the next event is set, including
    // the repeated 1.
    for (const std::size_t n : {2u, 0u, 1u, 1u}) {
        worker.Notification(n)->Set();
        ASSERT_EQ(WaitForSingleObject(deliveries.arrived, INFINITE), WAIT_OBJECT_0);
    }
    worker.Quit();
    EXPECT_EQ(deliveries.Seen(), (std::vector<std::size_t>{2, 0, 1, 1}));
    // threads is read without the lock only after Quit has joined the worker.
    for (const auto& id : deliveries.threads)
        EXPECT_NE(id, std::this_thread::get_id());
}

TEST(NotificationWorker, QuitJoinsAndLeavesTheEventsForBuffersThatStillHoldThem) {
    Deliveries deliveries;
    NotificationWorker worker(2);
    worker.Start(deliveries.Handler());
    worker.Quit();
    EXPECT_FALSE(worker.Running());
    ASSERT_NE(worker.Notification(1), nullptr);
    worker.Notification(1)->Set(); // a released buffer's last stop notice
    // After Quit the event still exists but nothing waits on it, so the handler is not called.
    EXPECT_TRUE(deliveries.Seen().empty());
    worker.Quit(); // twice is harmless
}

TEST(NotificationWorker, RestartWaitsOnFreshEvents) {
    Deliveries deliveries;
    NotificationWorker worker(2);
    worker.Start(deliveries.Handler());
    worker.Quit();
    worker.Notification(0)->Set(); // left over from the first run
    // Start makes fresh events, so the set left on the old event 0 is not delivered. Only 1
    // arrives.
    worker.Start(deliveries.Handler());
    worker.Notification(1)->Set();
    ASSERT_EQ(WaitForSingleObject(deliveries.arrived, INFINITE), WAIT_OBJECT_0);
    worker.Quit();
    EXPECT_EQ(deliveries.Seen(), std::vector<std::size_t>{1});
}

TEST(NotificationWorker, OnlyTheNotificationsAreHandedOut) {
    NotificationWorker idle(3);
    EXPECT_FALSE(idle.Running());
    EXPECT_EQ(idle.Notification(0), nullptr) << "no events before Start";

    Deliveries deliveries;
    NotificationWorker worker(3);
    worker.Start(deliveries.Handler());
    EXPECT_NE(worker.Notification(2), nullptr);
    // With three notifications, index 3 is the quit event, which the worker keeps to itself.
    EXPECT_EQ(worker.Notification(3), nullptr) << "the quit event is the worker's own";
}

TEST(NotificationWorker, DestructionQuitsARunningWorkerAndIgnoresAnIdleOne) {
    Deliveries deliveries;
    { NotificationWorker never(1); }
    {
        NotificationWorker running(1);
        running.Start(deliveries.Handler());
        running.Notification(0)->Set();
        ASSERT_EQ(WaitForSingleObject(deliveries.arrived, INFINITE), WAIT_OBJECT_0);
    }
    EXPECT_EQ(deliveries.Seen(), std::vector<std::size_t>{0});
}

} // namespace
