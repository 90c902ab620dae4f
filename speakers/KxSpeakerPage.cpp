/*
 * Builds and runs the KX edition's connector group and information box. The constructor lays out
 * hidden widgets. SetUp fills the text and the mode list, turns on the driver's own jack switching
 * if it accepts it, finds the current mode from DirectSound or from the channel items, writes and
 * then re-reads the shared jack switches, and prepares the digital output. ModeChange writes a
 * chosen mode through writer_ and checks what DirectSound read back. It then either writes the
 * shared switches or re-reads them when the driver switches them itself. MixerRefresh ignores
 * notifications until SetUp has finished, and SetUp registers itself to run again on each language
 * refresh.
 */
#include "speakers/KxSpeakerPage.h"

#include "controls/ImageControl.h"
#include "controls/TepLabel.h"
#include "pagekit/ControlCenter.h"
#include "pagekit/Pictures.h"
#include "pagekit/text/LanguageFonts.h"
#include "pagekit/text/RefreshOrder.h"
#include "platform/DirectSound.h"
#include "spdif/SpdifPanel.h"
#include "speakers/PageCaption.h"
#include "speakers/SpeakerModeAccess.h"
#include "speakers/SpeakerPicture.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QSignalBlocker>

namespace speakers {
namespace {

// The style sheet is keyed by object name so it applies to this box and not to its children. The
// box starts hidden, and SetUp shows it.
QGroupBox* Group(const QString& name, QWidget* parent, const QRect& geometry) {
    auto* box = new QGroupBox(parent);
    box->setObjectName(name);
    box->setGeometry(geometry);
    box->setStyleSheet(
        QStringLiteral("#%1 { background: rgba(255,255,255,90); border: 1px solid #8a9ab8;"
                       " border-radius: 6px; margin-top: 9px; font-weight: bold; color: #122e66; }"
                       " #%1::title { subcontrol-origin: margin; left: 10px; padding: 0 4px; }")
            .arg(name));
    box->hide();
    return box;
}

// Loads no bitmap; each caller loads its own picture.
controls::ImageControl* Picture(const QString& name, QWidget* parent, QPoint at) {
    auto* image = new controls::ImageControl(name, parent);
    image->move(at);
    return image;
}

} // namespace

// Every widget is parented to group_ or infoGroup_ at fixed pixel positions, and both groups
// belong to `page`.
KxSpeakerPage::KxSpeakerPage(pagekit::ControlCenter& state, QWidget* page, QComboBox* modes,
                             SpeakerPicture* speakers)
    : QObject(page), state_(state), modes_(modes), speakers_(speakers),
      writer_(state.driver.ops, state.mixer) {
    const QString p = QStringLiteral("SpeakerConfigPanel_KX_");
    group_ = Group(p + "GroupBox", page, {336, 32, 370, 226});
    lineOutPicture_ = Picture(p + "LineOutConnector_Image", group_, {14, 26});
    lineOut_ = PageCaption(p + "LineOut_StaticText", group_, {74, 30, 284, 32});
    lineInPicture_ = Picture(p + "LineInConnector_Image", group_, {14, 74});
    lineIn_ = PageCaption(p + "LineIn_StaticText", group_, {74, 78, 284, 32});
    micInPicture_ = Picture(p + "MicInConnector_Image", group_, {14, 122});
    micIn_ = PageCaption(p + "MicIn_StaticText", group_, {74, 126, 284, 32});
    digitalPicture_ = Picture(p + "DigitalConnector_Image", group_, {14, 174});
    // The digital pictures never change with the mode or the language, so they are loaded once
    // here.
    digitalPicture_->LoadBitmap("KX_DIGITAL_JACK");
    digitalOutPicture_ = Picture(p + "DigitalOut_Image", group_, {70, 174});
    digitalOutPicture_->LoadBitmap("KX_SPDIF_OUT");
    digital_ = PageCaption(p + "Digital_StaticText", group_, {154, 178, 204, 32});
    infoGroup_ = Group(p + "Info_GroupBox", page, {336, 264, 370, 100});
    info_ = PageCaption(p + "Info_StaticText", infoGroup_, {12, 24, 346, 70});
}

// Blocking the combo's signals keeps a programmatic selection from re-entering ModeChange. The
// blocker lifts when it goes out of scope.
void KxSpeakerPage::SelectQuietly(int index) {
    const QSignalBlocker quiet(modes_);
    modes_->setCurrentIndex(index);
}

// There are three states: true shows the output look, false shows the input look, and no value
// shows the input look greyed. This method never re-enables a caption; SetUp does that.
void KxSpeakerPage::ShowJack(const KxJackLook& look, controls::TepLabel* caption,
                             controls::ImageControl* picture, std::optional<bool> output) {
    const auto& t = state_.language;
    if (output && *output) {
        caption->setText(t.LookupText("SpkCfg", look.outputKey, look.outputCaption));
        picture->LoadBitmap(look.outputPicture);
        return;
    }
    caption->setText(t.LookupText("SpkCfg", look.inputKey, look.inputCaption));
    picture->LoadBitmap(look.inputPicture);
    // A switch no mixer answers stays shown as an input, greyed, until the page is built again.
    if (!output)
        caption->setEnabled(false);
}

void KxSpeakerPage::WriteJack(const mixer::MixerControlRecord& sw, const KxJackLook& look,
                              controls::TepLabel* caption, controls::ImageControl* picture,
                              bool output) {
    // When no mixer takes the value, the jack is shown as unknown, greyed, rather than as the
    // requested state.
    const bool taken = writer_.WriteJackSwitch(sw, output);
    ShowJack(look, caption, picture, taken ? std::optional(output) : std::nullopt);
}

void KxSpeakerPage::ReadJack(const mixer::MixerControlRecord& sw, const KxJackLook& look,
                             controls::TepLabel* caption, controls::ImageControl* picture) {
    // The writer's answer is passed on unchanged, so an unreadable switch greys the caption.
    ShowJack(look, caption, picture, writer_.ReadJackSwitch(sw));
}

void KxSpeakerPage::ShowLineOut(const KxMode& mode) {
    // The bitmap names are matched without regard to case, as the set-up's "KX_Green_JACK".
    lineOutPicture_->LoadBitmap(mode.lineOutPicture);
    lineOut_->setText(state_.language.LookupText("SpkCfg", mode.lineOutKey, mode.lineOutCaption));
}

// Sets cableNotice_ without refreshing the information text; SetUp does that at its end.
void KxSpeakerPage::ShowMode(std::size_t index, bool writeJacks) {
    const KxMode& mode = kKxModes[index];
    const mixer::MixerRecords& r = state_.mixer.Records();
    SelectQuietly(static_cast<int>(index));
    ShowLineOut(mode);
    if (writeJacks) {
        WriteJack(r.SurroundJackSwitch, kKxLineInJack, lineIn_, lineInPicture_, mode.lineInOutput);
        WriteJack(r.CenterLfeJackSwitch, kKxMicInJack, micIn_, micInPicture_, mode.micInOutput);
    }
    cableNotice_ = mode.cableNotice;
}

void KxSpeakerPage::SetUp(spdif::SpdifPanel* spdif) {
    // Cleared so that mixer notifications raised by the writes below are ignored until set-up
    // completes.
    built_ = false;
    spdif_ = spdif;
    driver::Operations& ops = state_.driver.ops;
    const auto& t = state_.language;
    // ShowJack only ever disables captions, so each new set-up gives every switch another chance.
    for (auto* caption : {lineIn_, micIn_, digital_})
        caption->setEnabled(true);
    // Step 1.
    if (spdif_)
        spdif_->HideAc97RateButtons();
    // Step 4: the codecs of this family name the program by the edition.
    if (const std::uint16_t m = state_.driver.identity.CodecModel(); m >= 11 && m <= 14)
        QApplication::setApplicationDisplayName(t.LookupText("Program", "IconName2", "Polyvex"));
    // Step 5: the Japanese captions draw with the system's font too.
    if (t.JapaneseFonts())
        for (QWidget* w : std::initializer_list<QWidget*>{digital_, infoGroup_, modes_, lineOut_,
                                                          group_, lineIn_, micIn_})
            pagekit::text::UseDefaultCharSet(w);
    // Step 6.
    digital_->setText(t.LookupText("SPDIF-Out", "KXSPDIF", "Digital Audio Out"));
    infoGroup_->setTitle(t.LookupText("General", "Info", "Information"));
    {
        // Without the blocker, clearing the list and adding items would fire ModeChange with
        // passing indexes. Each item carries its tag as data.
        const QSignalBlocker quiet(modes_);
        modes_->clear();
        for (const KxMode& mode : kKxModes)
            modes_->addItem(t.LookupText("SpkCfg", mode.key, mode.caption), mode.tag);
    }
    // Step 7: the driver may switch the shared jacks itself.
    cableNotice_ = false;
    // Automatic switching is requested first and then read back. driverSwitchesJacks_ is set only
    // when the read returns 1 and reports 1, so a failed read leaves the page writing the switches
    // itself.
    ops.SetAutoJackSwitching(1);
    std::int32_t switching = 0;
    driverSwitchesJacks_ = ops.GetAutoJackSwitching(switching) == 1 && switching == 1;
    speakerSync_ = true;
    // Step 8.
    channelMask_ = 3;
    geometry_ = kSpeakerGeometry;
    ops.GetSpeakerChannelMask(channelMask_);
    ops.GetStereoGeometry(geometry_);
    // Step 9: the mode DirectSound (the driver first) has, else the channel items'; its jacks
    // are written whoever switches them otherwise.
    std::optional<std::size_t> found;
    platform::IDirectSound* ds = nullptr;
    // DirectSound is opened only to read the mode and is released right after.
    if (platform::DirectSoundCreate(writer_.Device(), &ds, nullptr) == platform::DS_OK && ds) {
        platform::DWORD mode = 0;
        if (QuerySpeakerMode(ops, ds, &mode) == platform::DS_OK)
            found = KxModeOfCode(mode);
        ds->Release();
    }
    // A DirectSound answer whose low byte matches no mode also falls back to the channel items.
    // For example, mask 51 picks item 2, and mask 3 with the headphone geometry picks item 0.
    const std::size_t index = found ? *found : KxModeOfChannels(channelMask_, geometry_);
    ShowMode(index, true);
    // Step 10.
    group_->setTitle(t.LookupText("SpkCfg", "ACSwitch", " Audio Connector Switch "));
    group_->show();
    infoGroup_->show();
    // Step 11: the shared jacks as the mixer now has them.
    const mixer::MixerRecords& r = state_.mixer.Records();
    // Read after ShowMode's writes so the captions show what the mixer really holds.
    ReadJack(r.SurroundJackSwitch, kKxLineInJack, lineIn_, lineInPicture_);
    ReadJack(r.CenterLfeJackSwitch, kKxMicInJack, micIn_, micInPicture_);
    // Step 12.
    SetUpDigitalOutput();
    // Step 13.
    InformationRefresh();
    // Set before registering, so mixer notifications from now on update the jacks. A language
    // refresh reruns SetUp with the same S/PDIF panel.
    built_ = true;
    state_.language.Refreshes().Add(pagekit::text::RefreshSlot::KxSpeakerPage, this,
                                    [this] { SetUp(spdif_); });
}

void KxSpeakerPage::SetUpDigitalOutput() {
    mixer::MixerAccess& mix = state_.mixer;
    // "DIGITALOUT" is tried first and "SPDIF" only if it is not found. The record stored in
    // digitalMute_ is what MixerRefresh later matches. If neither is found, all three digital
    // widgets are hidden.
    if (mix.FindPlaybackSourceMute(digitalMute_, "DIGITALOUT") != 1 &&
        mix.FindPlaybackSourceMute(digitalMute_, "SPDIF") != 1) {
        for (QWidget* w : {static_cast<QWidget*>(digital_), static_cast<QWidget*>(digitalPicture_),
                           static_cast<QWidget*>(digitalOutPicture_)})
            w->hide();
        return;
    }
    platform::DWORD muted = 0;
    // The control exists but cannot be read: the caption and the S/PDIF page's KX group are
    // hidden, and the pictures stay.
    if (mix.GetValue(digitalMute_, muted) != 1) {
        digital_->hide();
        if (spdif_)
            spdif_->HideKxOutputGroup();
        return;
    }
    if (spdif_)
        spdif_->SetUpKxOutputGroup(muted != 0);
}

void KxSpeakerPage::ModeChange(int chosen) {
    // Any index outside 1..3, such as -1 for no selection, becomes 0, the headphone.
    const std::size_t index = chosen >= 1 && chosen <= 3 ? static_cast<std::size_t>(chosen) : 0;
    const KxMode& mode = kKxModes[index];
    driver::Operations& ops = state_.driver.ops;
    // Steps 1 and 2.
    writer_.Apply(mode.code);
    std::optional<platform::DWORD> readBack;
    // Only modes with the cable notice, four and six speakers, are read back. For the others
    // readBack stays empty and the choice counts as taken.
    if (mode.cableNotice)
        readBack = ReadSpeakerMode(ops, writer_.Device());
    channelMask_ = mode.channelMask;
    geometry_ = mode.geometry;
    writer_.WriteChannelItems(channelMask_, geometry_);
    // Step 3.
    ShowLineOut(mode);
    SelectQuietly(static_cast<int>(index));
    // For multi-speaker modes the mask is re-read from the driver, so channelMask_ may end up
    // differing from mode.channelMask.
    if (mode.cableNotice)
        ops.GetSpeakerChannelMask(channelMask_);
    // Step 4: DirectSound took another mode: the list shows what it holds instead. (Without an
    // answer there is nothing to contradict the choice.)
    const bool taken = !readBack || (*readBack & 0xFF) == (mode.code & 0xFF);
    if (!taken)
        SelectQuietly(static_cast<int>(KxFallbackMode(index, readBack.value_or(0))));
    // Step 5.
    if (taken && speakerSync_) {
        const mixer::MixerRecords& r = state_.mixer.Records();
        if (driverSwitchesJacks_) {
            // When the driver switches the jacks itself, the page only re-reads both switches
            // through MixerRefresh.
            MixerRefresh(r.SurroundJackSwitch.controlId);
            MixerRefresh(r.CenterLfeJackSwitch.controlId);
        } else {
            WriteJack(r.SurroundJackSwitch, kKxLineInJack, lineIn_, lineInPicture_,
                      mode.lineInOutput);
            WriteJack(r.CenterLfeJackSwitch, kKxMicInJack, micIn_, micInPicture_, mode.micInOutput);
        }
    }
    // Step 6: the pictures of the mode chosen.
    speakers_->ShowMode(mode.code, false);
    // Step 7.
    cableNotice_ = mode.cableNotice;
    InformationRefresh();
}

void KxSpeakerPage::InformationRefresh() {
    // Empty text when no notice applies; the literal is the English fallback for the lookup.
    info_->setText(cableNotice_
                       ? state_.language.LookupText(
                             "Help", "ChnInfo",
                             "Disconnect existing audio cables             prior to changing "
                             "speaker settings. Audio setting changes in your             "
                             "software DVD player or games may also be required.")
                       : QString());
}

void KxSpeakerPage::MixerRefresh(std::uint32_t controlId) {
    // Notifications that arrive during construction or a running SetUp are dropped.
    if (!built_)
        return;
    const mixer::MixerRecords& r = state_.mixer.Records();
    const auto matches = [controlId](const mixer::MixerControlRecord& c) {
        // Absent records never match, even if their stored id equals `controlId`.
        return !mixer::IsAbsent(c) && c.controlId == controlId;
    };
    if (matches(r.SurroundJackSwitch)) {
        // Unlike ReadJack, a failed read here leaves the previous look in place instead of greying
        // it.
        if (const auto output = writer_.ReadJackSwitch(r.SurroundJackSwitch))
            ShowJack(kKxLineInJack, lineIn_, lineInPicture_, *output);
    } else if (matches(r.CenterLfeJackSwitch)) {
        if (const auto output = writer_.ReadJackSwitch(r.CenterLfeJackSwitch))
            ShowJack(kKxMicInJack, micIn_, micInPicture_, *output);
    } else if (matches(digitalMute_)) {
        platform::DWORD muted = 0;
        // An unmuted digital output (0) shows as enabled.
        if (state_.mixer.GetValue(digitalMute_, muted) == 1 && spdif_)
            spdif_->ShowKxOutputEnabled(muted == 0);
    }
}

} // namespace speakers
