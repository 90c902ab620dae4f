/*
 * Runs jack sensing on a codec with three universal jacks and three fixed jacks (rear,
 * centre/subwoofer, side), and keeps the results in the page's shared JackSenseResults. SetUp
 * loads all six threshold rows into thresholds_, which later classification and Correct read. Run
 * opens a sensing session and reads the types of jacks 2 and 3. It then measures each universal
 * jack at three settings and each fixed jack once, and classifies every jack against its
 * thresholds. Afterwards it writes the jack types back and restores the session. Measurement
 * failures clear that jack's code and set failed_, which decides whether the run counts as
 * completed. Correct moves a row's thresholds after the user's answer, saves them and reclassifies
 * from the stored levels.
 */
#include "jacksense/UniversalSense.h"

#include "controls/ImageControl.h"
#include "controls/TepBMPCheckBox.h"
#include "controls/TepLabel.h"
#include "jacksense/FDSense.h"
#include "jacksense/JSCorrectionForm.h"
#include "jacksense/JackKinds.h"
#include "jacksense/JackSensePanel.h"
#include "jacksense/SensingSession.h"
#include "pagekit/ControlCenter.h"
#include "platform/DirectSound.h"
#include "platform/Registry.h"
#include "speakers/SpeakerModeAccess.h"

