#pragma once
// The program's sounds, synthesised: every call gives the same samples.
#include <cstdint>
#include <vector>

namespace resgen {

// The jack-sensing stimulus: 9600 frames of 6 channels at 48 kHz, each channel the 16 kHz tone
// 0, +28377, -28377 repeated.
std::vector<std::int16_t> SenseStimulus();

// The speaker-test sounds: a two-note chime of `samples` samples at `rate`, and a run of three
// pink-noise bursts.
std::vector<std::int16_t> Chime(std::uint32_t rate, std::size_t samples);
std::vector<std::int16_t> NoiseBursts(std::uint32_t rate);

// A buzzing bee and a short music loop; both loop without a click.
std::vector<std::int16_t> Bee(std::uint32_t rate);
std::vector<std::int16_t> MusicLoop(std::uint32_t rate);

} // namespace resgen
