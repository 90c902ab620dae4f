/*
 * Holds one table row per jack kind and answers each per-kind question (the code in each of the
 * three schemes, the texts, the picture id) by indexing that table. ClassifyJack lets a successful
 * presence read of 0 decide "not connected". Otherwise it bands the level with ClassifyLevel, and
 * either way turns the kind into the scheme's code. The correction functions move a threshold
 * triple so that a measured level lands in the band the user chose. The four converters move codes
 * between the input schemes and the output numbering that the corrections take.
 */
#include "jacksense/JackKinds.h"

#include <array>

namespace jacksense {
namespace {

// One kind per row: its code in each scheme (-1 where the scheme has none), its texts, a second
// text that only the headphone row fills, and its picture id.
struct KindRow {
    JackKind kind;
    int output, lineInput, micInput;
    KindText text, second;
    int picture;
};

// Row() indexes this array by the enum's value, so the rows must stay in JackKind's order, Unknown
// first and NoSignal last.
constexpr KindRow kKinds[] = {
    {JackKind::Unknown, 0, 0, 0, {"Unknown", "Unknow", "JackSense"}, {}, 2040},
    {JackKind::PowerSpeaker, 1, 5, 3, {"Power Speaker", "Aspeaker", "JackSense"}, {}, 2041},
    {JackKind::Microphone, 2, 4, 1, {"Microphone", "Microphone", "JackSense"}, {}, 2037},
    {JackKind::HeadphoneOrPassive,
     3,
     6,
     4,
     {"Stereo Headphone", "SHeadphone", "JackSense"},
     {"Passive Speaker", "Pspeaker", "JackSense"},
     2035},
    {JackKind::LineIn, 4, 1, 5, {"Stereo Line In", "SLineIn", "JackSense"}, {}, 2038},
    {JackKind::NotConnected, 5, 3, 2, {"Not connected.", "NoConnect", "UAJ"}, {}, 2039},
    {JackKind::NoSignal, -1, 2, -1, {"No signal", "NoSignal", "JackSense"}, {}, 2036},
};

const KindRow& Row(JackKind kind) {
    return kKinds[static_cast<std::size_t>(kind)];
}

// The same id as the NoSignal row's picture.
constexpr int kNoSignalPicture = 2036;

} // namespace

int CodeOf(JackKind kind, CodeScheme scheme) {
    const KindRow& r = Row(kind);
    switch (scheme) {
    case CodeScheme::Output:
        return r.output;
    case CodeScheme::LineInput:
        return r.lineInput;
    case CodeScheme::MicInput:
        return r.micInput;
    }
    // Reached only for a scheme value outside the three cases.
    return -1;
}

int OutputToLineInputCode(int outputCode) {
    // Index 0 is never read. Each entry equals the lineInput column of the kind with that output
    // code: output 3 (headphone) gives 6, and output 5 (not connected) gives 3. Codes outside
    // 1..5, including -1, give 0.
    constexpr std::array<int, 6> kLineInput = {0, 5, 4, 6, 1, 3};
    return outputCode >= 1 && outputCode <= 5 ? kLineInput[static_cast<std::size_t>(outputCode)]
                                              : 0;
}

KindText TextOf(JackKind kind) {
    return Row(kind).text;
}

KindText SecondTextOf(JackKind kind) {
    return Row(kind).second;
}

int PictureOf(JackKind kind, bool notConnectedShowsNoSignal) {
    if (kind == JackKind::NotConnected && notConnectedShowsNoSignal)
        return kNoSignalPicture;
    return Row(kind).picture;
}

// Example: with high 3, middle 2 and low 1, a level of 2.0 fails the first two tests and passes
// 2.0 > 1, so it is HeadphoneOrPassive. A level of exactly 1 would be LineIn.
JackKind ClassifyLevel(const ThresholdTriple& t, double level) {
    if (level > t.high)
        return JackKind::PowerSpeaker;
    if (level > t.middle)
        return JackKind::Microphone;
    if (level > t.low)
        return JackKind::HeadphoneOrPassive;
    return JackKind::LineIn;
}

JackVerdict ClassifyJack(const ThresholdTriple& t, double level, const PresenceRead& presence,
                         CodeScheme scheme) {
    JackVerdict v;
    // A successful read of 0 wins over any level. A failed read falls through to the level, and
    // only a power-speaker level is then flagged.
    if (presence.hasItem && presence.readOk && presence.value == 0) {
        v.kind = JackKind::NotConnected;
    } else {
        v.kind = ClassifyLevel(t, level);
        v.presenceUnknown =
            v.kind == JackKind::PowerSpeaker && presence.hasItem && !presence.readOk;
    }
    v.code = CodeOf(v.kind, scheme);
    return v;
}

void CorrectThresholds(ThresholdTriple& t, double L, int s, int c) {
    double& H = t.high;
    double& M = t.middle;
    double& Lo = t.low;
    // The key is sensed*10+chosen, in output codes: 1 is above high, 2 above middle, 3 above low,
    // 4 at or below low. A higher chosen code lifts thresholds above L, and a lower one drops them
    // below L, in steps of 0.5, 1.5 and 2.5. Example: with high 3, middle 2 and L 3.4, case 12
    // sets high to 3.9, so 3.4 now reads as microphone.
    switch (s * 10 + c) {
    case 12:
        H = L + 0.5;
        break;
    case 13:
        M = L + 0.5;
        H = L + 1.5;
        break;
    case 14:
        Lo = L + 0.5;
        M = L + 1.5;
        H = L + 2.5;
        break;
    case 21:
        H = L - 0.5;
        // The later thresholds move only when the first move broke the order high ≥ middle ≥ low.
        if (!(H >= M))
            M = L - 1.5;
        if (!(M >= Lo))
            Lo = L - 2.5;
        break;
    case 23:
        M = L + 0.5;
        if (!(H >= M))
            H = L + 1.5;
        break;
    case 24:
        Lo = L + 0.5;
        M = L + 1.5;
        if (!(H >= M))
            H = L + 2.5;
        break;
    case 31:
        H = L - 0.5;
        M = L - 1.5;
        if (!(M >= Lo))
            Lo = L - 2.5;
        break;
    case 32:
        M = L - 0.5;
        if (!(M >= Lo))
            Lo = L - 1.5;
        break;
    case 34:
        Lo = L + 0.5;
        if (!(M >= Lo))
            M = L + 1.5;
        if (!(H >= M))
            H = L + 2.5;
        break;
    case 41:
        Lo = L - 2.5;
        M = L - 1.5;
        H = L - 0.5;
        break;
    case 42:
        Lo = L - 1.5;
        M = L - 0.5;
        break;
    case 43:
        Lo = L - 0.5;
        break;
    default: // the same kind, or kinds outside 1..4: nothing moves
        break;
    }
}

} // namespace jacksense

