#include "platform/Shutdown.h"

#include "platform/MachineContext.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace platform {

unsigned BootCount() {
    const auto machine = CurrentBackend();
    return machine ? machine->Restarts() : 0;
}

bool RestartWindows() {
    const auto machine = CurrentBackend();
    if (!machine || !machine->RecordRestart())
        return false;
    // The program ends as it would when Windows goes down: its message loop stops.
    if (QCoreApplication* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, &QCoreApplication::quit, Qt::QueuedConnection);
    return true;
}

} // namespace platform
