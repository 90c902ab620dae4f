#pragma once
// The program's process-wide state: identity and driver access, the start argument, and the
// flags later pages read. One object, handed to the windows, so tests can build several.
#include "driver/DriverClient.h"
#include "mixer/MixerAccess.h"
#include "pagekit/JackSenseResults.h"
#include "pagekit/ProgramFlags.h"
#include "pagekit/Tray.h"
#include "pagekit/text/LanguageState.h"
#include "platform/Guid.h"

#include <cstdint>
#include <string>

namespace pagekit {

inline constexpr const char* kApplicationTitle = "CorVane Sound Manager";
inline constexpr const char* kSingleInstanceMutex = "Unique_09843307-0172-0019-0027-00000125";

struct ControlCenter {
    driver::DriverClient driver;
    mixer::MixerAccess mixer;
    std::string argument = "0"; // the first command-line argument, at most 254 characters
    std::int32_t startArgument = 0;
    bool mainWindowCreated = false;
    ProgramFlags flags; // written by the main window's construction only
    text::LanguageState language;
    TrayState tray;
    // The sound device the environment and the speaker modes use, chosen once by the first who
    // needs it; all zeros until then (and for the default device).
    platform::GUID soundDevice{};
    JackSenseState jackSense; // the jack-sense pages' shared results and jack types
};

} // namespace pagekit
