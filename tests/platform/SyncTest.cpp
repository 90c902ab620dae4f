/*
 * Checks the platform layer's Windows-style events and waits: auto-reset against manual-reset
 * events, WaitForSingleObject, and WaitForMultipleObjects in wait-any and wait-all mode, rejection
 * of malformed lists, wake-ups from other threads, and the tick counter against Sleep. Tests build
 * Event objects, pass them or arrays of their pointers to the wait functions and compare the
 * WAIT_* codes; a timeout of 0 polls, INFINITE blocks until another thread calls Set. A successful
 * wait consumes an auto-reset event's signal, so the order of Set, wait and Reset in each test
 * decides the expected results.
 */
#include "platform/Sync.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

using namespace platform;

namespace {

// Auto-reset: the first poll consumes the set, so the second times out; manual-reset stays
// signalled until Reset.
TEST(Event, AutoResetLetsOneWaitThroughManualStaysSet) {
    struct Case {
        bool manual;
        DWORD secondWait;
    };
    for (const Case c : {Case{false, WAIT_TIMEOUT}, Case{true, WAIT_OBJECT_0}}) {
        SCOPED_TRACE(c.manual ? "manual" : "auto");
        Event e(c.manual, false);
        EXPECT_EQ(WaitForSingleObject(e, 0), WAIT_TIMEOUT);
        e.Set();
        e.Set(); // setting twice is still one set
        EXPECT_EQ(WaitForSingleObject(e, 0), WAIT_OBJECT_0);
        EXPECT_EQ(WaitForSingleObject(e, 0), c.secondWait);
        e.Reset();
        EXPECT_EQ(WaitForSingleObject(e, 0), WAIT_TIMEOUT);
    }
    // Auto-reset event created signalled: the first wait succeeds without any Set.
    Event initiallySet(false, true);
    EXPECT_EQ(WaitForSingleObject(initiallySet, 1), WAIT_OBJECT_0);
}

TEST(WaitForMultipleObjects, WaitAnyTakesTheLowestSetIndexOnly) {
    Event a, b, c;
    const std::array<Event*, 3> list = {&a, &b, &c};
    b.Set();
    c.Set();
    // b (index 1) and c (index 2) are set: the first poll takes b only, the second takes c, and
    // with both consumed the third times out after 5 ms.
    EXPECT_EQ(WaitForMultipleObjects(list, false, 0), WAIT_OBJECT_0 + 1);
    EXPECT_EQ(WaitForMultipleObjects(list, false, 0), WAIT_OBJECT_0 + 2);
    EXPECT_EQ(WaitForMultipleObjects(list, false, 5), WAIT_TIMEOUT);
}

TEST(WaitForMultipleObjects, WaitAllConsumesNothingUntilAllAreSet) {
    Event autoEvent, manualEvent(true, false);
    const std::array<Event*, 2> list = {&autoEvent, &manualEvent};
    autoEvent.Set();
    // Only one of the two is set, so wait-all fails and must leave autoEvent signalled, which the
    // next poll proves by consuming it.
    EXPECT_EQ(WaitForMultipleObjects(list, true, 0), WAIT_TIMEOUT);
    EXPECT_EQ(WaitForSingleObject(autoEvent, 0), WAIT_OBJECT_0) << "consumed by a failed wait-all";

    // Set again, since the check above consumed it.
    autoEvent.Set();
    manualEvent.Set();
    EXPECT_EQ(WaitForMultipleObjects(list, true, 0), WAIT_OBJECT_0);
    // A successful wait-all consumes the auto-reset event but not the manual one.
    EXPECT_EQ(WaitForSingleObject(autoEvent, 0), WAIT_TIMEOUT);
    EXPECT_EQ(WaitForSingleObject(manualEvent, 0), WAIT_OBJECT_0);
}

TEST(WaitForMultipleObjects, RefusesBadLists) {
    Event a;
    std::vector<Event*> tooMany(MAXIMUM_WAIT_OBJECTS + 1);
    std::vector<std::unique_ptr<Event>> owned;
    for (Event*& e : tooMany) {
        // Manual and initially set, so the oversized list could fail only because of its length.
        owned.push_back(std::make_unique<Event>(true, true));
        e = owned.back().get();
    }
    // Empty, holding null, repeating an entry, and one more than MAXIMUM_WAIT_OBJECTS.
    const std::vector<Event*> cases[] = {{}, {&a, nullptr}, {&a, &a}, tooMany};
    for (const auto& list : cases)
        EXPECT_EQ(WaitForMultipleObjects(list, false, 0), WAIT_FAILED) << list.size();
}

TEST(WaitForMultipleObjects, WakesWhenAnotherThreadSets) {
    Event a, b;
    const std::array<Event*, 2> list = {&a, &b};
    std::atomic<DWORD> anyResult{WAIT_FAILED}, allResult{WAIT_FAILED};
    Event c, d;
    const std::array<Event*, 2> both = {&c, &d};

    // The waiters may start before or after the Sets; with a never set and both c and d set, the
    // results are still index 1 and WAIT_OBJECT_0.
    std::thread anyWaiter([&] { anyResult = WaitForMultipleObjects(list, false, INFINITE); });
    std::thread allWaiter([&] { allResult = WaitForMultipleObjects(both, true, INFINITE); });
    b.Set();
    c.Set();
    d.Set();
    anyWaiter.join();
    allWaiter.join();
    EXPECT_EQ(anyResult, WAIT_OBJECT_0 + 1);
    EXPECT_EQ(allResult, WAIT_OBJECT_0);
}

TEST(Event, AutoResetSetReleasesOneOfTwoWaiters) {
    Event gate;
    // Manual-reset, so it stays set after whichever waiter sets it first.
    Event someoneWoke(true, false);
    std::atomic<int> woken{0};
    const auto waiter = [&] {
        if (WaitForSingleObject(gate, INFINITE) == WAIT_OBJECT_0)
            ++woken;
        someoneWoke.Set();
    };
    std::thread first(waiter), second(waiter);

    gate.Set();
    ASSERT_EQ(WaitForSingleObject(someoneWoke, INFINITE), WAIT_OBJECT_0);
    // The one set went to a waiter, so nothing is left for a third.
    EXPECT_EQ(WaitForSingleObject(gate, 0), WAIT_TIMEOUT);

    // A second Set releases the remaining waiter, so both joins return and woken reaches 2.
    gate.Set();
    first.join();
    second.join();
    EXPECT_EQ(woken, 2);
}

TEST(Sync, TickCountAdvancesAtLeastAsLongAsASleep) {
    const DWORD before = GetTickCount();
    Sleep(20);
    // The difference is computed as a DWORD, so a counter wrap between the two reads still gives
    // the elapsed milliseconds.
    EXPECT_GE(static_cast<DWORD>(GetTickCount() - before), 20u);
}

} // namespace
