#pragma once
// cvmachine post CLASS MESSAGE WPARAM LPARAM: posts a window message to the first top-level
// window of that class on the machine. MESSAGE is a number or a registered message name.
#include <string>
#include <vector>

namespace cvmachine {

// args: CLASS MESSAGE WPARAM LPARAM. Returns the process exit code (0 posted, 1 no window or
// refused, 2 bad arguments).
int PostCommand(int argc, char** argv, const std::vector<std::string>& args);

} // namespace cvmachine
