#pragma once
// The 3D demo's two sounds, carried as WAVE resources 331 and 332, are written into the system
// folder as "BuzzingBee.wav" and "LoopyMusic.wav", where the demo opens them by name.
#include <array>
#include <string_view>

namespace sound {

struct DemoWave {
    unsigned resource;
    std::string_view fileName;
};
inline constexpr std::array<DemoWave, 2> kDemoWaves{{
    {331, "BuzzingBee.wav"},
    {332, "LoopyMusic.wav"},
}};

// Writes each wave unless a file of exactly the resource's size is already there. False when a
// wave could not be written (the demo then finds no such sound).
bool InstallDemoWaves();

} // namespace sound
