#pragma once
// The maker's mixer devices as the program uses them: opened with the main window as receiver of
// their change notices, searched for the controls the pages need, and read and written. Every
// lookup and value operation tries each open mixer in turn and returns 1 at the first that
// answers, else 0.
#include "mixer/MixerRecords.h"
#include "mixer/MonitorProgramHooks.h"

#include <span>
#include <string_view>
#include <vector>

namespace mixer {

inline constexpr std::size_t kMaxOpenMixers = 16;
// Recording-source selectors are searched, and written by pages, for this many items at most.
inline constexpr std::size_t kMaxSelectorItems = 10;

struct DiscoveryOptions {
    bool alternateGeneralSet = false; // the driver answers the newer general set
    bool kxLayout = false;            // the line-in display name is read from the KX category
    MonitorProgramHooks monitor;
};

class MixerAccess {
  public:
    MixerAccess() = default;
    ~MixerAccess() { CloseMixers(); }
    MixerAccess(const MixerAccess&) = delete;
    MixerAccess& operator=(const MixerAccess&) = delete;

    // Opens the maker's mixers with `window` as receiver of their change notices. With the newer
    // general set every maker mixer opens and the last one named "output" plays back; with the
    // older set the first maker mixer found is opened and plays back. True when a playback mixer
    // is open; the mixers opened stay open either way.
    bool OpenMixers(platform::HWND window, bool alternateGeneralSet);
    void CloseMixers();
    const std::vector<platform::HMIXER>& MixerList() const { return list_; }
    platform::HMIXER PlaybackMixer() const { return playback_; }

    // Opens the mixers for good and fills the records (the main window's construction).
    void DiscoverMixerControls(platform::HWND window, const DiscoveryOptions& options);

    MixerRecords& Records() { return records_; }
    const MixerRecords& Records() const { return records_; }

    // Lookups: fill the record and return 1, or leave it absent and return 0.
    int HasSpdifRecordingLine();
    int FindSpdifInMonitorSwitch(MixerControlRecord& record);
    int FindPlaybackSourceMute(MixerControlRecord& record, std::string_view shortName);
    int FindPlaybackSwitchByName(std::string_view namePart, MixerControlRecord& record);
    int FindLineMute(MixerControlRecord& record, DWORD componentType);
    int FindLineVolume(MixerControlRecord& record, DWORD componentType);
    int FindLineInMute(MixerControlRecord& record);
    int FindLineInVolume(MixerControlRecord& record);
    // The recording-source selector and the index of its item "SPDIF" (or the microphone's
    // item), with the recording destination's number of source lines.
    int FindSpdifRecordingSource(MixerControlRecord& record, DWORD& index, LONG& count);
    int FindMicRecordingSource(MixerControlRecord& record, DWORD& index, LONG& count);
    int FindStereoMicSwitch(MixerControlRecord& record);

    // Values: volume controls carry 0..65535 per channel, switches 0 or 1, selectors one flag
    // per item.
    int GetStereoValue(const MixerControlRecord& record, DWORD& left, DWORD& right);
    int SetStereoValue(const MixerControlRecord& record, DWORD left, DWORD right);
    int SetUniformValue(const MixerControlRecord& record, DWORD value);
    int GetValue(const MixerControlRecord& record, DWORD& value);
    int SetValue(const MixerControlRecord& record, DWORD value);
    // As many flags as the record has items; SetSelection writes 0 for items `flags` lacks.
    int GetSelection(const MixerControlRecord& record, std::vector<DWORD>& flags);
    int SetSelection(const MixerControlRecord& record, std::span<const DWORD> flags);

  private:
    int FindRecordingSourceItem(MixerControlRecord& record, DWORD& index, LONG& count,
                                bool microphone);
    int Details(const MixerControlRecord& record, DWORD channels, DWORD items, DWORD* values,
                bool write);

    std::vector<platform::HMIXER> list_;
    platform::HMIXER playback_ = 0;
    MixerRecords records_;
};

} // namespace mixer
