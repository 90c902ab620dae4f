// Classification bands, codes and the correction rule.
#include "jacksense/JackKinds.h"

#include <gtest/gtest.h>

namespace {

using namespace jacksense;

// The triple is high -3, middle -8, low -20. A level equal to a threshold takes the lower band:
// -3.0 is a microphone, while -2.9 is a speaker.
TEST(JackKinds, LevelsOnAThresholdFallIntoTheLowerBand) {
    const ThresholdTriple t{-3.0, -8.0, -20.0};
    const struct {
        double level;
        JackKind kind;
    } cases[] = {
        {-2.9, JackKind::PowerSpeaker},
        {-3.0, JackKind::Microphone},
        {-7.99, JackKind::Microphone},
        {-8.0, JackKind::HeadphoneOrPassive},
        {-19.9, JackKind::HeadphoneOrPassive},
        {-20.0, JackKind::LineIn},
        {-90.0, JackKind::LineIn},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ClassifyLevel(t, c.level), c.kind) << c.level;
}

// With presence read as 0, NotConnected wins even at a level of 0.0, which would otherwise mean a
// speaker. A value of 1, no item, or a failed read leaves the level to decide.
TEST(JackKinds, PresenceDecidesNotConnectedBeforeTheLevel) {
    const ThresholdTriple t{-3.0, -8.0, -20.0};
    const struct {
        PresenceRead presence;
        double level;
        JackKind kind;
        bool presenceUnknown;
        int micCode;
    } cases[] = {
        {{}, 0.0, JackKind::PowerSpeaker, false, 3}, // no presence item
        {{true, true, 0}, 0.0, JackKind::NotConnected, false, 2},
        {{true, true, 1}, -10.0, JackKind::HeadphoneOrPassive, false, 4},
        {{true, false, 0}, 0.0, JackKind::PowerSpeaker, true, 3}, // the read failed
        {{true, false, 0}, -5.0, JackKind::Microphone, false, 1},
    };
    for (const auto& c : cases) {
        // Codes come from the mic-input scheme: speaker 3, not connected 2, headphone 4,
        // microphone 1.
        const JackVerdict v = ClassifyJack(t, c.level, c.presence, CodeScheme::MicInput);
        EXPECT_EQ(v.kind, c.kind);
        // In these cases `presenceUnknown` is true only where the read failed and the level read
        // as a speaker.
        EXPECT_EQ(v.presenceUnknown, c.presenceUnknown);
        EXPECT_EQ(v.code, c.micCode);
    }
}

TEST(JackKinds, CodesPicturesAndConversions) {
    const struct {
        JackKind kind;
        int output, lineInput, micInput, picture;
    } cases[] = {
        {JackKind::Unknown, 0, 0, 0, 2040},    {JackKind::PowerSpeaker, 1, 5, 3, 2041},
        {JackKind::Microphone, 2, 4, 1, 2037}, {JackKind::HeadphoneOrPassive, 3, 6, 4, 2035},
        {JackKind::LineIn, 4, 1, 5, 2038},     {JackKind::NotConnected, 5, 3, 2, 2039},
        {JackKind::NoSignal, -1, 2, -1, 2036},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CodeOf(c.kind, CodeScheme::Output), c.output);
        EXPECT_EQ(CodeOf(c.kind, CodeScheme::LineInput), c.lineInput);
        EXPECT_EQ(CodeOf(c.kind, CodeScheme::MicInput), c.micInput);
        EXPECT_EQ(PictureOf(c.kind, false), c.picture);
        // The no-signal boards change only the not-connected picture.
        if (c.kind != JackKind::NotConnected) {
            EXPECT_EQ(PictureOf(c.kind, true), c.picture);
        }
        // A line-in jack measured as an output keeps its kind in the line-input scheme.
        if (c.output >= 1) {
            // Only kinds with an output code of 1 or more are converted. Headphone's 3, for
            // example, becomes the line-input code 6.
            EXPECT_EQ(OutputToLineInputCode(c.output), c.lineInput);
        }
    }
    // On no-signal boards, NotConnected takes the NoSignal picture, 2036.
    EXPECT_EQ(PictureOf(JackKind::NotConnected, true), 2036);
    EXPECT_EQ(SecondTextOf(JackKind::HeadphoneOrPassive).key, "Pspeaker");
}

TEST(JackKinds, CorrectionsMoveTheTripleSoTheLevelReadsAsChosen) {
    // The start triple is the same as in the band test. Each case names the level the user's
    // device gave and the triple expected after the correction.
    const ThresholdTriple start{-3.0, -8.0, -20.0};
    const struct {
        int sensed, chosen;
        double level;
        ThresholdTriple after;
    } cases[] = {
        {1, 1, -1.0, start},
        {1, 2, -1.0, {-0.5, -8.0, -20.0}}, // middle and low untouched
        {1, 3, -1.0, {0.5, -0.5, -20.0}},
        {1, 4, -1.0, {1.5, 0.5, -0.5}},
        {2, 1, -5.0, {-5.5, -8.0, -20.0}},
        {2, 1, -9.0, {-9.5, -10.5, -20.0}}, // the high passes the middle: the middle follows
        {2, 1, -19.0, {-19.5, -20.5, -21.5}},
        {2, 3, -5.0, {-3.0, -4.5, -20.0}},
        {2, 3, -2.0, {-0.5, -1.5, -20.0}},
        {2, 4, -5.0, {-3.0, -3.5, -4.5}},
        {2, 4, -1.0, {1.5, 0.5, -0.5}},
        {3, 1, -10.0, {-10.5, -11.5, -20.0}},
        {3, 1, -19.0, {-19.5, -20.5, -21.5}}, // low below the level + 1.5: it moves too
        {3, 2, -10.0, {-3.0, -10.5, -20.0}},
        {3, 2, -19.8, {-3.0, -20.3, -21.3}},
        {3, 4, -10.0, {-3.0, -8.0, -9.5}},
        {3, 4, -7.0, {-3.0, -5.5, -6.5}},
        {3, 4, -2.0, {0.5, -0.5, -1.5}},
        {4, 1, -30.0, {-30.5, -31.5, -32.5}},
        {4, 2, -30.0, {-3.0, -30.5, -31.5}},
        {4, 3, -30.0, {-3.0, -8.0, -30.5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.sensed << " -> " << c.chosen << " at " << c.level);
        ThresholdTriple t = start;
        // For 1 to 2 at -1, high moves to the level + 0.5, giving -0.5, so -1 now falls in the
        // microphone band. Lower thresholds move only when they would no longer sit below the one
        // above.
        CorrectThresholds(t, c.level, c.sensed, c.chosen);
        EXPECT_DOUBLE_EQ(t.high, c.after.high);
        EXPECT_DOUBLE_EQ(t.middle, c.after.middle);
        EXPECT_DOUBLE_EQ(t.low, c.after.low);
        // Whenever the kind changes, the corrected triple must classify the same level as the
        // chosen kind. 1 to 1 must leave the triple untouched.
        if (c.sensed != c.chosen) {
            EXPECT_EQ(CodeOf(ClassifyLevel(t, c.level), CodeScheme::Output), c.chosen);
        }
    }
}

} // namespace
