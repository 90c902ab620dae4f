#pragma once
// The entry point's decisions, in their fixed order: single instance, the language-install
// switch, the driver generation and excluded boards, then the window.
#include "pagekit/ControlCenter.h"

#include <cstdint>
#include <string>
#include <vector>

namespace app {

using pagekit::ControlCenter;

inline constexpr const char* kProgramVersion = "1.0.0";
// The desktop entry (packaging/corvane-sound-manager.desktop) that launches the program.
inline constexpr const char* kDesktopFileName = "corvane-sound-manager";

// Exit codes besides 0: the machine could not be opened; the program failed on the way.
inline constexpr int kExitNoMachine = 1;
inline constexpr int kExitFailed = 2;

enum class StartDecision { End, InstallLanguages, ShowWindow, ApplyTwoChannel };

// The argument buffer: "0" without arguments, else the first argument cut to 254 characters.
std::string ArgumentBuffer(const std::vector<std::string>& args);
// C atol rules: optional blanks and sign, then leading digits; 0 when there are none.
std::int32_t ParseStartArgument(const std::string& argument);

// Steps after the single-instance check, up to the window (device checks included).
StartDecision DecideStart(ControlCenter& state, const std::vector<std::string>& args);

// "--help" or "--version" as the only argument: prints the answer and returns true. Any other
// argument, these among others, follows the start-up rules.
bool AnswerInformationSwitch(const std::vector<std::string>& args);

// The whole program; returns the process exit code.
int RunProgram(int argc, char** argv);

} // namespace app
