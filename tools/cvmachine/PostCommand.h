#pragma once
// cvmachine post CLASS MESSAGE WPARAM LPARAM [CLASS MESSAGE WPARAM LPARAM]...: posts window
// messages, in order, each to the first top-level window of its class on the machine. MESSAGE is
// a number or a registered message name; WPARAM and LPARAM are 32-bit words, as the program
// reads them.
#include <string>
#include <vector>

namespace cvmachine {

// args: one or more groups of CLASS MESSAGE WPARAM LPARAM. Returns the process exit code (0 all
// posted, 1 no window or refused, 2 bad arguments; nothing is posted when any group is bad).
int PostCommand(int argc, char** argv, const std::vector<std::string>& args);

} // namespace cvmachine
