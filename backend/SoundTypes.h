#pragma once
// Plain records the platform's sound objects and the backend's sound devices exchange.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace backend {

// A notification at this offset fires when the buffer stops.
inline constexpr std::uint32_t kNotifyOnStop = 0xFFFFFFFF;

// An integer PCM format: 8-bit unsigned or 16-bit signed samples.
struct PcmFormat {
    std::uint16_t channels = 2;
    std::uint32_t rate = 44100;
    std::uint16_t bits = 16;
    std::uint32_t channelMask = 0; // 0: the usual layout for the channel count
    std::uint16_t BlockAlign() const { return static_cast<std::uint16_t>(channels * bits / 8); }
};

// A position notification: `fire` runs (outside every lock) when playback or capture passes
// byte `offset`, or stops when the offset is kNotifyOnStop.
struct Notification {
    std::uint32_t offset = 0;
    std::function<void()> fire;
};

using Callbacks = std::vector<std::function<void()>>;

using Vector3 = std::array<float, 3>;

// Positional parameters of one sound, in the system's left-handed coordinates (+z ahead).
struct SoundPosition {
    Vector3 position{0, 0, 0};
    Vector3 velocity{0, 0, 0};
    std::uint32_t insideConeAngle = 360, outsideConeAngle = 360;
    Vector3 coneOrientation{0, 0, 1};
    std::int32_t coneOutsideVolume = 0; // hundredths of a decibel
    float minDistance = 1.0f, maxDistance = 1.0e9f;
    std::uint32_t mode = 0; // 0 normal, 1 head-relative, 2 disabled
};

struct ListenerPosition {
    Vector3 position{0, 0, 0};
    Vector3 velocity{0, 0, 0};
    Vector3 front{0, 0, 1};
    Vector3 top{0, 1, 0};
    float distanceFactor = 1.0f, rolloffFactor = 1.0f, dopplerFactor = 1.0f;
};

// Room reverberation as the I3DL2 listener record gives it (levels in hundredths of a dB,
// diffusion and density in percent).
struct RoomReverb {
    std::int32_t room = -10000, roomHF = 0;
    float roomRolloffFactor = 0.0f, decayTime = 1.49f, decayHFRatio = 0.83f;
    std::int32_t reflections = -2602;
    float reflectionsDelay = 0.007f;
    std::int32_t reverb = 200;
    float reverbDelay = 0.011f, diffusion = 100.0f, density = 100.0f, hfReference = 5000.0f;
};

// A playback or capture device as the system lists it.
struct SoundDeviceName {
    std::string description;
    std::array<std::uint8_t, 16> guid{}; // in the byte order of a GUID in memory
};

} // namespace backend
