#pragma once
// The mixer controls the program uses, as the mixer describes them, and the names and indexes
// found with them. One MixerRecords lives in the program's MixerAccess.
#include "platform/Mixer.h"

#include <string>

namespace mixer {

using platform::DWORD;
using platform::LONG;

// The platform's description of one control. Absent: control id 0xFFFFFFFF and size 0.
using MixerControlRecord = platform::MixerControl;

inline constexpr DWORD kAbsentControlId = 0xFFFFFFFF;

inline MixerControlRecord AbsentRecord() {
    MixerControlRecord r{};
    r.size = 0;
    r.controlId = kAbsentControlId;
    return r;
}
inline void SetAbsent(MixerControlRecord& r) {
    r = AbsentRecord();
}
inline bool IsAbsent(const MixerControlRecord& r) {
    return r.controlId == kAbsentControlId;
}

struct MixerRecords {
    MixerControlRecord MasterVolume = AbsentRecord();
    MixerControlRecord MasterMute = AbsentRecord();
    MixerControlRecord SpdifOutSwitch = AbsentRecord(); // 1 = S/PDIF output off
    MixerControlRecord SpdifInMonitorSwitch = AbsentRecord();
    MixerControlRecord SurroundJackSwitch = AbsentRecord();  // on: line-in jack is surround out
    MixerControlRecord CenterLfeJackSwitch = AbsentRecord(); // on: mic-in jack is centre/LFE out
    MixerControlRecord LineInVolume = AbsentRecord();
    MixerControlRecord LineInMute = AbsentRecord();
    MixerControlRecord MicVolume = AbsentRecord();
    MixerControlRecord MicMute = AbsentRecord();
    MixerControlRecord RecordingSourceSelector = AbsentRecord();
    MixerControlRecord StereoMicSwitch = AbsentRecord();

    DWORD SpdifSourceIndex = 0;    // item "SPDIF" of RecordingSourceSelector
    DWORD MicSourceIndex = 0;      // the microphone's item of RecordingSourceSelector
    LONG RecordingSourceCount = 0; // source lines of the recording destination
    // The system's display names of the line-in and microphone lines; empty when unreadable.
    std::string LineInName, MicrophoneName;
    // S/PDIF-input monitoring is done by the separate monitor program (0/1).
    int MonitorProgramInUse = 0;
};

} // namespace mixer
