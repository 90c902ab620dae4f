/*
 * Detects what is plugged into each jack of an audio codec by one of two procedures, picked by
 * ChooseRun from the board. The measured run wraps its work in a SensingSession and reads which
 * shared jacks currently act as outputs. For each jack it sets a driver sense route, plays a
 * stimulus pair through the engine, adds the codec's level offset and lets ClassifyRow turn the
 * level into a code, picture and text. The reported run has no session and maps the sense codes
 * the driver reports through fixed tables. Both write the shared results and page, and set
 * runCompleted only when no jack step failed.
 */
#include "jacksense/SenseRuns.h"

#include "driver/Operations.h"
#include "jacksense/FDSense.h"
#include "jacksense/SensingSession.h"
#include "mixer/MixerAccess.h"
#include "platform/Mixer.h"
#include "platform/Registry.h"
#include "platform/Sync.h"

#include <span>

namespace jacksense {

using pagekit::CodeField;
using pagekit::SensedJack;

namespace {

// The speaker mode held for the whole measured run; the session keeps the mode in force before it,
// and EndSensing puts that one back at the end.
constexpr std::uint32_t kSensingConfig = 6; // 5.1 for the run

// Values of the sensing route (set G item 12).
enum Route : std::uint16_t {
    // Passed to SetSenseSource; Measure also compares the route with the line-in, mic-in, rear and
    // center/LFE values to set the shared jacks' roles before it plays.
    kRouteLineOut = 1,
    kRouteRear = 2,
    kRouteCenLfe = 3,
    kRouteLineInOutput = 4,
    kRouteMicInOutput = 5,
    kRouteFrontHeadphone = 11,
    kRouteFrontLineIn = 12,
    kRouteFrontMicIn = 13,
};
// Stimulus pairs.
constexpr int kPairFront = 1, kPairCenLfe = 2, kPairRear = 3;

// Pairs of texts that differ only in their last string. ReportedRun uses the UAJ form of the
// unknown text only when it checks presence, but the UAJ not-connected text for an empty line-in
// or mic-in jack either way.
constexpr KindText kNotConnectedJackSense{"Not connected.", "NoConnect", "JackSense"};
constexpr KindText kNotConnectedUaj{"Not connected.", "NoConnect", "UAJ"};
constexpr KindText kStereoLineIn{"Stereo Line In", "SLineIn", "JackSense"};
constexpr KindText kStereoLineInUaj{"Stereo Line In", "SLineIn", "UAJ"};
constexpr KindText kNoSignal{"No signal", "NoSignal", "JackSense"};
constexpr KindText kNoSignalUaj{"No signal", "NoSignal", "UAJ"};
constexpr KindText kUnknown{"Unknown", "Unknow", "JackSense"};
constexpr KindText kUnknownUaj{"Unknown", "Unknow", "UAJ"};

constexpr int kPictureUnknown = 2040, kPictureNotConnected = 2039, kPictureNoSignal = 2036,
              kPictureLineDevice = 2038, kPicturePowerSpeaker = 2041, kPictureHeadphone = 2035,
              kPictureMicrophone = 2037;

// With notConnectedShowsNoSignal an empty jack gets the no-signal picture, while every caller here
// still pairs it with a not-connected text.
int NotConnectedPicture(const RunBoard& board) {
    return board.notConnectedShowsNoSignal ? kPictureNoSignal : kPictureNotConnected;
}

// Leaves the second text empty.
DeviceShown Shown(int picture, KindText text) {
    return {picture, text, {}};
}

// Carries one measured run. Start must succeed before any jack is measured, and Finish runs after
// the last one. failed_ gathers failures from every Measure, so one failed jack marks the whole
// run incomplete while the remaining jacks are still measured.
class MeasuredRunner {
  public:
    MeasuredRunner(RunParts& parts, const RunBoard& board)
        : p_(parts), board_(board), session_(parts) {}
    bool Run();

