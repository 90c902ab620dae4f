#pragma once
// cvmachine mixer list | get ID | set ID VALUES...
#include "vhw/Machine.h"

#include <string>
#include <vector>

// `args` starts after "mixer". Returns the process exit code.
int MixerCommand(vhw::Machine& machine, const std::vector<std::string>& args);
