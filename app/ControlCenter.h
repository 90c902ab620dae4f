#pragma once
// The program's process-wide state: identity and driver access, the start argument, and the
// flags later pages read. One object, handed to the windows, so tests can build several.
#include "app/ProgramFlags.h"
#include "app/text/LanguageState.h"
#include "driver/DriverClient.h"
#include "mixer/MixerAccess.h"
#include "speakers/SpkTest.h"

#include <cstdint>
#include <string>

namespace app {

inline constexpr const char* kApplicationTitle = "CorVane Sound Manager";
inline constexpr const char* kSingleInstanceMutex = "Unique_09843307-0172-0019-0027-00000125";

struct ControlCenter {
    driver::DriverClient driver;
    mixer::MixerAccess mixer;
    std::string argument = "0"; // the first command-line argument, at most 254 characters
    std::int32_t startArgument = 0;
    bool mainWindowCreated = false;
    ProgramFlags flags;
    text::LanguageState language;
    speakers::SpeakerTestPlayers speakerTests; // for the life of the program
};

} // namespace app