  private:
    bool Start();
    void Finish();
    // Routes, plays and classifies one jack; false when a step failed. A front jack the driver
    // cannot route (`skipUnroutable`) is left out without a word.
    bool Measure(SenseRow row, std::uint16_t route, int pair, CodeScheme scheme, CodeField field,
                 const char* failure, bool skipUnroutable = false);
    void LineIn(bool frontPanelForm);
    void FrontRow(SenseRow row, std::uint16_t route, CodeScheme scheme, CodeField field,
                  const char* failure, bool measuredWhenAbsent);
    void MicIn(int progressAfter);
    bool SwitchSurround(bool on);

    RunParts& p_;
    const RunBoard& board_;
    SensingSession session_;
    bool failed_ = false;
    // The shared-jack roles as Start read them from the mixer switches; Finish hands them back to
    // the driver, since LineIn and Measure change the roles while measuring.
    std::int32_t keptLineInOutput_ = 0, keptMicInOutput_ = 0;
};

// Reads the surround and center/LFE jack switches into the results, so LineIn and MicIn know
// whether their jacks serve as outputs. A failed read aborts the session, which restores what
// Begin changed; a failed SetSpeakerMode has already aborted inside the session.
bool MeasuredRunner::Start() {
    if (!session_.Begin())
        return false;
    mixer::MixerAccess& m = p_.mixer;
    platform::DWORD v = 0;
    if (!m.GetValue(m.Records().SurroundJackSwitch, v)) {
        session_.Abort("Get FlexJack status failed!");
        return false;
    }
    p_.results.lineInAsOutput = v != 0 ? 1 : 0;
    if (!m.GetValue(m.Records().CenterLfeJackSwitch, v)) {
        session_.Abort("Get FlexJack status failed!");
        return false;
    }
    p_.results.micInAsOutput = v != 0 ? 1 : 0;
    keptLineInOutput_ = p_.results.lineInAsOutput;
    keptMicInOutput_ = p_.results.micInAsOutput;
    if (!session_.SetSpeakerMode(kSensingConfig))
        return false;
    // The run mark starts at 0; Finish raises it to 1 only when the mic-in jack was an input.
    p_.ops.SetSenseRunMark(0);
    // The results record the mode kept from before the run, not kSensingConfig.
    p_.results.speakerConfig = session_.KeptSpeakerMode();
    p_.page.SetProgress(20);
    return true;
}

// True only when the mixer reports the write as done (nonzero).
bool MeasuredRunner::SwitchSurround(bool on) {
    return p_.mixer.SetValue(p_.mixer.Records().SurroundJackSwitch, on ? 1 : 0) != 0;
}

// The steps chain through `ok`, so each role change and the play-and-capture happen only when the
// route and the earlier steps succeeded. On success, level slot 0 gets the engine level plus
// LevelOffset, and ClassifyRow sets the code, picture and correction box.
bool MeasuredRunner::Measure(SenseRow row, std::uint16_t route, int pair, CodeScheme scheme,
                             CodeField field, const char* failure, bool skipUnroutable) {
    const SenseRowLayout& layout = RowLayout(row);
    bool ok = p_.ops.SetSenseSource(route) != 0;
    // With skipUnroutable an unroutable jack returns before any message, so failed_, its code and
    // its sensed flag stay as they were.
    if (!ok && skipUnroutable)
        return false;
    // The shared jacks are driven, or let go, for the jack being measured.
    if (ok && route == kRouteLineInOutput)
        ok = p_.ops.SetLineInAsOutput(1) != 0;
    else if (ok && route == kRouteMicInOutput)
        ok = p_.ops.SetMicInAsOutput(1) != 0;
    else if (ok && route == kRouteRear)
        ok = p_.ops.SetLineInAsOutput(0) != 0;
    else if (ok && route == kRouteCenLfe)
        ok = p_.ops.SetMicInAsOutput(0) != 0;
    // Only an engine result of exactly 1 counts as captured.
    ok = ok && p_.engine.PlayAndCapture(pair) == 1;
    // A failed jack gets code 0, sensed 0 and no correction box. The run still goes on with the
    // next jack; only failed_ carries the failure to Finish.
    if (!ok) {
        p_.page.Message(failure);
        failed_ = true;
        p_.results.Code(field) = 0;
        p_.results.Sensed(layout.sensed) = 0;
        p_.page.EnableCorrection(row, false);
        return false;
    }
    // For example, an engine level of -20.0 dB on a codec 13 board gives -20.0 + 12.0 = -8.0 dB,
    // the value ClassifyRow compares with the row's thresholds.
    p_.results.Level(layout.sensed)[0] =
        p_.engine.MeasureLevel() + LevelOffset(board_.codecModel, board_.revision);
    ClassifyRow(p_, board_, row, scheme, field);
    return true;
}

// A line-in jack that already serves as an output is measured only as one. Otherwise an empty jack
// (presence read as 0) is marked not connected, and for the rest the driver's sense code decides.
// When that code finds no source, the jack is measured as an output and the result is turned into
// a line-input code.
void MeasuredRunner::LineIn(bool frontPanelForm) {
    pagekit::JackSenseResults& r = p_.results;
    constexpr const char* kFailure = "Sense Shared Surround connector failed!";
    if (r.lineInAsOutput) {
        Measure(SenseRow::LineIn, kRouteLineInOutput, kPairRear, CodeScheme::Output,
                CodeField::LineInAsOutput, kFailure);
        return;
    }
    // Starting at 1 makes an unreadable presence count as present.
    std::uint16_t present = 1;
    if (p_.ops.GetJackPresence(1, present) && present == 0) {
        p_.page.ShowDevice(SenseRow::LineIn, Shown(NotConnectedPicture(board_), kNotConnectedUaj));
        r.Code(CodeField::LineIn) =
            static_cast<std::int16_t>(CodeOf(JackKind::NotConnected, CodeScheme::LineInput));
        p_.page.EnableCorrection(SenseRow::LineIn, false);
        return;
    }
    // Let the jack be an input and ask the driver whether a source plays into it.
    p_.ops.SetLineInAsOutput(0);
    SwitchSurround(false);
    if (frontPanelForm)
        platform::Sleep(300);
    std::uint16_t word = 0;
    const bool read = p_.ops.GetSenseCode(1, word) != 0;
    if (read)
        r.driverSenseWord = word;
    // Only the low four bits count: a word of 0x25 gives 5, a stereo line source, while 2 means no
    // signal.
    const unsigned low = word & 0xFu;
    std::int16_t& code = r.Code(CodeField::LineIn);
    // In the front-panel form a report of 2 shows nothing here; the output measurement below shows
    // that row.
    if (frontPanelForm) {
        if (read && low == 2) {
            code = 0;
        } else if (read && low == 5) {
            p_.page.ShowDevice(SenseRow::LineIn, Shown(kPictureLineDevice, kStereoLineIn));
            code = 1;
        }
    } else if (!read || (low != 2 && low != 5)) {
        p_.page.ShowDevice(SenseRow::LineIn, Shown(kPictureUnknown, kUnknown));
        code = 0;
    } else if (low == 2) {
        p_.page.ShowDevice(SenseRow::LineIn, Shown(kPictureNoSignal, kNoSignal));
        code = 2;
    } else {
        p_.page.ShowDevice(SenseRow::LineIn, Shown(kPictureLineDevice, kStereoLineIn));
        code = 1;
    }
    // Code 1 means a source plays into the jack, so nothing further is measured.
    if (code == 1) {
        p_.page.EnableCorrection(SenseRow::LineIn, true);
        return;
    }
    // No source found: measure what loads the jack while it drives the surround pair.
    SwitchSurround(true);
    r.lineInAsOutput = 1;
    if (Measure(SenseRow::LineIn, kRouteLineInOutput, kPairRear, CodeScheme::Output,
                CodeField::LineInAsOutput, kFailure))
        code = static_cast<std::int16_t>(OutputToLineInputCode(r.Code(CodeField::LineInAsOutput)));
    else
        code = 0;
    SwitchSurround(false);
    r.lineInAsOutput = 0;
}

// The route always drives the mic-in jack as an output; the role kept at Start only chooses the
// scheme and field its level is coded into. Progress moves on even when the jack failed.
void MeasuredRunner::MicIn(int progressAfter) {
    const bool asOutput = p_.results.micInAsOutput != 0;
    Measure(SenseRow::MicIn, kRouteMicInOutput, kPairCenLfe,
            asOutput ? CodeScheme::Output : CodeScheme::MicInput,
            asOutput ? CodeField::MicInAsOutput : CodeField::MicIn,
            "Sense MicIn connector failed!");
    p_.page.SetProgress(progressAfter);
}

// An empty front jack gets its scheme's not-connected code. Only with measuredWhenAbsent is it
// measured anyway, and then a successful Measure replaces that code and picture. A front jack the
// driver cannot route keeps what it had.
void MeasuredRunner::FrontRow(SenseRow row, std::uint16_t route, CodeScheme scheme, CodeField field,
                              const char* failure, bool measuredWhenAbsent) {
    const SenseRowLayout& layout = RowLayout(row);
    std::uint16_t present = 1;
    // A presence that cannot be read counts as present.
    if (p_.ops.GetJackPresence(layout.presenceJack, present) && present == 0) {
        p_.page.ShowDevice(row, Shown(NotConnectedPicture(board_), kNotConnectedUaj));
        p_.results.Code(field) = static_cast<std::int16_t>(CodeOf(JackKind::NotConnected, scheme));
        p_.page.EnableCorrection(row, false);
        if (!measuredWhenAbsent)
            return;
    }
    Measure(row, route, kPairFront, scheme, field, failure, true);
}

// Sensing ends and the sound goes back before the shared-jack roles are restored. When the mic-in
// jack was an input, it is briefly switched to an output, the run mark is set to 1 with 200 ms
// pauses around it, and then it is set back to an input.
void MeasuredRunner::Finish() {
    pagekit::JackSenseResults& r = p_.results;
    session_.EndSensing();
    p_.ops.SetLineInAsOutput(static_cast<std::uint16_t>(keptLineInOutput_));
    if (keptMicInOutput_ == 0) {
        p_.ops.SetMicInAsOutput(1);
        platform::Sleep(200);
        p_.ops.SetSenseRunMark(1);
        platform::Sleep(200);
    }
    p_.ops.SetMicInAsOutput(static_cast<std::uint16_t>(keptMicInOutput_));
    platform::Sleep(200);
    session_.Finish();
    // UseBracket is read only after a run with no failed jack, and only on boards flagged to read
    // it.
    r.runCompleted = failed_ ? 0 : 1;
    if (r.runCompleted && board_.bracketSettingRead)
        r.useBracket = ReadUseBracket();
}

// A failed Start returns false without Finish, because the session has already restored
// everything. Progress goes 20, 40, 60, then 70/80/90/95 on front-panel boards or 80/100/100
// otherwise; the session's Finish sets 100.
bool MeasuredRunner::Run() {
    if (!Start())
        return false;
    const bool front = board_.kxFrontPanelSense;
    constexpr const char* kFrontFailure = "Sense front connector failed!";
    Measure(SenseRow::LineOut, kRouteLineOut, kPairFront, CodeScheme::Output, CodeField::LineOut,
            kFrontFailure);
    p_.page.SetProgress(40);
    LineIn(front);
    p_.page.SetProgress(60);
    if (front) {
        MicIn(70);
        FrontRow(SenseRow::FrontHeadphone, kRouteFrontHeadphone, CodeScheme::Output,
                 CodeField::FrontHeadphone, "Sense front headphone connector failed!", false);
        p_.page.SetProgress(80);
        FrontRow(SenseRow::FrontLineIn, kRouteFrontLineIn, CodeScheme::LineInput,
                 CodeField::FrontLineIn, "Sense Front Line In connector failed!", false);
        p_.page.SetProgress(90);
        FrontRow(SenseRow::FrontMicIn, kRouteFrontMicIn, CodeScheme::MicInput,
                 CodeField::FrontMicIn, "Sense Front Mic In connector failed!", true);
        p_.page.SetProgress(95);
    } else {
        MicIn(80);
        Measure(SenseRow::Rear, kRouteRear, kPairRear, CodeScheme::Output, CodeField::Rear,
                kFrontFailure);
        p_.page.SetProgress(100);
        Measure(SenseRow::CenLfe, kRouteCenLfe, kPairCenLfe, CodeScheme::Output, CodeField::CenLfe,
                kFrontFailure);
        p_.page.SetProgress(100);
    }
    Finish();
    return p_.results.runCompleted != 0;
}

// One driver-reported jack: `table` maps the low values the driver reports to what they show.
struct ReportedCode {
    // ReportedRun compares this with the whole word the driver reports, not with its low four bits
    // as the measured line-in step does.
    std::uint16_t value;
    int picture;
    KindText text, second;
    std::int16_t code;
};

} // namespace

DeviceShown ShownOf(JackKind kind, bool notConnectedShowsNoSignal) {
    return {PictureOf(kind, notConnectedShowsNoSignal), TextOf(kind), SecondTextOf(kind)};
}

// The order of the tests settles overlaps: codec 14 wins over the front-panel flag, which wins
// over codecs 12 and 13. Codec 9 at revision 20 or above gets the presence check, codec 9 at
// revision 19 takes the plain reported run, and a codec 11 board gets None.
RunKind ChooseRun(const RunBoard& b) {
    if (b.codecModel == 14)
        return RunKind::Universal;
    if (b.kxFrontPanelSense)
        return RunKind::MeasuredFrontPanel;
    if (b.codecModel == 12 || b.codecModel == 13)
        return RunKind::MeasuredSharedJack;
    if (b.codecModel == 9 && b.revision >= 20)
        return RunKind::ReportedWithPresence;
    if (b.codecModel == 9 || b.codecModel == 10)
        return RunKind::Reported;
    return RunKind::None;
}

// Codec 12 at revision 2 gives 15.0; codec 13 at revision 2 gives 12.0; codec 12 at revision 3
// gives 12.0.
double LevelOffset(std::uint16_t codecModel, std::uint16_t revision) {
    // The older silicon's sensing path loses 3 dB more.
    return codecModel != 13 && revision == 2 ? 15.0 : 12.0;
}

// A fresh runner per call, so failed_ and the kept roles never carry over from an earlier run.
bool MeasuredRun(RunParts& parts, const RunBoard& board) {
    return MeasuredRunner(parts, board).Run();
}

void ClassifyRow(RunParts& parts, const RunBoard& board, SenseRow row, CodeScheme scheme,
                 CodeField field) {
    const SenseRowLayout& layout = RowLayout(row);
    PresenceRead presence;
    // Rows with presenceJack -1 pass a PresenceRead with hasItem false. Otherwise readOk tells
    // ClassifyJack whether the value was read.
    if (layout.presenceJack >= 0) {
        presence.hasItem = true;
        presence.readOk = parts.ops.GetJackPresence(layout.presenceJack, presence.value) != 0;
    }
    const double level = parts.results.Level(layout.sensed)[0];
    const JackVerdict v =
        ClassifyJack(parts.thresholds[layout.thresholds], level, presence, scheme);
    DeviceShown shown = ShownOf(v.kind, board.notConnectedShowsNoSignal);
    // When the verdict flags the presence as unknown, the not-connected text becomes the second
    // text.
    if (v.presenceUnknown)
        shown.second = TextOf(JackKind::NotConnected);
    parts.page.ShowDevice(row, shown);
    parts.results.Code(field) = static_cast<std::int16_t>(v.code);
    parts.results.Sensed(layout.sensed) = 1;
    // The correction box is enabled for every code except the scheme's not-connected code.
    parts.page.EnableCorrection(row, v.code != CodeOf(JackKind::NotConnected, scheme));
}

// Needs no sensing session: the driver's sense code for jacks 0, 1 and 2 (line out, line in, mic
// in) picks a table entry. The information area is hidden during the run only when presence is
// checked.
bool ReportedRun(RunParts& parts, const RunBoard& board, bool presenceCheck) {
    RunPage& page = parts.page;
    pagekit::JackSenseResults& r = parts.results;
    page.SetProgress(0);
    page.ShowGauge(true);
    page.ShowInformation(!presenceCheck);
    const int notConnected = NotConnectedPicture(board);
    const KindText unknown = presenceCheck ? kUnknownUaj : kUnknown;
    // A line-out report of 2 means nothing the driver can tell, not an empty jack.
    const ReportedCode lineOut[] = {
        {2, kPictureUnknown, kUnknown, {}, 0},
        {5, kPicturePowerSpeaker, TextOf(JackKind::PowerSpeaker), {}, 1},
        {6, kPictureHeadphone, TextOf(JackKind::HeadphoneOrPassive),
         SecondTextOf(JackKind::HeadphoneOrPassive), 3}};
    const ReportedCode lineIn[] = {
        {2, kPictureNoSignal, presenceCheck ? kNoSignalUaj : kNoSignal, {}, 2},
        {5, kPictureLineDevice, presenceCheck ? kStereoLineInUaj : kStereoLineIn, {}, 1}};
    // A mic-in report of 2 shows the empty-jack picture, with code 2.
    const ReportedCode micIn[] = {{2, notConnected, kNotConnectedJackSense, {}, 2},
                                  {3, kPictureMicrophone, TextOf(JackKind::Microphone), {}, 1}};
    struct Step {
        SenseRow row;
        std::span<const ReportedCode> table;
        CodeField field;
        KindText unknownText;
        KindText absentText;
        std::int16_t absentCode;
        int progress;
    };
    // An empty jack's code differs per row: 5 for line out, 3 for line in, 2 for mic in. Progress
    // moves to 33, 66 and 100 before each jack is read.
    const Step steps[] = {
        {SenseRow::LineOut, lineOut, CodeField::LineOut, kUnknown, kNotConnectedJackSense, 5, 33},
        {SenseRow::LineIn, lineIn, CodeField::LineIn, unknown, kNotConnectedUaj, 3, 66},
        {SenseRow::MicIn, micIn, CodeField::MicIn, unknown, kNotConnectedUaj, 2, 100},
    };
    bool failed = false;
    // The loop index is both the presence item and the sense-code jack number.
    for (std::uint32_t jack = 0; jack < 3; ++jack) {
        const Step& s = steps[jack];
        page.SetProgress(s.progress);
        std::uint16_t present = 1;
        const bool presenceRead =
            presenceCheck && parts.ops.GetJackPresence(static_cast<int>(jack), present) != 0;
        const bool absent = presenceRead && present == 0;
        // An empty jack still has its sense code read. If that read fails, unknown and code 0
        // replace the not-connected row and the run is marked failed; otherwise the not-connected
        // row stands.
        if (absent) {
            page.ShowDevice(s.row, Shown(kPictureNotConnected, s.absentText));
            r.Code(s.field) = s.absentCode;
        }
        std::uint16_t value = 0;
        if (!parts.ops.GetSenseCode(jack, value)) {
            page.ShowDevice(s.row, Shown(kPictureUnknown, s.unknownText));
            r.Code(s.field) = 0;
            failed = true;
            continue;
        }
        if (absent)
            continue;
        // Without a matching entry, unknown and code 0 stay; among matches, the last one wins.
        DeviceShown shown = Shown(kPictureUnknown, s.unknownText);
        std::int16_t code = 0;
        for (const ReportedCode& c : s.table) {
            if (c.value != value)
                continue;
            shown = {c.picture, c.text, c.second};
            code = c.code;
        }
        page.ShowDevice(s.row, shown);
        r.Code(s.field) = code;
    }
    page.ShowGauge(false);
    page.ShowInformation(true);
    r.runCompleted = failed ? 0 : 1;
    // Only a completed run clears useBracket, the shared-jack roles and the speaker mode; a failed
    // run leaves the earlier values.
    if (r.runCompleted) {
        r.useBracket = 0;
        r.lineInAsOutput = 0;
        r.micInAsOutput = 0;
        r.speakerConfig = 0;
    }
    return r.runCompleted != 0;
}

// Any failure to open or query, or a value not exactly four bytes long, reads as 0.
std::int32_t ReadUseBracket() {
    platform::RegistryKey key;
    if (platform::RegistryKey::Open(platform::RootKey::LocalMachine, "Software\\Ostrel\\AC97 Audio",
                                    key) != platform::ERROR_SUCCESS)
        return 0;
    std::int32_t value = 0;
    platform::DWORD type = 0, size = sizeof value;
    if (key.QueryValue("UseBracket", &type, &value, &size) != platform::ERROR_SUCCESS ||
        size != sizeof value)
        return 0;
    return value;
}

} // namespace jacksense
