// The speaker page on the Nerid and Pelor back panels: their set-ups and setters.
#include "controls/TepBMPRadioButton.h"
#include "pagekit/ControlCenter.h"
#include "speakers/NeridGroup.h"
#include "speakers/PelorGroup.h"
#include "speakers/SpeakerConfigPanel.h"
#include "speakers/SpeakerModeList.h"
#include "speakers/SpeakerRegistry.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace speakers {
namespace {

// Sets up the speaker page for the Nerid and Pelor back panels and handles the Nerid group's
// clicks. SetUpNerid builds the group, shows the stored back-panel type and bracket, refills the
// mode list keeping its selection, and finds currentMode_ from the stored mode or the driver.
// NeridModeChange writes the chosen item through WriteNeridMode with the panel's type, bracket and
// codec, then shows the jacks the hardware took. The option and bracket handlers store their value
// first and then rerun NeridModeChange. These constants are the fallback panel types, 3 being the
// one with the eight-channel options.
constexpr std::uint32_t kDefaultNeridType = 0, kEightChannelNeridType = 3;

} // namespace

void SpeakerConfigPanel::SetUpNerid() {
    const auto& f = Flags();
    driver::Operations& ops = Driver().ops;
    nerid_ = new NeridGroup(Language(), this);
    nerid_->move(336, 20);
    nerid_->show();
    connect(nerid_, &NeridGroup::OptionClicked, this, &SpeakerConfigPanel::NeridOptionClicked);
    connect(nerid_, &NeridGroup::BracketClicked, this, &SpeakerConfigPanel::NeridBracketClicked);
    // The eight-channel options need both the board trait and a codec that reports 8 channels.
    const bool eight = f.board.second.traits.neridEightChannel && f.maxChannelsReported == 8;
    nerid_->ShowEightChannelOptions(eight);
    const std::uint32_t fallback = eight ? kEightChannelNeridType : kDefaultNeridType;
    const std::int32_t stored =
        ReadStoredValue(platform::RootKey::LocalMachine, kCorvaneAc97Key, "BackPaneType",
                        static_cast<std::int32_t>(fallback));
    // A stored type outside 0..3 falls back: a stored 7 on an eight-channel board shows type 3.
    nerid_->ShowType(stored < 0 || stored > 3 ? fallback : static_cast<std::uint32_t>(stored));
    // On eight-channel boards the bracket comes from the board flag, not from the stored value.
    nerid_->SetBracket(
        eight ? f.board.second.bracket.option
              : ReadStoredValue(platform::RootKey::LocalMachine, kOstrelKey, "UseBracket", 0) != 0);

    // The mode, as on the generic page.
    {
        // The selection is kept by its tag across the refill.
        const std::uint32_t selected = SelectedTag();
        FillModeList();
        SelectTag(selected);
    }
    std::int32_t mask = 3, geometry = kSpeakerGeometry;
    ops.GetSpeakerChannelMask(mask);
    ops.GetStereoGeometry(geometry);
    const std::optional<std::uint32_t> mode = ReadMode();
    currentMode_ = mode ? *mode : ModeFromChannelMask(mask, geometry);
    ShowModePicture(currentMode_);
    // The item of the mode's plain entry is selected when there is one.
    if (const SpeakerMode* plain = ModeOfDirectSound(currentMode_))
        SelectTag(plain->hdTag);
    // The 8CH item goes unless the panel is type 3 or the list is on index 4.
    if (const int eightItem = IndexOfTag(kTagEight);
        eightItem >= 0 && nerid_->Type() != kEightChannelNeridType && combo_->currentIndex() != 4)
        combo_->removeItem(eightItem);
    // Both 7.1 and the eight-channel closing mask put the AC'97 channel count at 8.
    if ((currentMode_ & 0xFF) == kModeSevenPointOne || mask == kEightChannelClosingMask) {
        ops.SetAc97ChannelCount(8);
        eightChannelActive_ = true;
    }
    if (Driver().identity.CodecModel() == 14) {
        // The universal-jack codec's jacks are switched by their types.
        std::uint16_t line = 0, mic = 0;
        // Jack 2 at type 2 and jack 3 at type 5 are the output types that WriteNeridMode sets.
        ops.GetUioType(2, line);
        ops.GetUioType(3, mic);
        nerid_->ShowSharedJacks(line == 2, mic == 5);
    } else {
        RefreshSharedJackButtons();
    }
    const SpeakerMode* m = ModeOfDirectSound(currentMode_);
    // Without a known mode, the group is enabled as for two channels.
    nerid_->EnableForMode(m ? m->channels : 2);
    // The captions are redone when the language changes.
    Language().Refreshes().Add(pagekit::text::RefreshSlot::NeridPelorSpeakerSetUp, this,
                               [this] { nerid_->RefreshCaptions(); });
}

