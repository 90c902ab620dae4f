/*
 * Runs the speaker page for the universal-jack codec. It builds hidden back-panel and bracket
 * groups, fills the speaker-mode list, and writes each chosen mode to DirectSound, the driver's
 * channel items and the jack types. Attach must come before SetUp so the connector buttons are
 * placed and the automatic mode counts. SetUp reads the current state and registers Restore and
 * itself as callbacks. ApplyMode is the common writer behind ModeChange, Restore and the
 * bracket-only callback, and it keeps channelMask_, geometry_, bracket_, currentMode_ and the
 * shared uioTypes in step.
 */
#include "speakers/UniversalJackPage.h"

#include "controls/ImageControl.h"
#include "controls/TepBMPCheckBox.h"
#include "controls/TepEfButton.h"
#include "controls/TepLabel.h"
#include "pagekit/ControlCenter.h"
#include "pagekit/text/RefreshOrder.h"
#include "platform/DirectSound.h"
#include "speakers/PageCaption.h"
#include "speakers/SpeakerModeAccess.h"
#include "speakers/SpeakerPicture.h"
#include "speakers/SpeakerRegistry.h"
#include "speakers/UioConnectorGroup.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace speakers {
namespace {

constexpr QColor kTitleColour(0x12, 0x2E, 0x66);
constexpr const char* kJackNames[] = {"LineOut", "LineIn", "MicIn"};
constexpr const char* kJackPictures[] = {"CONNECTOR_GREEN", "CONNECTOR_BLUE", "CONNECTOR_PINK"};
// Indexed like the bracket rows: rear, centre/subwoofer, side. SetUp hides the first two as the
// channel count drops.
constexpr const char* kBracketNames[] = {"Rear", "CENLFE", "Side"};
// The back-panel rows, and where the automatic box sits under them.
constexpr int kRowTop = 20, kRowHeight = 36, kCaptionLeft = 60, kCaptionWidth = 162;

// Every group starts hidden until ShowGroups. The stylesheet selector uses the object name, so it
// styles the box but not its children.
QWidget* Group(const QString& name, QWidget* parent, const QRect& geometry) {
    auto* box = new QWidget(parent);
    box->setObjectName(name);
    box->setGeometry(geometry);
    box->setAttribute(Qt::WA_StyledBackground);
    box->setStyleSheet(QStringLiteral("#%1 { background: rgba(255,255,255,90); border: 1px solid "
                                      "#8a9ab8; border-radius: 6px; }")
                           .arg(name));
    box->hide();
    return box;
}

// Uses the parent's current width, so the group's geometry must already be set.
controls::TepLabel* Title(const QString& name, QWidget* parent) {
    controls::TepLabel* title =
        PageCaption(name, parent, {10, 2, parent->width() - 20, 18}, kTitleColour);
    QFont f = title->font();
    f.setBold(true);
    title->setFont(f);
    return title;
}

} // namespace

