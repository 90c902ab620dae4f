/*
 * Keeps a queue of steps that Run works through. Actions run at once; a wait or poll that is not
 * over arms a single-shot 20 ms timer and returns to the event loop, and the timer calls Run
 * again. started_ and since_ time only the front step, and they reset whenever a step leaves the
 * queue.
 */
#include "speakers/TickSteps.h"

namespace speakers {
namespace {

constexpr int kPollMs = 20;

} // namespace

TickSteps::TickSteps(QObject* parent) : QObject(parent) {
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &TickSteps::Run);
}

void TickSteps::Do(std::function<void()> action) {
    Append({std::move(action), {}, 0});
}

void TickSteps::Wait(platform::DWORD ms) {
    Append({{}, {}, ms});
}

void TickSteps::PollUntil(std::function<bool()> done, platform::DWORD limitMs) {
    Append({{}, std::move(done), limitMs});
}

void TickSteps::Append(Step step) {
    steps_.push_back(std::move(step));
    // Run starts here only when this step is alone in the queue and Run is not already on the
    // stack; inside Run the loop picks the new step up itself.
    if (steps_.size() == 1 && !running_)
        Run();
}

void TickSteps::Cancel() {
    steps_.clear();
    started_ = false;
    timer_.stop();
}

bool TickSteps::TimeUp(platform::DWORD limitMs) {
    const platform::DWORD now = platform::GetTickCount();
    if (!started_) {
        started_ = true;
        since_ = now;
    }
    // A tick count below since_ counts as time up. For example, since_ 0xFFFFFFF0 and now 0x10
    // ends the wait at once.
    return now < since_ || now - since_ >= limitMs;
}

void TickSteps::Run() {
    running_ = true;
    while (!steps_.empty()) {
        Step& step = steps_.front();
        if (step.action) {
            // The action is moved out and popped before it runs, so it can append steps or Cancel
            // without touching a step that has been removed.
            const std::function<void()> action = std::move(step.action);
            steps_.pop_front();
            started_ = false;
            action(); // may add steps, or drop them
            continue;
        }
        // A poll's condition is asked before its time, while a plain wait has no condition and
        // ends only on time.
        const bool over = (step.done && step.done()) || TimeUp(step.limitMs);
        if (!over) {
            timer_.start(kPollMs);
            break;
        }
        steps_.pop_front();
        started_ = false;
    }
    running_ = false;
}

} // namespace speakers
