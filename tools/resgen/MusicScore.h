#pragma once
// The short music loop of the 3D demo: two bars at 120 beats a minute, C - Am - F - G.
namespace resgen {

enum class Voice { Bass, Arpeggio, Lead };

struct Note {
    double beat;   // start, in beats from the loop's start
    double length; // in beats
    int midi;      // MIDI note number
    Voice voice;
};

enum class Drum { Kick, Snare, HiHat };

struct Hit {
    double beat;
    Drum drum;
};

inline constexpr double kLoopBeats = 8.0;
inline constexpr double kBeatsPerMinute = 120.0;

inline constexpr Note kScore[] = {
    // Bass: roots on the beat, fifths on the off-beat.
    {0.0, 0.9, 36, Voice::Bass},
    {1.0, 0.9, 43, Voice::Bass},
    {2.0, 0.9, 45, Voice::Bass},
    {3.0, 0.9, 40, Voice::Bass},
    {4.0, 0.9, 41, Voice::Bass},
    {5.0, 0.9, 48, Voice::Bass},
    {6.0, 0.9, 43, Voice::Bass},
    {7.0, 0.9, 38, Voice::Bass},
    // Arpeggio in eighths through each chord.
    {0.0, 0.45, 60, Voice::Arpeggio},
    {0.5, 0.45, 64, Voice::Arpeggio},
    {1.0, 0.45, 67, Voice::Arpeggio},
    {1.5, 0.45, 64, Voice::Arpeggio},
    {2.0, 0.45, 57, Voice::Arpeggio},
    {2.5, 0.45, 60, Voice::Arpeggio},
    {3.0, 0.45, 64, Voice::Arpeggio},
    {3.5, 0.45, 60, Voice::Arpeggio},
    {4.0, 0.45, 53, Voice::Arpeggio},
    {4.5, 0.45, 57, Voice::Arpeggio},
    {5.0, 0.45, 60, Voice::Arpeggio},
    {5.5, 0.45, 57, Voice::Arpeggio},
    {6.0, 0.45, 55, Voice::Arpeggio},
    {6.5, 0.45, 59, Voice::Arpeggio},
    {7.0, 0.45, 62, Voice::Arpeggio},
    {7.5, 0.45, 59, Voice::Arpeggio},
    // A small lead phrase.
    {0.0, 1.5, 76, Voice::Lead},
    {1.5, 0.5, 74, Voice::Lead},
    {2.0, 2.0, 72, Voice::Lead},
    {4.0, 1.0, 69, Voice::Lead},
    {5.0, 1.0, 72, Voice::Lead},
    {6.0, 1.5, 71, Voice::Lead},
    {7.5, 0.5, 74, Voice::Lead},
};

inline constexpr Hit kDrums[] = {
    {0.0, Drum::Kick},  {1.0, Drum::Snare}, {2.0, Drum::Kick},  {2.5, Drum::Kick},
    {3.0, Drum::Snare}, {4.0, Drum::Kick},  {5.0, Drum::Snare}, {6.0, Drum::Kick},
    {6.5, Drum::Kick},  {7.0, Drum::Snare}, {0.5, Drum::HiHat}, {1.5, Drum::HiHat},
    {2.5, Drum::HiHat}, {3.5, Drum::HiHat}, {4.5, Drum::HiHat}, {5.5, Drum::HiHat},
    {6.5, Drum::HiHat}, {7.5, Drum::HiHat},
};

} // namespace resgen
