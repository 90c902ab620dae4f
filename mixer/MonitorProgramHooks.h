#pragma once
// What mixer discovery asks of the S/PDIF real-time monitor program. The S/PDIF page's monitor
// control fills these in (spdif/MonitorProgram.h); left unset, the program counts as not usable.
#include <functional>
#include <string_view>

namespace mixer {

struct MonitorProgramHooks {
    // Installs or updates the monitor program; true when it can be used. Unset: it cannot.
    std::function<bool()> install;
    // Runs a command line as WinExec does and returns its result. Unset: platform::WinExec.
    std::function<unsigned(std::string_view commandLine, int showMode)> run;
};

} // namespace mixer
