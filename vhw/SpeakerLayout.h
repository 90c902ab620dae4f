#pragma once
// How a playback device renders for each speaker configuration: the OpenAL Soft loopback
// layout, where each of its output channels lands among the codec's eight channels, and where
// each channel of a plain multichannel buffer is fed so that it reaches the right output.
//
// Codec channels, in interleaving order: 0 front left, 1 front right, 2 centre, 3 low
// frequency, 4 back left, 5 back right, 6 side left, 7 side right.
#include <array>
#include <cstdint>

namespace vhw {

enum class LayoutKind { Mono, Stereo, Quad, X51, X71 };

inline constexpr std::size_t kCodecChannels = 8;
inline constexpr int kDropped = -1;

struct SpeakerLayout {
    LayoutKind kind;
    std::size_t outputs; // channels of the loopback device
    bool hrtf;           // positional sound through head-related filters
    std::array<std::uint8_t, kCodecChannels> outputSlots; // per output: bit set of codec channels
    std::array<int, kCodecChannels> feedSlot; // per buffer channel slot: slot fed to OpenAL
};

// By the low byte of a DirectSound speaker configuration.
const SpeakerLayout& LayoutForSpeakerConfig(std::uint32_t config);

} // namespace vhw
