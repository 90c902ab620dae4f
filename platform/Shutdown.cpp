#include "platform/Shutdown.h"

#include "platform/MachineContext.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace platform {
namespace {

constexpr const char* kBootsState = "boots";

} // namespace

unsigned BootCount() {
    vhw::Machine* machine = CurrentMachine();
    if (!machine)
        return 0;
    const auto value = machine->db().GetState(kBootsState);
    return value ? vhw::ReadU32(*value, 0) : 0;
}

bool RestartWindows() {
    vhw::Machine* machine = CurrentMachine();
    if (!machine || !machine->db().PutState(kBootsState, vhw::LittleEndian(BootCount() + 1, 4)))
        return false;
    // The program ends as it would when Windows goes down: its message loop stops.
    if (QCoreApplication* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, &QCoreApplication::quit, Qt::QueuedConnection);
    return true;
}

} // namespace platform
