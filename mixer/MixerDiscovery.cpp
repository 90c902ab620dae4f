// The main window's mixer set-up: open the mixers for good and find every control the pages use.
#include "mixer/MixerAccess.h"

#include "platform/Process.h"
#include "platform/Registry.h"

#include <algorithm>

namespace mixer {
namespace {

// Registry category whose "Name" gives the line-in display name.
constexpr const char* kLineInCategory =
    "System\\CurrentControlSet\\Control\\MediaCategories\\{185FEDFE-9905-11D1-95A9-00C04FB925D3}";
// Used instead when the options ask for the KX layout.
constexpr const char* kKxLineInCategory =
    "System\\CurrentControlSet\\Control\\MediaCategories\\{6D1B3F05-2C7A-4e58-A9D4-17E0B6C35F21}";
constexpr const char* kMicrophoneCategory =
    "System\\CurrentControlSet\\Control\\MediaCategories\\{DFF21BE1-F70F-11D0-B917-00A0C9223196}";
// Run hidden whenever no monitor program is in use.
constexpr const char* kQuitMonitorProgram = "VKMFDRTM.EXE /q";

// The category's display name ("Name", at most 64 bytes with its terminating zero).
bool ReadCategoryName(const char* key, std::string& name) {
    // Cleared first, so any failure leaves the name empty.
    name.clear();
    platform::RegistryKey k;
    if (platform::RegistryKey::Open(platform::RootKey::LocalMachine, key, k) !=
        platform::ERROR_SUCCESS)
        return false;
    char buffer[64] = {};
    DWORD size = sizeof buffer;
    DWORD type = 0;
    if (k.QueryValue("Name", &type, buffer, &size) != platform::ERROR_SUCCESS)
        return false;
    // The name ends at the first zero or at the returned size, capped at 64 bytes. For example,
    // size 8 holding "Line In" and its zero gives "Line In".
    name.assign(buffer, std::find(buffer, buffer + std::min<DWORD>(size, sizeof buffer), '\0'));
    return true;
}

} // namespace

// Without a playback mixer nothing is looked up, and every record stays absent.
void MixerAccess::DiscoverMixerControls(platform::HWND window, const DiscoveryOptions& options) {
    MixerRecords& r = records_;
    if (!OpenMixers(window, options.alternateGeneralSet))
        return;

    // If the mixer has its own monitor switch, no monitor program is used. Otherwise one is used
    // only if the install hook exists and succeeds.
    if (FindSpdifInMonitorSwitch(r.SpdifInMonitorSwitch))
        r.MonitorProgramInUse = 0;
    else
        r.MonitorProgramInUse = options.monitor.install && options.monitor.install() ? 1 : 0;
    if (r.MonitorProgramInUse == 0) {
        // Ends a monitor program that may still run from an earlier session.
        if (options.monitor.run)
            options.monitor.run(kQuitMonitorProgram, platform::SW_HIDE);
        else
            platform::WinExec(kQuitMonitorProgram, platform::SW_HIDE);
    }

    FindPlaybackSwitchByName("Rear", r.SurroundJackSwitch);
    FindPlaybackSwitchByName("Center", r.CenterLfeJackSwitch);
    // Tried under a second name when the first finds nothing.
    if (!FindPlaybackSourceMute(r.SpdifOutSwitch, "SPDIF"))
        FindPlaybackSourceMute(r.SpdifOutSwitch, "DIGITALOUT");
    FindLineVolume(r.MasterVolume, platform::MIXERLINE_COMPONENTTYPE_DST_SPEAKERS);
    FindLineMute(r.MasterMute, platform::MIXERLINE_COMPONENTTYPE_DST_SPEAKERS);

    // Line-in controls are looked up only when the category name was read.
    if (ReadCategoryName(options.kxLayout ? kKxLineInCategory : kLineInCategory, r.LineInName)) {
        FindLineInVolume(r.LineInVolume);
        FindLineInMute(r.LineInMute);
    }
    // The microphone controls are looked up whether or not its name was read.
    ReadCategoryName(kMicrophoneCategory, r.MicrophoneName);
    FindLineVolume(r.MicVolume, platform::MIXERLINE_COMPONENTTYPE_SRC_MICROPHONE);
    FindLineMute(r.MicMute, platform::MIXERLINE_COMPONENTTYPE_SRC_MICROPHONE);
}

} // namespace mixer