void SpeakerConfigPanel::NeridModeChange(int index) {
    const SpeakerMode* mode = ModeOfTag(combo_->itemData(index).toUInt());
    // An unknown tag or a missing Nerid group writes nothing.
    if (!mode || !nerid_)
        return;
    NeridPanel panel;
    panel.backPanelType = nerid_->Type();
    panel.bracket = nerid_->Bracket();
    panel.universalJackCodec = Driver().identity.CodecModel() == 14;
    // The jacks shown are those the hardware took, not those that were asked for.
    const speakers::SharedJacks jacks = WriteNeridMode(writer_, *mode, panel);
    eightChannelActive_ = mode->channels == 8;
    sharedJacks_->ShowJack(SharedJack::LineIn, jacks.lineInOutput);
    sharedJacks_->ShowJack(SharedJack::MicIn, jacks.micInOutput);
    nerid_->ShowSharedJacks(jacks.lineInOutput, jacks.micInOutput);
    nerid_->EnableForMode(mode->channels);
    currentMode_ = mode->directSound;
    ShowModePicture(currentMode_);
}

void SpeakerConfigPanel::NeridOptionClicked(int option) {
    // The type is stored before the rewrite, which reads it back from the group.
    const std::uint32_t type = TypeOfOption(option);
    WriteStoredValue(platform::RootKey::LocalMachine, kCorvaneAc97Key, "BackPaneType",
                     static_cast<std::int32_t>(type));
    nerid_->ShowType(type);
    NeridModeChange(combo_->currentIndex());
    if (option != 0) {
        // These panels have no eight-channel jacks: six channels instead, and no 8CH item.
        if (SelectedTag() == kTagEight) {
            SelectTag(kTagSix);
            NeridModeChange(IndexOfTag(kTagSix));
        }
        if (const int eight = IndexOfTag(kTagEight); eight >= 0) {
            // The blocker keeps the removal from firing the list's change handler.
            const QSignalBlocker quiet(combo_);
            combo_->removeItem(eight);
        }
    } else if (combo_->count() == 4) {
        const QSignalBlocker quiet(combo_);
        combo_->addItem(ModeCaption(kTagEight, false, Language()), kTagEight);
    }
}

void SpeakerConfigPanel::NeridBracketClicked(bool on) {
    // Only boards with the Nerid back-panel trait store and apply the bracket.
    if (!Flags().board.second.traits.neridBackPanel)
        return;
    WriteStoredValue(platform::RootKey::LocalMachine, kOstrelKey, "UseBracket", on ? 1 : 0,
                     platform::REG_BINARY);
    NeridModeChange(combo_->currentIndex());
}

void SpeakerConfigPanel::EnableNeridOptions(bool enabled) {
    if (!nerid_)
        return;
    // Eight-channel boards show options 0 and 1, the others 1 to 3; only the options shown are
    // switched.
    const bool eightCodec = Flags().maxChannelsReported == 8;
    const bool eightBoard = Flags().board.second.traits.neridEightChannel;
    if (eightBoard && eightCodec)
        nerid_->SetOptionsEnabled({0, 1}, enabled);
    else
        nerid_->SetOptionsEnabled({1, 2, 3}, enabled);
}

void SpeakerConfigPanel::SetUpPelor() {
    pelor_ = new PelorGroup(Language(), this);
    pelor_->move(336, 48);
    pelor_->show();
    const std::uint32_t selected = SelectedTag();
    FillModeList();
    SelectTag(selected);
    // A zero mode is shown as wide stereo.
    pelor_->SetUp(Flags().maxChannelsReported, currentMode_ ? currentMode_ : kStereoWide);
    Language().Refreshes().Add(pagekit::text::RefreshSlot::NeridPelorSpeakerSetUp, this,
                               [this] { pelor_->RefreshCaptions(currentMode_); });
}

} // namespace speakers
