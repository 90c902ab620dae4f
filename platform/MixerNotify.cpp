// Change notices of the machine's mixers, to listening windows in any process of the machine.
#include "platform/MachineContext.h"
#include "platform/MixerChange.h"
#include "platform/WindowMessages.h"

#include <QCoreApplication>
#include <QDBusConnection>

#include <cerrno>
#include <map>
#include <signal.h>
#include <unistd.h>

namespace platform {
namespace {

bool ProcessAlive(std::int64_t pid) {
    return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH);
}

// A window that does not answer is gone for sure only when its process is gone, when it was ours,
// or when the session bus was there to ask; without a bus another program's window cannot be
// seen, and its entry is kept.
bool ListenerGone(const backend::MixerListener& l) {
    if (IsWindow(l.window))
        return false;
    if (!ProcessAlive(l.process) || l.process == ::getpid())
        return true;
    return QCoreApplication::instance() && QDBusConnection::sessionBus().isConnected();
}

} // namespace

int NotifyMixerControlChange(std::size_t device, std::uint32_t controlId) {
    const auto m = CurrentBackend();
    if (!m)
        return 0;
    backend::MixerStore& model = m->mixers();
    // Each window hears of a change once, however often it opened the device.
    std::map<HWND, bool> gone;
    int reached = 0;
    for (const auto& l : model.Listeners(device)) {
        auto it = gone.find(l.window);
        if (it == gone.end()) {
            const bool posted =
                PostMessage(l.window, MM_MIXM_CONTROL_CHANGE, 0, static_cast<LPARAM>(controlId));
            reached += posted ? 1 : 0;
            it = gone.emplace(l.window, !posted && ListenerGone(l)).first;
        }
        if (it->second)
            model.RemoveListener(l.id);
    }
    return reached;
}

bool ChangeMixerControl(std::uint32_t controlId, const std::vector<std::uint32_t>& values,
                        std::string& error) {
    const auto m = CurrentBackend();
    if (!m) {
        error = "no machine";
        return false;
    }
    backend::MixerStore& model = m->mixers();
    auto where = model.Find(controlId);
    if (!where || !model.Write(controlId, values, error)) {
        if (!where)
            error = "the machine has no mixer control " + std::to_string(controlId);
        return false;
    }
    NotifyMixerControlChange(where->device, controlId);
    return true;
}

} // namespace platform
