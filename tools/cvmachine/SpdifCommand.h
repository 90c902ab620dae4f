#pragma once
// cvmachine spdif-in: what is connected to the machine's S/PDIF input.
#include "vhw/Machine.h"

#include <string>
#include <vector>

// `args` follow "spdif-in". Returns the process exit code (2: usage).
int SpdifCommand(vhw::Machine& machine, const std::vector<std::string>& args);
