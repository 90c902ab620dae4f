#pragma once
// What a sensed jack holds, the codes that record it in each of the three code schemes, how a
// level is classified with a jack's thresholds, and how a correction moves them.
#include "jacksense/JackThresholds.h"

#include <optional>
#include <string_view>

namespace jacksense {

enum class JackKind {
    Unknown,
    PowerSpeaker,
    Microphone,
    HeadphoneOrPassive,
    LineIn,
    NotConnected,
    NoSignal, // reported by the driver only
};

// Output jacks, line inputs and mic inputs number the kinds differently.
enum class CodeScheme { Output, LineInput, MicInput };

// The code of a kind in a scheme; -1 where the scheme has none.
int CodeOf(JackKind kind, CodeScheme scheme);
// A line-in jack measured through its output path: its output code as a line-input code.
int OutputToLineInputCode(int outputCode);

struct KindText {
    std::string_view text, key, section;
};
// The text a kind is shown with (the headphone kind joins two texts with " / ").
KindText TextOf(JackKind kind);
KindText SecondTextOf(JackKind kind); // empty but for the headphone kind
// The picture resource (RCDATA id); boards with the notConnectedShowsNoSignal trait show "not
// connected" with the no-signal picture.
int PictureOf(JackKind kind, bool notConnectedShowsNoSignal);

// The bands of a level, each comparison strict: a level equal to a threshold falls lower.
JackKind ClassifyLevel(const ThresholdTriple& t, double level);

struct JackVerdict {
    JackKind kind = JackKind::Unknown;
    // A power-speaker level on a jack whose presence could not be read: shown as
    // "Power Speaker / Not connected."
    bool presenceUnknown = false;
    int code = 0;
};
// What a jack's presence item said, if it has one.
struct PresenceRead {
    bool hasItem = false;
    bool readOk = false;
    std::uint16_t value = 0; // 0: nothing plugged
};
JackVerdict ClassifyJack(const ThresholdTriple& t, double level, const PresenceRead& presence,
                         CodeScheme scheme);

// The user says a jack sensed as kind `sensed` holds kind `chosen` (output codes 1..4): the
// triple moves so that `level` classifies as `chosen`.
void CorrectThresholds(ThresholdTriple& t, double level, int sensed, int chosen);

} // namespace jacksense

namespace jacksense {

// The KX front-panel rows' own rule for the same correction (kinds as above).
// `fourthMovesLow`: the headphone and mic rows move their low threshold for a line-in device.
void CorrectFrontThresholds(ThresholdTriple& t, double level, int sensed, int chosen,
                            bool fourthMovesLow);

// Kinds in output numbering from the input schemes' codes, and back (0: none).
int MicInputToKind(int micInputCode);
int KindToMicInput(int kind);
int LineInputToKind(int lineInputCode);
int KindToLineInput(int kind);

} // namespace jacksense
