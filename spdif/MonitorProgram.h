#pragma once
// The real-time monitor program of the S/PDIF input, as the control panel handles it: carried in
// the program's resources ("FDMonitor" 232), installed or updated in the machine's Windows folder,
// started and stopped by its full path, and kept in the machine's start-up list while the user
// wants it. The program itself keeps HKCU "Software\Corvane\FDMonitor" "Running" and "Started".
#include "mixer/MonitorProgramHooks.h"

#include <functional>
#include <string>
#include <string_view>

namespace spdif {

class MonitorProgram {
  public:
    // Runs one command line of the monitor program and returns once it has acted (its exit code,
    // -1 when it could not be started).
    using Runner = std::function<int(const std::string& commandLine)>;

    MonitorProgram();

    // "VKMFDRTM.EXE" and "VKMFDRTM.VER" in the machine's Windows folder.
    static std::string ExecutablePath();
    static std::string VersionProbePath();

    // Writes the carried image unless an installed copy is at least as new. True when the program
    // can be used.
    bool Install();
    // Installs, starts the program when it does not run, and reads "Running".
    bool Running();
    // "Started": the program monitors (false when the value or its key is missing).
    bool Started() const;
    // Asks the program to begin or end monitoring; keeps the user's choice and the start-up
    // entry. Returns "Started" as the program left it.
    bool SetMonitoring(bool on);

    // What mixer discovery uses to decide whether the program is in use, and to end it when not.
    mixer::MonitorProgramHooks Hooks();

    // Tests replace how command lines run.
    void SetRunner(Runner runner) { run_ = std::move(runner); }
    void SetWaitingRunner(Runner runner) { runAnswering_ = std::move(runner); }

  private:
    int Run(std::string_view arguments, bool answerMeanwhile);

    // Plain: for commands that do nothing the program's own windows need to hear of.
    Runner run_;
    // Keeps this program's windows answering while it waits: the program tells them of the
    // recording source it chooses.
    Runner runAnswering_;
};

} // namespace spdif
