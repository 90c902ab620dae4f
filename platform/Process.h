#pragma once
// Starting programs of the machine. A program file in the machine is a stub whose first line is
// exactly "CORVANE-PROGRAM <name>" (<name> of letters, digits, '_' and '-'); starting it runs the
// host executable <name> that sits beside our own executable, with the command line's arguments and
// our environment, in a folder of the machine. Only the programs a machine carries may be named
// (never our tools, which take other arguments and write where they are told); nothing else is
// ever run, and never through a shell.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOW = 5;

// WinExec results; anything above 31 means the program started.
inline constexpr unsigned kExecOutOfResources = 0;
inline constexpr unsigned kExecFileNotFound = 2;
inline constexpr unsigned kExecPathNotFound = 3;
inline constexpr unsigned kExecBadFormat = 11;
inline constexpr unsigned kExecStarted = 33;

// The host programs a machine's stubs may name: the S/PDIF monitor program, the audio wizard, the
// driver-version utility and the tray program.
inline const std::vector<std::string> kMachinePrograms = {"corvane-fdmonitor", "corvane-wizard",
                                                          "dezodo64", "corvane-tray"};

// Where programs are looked for, as host paths.
struct ProgramSearchPath {
    // Searched in order for a program named without a folder.
    std::vector<std::filesystem::path> hostFolders;
    // Holds the host executables that program stubs name.
    std::filesystem::path hostProgramDir;
    // The names a stub may give; any other stub is no program.
    std::vector<std::string> runnable = kMachinePrograms;
    // Where the started program runs (its relative file names land there); the stub's own folder
    // when empty.
    std::filesystem::path hostWorkingDir;
    // Turns a Windows path with a folder part into a host path; nothing when it leaves the machine.
    std::function<std::optional<std::filesystem::path>(std::string_view)> resolvePath;
    // Names and values the started program finds in its environment so that it runs on the
    // same machine; anything not named here it inherits from ours.
    std::vector<std::pair<std::string, std::string>> environment;
};

// The machine's program folder, system folder and Windows folder, in that order, and the folder
// of our own host executable.
ProgramSearchPath MachineProgramSearchPath();

// The host folder of the running executable; empty when it cannot be found.
std::filesystem::path HostExecutableDirectory();

// Splits at blanks; double quotes group blanks into a word and are removed.
std::vector<std::string> SplitCommandLine(std::string_view commandLine);

struct ResolvedProgram {
    std::filesystem::path machineFile;    // the stub found in the machine
    std::filesystem::path hostExecutable; // what would run
    std::vector<std::string> arguments;   // the words after the program's name
    std::filesystem::path workingDir;     // where it runs, inside the machine
};

// Finds what the command line would run, without running it. Returns kExecStarted when it would
// run; kExecPathNotFound when the named folder does not exist; kExecFileNotFound when the program
// is not found (a name without an extension is looked for as ".exe", names matched without regard
// to case); kExecBadFormat when the file is not a program stub or its host executable is missing.
unsigned ResolveProgram(std::string_view commandLine, const ProgramSearchPath& search,
                        ResolvedProgram& out);

// Starts the program and returns at once: kExecStarted, one of ResolveProgram's failures, or
// kExecOutOfResources when the host refuses to start it. The program runs on after we end, and
// finds the show mode in its environment as CORVANE_SHOW_MODE.
unsigned WinExec(std::string_view commandLine, int showMode);
unsigned WinExec(std::string_view commandLine, int showMode, const ProgramSearchPath& search);

// Runs the program and waits without limit for it to end. Returns its exit code (128 + the signal
// number when a signal ended it), or -1 when it cannot be started.
int RunProgramAndWait(std::string_view commandLine);
int RunProgramAndWait(std::string_view commandLine, const ProgramSearchPath& search);

} // namespace platform
