#pragma once
// The machine behind this process's platform calls. Only platform/, tests and the machine's own
// tools include this; the program reaches the machine through the platform functions.
#include "backend/Backend.h"

#include <filesystem>
#include <memory>
#include <string>

namespace platform {

// The backend of the machine named by the environment, opened on first use; null when it cannot
// be opened (the reason is reported once on standard error). A caller that holds it keeps that
// machine usable even while UseMachineRoot switches the process to another.
std::shared_ptr<backend::Backend> CurrentBackend();

// Switches this process to the machine at `root` (tests, tools). False with `error` set when it
// cannot be opened; the previous machine is then kept.
bool UseMachineRoot(const std::filesystem::path& root, std::string* error = nullptr);

} // namespace platform
