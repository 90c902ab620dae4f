/*
 * Declares the result codes, flag bits, limits, records and identifiers of the sound-buffer
 * interfaces. The device, notify and property-set code checks caller input against these values.
 * Most error results are built by DsError from one prefix plus a small code, while several DSERR
 * names are simply general results such as E_INVALIDARG. The records follow the caller-visible
 * layouts, and static_asserts pin the 3D and I3DL2 records to their byte sizes. The frequency and
 * size bounds are inclusive limits.
 */
#pragma once
// Constants, records and result codes of the system's sound-buffer interfaces.
#include "platform/ComResult.h"
#include "platform/Guid.h"
#include "platform/WaveFormat.h"
#include "platform/WinTypes.h"

namespace platform {

// Only pointers to it are needed here; the notify code calls Set on it.
class Event;

// --- Results --------------------------------------------------------------------------------
constexpr HRESULT DsError(std::uint32_t code) {
    // ORs the code into the low bits of the fixed prefix. For example, DsError(170) = 0x88780000 |
    // 0xAA = 0x887800AA.
    return MakeHresult(0x88780000u | code);
}
inline constexpr HRESULT DS_OK = S_OK;
// Not built through DsError. CreateSoundBuffer returns it together with a buffer that was created.
inline constexpr HRESULT DS_NO_VIRTUALIZATION = MakeHresult(0x0878000A);
inline constexpr HRESULT DSERR_ALLOCATED = DsError(10);
inline constexpr HRESULT DSERR_CONTROLUNAVAIL = DsError(30);
// The aliases mean that DSERR_INVALIDPARAM and E_INVALIDARG, for example, compare equal and cannot
// be told apart.
inline constexpr HRESULT DSERR_INVALIDPARAM = E_INVALIDARG;
inline constexpr HRESULT DSERR_INVALIDCALL = DsError(50);
inline constexpr HRESULT DSERR_GENERIC = E_FAIL;
inline constexpr HRESULT DSERR_PRIOLEVELNEEDED = DsError(70);
inline constexpr HRESULT DSERR_OUTOFMEMORY = E_OUTOFMEMORY;
inline constexpr HRESULT DSERR_BADFORMAT = DsError(100);
inline constexpr HRESULT DSERR_UNSUPPORTED = E_NOTIMPL;
inline constexpr HRESULT DSERR_NODRIVER = DsError(120);
inline constexpr HRESULT DSERR_ALREADYINITIALIZED = DsError(130);
inline constexpr HRESULT DSERR_BUFFERLOST = DsError(150);
inline constexpr HRESULT DSERR_OTHERAPPHASPRIO = DsError(160);
inline constexpr HRESULT DSERR_UNINITIALIZED = DsError(170);
inline constexpr HRESULT DSERR_NOINTERFACE = E_NOINTERFACE;

// --- Cooperative levels and speaker configurations -----------------------------------------
inline constexpr DWORD DSSCL_NORMAL = 1;
inline constexpr DWORD DSSCL_PRIORITY = 2;
inline constexpr DWORD DSSCL_EXCLUSIVE = 3;
// Must stay the highest level, since SetCooperativeLevel refuses anything above it and anything
// below DSSCL_NORMAL.
inline constexpr DWORD DSSCL_WRITEPRIMARY = 4;

// These occupy the low byte of a configuration, which SetSpeakerConfig refuses above 9.
inline constexpr DWORD DSSPEAKER_DIRECTOUT = 0;
inline constexpr DWORD DSSPEAKER_HEADPHONE = 1;
inline constexpr DWORD DSSPEAKER_MONO = 2;
inline constexpr DWORD DSSPEAKER_QUAD = 3;
inline constexpr DWORD DSSPEAKER_STEREO = 4;
inline constexpr DWORD DSSPEAKER_SURROUND = 5;
inline constexpr DWORD DSSPEAKER_5POINT1 = 6;
inline constexpr DWORD DSSPEAKER_7POINT1 = 7;
inline constexpr DWORD DSSPEAKER_GEOMETRY_WIDE = 20;
// Puts the configuration in bits 0 to 7 and the geometry in bits 16 to 23. For example,
// (DSSPEAKER_STEREO, DSSPEAKER_GEOMETRY_WIDE) gives 4 | 20 << 16 = 0x00140004, whose low byte 4
// passes SetSpeakerConfig.
constexpr DWORD DSSPEAKER_COMBINED(DWORD config, DWORD geometry) {
    return (config & 0xFF) | (geometry & 0xFF) << 16;
}

// --- Buffer capabilities, play, lock and status flags --------------------------------------
inline constexpr DWORD DSBCAPS_PRIMARYBUFFER = 0x00000001;
inline constexpr DWORD DSBCAPS_STATIC = 0x00000002;
inline constexpr DWORD DSBCAPS_LOCHARDWARE = 0x00000004;
inline constexpr DWORD DSBCAPS_LOCSOFTWARE = 0x00000008;
// CreateSoundBuffer refuses this flag for formats with more than two channels and reads
// guid3DAlgorithm only when it is set.
inline constexpr DWORD DSBCAPS_CTRL3D = 0x00000010;
inline constexpr DWORD DSBCAPS_CTRLFREQUENCY = 0x00000020;
inline constexpr DWORD DSBCAPS_CTRLPAN = 0x00000040;
inline constexpr DWORD DSBCAPS_CTRLVOLUME = 0x00000080;
inline constexpr DWORD DSBCAPS_CTRLPOSITIONNOTIFY = 0x00000100;
inline constexpr DWORD DSBCAPS_STICKYFOCUS = 0x00004000;
inline constexpr DWORD DSBCAPS_GLOBALFOCUS = 0x00008000;
inline constexpr DWORD DSBCAPS_GETCURRENTPOSITION2 = 0x00010000;

inline constexpr DWORD DSBPLAY_LOOPING = 0x00000001;
inline constexpr DWORD DSBLOCK_FROMWRITECURSOR = 0x00000001;
inline constexpr DWORD DSBLOCK_ENTIREBUFFER = 0x00000002;
inline constexpr DWORD DSBSTATUS_PLAYING = 0x00000001;
inline constexpr DWORD DSBSTATUS_BUFFERLOST = 0x00000002;
inline constexpr DWORD DSBSTATUS_LOOPING = 0x00000004;
// All bits set, so it cannot clash with a real offset, which must lie below the buffer size and so
// at most DSBSIZE_MAX.
inline constexpr DWORD DSBPN_OFFSETSTOP = 0xFFFFFFFF;

inline constexpr LONG DSBVOLUME_MIN = -10000;
inline constexpr LONG DSBVOLUME_MAX = 0;
inline constexpr LONG DSBPAN_LEFT = -10000;
inline constexpr LONG DSBPAN_RIGHT = 10000;
inline constexpr DWORD DSBFREQUENCY_ORIGINAL = 0;
// ToPcmFormat applies these bounds, both inclusive, to nSamplesPerSec.
inline constexpr DWORD DSBFREQUENCY_MIN = 100;
inline constexpr DWORD DSBFREQUENCY_MAX = 200000;
// CreateSoundBuffer applies these bounds, both inclusive, to dwBufferBytes.
inline constexpr DWORD DSBSIZE_MIN = 4;
inline constexpr DWORD DSBSIZE_MAX = 0x0FFFFFFF;

inline constexpr DWORD DSCBSTART_LOOPING = 0x00000001;
inline constexpr DWORD DSCBLOCK_ENTIREBUFFER = 0x00000001;
inline constexpr DWORD DSCBSTATUS_CAPTURING = 0x00000001;
inline constexpr DWORD DSCBSTATUS_LOOPING = 0x00000002;

// 3D settings: applied at once, or kept until the listener commits them.
inline constexpr DWORD DS3D_IMMEDIATE = 0;
// With this mode, settings wait in DeviceState::deferred, which the device's Retire discards.
inline constexpr DWORD DS3D_DEFERRED = 1;
inline constexpr DWORD DS3DMODE_NORMAL = 0;
inline constexpr DWORD DS3DMODE_HEADRELATIVE = 1;
inline constexpr DWORD DS3DMODE_DISABLE = 2;

// Property-set support bits.
inline constexpr DWORD KSPROPERTY_SUPPORT_GET = 1;
inline constexpr DWORD KSPROPERTY_SUPPORT_SET = 2;

// --- Records ----------------------------------------------------------------------------------
// The description sizes callers put in dwSize (as the 32-bit records measure).
inline constexpr DWORD kBufferDescSize = 36;  // with the 3D algorithm
// A description of this size is accepted, but guid3DAlgorithm is never read from it.
inline constexpr DWORD kBufferDesc1Size = 20; // without it
inline constexpr DWORD kCaptureBufferDescSize = 28;
inline constexpr DWORD kCaptureBufferDesc1Size = 20;

struct DSBUFFERDESC {
    DWORD dwSize = kBufferDescSize;
    DWORD dwFlags = 0;
    DWORD dwBufferBytes = 0;
    DWORD dwReserved = 0;
    const WAVEFORMATEX* lpwfxFormat = nullptr;
    // Read only when dwSize equals kBufferDescSize.
    GUID guid3DAlgorithm{};
};

struct DSCBUFFERDESC {
    DWORD dwSize = kCaptureBufferDescSize;
    DWORD dwFlags = 0;
    DWORD dwBufferBytes = 0;
    DWORD dwReserved = 0;
    const WAVEFORMATEX* lpwfxFormat = nullptr;
    DWORD dwFXCount = 0;
    void* lpDSCFXDesc = nullptr;
};

struct DSBPOSITIONNOTIFY {
    // Must lie below the buffer size, or equal DSBPN_OFFSETSTOP.
    DWORD dwOffset;
    // Must be non-null; the notification keeps this pointer and sets the event when fired.
    Event* hEventNotify;
};

struct D3DVECTOR {
    float x, y, z;
};

struct DS3DBUFFER {
    DWORD dwSize;
    D3DVECTOR vPosition;
    D3DVECTOR vVelocity;
    DWORD dwInsideConeAngle;
    DWORD dwOutsideConeAngle;
    D3DVECTOR vConeOrientation;
    LONG lConeOutsideVolume;
    float flMinDistance;
    float flMaxDistance;
    DWORD dwMode;
};

struct DS3DLISTENER {
    DWORD dwSize;
    D3DVECTOR vPosition;
    D3DVECTOR vVelocity;
    D3DVECTOR vOrientFront;
    D3DVECTOR vOrientTop;
    float flDistanceFactor;
    float flRolloffFactor;
    float flDopplerFactor;
};

// 4 + 12 + 12 + 4 + 4 + 12 + 4 + 4 + 4 + 4 = 64 bytes with no padding.
static_assert(sizeof(DS3DBUFFER) == 64);
// 4 + 4 * 12 + 3 * 4 = 64 bytes.
static_assert(sizeof(DS3DLISTENER) == 64);

struct DSBCAPS {
    DWORD dwSize;
    DWORD dwFlags;
    DWORD dwBufferBytes;
    DWORD dwUnlockTransferRate;
    DWORD dwPlayCpuOverhead;
};

// The I3DL2 listener record: levels in hundredths of a dB, diffusion and density in percent.
struct I3DL2_LISTENERPROPERTIES {
    LONG lRoom;
    LONG lRoomHF;
    float flRoomRolloffFactor;
    float flDecayTime;
    float flDecayHFRatio;
    LONG lReflections;
    float flReflectionsDelay;
    LONG lReverb;
    float flReverbDelay;
    float flDiffusion;
    float flDensity;
    float flHFReference;
};
// Twelve 4-byte fields.
static_assert(sizeof(I3DL2_LISTENERPROPERTIES) == 48);
// Property 6 of the global-reverb set takes the record and one more int32.
inline constexpr DWORD kGlobalReverbProperty = 6;
// The 48-byte record plus the trailing int32.
inline constexpr DWORD kGlobalReverbSize = 52;
// The I3DL2 "all" property, answered with the 48-byte record.
inline constexpr DWORD DSPROPERTY_I3DL2LISTENER_ALL = 0;

// --- Identifiers ------------------------------------------------------------------------------
inline constexpr GUID GUID_NULL{0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};
inline constexpr GUID IID_IDirectSound3DListener{
    0x279AFA84, 0x4981, 0x11CE, {0xA5, 0x21, 0x00, 0x20, 0xAF, 0x0B, 0xE5, 0x60}};
inline constexpr GUID IID_IDirectSound3DBuffer{
    0x279AFA86, 0x4981, 0x11CE, {0xA5, 0x21, 0x00, 0x20, 0xAF, 0x0B, 0xE5, 0x60}};
inline constexpr GUID IID_IKsPropertySet{
    0x31EFAC30, 0x515C, 0x11D0, {0xA9, 0xAA, 0x00, 0xAA, 0x00, 0x61, 0xBE, 0x93}};
inline constexpr GUID IID_IDirectSoundNotify{
    0xB0210783, 0x89CD, 0x11D0, {0xAF, 0x08, 0x00, 0xA0, 0xC9, 0x25, 0xCD, 0x16}};
inline constexpr GUID DS3DALG_DEFAULT = GUID_NULL;
// CreateSoundBuffer compares guid3DAlgorithm with this value to decide on DS_NO_VIRTUALIZATION.
inline constexpr GUID DS3DALG_HRTF_FULL{
    0xC2413340, 0x1C1B, 0x11D2, {0x94, 0xF5, 0x00, 0xC0, 0x4F, 0xC2, 0x8A, 0xCA}};
inline constexpr GUID DSPROPSETID_I3DL2_ListenerProperties{
    0xDA0F0520, 0x300A, 0x11D3, {0x8A, 0x2B, 0x00, 0x60, 0x97, 0x0D, 0xB0, 0x11}};
// RecordSize pairs this set with kGlobalReverbProperty only.
inline constexpr GUID DSPROPSETID_GlobalReverb{
    0x24A4A6C0, 0x900D, 0x11D1, {0xB9, 0xD1, 0xD9, 0xD0, 0x9B, 0xDE, 0x7E, 0x20}};

} // namespace platform
