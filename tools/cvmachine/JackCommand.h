#pragma once
// cvmachine plug JACK DEVICE | unplug JACK, and the sound part of "show".
#include "vhw/Machine.h"

#include <string>
#include <vector>

// `args` starts with "plug" or "unplug". Returns the process exit code. A change the driver
// senses by itself is told to the machine's tray program.
int JackCommand(vhw::Machine& machine, const std::vector<std::string>& args, int argc, char** argv);
// Prints the sound devices and the jacks with what is plugged into each.
void ShowSound(vhw::Machine& machine);