namespace jacksense {

void CorrectFrontThresholds(ThresholdTriple& t, double L, int s, int c, bool fourthMovesLow) {
    double& H = t.high;
    double& M = t.middle;
    // Choosing line in from kinds 1..3 only raises low to 2.0 above L, or moves nothing when
    // fourthMovesLow is false. So pairs 14, 24 and 34 never reach the switch, and pairs 41 and 42
    // fall to the default.
    if (c == 4 && s >= 1 && s <= 3) {
        if (fourthMovesLow)
            t.low = L + 2.0;
        return;
    }
    switch (s * 10 + c) {
    case 12:
        H = L + 0.5;
        break;
    case 13:
        M = L + 0.5;
        H = L + 1.5;
        break;
    case 21:
        H = L - 0.5;
        if (!(H >= M))
            M = L - 1.5;
        break;
    case 23:
        M = L + 0.5;
        if (!(H >= M))
            H = L + 1.5;
        break;
    case 31:
        H = L - 0.5;
        M = L - 1.5;
        break;
    case 32:
        M = L - 0.5;
        break;
    case 43:
        M = L - 1.0;
        break;
    default: // other pairs move nothing
        break;
    }
}

// These two converters invert each other for mic codes 1, 3, 4, 5 and kinds 1..4, matching the
// kind table's micInput column. Mic code 2 has no kind and gives 0.
int MicInputToKind(int code) {
    switch (code) {
    case 1:
        return 2;
    case 3:
        return 1;
    case 4:
        return 3;
    case 5:
        return 4;
    default:
        return 0;
    }
}

int KindToMicInput(int kind) {
    switch (kind) {
    case 1:
        return 3;
    case 2:
        return 1;
    case 3:
        return 4;
    case 4:
        return 5;
    default:
        return 0;
    }
}

// Matches the kind table's lineInput column. Codes 2 and 3, which belong to no signal and not
// connected, give 0.
int LineInputToKind(int code) {
    switch (code) {
    case 1:
        return 4;
    case 4:
        return 2;
    case 5:
        return 1;
    case 6:
        return 3;
    default:
        return 0;
    }
}

int KindToLineInput(int kind) {
    switch (kind) {
    case 1:
        return 5;
    case 2:
        return 4;
    case 3:
        return 6;
    case 4:
        return 1;
    default:
        return 0;
    }
}

} // namespace jacksense
