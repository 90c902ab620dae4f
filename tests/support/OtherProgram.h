#pragma once
// What another program of the machine does to this test's windows: `cvmachine post`, run while
// this thread's event loop keeps answering the bus for the windows here.
#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

// Posts one or more groups of CLASS MESSAGE WPARAM LPARAM to the windows of the machine at `root`
// and returns the tool's exit code. Then a sentinel message follows from the same tool to a window
// of this process, and the call returns only when the sentinel has been handled: messages from one
// sender arrive in order, so every message posted before it has been handled too. A test that
// expects a message to change nothing can look right after.
int PostAndSettle(const std::filesystem::path& root, const std::vector<std::string>& groups);

} // namespace testing_support
