#include "vhw/SpeakerLayout.h"

namespace vhw {
namespace {

constexpr std::uint8_t Slot(int n) {
    return static_cast<std::uint8_t>(1u << n);
}
constexpr std::array<int, kCodecChannels> kStraight = {0, 1, 2, 3, 4, 5, 6, 7};

// OpenAL Soft's 5.1 layout carries its surround pair on the side channels and drops back
// channels fed to it directly, while the speaker configuration's surround pair is the back
// pair (the rear jack): back channels are fed to the side inputs (side channels joining them)
// and the loopback's side outputs come out as the codec's back pair.
constexpr SpeakerLayout kLayouts[] = {
    {LayoutKind::Mono, 1, false, {Slot(0) | Slot(1)}, kStraight},
    {LayoutKind::Stereo, 2, true, {Slot(0), Slot(1)}, kStraight},
    {LayoutKind::Quad, 4, false, {Slot(0), Slot(1), Slot(4), Slot(5)}, kStraight},
    {LayoutKind::X51,
     6,
     false,
     {Slot(0), Slot(1), Slot(2), Slot(3), Slot(4), Slot(5)},
     {0, 1, 2, 3, 6, 7, 6, 7}},
    {LayoutKind::X71,
     8,
     false,
     {Slot(0), Slot(1), Slot(2), Slot(3), Slot(4), Slot(5), Slot(6), Slot(7)},
     kStraight},
};

const SpeakerLayout& Of(LayoutKind kind) {
    return kLayouts[static_cast<std::size_t>(kind)];
}

} // namespace

const SpeakerLayout& LayoutForSpeakerConfig(std::uint32_t config) {
    switch (config & 0xFF) {
    case 2: // mono
        return Of(LayoutKind::Mono);
    case 3: // quad
    case 5: // surround
        return Of(LayoutKind::Quad);
    case 6: // 5.1
    case 9: // 5.1 with side speakers
        return Of(LayoutKind::X51);
    case 7: // 7.1
    case 8: // 7.1 with side speakers
        return Of(LayoutKind::X71);
    default: // headphone, stereo
        return Of(LayoutKind::Stereo);
    }
}

} // namespace vhw
