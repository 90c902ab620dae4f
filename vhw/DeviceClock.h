#pragma once
// The machine's device clock: one thread that advances the audio devices one 10 ms period at a
// time while anything plays or captures, and sleeps (without waking) otherwise. It paces itself
// to real time, or with CORVANE_CLOCK=fast to twenty times real time;
// then, after a period that fired notifications, it leaves the threads that wait on them a
// real-time moment to act, as the hardware's own period would.
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace vhw {

class DeviceClock {
  public:
    struct Outcome {
        bool active = false;   // something still plays or captures
        bool notified = false; // notifications fired in this period
    };
    // `period` advances the devices by one period.
    explicit DeviceClock(std::function<Outcome()> period);
    ~DeviceClock();
    DeviceClock(const DeviceClock&) = delete;
    DeviceClock& operator=(const DeviceClock&) = delete;

    // Something started: run periods until nothing is active. Starts the thread on first use.
    void Wake();
    bool RealTime() const { return speed_ == 1.0; }
    // Periods run so far (for tests and benchmarks).
    std::uint64_t Periods() const;

  private:
    void Run();

    std::function<Outcome()> period_;
    const double speed_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool pending_ = false, quit_ = false;
    std::uint64_t periods_ = 0;
    std::thread thread_;
};

} // namespace vhw