UniversalJackPage::UniversalJackPage(pagekit::ControlCenter& state, QWidget* page, QComboBox* modes,
                                     SpeakerPicture* speakers)
    : QObject(page), state_(state), page_(page), modes_(modes), speakers_(speakers),
      writer_(state.driver.ops, state.mixer) {
    const QString p = QStringLiteral("SpeakerConfigPanel_CV14_");
    // This is the object name UioConnectorGroup looks for, so a connector group built after this
    // page puts its buttons here.
    backPanel_ = Group(p + "BackPanel_GroupBox", page, {330, 20, 230, 162});
    backPanelTitle_ = Title(p + "BackPanel_Label", backPanel_);
    for (std::size_t i = 0; i < 3; ++i) {
        const int top = kRowTop + kRowHeight * static_cast<int>(i);
        jackPictures_[i] = new controls::ImageControl(p + kJackNames[i] + "_Image", backPanel_);
        jackPictures_[i]->LoadBitmap(kJackPictures[i]);
        jackPictures_[i]->move(8, top);
        jackCaptions_[i] = PageCaption(p + kJackNames[i] + "_StaticText", backPanel_,
                                       {kCaptionLeft, top + 4, kCaptionWidth, 28});
        jackCaptions_[i]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    bracketGroup_ = Group(p + "BRACKET_GroupBox", page, {330, 185, 230, 90});
    bracketTitle_ = Title(p + "BRACKET_Label", bracketGroup_);
    for (std::size_t i = 0; i < 3; ++i)
        bracketLabels_[i] = PageCaption(p + kBracketNames[i] + "_StaticText", bracketGroup_,
                                        {12, 22 + 22 * static_cast<int>(i), 210, 20});
    // On these boards both bracket groups occupy the same place; ShowGroups shows only the taller
    // one, and only its rows get texts.
    if (state_.flags.board.second.traits.tavimaxBracketLayout) {
        // The bracket-only box (the connector group's) sits in this group's second row.
        const QString t = QStringLiteral("SpeakerConfigPanel_TAVI14_");
        taviBracketGroup_ = Group(t + "BRACKET_GroupBox", page, {330, 185, 230, 110});
        taviBracketTitle_ = Title(t + "BRACKET_Label", taviBracketGroup_);
        for (std::size_t i = 0; i < 3; ++i)
            taviBracketLabels_[i] =
                PageCaption(t + kBracketNames[i] + "_StaticText", taviBracketGroup_,
                            {12, 52 + 19 * static_cast<int>(i), 210, 19});
    }
}

// Must run after the connector group exists and before SetUp. Each button takes its caption's
// rectangle so that ShowButton can swap one for the other. The automatic box goes under the third
// row, at 20 + 3 × 36 + 4 = 132.
void UniversalJackPage::Attach(UioConnectorGroup* connectors) {
    connectors_ = connectors;
    // Each connector button stands where its jack's caption does.
    for (int n = 1; n <= 3; ++n)
        connectors_->Button(n)->setGeometry(
            jackCaptions_[static_cast<std::size_t>(n - 1)]->geometry());
    const int autoTop = kRowTop + 3 * kRowHeight + 4;
    if (auto* box =
            backPanel_->findChild<QWidget*>("SpeakerConfigPanel_CV14_UAJAuto_epBMPCheckBox"))
        box->move(12, autoTop + 2);
    if (auto* caption = backPanel_->findChild<QWidget*>("SpeakerConfigPanel_CV14_UAJAuto_Label"))
        caption->setGeometry(38, autoTop, 184, 22);
    // The bracket-only box changed the bracket: the selected mode again.
    connectors_->applySelectedMode = [this] {
        // bracket_ follows the box before the reapply, so ApplyMode chooses the jack layout for
        // the new bracket state; with no selection, nothing is applied.
        bracket_ = connectors_->OnlyBracket() ? 1 : 0;
        if (const int i = modes_->currentIndex(); i >= 0)
            ApplyMode(static_cast<std::size_t>(i));
    };
}

void UniversalJackPage::RefreshCaptions() {
    const auto& t = state_.language;
    backPanelTitle_->setText(t.LookupText("SpkCfg", "BackP", "Back Panel"));
    jackCaptions_[0]->setText(t.LookupText("SpkCfg", "Front", "Front Speaker Out"));
    jackCaptions_[1]->setText(t.LookupText("SpkCfg", "LineIn", "Line In"));
    jackCaptions_[2]->setText(t.LookupText("SpkCfg", "MicIn", "Mic In"));
    const QString kit = t.LookupText("JackSense", "SKIT", "SURROUND-KIT");
    bracketTitle_->setText(kit);
    const bool tavimax = taviBracketGroup_ != nullptr;
    if (tavimax)
        taviBracketTitle_->setText(kit);
    const auto& labels = tavimax ? taviBracketLabels_ : bracketLabels_;
    labels[0]->setText(t.LookupText("SpkCfg", "Surround", "Rear Speaker Out"));
    labels[1]->setText(t.LookupText("SpkCfg", "CenLfe", "Center/Subwoofer Speaker Out"));
    labels[2]->setText(t.LookupText("SpkCfg", "Side", "Side Speaker Out"));
}

void UniversalJackPage::FillModeList() {
    const auto& t = state_.language;
    const QString speaker = t.LookupText("SpkCfg", "SpkMode", "Speaker");
    // Blocking signals keeps the rebuild from triggering ModeChange. The four positions match the
    // first four table entries, and the eight-channel entry is appended only when available.
    const QSignalBlocker quiet(modes_);
    modes_->clear();
    modes_->addItem(t.LookupText("SpkCfg", "Headphone", "Headphone"), kTagHeadphone);
    modes_->addItem("2CH " + speaker, kTagTwo);
    modes_->addItem("4CH " + speaker, kTagFour);
    modes_->addItem("6CH " + speaker, kTagSix);
}

void UniversalJackPage::AddEightChannelEntry() {
    const QSignalBlocker quiet(modes_);
    modes_->addItem("8CH " + state_.language.LookupText("SpkCfg", "SpkMode", "Speaker"), kTagEight);
}

void UniversalJackPage::RemoveEntry(std::size_t entry) {
    // Entries are found by tag, not position, so earlier removals do not change which item goes:
    // removing the six-channel entry first still finds the four-channel one.
    const int i = modes_->findData(kUniversalJackModes[entry].tag);
    if (i < 0)
        return;
    const QSignalBlocker quiet(modes_);
    modes_->removeItem(i);
}

void UniversalJackPage::SelectQuietly(std::size_t entry) {
    // The entry number is used directly as the list index; entries past the end are ignored.
    if (static_cast<int>(entry) >= modes_->count())
        return;
    const QSignalBlocker quiet(modes_);
    modes_->setCurrentIndex(static_cast<int>(entry));
}

bool UniversalJackPage::AutomaticMode() const {
    // Stays false until Attach, so without a connector group every mode uses the fixed captions.
    return connectors_ && connectors_->AutoMode();
}

bool UniversalJackPage::FourEntrySelected() const {
    return modes_->currentIndex() == static_cast<int>(kUniversalFourEntry);
}

void UniversalJackPage::SetUp() {
    const pagekit::ProgramFlags& f = state_.flags;
    const boards::BoardTraits& traits = f.board.second.traits;
    driver::Operations& ops = state_.driver.ops;
    initialised_ = false;
    // Step 2: the eight-channel Nerid boards come with the surround-kit bracket.
    bracket_ = traits.neridEightChannel ? 1 : 0;
    // Step 3 (this page reads the machine-wide value).
    if (auto* sync = page_->findChild<controls::TepBMPCheckBox*>(
            "SpeakerConfigPanel_SPKSYNC_epBMPCheckBox")) {
        const QSignalBlocker quiet(sync);
        sync->SetChecked(
            ReadStoredValue(platform::RootKey::LocalMachine, kOstrelKey, "SpeakerSync", 1) != 0);
    }
    // Step 4.
    std::int32_t swap = 0;
    auto* swapBox =
        page_->findChild<controls::TepBMPCheckBox*>("SpeakerConfigPanel_Swap_epBMPCheckBox");
    // When the driver cannot report the swap, both the box and its label are hidden.
    if (ops.GetCenterSubwooferSwap(swap)) {
        if (swapBox) {
            const QSignalBlocker quiet(swapBox);
            swapBox->SetChecked(swap != 0);
        }
    } else {
        for (const char* name :
             {"SpeakerConfigPanel_Swap_epBMPCheckBox", "SpeakerConfigPanel_Swap_Label"})
            if (auto* w = page_->findChild<QWidget*>(name))
                w->hide();
    }
    // Steps 5 to 7.
    FillModeList();
    RefreshCaptions();
    // Step 8.
    if (const auto mode = ReadSpeakerMode(ops, writer_.Device()))
        currentMode_ = *mode;
    // If the mode cannot be read, currentMode_ keeps its earlier value, and the picture shows
    // that.
    ShowPicture(currentMode_);
    // Steps 9 and 10: the entries and bracket captions of the codec's channels.
    const std::int32_t channels = f.maxChannelsReported;
    // A codec reporting 2 channels keeps only the headphone and two-channel entries, greys the
    // bracket group and hides its rear and centre/subwoofer rows. With 6, all four entries stay
    // but the group is greyed. With 8, the eight-channel entry is added and bracket_ set.
    if (channels == 8) {
        AddEightChannelEntry();
        bracket_ = 1;
    } else {
        bracketGroup_->setEnabled(false);
        bracket_ = 0;
    }
    if (channels <= 4) {
        RemoveEntry(3);
        bracketLabels_[1]->hide();
    }
    if (channels <= 2) {
        RemoveEntry(2);
        bracketLabels_[0]->hide();
    }
    // Step 11 is the connector group's (the automatic mode); step 12, the bracket-only box.
    if (taviBracketGroup_ && connectors_) {
        // On bracket-layout boards, the stored bracket-only flag overrides what the channel count
        // chose, adding or dropping the eight-channel entry as OnlyBracketClick does.
        bracket_ = connectors_->OnlyBracket() ? 1 : 0;
        for (controls::TepLabel* label : taviBracketLabels_)
            label->setEnabled(bracket_ != 0);
        if (bracket_ && modes_->count() == 4)
            AddEightChannelEntry();
        if (!bracket_ && modes_->count() == 5)
            RemoveEntry(kUniversalEightEntry);
    }
    // Step 13.
    Restore();
    // Step 14.
    if (channelMask_ == kEightChannelClosingMask ||
        (state_.jackSense.results.speakerConfig & 0xFF) == kModeSevenPointOne)
        eightChannelActive_ = ops.SetAc97ChannelCount(8) == 1 || eightChannelActive_;
    // Step 15.
    initialised_ = true;
    // UioConnectorGroup::AutoClick calls this restore after each change, and a language refresh
    // reruns the whole of SetUp, rebuilding the list.
    state_.jackSense.speakerModeRestore = [this] { Restore(); };
    state_.language.Refreshes().Add(pagekit::text::RefreshSlot::UniversalJackSpeakerPage, this,
                                    [this] { SetUp(); });
}

// Only one bracket group is shown: the bracket-layout one when it exists.
void UniversalJackPage::ShowGroups() {
    backPanel_->move(330, 20);
    backPanel_->show();
    (taviBracketGroup_ ? taviBracketGroup_ : bracketGroup_)->show();
    if (state_.flags.board.second.traits.uajAutoBoxHidden)
        for (const char* name : {"SpeakerConfigPanel_CV14_UAJAuto_epBMPCheckBox",
                                 "SpeakerConfigPanel_CV14_UAJAuto_Label"})
            if (auto* w = backPanel_->findChild<QWidget*>(name))
                w->hide();
}

void UniversalJackPage::ShowPicture(std::uint32_t mode) {
    speakers_->ShowMode(mode, false);
}

// --- The setters ---------------------------------------------------------------------------

void UniversalJackPage::ShowButton(int jack, bool button) {
    // jack is 1-based. Without a connector group the caption always stays visible; a button that
    // is shown is recaptioned from the driver at once.
    const auto i = static_cast<std::size_t>(jack - 1);
    if (connectors_)
        connectors_->Button(jack)->setVisible(button);
    jackCaptions_[i]->setVisible(!button || !connectors_);
    if (button && connectors_)
        connectors_->RefreshButton(jack);
}

void UniversalJackPage::SetFirstJackOutput() {
    state_.jackSense.uioTypes[0] = pagekit::kUioOutput;
    state_.driver.ops.SetUioType(1, pagekit::kUioOutput);
}

void UniversalJackPage::LineInCaption(bool output) {
    // Four channels without the bracket need the line-in jack as the rear output.
    const std::int16_t type = output || (FourEntrySelected() && bracket_ == 0)
                                  ? pagekit::kUioOutput
                                  : pagekit::kUioLineIn;
    // The shared type changes only when the driver accepts it. For example, with the four-channel
    // entry, no bracket and output false, the jack becomes an output yet is captioned Line In,
    // because the rear caption needs both a successful write and output.
    const bool written = state_.driver.ops.SetUioType(2, static_cast<std::uint16_t>(type)) == 1;
    if (written)
        state_.jackSense.uioTypes[1] = type;
    const auto& t = state_.language;
    jackCaptions_[1]->setText(written && output
                                  ? t.LookupText("SpkCfg", "Surround", "Rear Speaker Out")
                                  : t.LookupText("SpkCfg", "LineIn", "Line In"));
}

void UniversalJackPage::MicInCaption(bool output) {
    driver::Operations& ops = state_.driver.ops;
    auto& types = state_.jackSense.uioTypes;
    // Writes one jack's type and mirrors it in the shared array only on success.
    const auto write = [&](std::uint32_t jack, std::int16_t type) {
        const bool ok = ops.SetUioType(jack, static_cast<std::uint16_t>(type)) == 1;
        if (ok)
            types[jack - 1] = type;
        return ok;
    };
    bool written = false;
    // Four channels without the bracket make jack 2 the rear output and keep jack 3 a microphone.
    // With output, jack 3 becomes centre/subwoofer and jack 2 an output, and the caption follows
    // jack 2's write. Otherwise jack 3 returns to microphone.
    if (FourEntrySelected() && bracket_ == 0) {
        write(2, pagekit::kUioOutput);
        written = write(3, pagekit::kUioMicrophone);
    } else if (output) {
        write(3, pagekit::kUioCenterLfe);
        written = write(2, pagekit::kUioOutput);
    } else {
        written = write(3, pagekit::kUioMicrophone);
    }
    const auto& t = state_.language;
    jackCaptions_[2]->setText(written && output
                                  ? t.LookupText("SpkCfg", "CenLfe", "Center/Subwoofer Speaker Out")
                                  : t.LookupText("SpkCfg", "MicIn", "Mic In"));
}

void UniversalJackPage::ApplyMode(std::size_t entry) {
    // Does nothing before the program finishes constructing, or for an entry outside the table.
    if (!state_.flags.constructionComplete || entry >= kUniversalJackModes.size())
        return;
    const UniversalJackMode& m = kUniversalJackModes[entry];
    driver::Operations& ops = state_.driver.ops;
    const auto& t = state_.language;
    // Step 1.
    writer_.Apply(m.code);
    // The table values are stored before any jack work, and the retasking mode is reset each time.
    state_.jackSense.results.speakerConfig = m.code;
    channelMask_ = m.channelMask;
    geometry_ = m.geometry;
    writer_.WriteChannelItems(channelMask_, geometry_);
    ops.SetUioMode(0);
    // Step 2: eight channels need the bracket, which the box then cannot take away.
    if (taviBracketGroup_)
        if (auto* box =
                page_->findChild<QWidget*>("SpeakerConfigPanel_TAVI14_OnlyBracket_epBMPCheckBox"))
            box->setEnabled(entry != kUniversalEightEntry);
    // Step 3: the jacks.
    const bool automatic = AutomaticMode();
    // For headphone and two channels, automatic mode shows all three buttons and writes no types;
    // otherwise jack 1 becomes an output and the others return to inputs. Four channels always
    // make jack 1 the front output, and jack 2 rear unless the bracket carries it. Six and eight
    // channels show buttons only with automatic mode and the bracket; otherwise jacks 2 and 3
    // become outputs without the bracket or inputs with it.
    switch (entry) {
    case 0:
    case 1:
        if (automatic) {
            for (int n = 1; n <= 3; ++n)
                ShowButton(n, true);
            break;
        }
        for (int n = 1; n <= 3; ++n)
            ShowButton(n, false);
        jackCaptions_[0]->setText(entry == 0 ? t.LookupText("SpkCfg", "Headphone", "Headphone")
                                             : t.LookupText("SpkCfg", "SpkOut", "Line Out"));
        SetFirstJackOutput();
        LineInCaption(false);
        MicInCaption(false);
        break;
    case 2:
        ShowButton(1, false);
        jackCaptions_[0]->setText(t.LookupText("SpkCfg", "Front", "Front Speaker Out"));
        SetFirstJackOutput();
        if (automatic) {
            ShowButton(2, bracket_ != 0);
            if (!bracket_)
                LineInCaption(true);
            ShowButton(3, true);
        } else {
            ShowButton(2, false);
            ShowButton(3, false);
            LineInCaption(bracket_ == 0);
            MicInCaption(false);
        }
        break;
    default:
        ShowButton(1, false);
        jackCaptions_[0]->setText(t.LookupText("SpkCfg", "Front", "Front Speaker Out"));
        SetFirstJackOutput();
        if (automatic && bracket_) {
            ShowButton(2, true);
            ShowButton(3, true);
        } else {
            ShowButton(2, false);
            ShowButton(3, false);
            LineInCaption(bracket_ == 0);
            MicInCaption(bracket_ == 0);
        }
        break;
    }
    // Written after the switch, so the count and the flag match the entry in every case.
    ops.SetAc97ChannelCount(m.channels);
    eightChannelActive_ = m.eightChannel;
    currentMode_ = m.code;
}

void UniversalJackPage::ModeChange(int index) {
    // The list position is taken directly as the table entry.
    if (index < 0 || index >= static_cast<int>(kUniversalJackModes.size()))
        return;
    const auto entry = static_cast<std::size_t>(index);
    const UniversalJackMode& m = kUniversalJackModes[entry];
    // After ApplyMode, the channel count is written again, DirectSound alone is set, and the
    // closing mask replaces the entry's mask. For example, entry 2 writes 51 twice, while entry 4
    // ends with kEightChannelClosingMask instead of 1599.
    ApplyMode(entry);
    state_.driver.ops.SetAc97ChannelCount(m.channels);
    eightChannelActive_ = m.eightChannel;
    // Closing: DirectSound alone, the channel items as the driver reads them back, the picture.
    writer_.SetDirectSoundOnly(m.code);
    channelMask_ = m.closingMask;
    geometry_ = m.geometry;
    writer_.WriteChannelItems(channelMask_, geometry_);
    currentMode_ = m.code;
    ShowPicture(m.code);
}

void UniversalJackPage::Restore() {
    driver::Operations& ops = state_.driver.ops;
    // The jack-sense pages share the automatic mode and may have changed it.
    if (connectors_)
        connectors_->ReadAutoMode();
    std::uint16_t type = 0;
    if (ops.GetUioType(1, type))
        state_.jackSense.uioTypes[0] = static_cast<std::int16_t>(type);
    // 3 and kSpeakerGeometry are the starting values before the driver reads.
    channelMask_ = 3;
    ops.GetSpeakerChannelMask(channelMask_);
    geometry_ = kSpeakerGeometry;
    ops.GetStereoGeometry(geometry_);
    std::optional<std::size_t> entry;
    platform::IDirectSound* ds = nullptr;
    if (platform::DirectSoundCreate(writer_.Device(), &ds, nullptr) == platform::DS_OK && ds) {
        platform::DWORD mode = 0;
        QuerySpeakerMode(ops, ds, &mode);
        state_.jackSense.results.speakerConfig = mode;
        ds->Release();
        entry = UniversalEntryOfCode(mode);
    }
    // DirectSound's answer decides when its low byte matches an entry; otherwise the channel items
    // decide. For example, mask 63 gives entry 3, and an unlisted mask with the headphone geometry
    // gives entry 0.
    const std::size_t chosen = entry ? *entry : UniversalEntryOfChannels(channelMask_, geometry_);
    // The entry is selected with signals blocked so that ModeChange does not run; ApplyMode then
    // does the writing once.
    SelectQuietly(chosen);
    ApplyMode(chosen);
    // The pictures show the mode found too.
    currentMode_ = kUniversalJackModes[chosen].code;
    ShowPicture(currentMode_);
}

} // namespace speakers
