#pragma once
// Steps that run one after another on the window's thread: actions, waits on the millisecond
// tick count and polls with a time limit. The window keeps answering in between, and the steps
// left can be dropped at any time (the page is left, the user chose something else). A tick
// count that goes backwards ends a wait, as it ends the driver's own busy waits.
#include "platform/Sync.h"

#include <QObject>
#include <QTimer>

#include <deque>
#include <functional>

namespace speakers {

class TickSteps : public QObject {
    Q_OBJECT
  public:
    explicit TickSteps(QObject* parent = nullptr);

    // Appends a step; the steps start at once unless some are still running.
    void Do(std::function<void()> action);
    void Wait(platform::DWORD ms);
    // Asks `done` every few milliseconds until it says yes or `limitMs` have passed.
    void PollUntil(std::function<bool()> done, platform::DWORD limitMs);

    bool Running() const { return !steps_.empty(); }
    // Drops the steps left.
    void Cancel();

  private:
    struct Step {
        std::function<void()> action;
        std::function<bool()> done; // a poll (or, empty with no action, a plain wait)
        platform::DWORD limitMs = 0;
    };
    void Append(Step step);
    void Run();
    bool TimeUp(platform::DWORD limitMs);

    std::deque<Step> steps_;
    QTimer timer_;
    bool started_ = false; // the front step's time runs
    platform::DWORD since_ = 0;
    bool running_ = false; // inside Run (steps may add or drop steps)
};

} // namespace speakers
