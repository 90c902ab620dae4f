/*
 * Runs the device clock's worker thread. It sleeps until Wake sets the pending flag, then calls
 * the period callback once per period, pacing itself against an absolute deadline that moves on by
 * one period each time. The inner loop ends when a period reports nothing active and no Wake came
 * during it. The destructor sets quit and joins the thread.
 */
#include "vhw/DeviceClock.h"

#include "vhw/AudioTypes.h"

#include <chrono>
#include <cstdlib>
#include <cstring>

namespace vhw {
namespace {

double SpeedFromEnvironment() {
    const char* clock = std::getenv("CORVANE_CLOCK");
    return clock && std::strcmp(clock, "fast") == 0 ? 20.0 : 1.0;
}

// What a waiting thread is given to react to a notification when the clock runs fast.
constexpr std::chrono::milliseconds kReactionTime{2};

} // namespace

DeviceClock::DeviceClock(std::function<Outcome()> period)
    : period_(std::move(period)), speed_(SpeedFromEnvironment()) {}

DeviceClock::~DeviceClock() {
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable())
        thread_.join();
}

void DeviceClock::Wake() {
    {
        std::lock_guard lock(mutex_);
        pending_ = true;
        if (!thread_.joinable())
            thread_ = std::thread([this] { Run(); });
    }
    wake_.notify_all();
}

std::uint64_t DeviceClock::Periods() const {
    std::lock_guard lock(mutex_);
    return periods_;
}

void DeviceClock::Run() {
    using Clock = std::chrono::steady_clock;
    // At real speed one period is 512 / 48000 s, about 10.7 ms; at speed 20 it is about 0.53 ms.
    const auto period = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(kPeriodFrames / double{kDeviceRate} / speed_));
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return pending_ || quit_; });
            if (quit_)
                return;
            pending_ = false;
        }
        auto next = Clock::now();
        for (;;) {
            const Outcome outcome = period_();
            {
                std::lock_guard lock(mutex_);
                ++periods_;
                if (quit_)
                    return;
                // A Wake during the period keeps the loop running even when the callback saw
                // nothing active, so a start that races the last period is not lost.
                if (!outcome.active && !pending_)
                    break;
                pending_ = false;
            }
            next += period;
            if (outcome.notified && speed_ != 1.0)
                next += kReactionTime;
            const auto now = Clock::now();
            // After more than ten periods of lag the deadline resets to now instead of running the
            // backlog without sleeping.
            if (next < now - 10 * period)
                next = now; // far behind (a stalled host): do not race to catch up
            std::unique_lock lock(mutex_);
            wake_.wait_until(lock, next, [this] { return quit_; });
            if (quit_)
                return;
        }
    }
}

} // namespace vhw
