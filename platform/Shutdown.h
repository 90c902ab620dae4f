#pragma once
// Restarting Windows. On the simulated PC the machine records one more boot and this program
// ends; nothing outside the machine is restarted.
namespace platform {

// The shutdown privilege and a forced restart: false when the machine cannot record the boot
// (the program keeps running then).
bool RestartWindows();
// How often the machine has been restarted.
unsigned BootCount();

} // namespace platform
