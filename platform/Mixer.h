#pragma once
// The system's audio mixer devices: capabilities, destination and source lines, their controls
// and the controls' values. A device opened with a callback window posts MM_MIXM_CONTROL_CHANGE
// (lParam = control id) to that window whenever a value of the device changes, whoever changed
// it. Every call returns MMSYSERR_NOERROR (0) or an error code.
#include "platform/WinTypes.h"
#include "platform/WindowMessages.h"

#include <cstdint>

namespace platform {

using MMRESULT = UINT;
using HMIXER = std::uint32_t; // 0: none

constexpr MMRESULT MMSYSERR_NOERROR = 0;
constexpr MMRESULT MMSYSERR_ERROR = 1;
constexpr MMRESULT MMSYSERR_BADDEVICEID = 2;
constexpr MMRESULT MMSYSERR_ALLOCATED = 4;
constexpr MMRESULT MMSYSERR_INVALHANDLE = 5;
constexpr MMRESULT MMSYSERR_INVALFLAG = 10;
constexpr MMRESULT MMSYSERR_INVALPARAM = 11;
constexpr MMRESULT MIXERR_INVALLINE = 1024;
constexpr MMRESULT MIXERR_INVALCONTROL = 1025;
constexpr MMRESULT MIXERR_INVALVALUE = 1026;

// Open flags.
constexpr DWORD CALLBACK_NULL = 0x00000000;
constexpr DWORD CALLBACK_WINDOW = 0x00010000;
// What the first argument of MixerGetID names.
constexpr DWORD MIXER_OBJECTF_MIXER = 0x00000000;
constexpr DWORD MIXER_OBJECTF_HMIXER = 0x80000000;

constexpr DWORD MIXERLINE_COMPONENTTYPE_DST_UNDEFINED = 0x0000;
constexpr DWORD MIXERLINE_COMPONENTTYPE_DST_DIGITAL = 0x0001;
constexpr DWORD MIXERLINE_COMPONENTTYPE_DST_LINE = 0x0002;
constexpr DWORD MIXERLINE_COMPONENTTYPE_DST_MONITOR = 0x0003;
constexpr DWORD MIXERLINE_COMPONENTTYPE_DST_SPEAKERS = 0x0004;
constexpr DWORD MIXERLINE_COMPONENTTYPE_DST_HEADPHONES = 0x0005;
constexpr DWORD MIXERLINE_COMPONENTTYPE_DST_WAVEIN = 0x0007;
constexpr DWORD MIXERLINE_COMPONENTTYPE_SRC_UNDEFINED = 0x1000;
constexpr DWORD MIXERLINE_COMPONENTTYPE_SRC_DIGITAL = 0x1001;
constexpr DWORD MIXERLINE_COMPONENTTYPE_SRC_LINE = 0x1002;
constexpr DWORD MIXERLINE_COMPONENTTYPE_SRC_MICROPHONE = 0x1003;
constexpr DWORD MIXERLINE_COMPONENTTYPE_SRC_COMPACTDISC = 0x1005;
constexpr DWORD MIXERLINE_COMPONENTTYPE_SRC_WAVEOUT = 0x1008;
constexpr DWORD MIXERLINE_COMPONENTTYPE_SRC_ANALOG = 0x100A;

constexpr DWORD MIXERCONTROL_CONTROLTYPE_ONOFF = 0x20010001;
constexpr DWORD MIXERCONTROL_CONTROLTYPE_MUTE = 0x20010002;
constexpr DWORD MIXERCONTROL_CONTROLTYPE_LOUDNESS = 0x20010004;
constexpr DWORD MIXERCONTROL_CONTROLTYPE_VOLUME = 0x50030001;
constexpr DWORD MIXERCONTROL_CONTROLTYPE_MUX = 0x70010001;

constexpr DWORD MIXERCONTROL_CONTROLF_UNIFORM = 0x00000001;
constexpr DWORD MIXERCONTROL_CONTROLF_MULTIPLE = 0x00000002;

constexpr DWORD MIXERLINE_LINEF_ACTIVE = 0x00000001;
constexpr DWORD MIXERLINE_LINEF_SOURCE = 0x80000000;

// MixerGetLineInfo: which fields of the record name the line.
constexpr DWORD MIXER_GETLINEINFOF_DESTINATION = 0;   // destination
constexpr DWORD MIXER_GETLINEINFOF_SOURCE = 1;        // destination and source
constexpr DWORD MIXER_GETLINEINFOF_LINEID = 2;        // lineId
constexpr DWORD MIXER_GETLINEINFOF_COMPONENTTYPE = 3; // componentType: the first such line

// MixerGetLineControls: which controls of the line.
constexpr DWORD MIXER_GETLINECONTROLSF_ALL = 0;
constexpr DWORD MIXER_GETLINECONTROLSF_ONEBYID = 1;
constexpr DWORD MIXER_GETLINECONTROLSF_ONEBYTYPE = 2;

// MixerGetControlDetails: values or the item names of a list control.
constexpr DWORD MIXER_GETCONTROLDETAILSF_VALUE = 0;
constexpr DWORD MIXER_GETCONTROLDETAILSF_LISTTEXT = 1;
constexpr DWORD MIXER_SETCONTROLDETAILSF_VALUE = 0;

constexpr std::size_t MAXPNAMELEN = 32;
constexpr std::size_t MIXER_SHORT_NAME_CHARS = 16;
constexpr std::size_t MIXER_LONG_NAME_CHARS = 64;

struct MixerCaps {
    WORD manufacturerId = 0;
    WORD productId = 0;
    DWORD driverVersion = 0;
    char name[MAXPNAMELEN] = {}; // at most 31 characters and a terminating zero
    DWORD support = 0;
    DWORD destinations = 0;
};

struct MixerLine {
    DWORD size = sizeof(MixerLine);
    DWORD destination = 0;
    DWORD source = 0;
    DWORD lineId = 0;
    DWORD lineFlags = 0;
    DWORD user = 0;
    DWORD componentType = 0;
    DWORD channels = 0;
    DWORD connections = 0; // source lines of a destination
    DWORD controls = 0;
    char shortName[MIXER_SHORT_NAME_CHARS] = {};
    char name[MIXER_LONG_NAME_CHARS] = {};
};

// One control as the mixer describes it.
struct MixerControl {
    DWORD size = 0;
    DWORD controlId = 0;
    DWORD controlType = 0;
    DWORD controlFlags = 0;
    DWORD multipleItems = 0; // items of a list control
    char shortName[MIXER_SHORT_NAME_CHARS] = {};
    char name[MIXER_LONG_NAME_CHARS] = {};
    struct {
        DWORD minimum = 0, maximum = 0;
        DWORD reserved[4] = {};
    } bounds;
    struct {
        DWORD steps = 0;
        DWORD reserved[5] = {};
    } metrics;
};
static_assert(sizeof(MixerControl) == 148);

// Which controls of a line: `lineId` for ALL and ONEBYTYPE, `controlId` for ONEBYID,
// `controlType` for ONEBYTYPE. `count` records of `controlSize` bytes are filled at `controls`.
struct MixerLineControls {
    DWORD lineId = 0;
    DWORD controlId = 0;
    DWORD controlType = 0;
    DWORD count = 0;
    DWORD controlSize = sizeof(MixerControl);
    MixerControl* controls = nullptr;
};

// The values exchanged with one control: `channels` (1 for the uniform form, else the control's
// channel count) times `multipleItems` (0 for a plain control, the item count of a list) details
// of `detailSize` bytes at `details`: a DWORD value or flag each, or a MixerListText.
struct MixerControlDetails {
    DWORD controlId = 0;
    DWORD channels = 1;
    DWORD multipleItems = 0;
    DWORD detailSize = 4;
    void* details = nullptr;
};

struct MixerListText {
    DWORD param1 = 0; // the line id of the source the item selects, 0 when it names none
    DWORD param2 = 0;
    char name[MIXER_LONG_NAME_CHARS] = {};
};

UINT MixerGetNumDevs();
MMRESULT MixerGetID(std::uint64_t mixerObject, UINT* id, DWORD flags);
MMRESULT MixerGetDevCaps(UINT id, MixerCaps* caps);
// `window` receives the change notices when `flags` is CALLBACK_WINDOW; it must exist.
MMRESULT MixerOpen(HMIXER* mixer, UINT id, HWND window, DWORD flags);
MMRESULT MixerClose(HMIXER mixer);
MMRESULT MixerGetLineInfo(HMIXER mixer, MixerLine* line, DWORD flags);
MMRESULT MixerGetLineControls(HMIXER mixer, MixerLineControls* request, DWORD flags);
MMRESULT MixerGetControlDetails(HMIXER mixer, MixerControlDetails* details, DWORD flags);
MMRESULT MixerSetControlDetails(HMIXER mixer, const MixerControlDetails* details, DWORD flags);

} // namespace platform