namespace jacksense {
namespace {

using pagekit::CodeField;
using pagekit::SensedJack;

// The speaker mode requested for the run; the mode the session kept from before ends up in
// speakerConfig.
constexpr platform::DWORD kSevenPointOne = 7;
// Added to every captured level, so the stored levels and thresholds are both on this offset
// scale.
constexpr double kOffset = 12.0; // the sensing path's loss on this codec
// Pair numbers for PlayAndCapture; all three universal jacks capture on the rear pair.
constexpr int kPairCenLfe = 2, kPairRear = 3, kPairSide = 4;
// Universal jack n is routed as 7 + n, so jacks 0, 1 and 2 use routes 7, 8 and 9.
constexpr std::uint16_t kFirstUniversalRoute = 7, kRouteRear = 2, kRouteCenLfe = 3, kRouteSide = 10;
// The measurement settings in the order the levels are kept: m1, m2, m3.
constexpr std::uint16_t kSettings[] = {2, 3, 1};
// Indexed by universal jack number 0..2; JackOf maps a row back to its index.
constexpr SenseRow kUniversalRows[] = {SenseRow::LineOut, SenseRow::LineIn, SenseRow::MicIn};
// Indexed like kUniversalRows.
constexpr const char* kUniversalFailure[] = {"Sense front connector failed!",
                                             "Sense Shared Surround connector failed!",
                                             "Sense MicIn connector failed!"};
constexpr KindText kUaj{"Universal Audio Jack", "UAJTEXT", "JackSense"};

// Turns the 1..5 codes from UniversalKind and FixedKind into kinds; any other value, such as the 0
// a failed measurement leaves, becomes Unknown.
JackKind KindOfCode(int outputCode) {
    switch (outputCode) {
    case 1:
        return JackKind::PowerSpeaker;
    case 2:
        return JackKind::Microphone;
    case 3:
        return JackKind::HeadphoneOrPassive;
    case 4:
        return JackKind::LineIn;
    case 5:
        return JackKind::NotConnected;
    default:
        return JackKind::Unknown;
    }
}

// Only the low byte of the mode counts, so 0x0104 matches as well as 4.
bool HeadphoneOrStereo(platform::DWORD mode) {
    return (mode & 0xFF) == 1 || (mode & 0xFF) == 4;
}

} // namespace

int UniversalSense::JackOf(SenseRow row) {
    switch (row) {
    case SenseRow::LineOut:
        return 0;
    case SenseRow::LineIn:
        return 1;
    case SenseRow::MicIn:
        return 2;
    default:
        return -1;
    }
}

// Any row not listed, LineOut included, uses Jack1's thresholds.
UioRow UniversalSense::ThresholdRowOf(SenseRow row) {
    switch (row) {
    case SenseRow::LineIn:
        return UioRow::Jack2;
    case SenseRow::MicIn:
        return UioRow::Jack3;
    case SenseRow::Rear:
        return UioRow::Rear;
    case SenseRow::CenLfe:
        return UioRow::CenLfe;
    case SenseRow::Side:
        return UioRow::Side;
    default:
        return UioRow::Jack1;
    }
}

// A missing key is created with AutoNextTime 0. A missing value, a value of the wrong size or any
// value other than 1 all give mode 0.
void UniversalSense::ReadAutoMode() {
    platform::RegistryKey key;
    if (platform::RegistryKey::Open(platform::RootKey::LocalMachine, "Software\\Corvane\\UAJ",
                                    key) != platform::ERROR_SUCCESS) {
        if (platform::RegistryKey::Create(platform::RootKey::LocalMachine, "Software\\Corvane\\UAJ",
                                          key) == platform::ERROR_SUCCESS)
            key.SetDword("AutoNextTime", 0);
        autoMode_ = 0;
    } else {
        std::int32_t value = 0;
        platform::DWORD type = 0, size = sizeof value;
        autoMode_ =
            key.QueryValue("AutoNextTime", &type, &value, &size) == platform::ERROR_SUCCESS &&
                    size == sizeof value && value == 1
                ? 1
                : 0;
    }
    // One automatic mode for the three jacks.
    page_.state_.jackSense.results.uioAuto.fill(autoMode_);
}

// Shows the whole side row and marks the side jack unsensed. It loads every threshold row without
// reset and reads the bracket flags. RefreshCaptions then also reads the automatic mode.
void UniversalSense::SetUp() {
    pagekit::JackSenseResults& r = page_.state_.jackSense.results;
    JackSensePanel::RowControls& side = page_.Row(SenseRow::Side);
    for (QWidget* w :
         std::initializer_list<QWidget*>{side.picture, side.caption, side.connectDevice,
                                         side.connector, side.correction, side.device})
        w->show();
    // Enabled again only after the side jack has been classified.
    side.correction->setEnabled(false);
    r.Sensed(SensedJack::Side) = 0;
    r.Wrong(CodeField::Side) = 0;
    const std::uint16_t revision = page_.Driver().identity.Codec().revision;
    const std::string& ini = page_.Flags().settingsIniPath;
    for (UioRow row :
         {UioRow::Jack1, UioRow::Rear, UioRow::CenLfe, UioRow::Jack2, UioRow::Jack3, UioRow::Side})
        LoadUioRow(thresholds_, row, false, revision, ini);
    r.useBracket = page_.Flags().board.second.bracket.option ? 1 : 0;
    r.secondBracket = page_.Flags().board.second.traits.jackSense.sideJackOnBracket ? 1 : 0;
    RefreshCaptions();
}

// Types are kept at index 0..2, while the driver numbers the jacks 1..3.
void UniversalSense::WriteType(int n, std::int16_t type) {
    page_.state_.jackSense.uioTypes[static_cast<std::size_t>(n)] = type;
    page_.Driver().ops.SetUioType(static_cast<std::uint32_t>(n + 1),
                                  static_cast<std::uint16_t>(type));
}

// A presence read that reports 0 overrides the levels and gives NotConnected. If presence can't be
// read, `present` stays 1 and the thresholds decide.
void UniversalSense::ClassifyUniversal(int n, bool retask) {
    pagekit::JackSenseResults& r = page_.state_.jackSense.results;
    const SenseRow row = kUniversalRows[n];
    const SenseRowLayout& layout = RowLayout(row);
    const auto& board = page_.Flags().board.second;
    const std::array<double, 3>& m = r.Level(layout.sensed);
    std::uint16_t present = 1;
    const bool presenceRead = page_.Driver().ops.GetJackPresence(n, present) != 0;
    const JackKind kind = presenceRead && present == 0
                              ? JackKind::NotConnected
                              : KindOfCode(UniversalKind(thresholds_[ThresholdRowOf(row)], m));
    DeviceShown shown = ShownOf(kind, board.traits.notConnectedShowsNoSignal);
    if (kind == JackKind::PowerSpeaker && !presenceRead)
        shown.second = TextOf(JackKind::NotConnected);
    // The code goes to uioCode in automatic mode; otherwise it goes to the field for the jack's
    // present role.
    const bool automatic = r.uioAuto[static_cast<std::size_t>(n)] != 0;
    CodeScheme scheme = CodeScheme::Output;
    int code = CodeOf(kind, CodeScheme::Output);
    if (automatic) {
        r.uioCode[static_cast<std::size_t>(n)] = static_cast<std::int16_t>(code);
    } else if (n == 0) {
        r.Code(CodeField::LineOut) = static_cast<std::int16_t>(code);
    } else if (n == 1 && r.lineInAsOutput) {
        r.Code(CodeField::LineInAsOutput) = static_cast<std::int16_t>(code);
    } else if (n == 1) {
        // An input jack only tells a source from the rest.
        scheme = CodeScheme::LineInput;
        // The line-input scheme has three codes: 1 for a source, 3 for not connected, and 2 for
        // anything else.
        if (kind == JackKind::LineIn) {
            code = 1;
            shown = {2038, {"Stereo Line In", "SLineIn", "JackSense"}, {}};
        } else if (kind == JackKind::NotConnected) {
            code = 3;
        } else {
            code = 2;
            shown = {2036, {"No signal", "NoSignal", "JackSense"}, {}};
        }
        r.Code(CodeField::LineIn) = static_cast<std::int16_t>(code);
    } else if (r.micInAsOutput) {
        r.Code(CodeField::MicInAsOutput) = static_cast<std::int16_t>(code);
    } else {
        // The microphone scheme derives its own code from the same kind.
        scheme = CodeScheme::MicInput;
        code = CodeOf(kind, scheme);
        r.Code(CodeField::MicIn) = static_cast<std::int16_t>(code);
    }
    page_.ShowDevice(row, shown);
    r.Sensed(layout.sensed) = 1;
    // Correction stays off when the code is the scheme's not-connected code.
    page_.EnableCorrection(row, code != CodeOf(JackKind::NotConnected, scheme));
    // Only measurement passes `retask`; Correct reclassifies without it and writes the type
    // itself.
    if (!automatic || !retask)
        return;
    // NotConnected and Unknown leave the jack empty.
    std::int16_t type = pagekit::kUioEmpty;
    switch (kind) {
    case JackKind::Microphone:
        type = pagekit::kUioMicrophone;
        break;
    case JackKind::LineIn:
        type = pagekit::kUioLineIn;
        break;
    case JackKind::PowerSpeaker:
    case JackKind::HeadphoneOrPassive:
        type = pagekit::kUioOutput;
        if (n == 2) {
            // The third jack carries the front pair only while the first retasks as well.
            if (r.uioAuto[0])
                retaskAsksUioMode_ = true;
            else
                type = pagekit::kUioCenterLfe;
        }
        // A power speaker on jack 2 also asks for the UIO mode, when jack 1 is automatic and the
        // speakers are set to headphone or stereo. Run applies that mode after every jack.
        if (n == 1 && kind == JackKind::PowerSpeaker && r.uioAuto[0] &&
            HeadphoneOrStereo(r.speakerConfig))
            retaskAsksUioMode_ = true;
        break;
    default:
        break;
    }
    WriteType(n, type);
}

// Uses only the first level and the first two thresholds. Unlike a universal jack, correction is
// always enabled.
void UniversalSense::ClassifyFixed(SenseRow row) {
    pagekit::JackSenseResults& r = page_.state_.jackSense.results;
    const SenseRowLayout& layout = RowLayout(row);
    const UioValues& t = thresholds_[ThresholdRowOf(row)];
    const int code = FixedKind(t[0], t[1], r.Level(layout.sensed)[0]);
    r.Code(layout.code) = static_cast<std::int16_t>(code);
    page_.ShowDevice(row, ShownOf(KindOfCode(code), false));
    r.Sensed(layout.sensed) = 1;
    page_.EnableCorrection(row, true);
}

// Routes the jack, then for each setting in kSettings order sets the correction and captures on
// the rear pair. The first failure stops the loop and the levels are discarded. For example, n = 1
// uses route 8 and driver jack 2.
bool UniversalSense::MeasureUniversal(int n) {
    pagekit::JackSenseResults& r = page_.state_.jackSense.results;
    driver::Operations& ops = page_.Driver().ops;
    CFDSense& engine = page_.engine_;
    const SenseRow row = kUniversalRows[n];
    const SenseRowLayout& layout = RowLayout(row);
    const auto jack = static_cast<std::uint32_t>(n + 1);
    bool ok = ops.SetSenseSource(static_cast<std::uint16_t>(kFirstUniversalRoute + n)) != 0;
    std::array<double, 3> levels{};
    for (std::size_t i = 0; ok && i < 3; ++i) {
        ok = ops.SetUioCorrection(jack, kSettings[i]) && engine.PlayAndCapture(kPairRear) == 1;
        if (ok)
            levels[i] = engine.MeasureLevel() + kOffset;
    }
    // Clears the same code field that ClassifyUniversal would have filled for this jack's mode and
    // role.
    if (!ok) {
        page_.Message(kUniversalFailure[n]);
        failed_ = true;
        if (r.uioAuto[static_cast<std::size_t>(n)])
            r.uioCode[static_cast<std::size_t>(n)] = 0;
        else if (n == 1)
            r.Code(r.lineInAsOutput ? CodeField::LineInAsOutput : CodeField::LineIn) = 0;
        else if (n == 2)
            r.Code(r.micInAsOutput ? CodeField::MicInAsOutput : CodeField::MicIn) = 0;
        else
            r.Code(CodeField::LineOut) = 0;
        r.Sensed(layout.sensed) = 0;
        page_.EnableCorrection(row, false);
        return false;
    }
    // Stored first, because ClassifyUniversal reads the levels from the results.
    r.Level(layout.sensed) = levels;
    ClassifyUniversal(n, true);
    return true;
}

// Any row other than Rear and CenLfe is measured as the side jack. The defaults set below belong
// to the rear jack.
bool UniversalSense::MeasureFixed(SenseRow row) {
    pagekit::JackSenseResults& r = page_.state_.jackSense.results;
    driver::Operations& ops = page_.Driver().ops;
    const SenseRowLayout& layout = RowLayout(row);
    bool ok = false;
    int pair = kPairRear;
    const char* failure = "Sense rear connector failed!";
    if (row == SenseRow::Rear) {
        ok = ops.SetSenseSource(kRouteRear) && ops.SetUioCorrection(2, 0);
    } else if (row == SenseRow::CenLfe) {
        // The centre/subwoofer route is set both before and after its correction setting.
        ok = ops.SetSenseSource(kRouteCenLfe) && ops.SetUioCorrection(3, 1) &&
             ops.SetSenseSource(kRouteCenLfe);
        pair = kPairCenLfe;
        failure = "Sense Center/Lfe connector failed!";
    } else {
        ok = ops.SetSenseSource(kRouteSide) != 0;
        pair = kPairSide;
        failure = "Sense Side connector failed!";
    }
    ok = ok && page_.engine_.PlayAndCapture(pair) == 1;
    if (!ok) {
        page_.Message(failure);
        failed_ = true;
        r.Code(layout.code) = 0;
        r.Sensed(layout.sensed) = 0;
        page_.EnableCorrection(row, false);
        return false;
    }
    // Only the first of the three level slots is used for a fixed jack.
    r.Level(layout.sensed)[0] = page_.engine_.MeasureLevel() + kOffset;
    ClassifyFixed(row);
    return true;
}

// A failed jack does not stop the run; failed_ collects the failures, and only a run without any
// counts as completed.
bool UniversalSense::Run() {
    pagekit::JackSenseState& shared = page_.state_.jackSense;
    pagekit::JackSenseResults& r = shared.results;
    driver::Operations& ops = page_.Driver().ops;
    const auto& board = page_.Flags().board.second;
    RunParts parts = page_.Parts();
    SensingSession session(parts);
    failed_ = false;
    retaskAsksUioMode_ = false;
    // The UIO mode starts at 0 and is set to 1 at the end only if some classification asked for
    // it.
    ops.SetUioMode(0);
    const bool nvidia = board.traits.jackSense.nvidiaSenseCase;
    // On this board the first five measurements run with 6 channels, and the side thresholds are
    // overridden in memory without being saved.
    if (nvidia) {
        ops.SetAc97ChannelCount(6);
        thresholds_[UioRow::Side][0] = -11.6;
        thresholds_[UioRow::Side][1] = -20.0;
    }
    if (!session.Begin())
        return false;
    std::uint16_t type = 0;
    // A jack 2 type other than line-in makes jack 2 an output for this run, and likewise jack 3
    // with the microphone type.
    if (!ops.GetUioType(2, type)) {
        session.Abort("Get UIO2 type failed!");
        return false;
    }
    shared.uioTypes[1] = static_cast<std::int16_t>(type);
    r.lineInAsOutput = type != pagekit::kUioLineIn ? 1 : 0;
    if (!ops.GetUioType(3, type)) {
        session.Abort("Get UIO3 type failed!");
        return false;
    }
    shared.uioTypes[2] = static_cast<std::int16_t>(type);
    r.micInAsOutput = type != pagekit::kUioMicrophone ? 1 : 0;
    // Read again each run, so a changed registry value takes effect.
    ReadAutoMode();
    if (!session.SetSpeakerMode(kSevenPointOne))
        return false;
    r.speakerConfig = session.KeptSpeakerMode();
    page_.SetProgress(20);
    const int progress[] = {40, 60, 70};
    for (int n = 0; n < 3; ++n) {
        MeasureUniversal(n);
        page_.SetProgress(progress[n]);
    }
    MeasureFixed(SenseRow::Rear);
    page_.SetProgress(80);
    MeasureFixed(SenseRow::CenLfe);
    page_.SetProgress(90);
    // Switched to 8 channels just before the side jack is measured.
    if (nvidia)
        ops.SetAc97ChannelCount(8);
    MeasureFixed(SenseRow::Side);

    session.EndSensing();
    // Jack 1's type is written back only in automatic mode. Jacks 2 and 3 always get their types,
    // which WriteType may have changed during classification.
    if (r.uioAuto[0])
        ops.SetUioType(1, static_cast<std::uint16_t>(shared.uioTypes[0]));
    ops.SetUioType(2, static_cast<std::uint16_t>(shared.uioTypes[1]));
    ops.SetUioType(3, static_cast<std::uint16_t>(shared.uioTypes[2]));
    if (retaskAsksUioMode_)
        ops.SetUioMode(1);
    session.Finish();
    if (shared.speakerModeRestore)
        shared.speakerModeRestore();
    r.runCompleted = failed_ ? 0 : 1;
    // The bracket setting is read again only after a completed run.
    if (r.runCompleted && board.bracket.settingRead)
        r.useBracket = ReadUseBracket();
    return r.runCompleted != 0;
}

// If the speaker mode can't be queried, the mode stays 0, so output jacks get the line-out
// caption. In automatic mode, with a bracket or a headphone or stereo mode, all three jacks show
// the universal caption.
void UniversalSense::RefreshCaptions() {
    pagekit::JackSenseState& shared = page_.state_.jackSense;
    if (page_.Flags().board.second.traits.jackSense.uioTypesReset)
        for (int n = 0; n < 3; ++n)
            WriteType(n, std::array<std::int16_t, 3>{
                             pagekit::kUioOutput, pagekit::kUioLineIn,
                             pagekit::kUioMicrophone}[static_cast<std::size_t>(n)]);
    ReadAutoMode();
    platform::DWORD mode = 0;
    platform::IDirectSound* ds = nullptr;
    if (platform::DirectSoundCreate(nullptr, &ds, nullptr) == platform::DS_OK) {
        speakers::QuerySpeakerMode(page_.Driver().ops, ds, &mode);
        ds->Release();
    }
    const auto& text = page_.Language();
    if (autoMode_ && (shared.results.useBracket || HeadphoneOrStereo(mode))) {
        for (SenseRow row : kUniversalRows)
            page_.Row(row).caption->setText(page_.Text(kUaj));
        return;
    }
    // A low byte of 1 gives the headphone caption and 3, 6 or 7 the front caption. For example,
    // 0x0106 gives low 6, hence the front caption.
    const std::uint32_t low = mode & 0xFF;
    const auto outputCaption = [&] {
        if (low == 1)
            return text.LookupText("JackSense", "Headphone", "Headphone Connector");
        if (low == 3 || low == 6 || low == 7)
            return text.LookupText("JackSense", "Front", "Front Speaker Connector");
        return text.LookupText("JackSense", "LineOut", "Line Out Connector");
    };
    for (int n = 0; n < 3; ++n) {
        QString caption;
        switch (shared.uioTypes[static_cast<std::size_t>(n)]) {
        case pagekit::kUioLineIn:
            caption = text.LookupText("JackSense", "LineIn", "Line In Connector");
            break;
        case pagekit::kUioMicrophone:
            caption = text.LookupText("JackSense", "MicIn", "Mic In Connector");
            break;
        case pagekit::kUioCenterLfe:
            caption = text.LookupText("JackSense", "CenLfe", "Center/Subwoofer Connector");
            break;
        case pagekit::kUioOutput:
            // Jack 2 as an output is captioned as the rear connector.
            caption = n == 1 ? text.LookupText("JackSense", "Rear", "Rear Speaker Connector")
                             : outputCaption();
            break;
        // Any other type, the empty one included, falls back to the row's own caption.
        default: {
            const SenseRowLayout& layout = RowLayout(kUniversalRows[n]);
            caption = text.LookupText("JackSense", layout.captionKey, layout.captionDefault);
            break;
        }
        }
        page_.Row(kUniversalRows[n]).caption->setText(caption);
    }
}

// Fixed rows return their stored code. Input codes are turned back into kinds, so the dialog
// always starts from a kind.
int UniversalSense::PassedKind(SenseRow row) const {
    const pagekit::JackSenseResults& r = page_.state_.jackSense.results;
    const int n = JackOf(row);
    if (n < 0)
        return r.Code(RowLayout(row).code);
    if (r.uioAuto[static_cast<std::size_t>(n)])
        return r.uioCode[static_cast<std::size_t>(n)];
    if (n == 0)
        return r.Code(CodeField::LineOut);
    if (n == 1)
        return r.lineInAsOutput ? r.Code(CodeField::LineInAsOutput)
                                : LineInputToKind(r.Code(CodeField::LineIn));
    return r.micInAsOutput ? r.Code(CodeField::MicInAsOutput)
                           : MicInputToKind(r.Code(CodeField::MicIn));
}

bool UniversalSense::Automatic(SenseRow row) const {
    const int n = JackOf(row);
    return n >= 0 && page_.state_.jackSense.results.uioAuto[static_cast<std::size_t>(n)] != 0;
}

// Reset reloads the row from defaults and reclassifies. Apply acts only on a changed choice in
// 1..4; any other result does nothing.
void UniversalSense::Correct(SenseRow row, int result, int passed, int chosen) {
    pagekit::JackSenseResults& r = page_.state_.jackSense.results;
    const UioRow thresholdRow = ThresholdRowOf(row);
    const int n = JackOf(row);
    const auto classify = [&] {
        if (n >= 0)
            ClassifyUniversal(n, false);
        else
            ClassifyFixed(row);
    };
    if (result == TJSCorrectionForm::kReset) {
        LoadUioRow(thresholds_, thresholdRow, true, page_.Driver().identity.Codec().revision,
                   page_.Flags().settingsIniPath);
        classify();
        return;
    }
    if (result != TJSCorrectionForm::kApply || chosen == passed || chosen < 1 || chosen > 4)
        return;
    UioValues& t = thresholds_[thresholdRow];
    const SenseRowLayout& layout = RowLayout(row);
    if (n < 0) {
        // The fixed jacks' two thresholds stand as the high and middle of the ordinary rule.
        ThresholdTriple triple{t[0], t[1], -1e9};
        CorrectThresholds(triple, r.Level(layout.sensed)[0], passed, chosen);
        t[0] = triple.high;
        t[1] = triple.middle;
        // Set before saving, but classify then recomputes the code from the moved thresholds.
        r.Code(layout.code) = static_cast<std::int16_t>(chosen);
        SaveUioRow(thresholds_, thresholdRow);
        classify();
        return;
    }
    CorrectUioThresholds(t, r.Level(layout.sensed), passed, chosen);
    // Set before classify, which overwrites uioCode in automatic mode; the choice is set again
    // below so it stands.
    if (r.uioAuto[static_cast<std::size_t>(n)])
        r.uioCode[static_cast<std::size_t>(n)] = static_cast<std::int16_t>(chosen);
    SaveUioRow(thresholds_, thresholdRow);
    classify();
    if (!r.uioAuto[static_cast<std::size_t>(n)])
        return;
    // An automatic jack becomes what the user says it holds.
    const std::int16_t type = chosen == 2   ? pagekit::kUioMicrophone
                              : chosen == 4 ? pagekit::kUioLineIn
                                            : pagekit::kUioOutput;
    r.uioCode[static_cast<std::size_t>(n)] = static_cast<std::int16_t>(chosen);
    // Only the line-in choice changes what the row shows.
    if (chosen == 4)
        page_.ShowDevice(row, ShownOf(JackKind::LineIn, false));
    WriteType(n, type);
}

} // namespace jacksense
