// The speaker page's mode changes and switches: what each family's setter writes, and the
// captions and pictures that show it.
#include "controls/TepBMPCheckBox.h"
#include "controls/TepBMPSwitch.h"
#include "pagekit/ControlCenter.h"
#include "platform/Dialogs.h"
#include "speakers/KxSpeakerPage.h"
#include "speakers/NeridGroup.h"
#include "speakers/PelorGroup.h"
#include "speakers/SpeakerConfigPanel.h"
#include "speakers/SpeakerModeList.h"
#include "speakers/SpeakerRegistry.h"

#include <QComboBox>
#include <QSignalBlocker>

#include <cstring>

namespace speakers {

// Handles a change of combo item by dispatching on Route(), then refreshing the connector views
// and the digital output afterwards.
void SpeakerConfigPanel::ModeChange(int index) {
    // Out-of-range indexes are ignored, including -1 from an empty combo.
    if (index < 0 || index >= combo_->count())
        return;
    const std::uint32_t tag = combo_->itemData(index).toUInt();
    // The old mode is kept so DigitalOutputAfterModeChange can compare eight-channel use before
    // and after the change.
    const std::uint32_t modeBefore = currentMode_;
    // The fixed-connector boards keep their "not connected" captions across the change.
    std::optional<std::array<bool, boards::kCaptionedSlots>> marks;
    // The marks are saved before the route's setter runs, because the caption refresh below
    // overwrites them; they are restored afterwards.
    if (Flags().board.first.fixedConnectorLayout && connectors_->IsSetUp())
        marks = connectors_->NotConnectedCaptions();
    const ModeChangeRoute route = Route();
    switch (route) {
    case ModeChangeRoute::KxAc97:
    case ModeChangeRoute::UniversalJack:
        // handlers_ is indexed by route; an empty handler leaves both the driver and currentMode_
        // untouched.
        if (const auto& handler = handlers_[static_cast<std::size_t>(route)]) {
            handler(index);
            // Their lists carry the modes' tags too.
            if (const SpeakerMode* m = ModeOfTag(tag))
                currentMode_ = m->directSound;
        }
        break;
    case ModeChangeRoute::Nerid:
        NeridModeChange(index);
        break;
    case ModeChangeRoute::Pelor:
        PelorModeChange(index);
        break;
    case ModeChangeRoute::HdAudio:
        HdModeChange(tag, false);
        break;
    case ModeChangeRoute::HdModel17:
        HdModeChange(tag, true);
        break;
    case ModeChangeRoute::Generic:
        GenericModeChange(index);
        break;
    }
    RefreshSwapVisibility();
    if (connectors_->IsSetUp()) {
        connectors_->RefreshCaptions();
        connectors_->RefreshFrontCombos();
    }
    // The marks are restored after RefreshCaptions, so they win over the refreshed captions.
    if (marks)
        connectors_->RestoreNotConnected(*marks);
    // This runs last, once currentMode_ holds the new mode.
    DigitalOutputAfterModeChange(modeBefore, tag);
    lastComboIndex_ = index;
}

// Sends one DirectSound mode to every view. The connectors are updated only once they are set up,
// and the Nerid and Pelor groups only if they exist.
void SpeakerConfigPanel::ShowModePicture(std::uint32_t mode) {
    picture_->ShowMode(mode, Flags().board.first.dolbyPictureBoard);
    sharedJacks_->ShowLineOutFor(mode);
    if (connectors_->IsSetUp()) {
        connectors_->ShowLineOutCaption(mode);
        connectors_->ShowModeSockets(mode);
        // Whether the Dolby connectors show depends on the selected tag, not on the mode.
        connectors_->ShowConnectorsOfMode(mode, SelectedTag() == kTagDolbyDigital51);
    }
    if (nerid_)
        nerid_->ShowLineOutFor(mode);
    if (pelor_)
        pelor_->ShowMode(mode);
}

void SpeakerConfigPanel::GenericModeChange(int index) {
    const SpeakerMode* mode = ModeOfTag(combo_->itemData(index).toUInt());
    if (!mode)
        return;
    // WriteGenericMode reports which shared jacks became outputs, and the buttons reflect that
    // before the picture is drawn.
    const speakers::SharedJacks jacks = WriteGenericMode(writer_, *mode);
    sharedJacks_->ShowJack(SharedJack::LineIn, jacks.lineInOutput);
    sharedJacks_->ShowJack(SharedJack::MicIn, jacks.micInOutput);
    currentMode_ = mode->directSound;
    ShowModePicture(currentMode_);
}

void SpeakerConfigPanel::PelorModeChange(int index) {
    const SpeakerMode* mode = ModeOfTag(combo_->itemData(index).toUInt());
    if (!mode)
        return;
    WritePelorMode(writer_, *mode);
    currentMode_ = mode->directSound;
    ShowModePicture(currentMode_);
}

// Writes an HD Audio mode in a fixed sequence. It sets the sockets and DirectSound mode, writes
// the channel items, selects the tag, retasks the jacks, writes the Dolby item and channel count,
// stores the PCM flag, and then repeats the closing writes.
void SpeakerConfigPanel::HdModeChange(std::uint32_t tag, bool model17) {
    const SpeakerMode* mode = ModeOfTag(tag);
    if (!mode)
        return;
    // Codec 17 offers headphone, two channels and Dolby Digital 5.1 only.
    if (model17 && tag != kTagHeadphone && tag != kTagTwo && tag != kTagDolbyDigital51)
        return;
    const auto& traits = Flags().board.second.traits;
    driver::Operations& ops = Driver().ops;
    connectors_->ShowModeSockets(mode->directSound);
    writer_.Apply(mode->directSound);
    writer_.WriteChannelItems(static_cast<std::int32_t>(mode->channelMask), mode->geometry);
    connectors_->ShowLineOutCaption(mode->directSound);
    SelectTag(tag);
    // For example, 8 channels set micOut true and 4 channels set it false. Six channels set it
    // true unless micStaysInputForSixChannels is set.
    const bool micOut =
        mode->channels >= 6 && !(mode->channels == 6 && traits.micStaysInputForSixChannels);
    // Line in becomes an output for four channels and more.
    connectors_->RetaskLineIn(mode->channels >= 4);
    connectors_->RetaskRearMic(micOut);
    std::uint16_t dolby = 0;
    // The Dolby item is written only when the driver reports it with a return of 1.
    const bool dolbyItem = ops.GetDolbyDigitalOutput(dolby) == 1;
    if (dolbyItem)
        ops.SetDolbyDigitalOutput(tag == kTagDolbyDigital51 ? 1 : 0);
    // Codec 17 always gets two channels. A six-channel mode writes no count when
    // sixChannelNotWritten is set.
    if (model17)
        ops.SetHdChannelCount(2);
    else if (!(mode->channels == 6 && Flags().sixChannelNotWritten))
        ops.SetHdChannelCount(mode->channels);
    connectors_->EnableCaptionsForMode(mode->channels);
    // The stored flag is 1 only for the digital PCM tag; ReapplyStoredMode reads it back.
    WriteStoredValue(platform::RootKey::CurrentUser, kOstrelKey, "DolbyDigitalPCM",
                     tag == kTagDigitalPcm ? 1 : 0, platform::REG_BINARY);
    // Closing: DirectSound once more, the closing channel items, the picture, the Dolby item.
    writer_.SetDirectSoundOnly(mode->directSound);
    writer_.WriteChannelItems(ClosingChannelMask(*mode), mode->geometry);
    currentMode_ = mode->directSound;
    ShowModePicture(currentMode_);
    // The Dolby item is written again after the closing writes.
    if (dolbyItem)
        ops.SetDolbyDigitalOutput(tag == kTagDolbyDigital51 ? 1 : 0);
}

// Chooses a tag in priority order and applies it. A forced six-channel board comes first. Next
// comes Dolby Digital 5.1, when a mode is stored, the driver's Dolby output is on, and the list
// holds that tag. Otherwise the tag comes from the stored mode, or from the driver's channel mask
// and geometry. Two channels become digital PCM when the stored flag is 1 and the list holds that
// tag.
void SpeakerConfigPanel::ReapplyStoredMode() {
    driver::Operations& ops = Driver().ops;
    // These defaults remain if the driver reads fail.
    std::int32_t mask = 3, geometry = kSpeakerGeometry;
    ops.GetSpeakerChannelMask(mask);
    ops.GetStereoGeometry(geometry);
    const bool pcm =
        ReadStoredValue(platform::RootKey::CurrentUser, kOstrelKey, "DolbyDigitalPCM", 0) == 1;
    const std::optional<std::uint32_t> mode = ReadMode();
    std::uint32_t tag = 0;
    std::uint16_t dolby = 0;
    if (Flags().board.second.traits.forcedSixChannelMode) {
        tag = kTagSix;
    } else if (mode && ops.GetDolbyDigitalOutput(dolby) == 1 && dolby != 0 &&
               IndexOfTag(kTagDolbyDigital51) >= 0) {
        tag = kTagDolbyDigital51;
    } else {
        const SpeakerMode* plain =
            ModeOfDirectSound(mode ? *mode : ModeFromChannelMask(mask, geometry));
        tag = plain ? plain->hdTag : 0;
        if (tag == kTagTwo && pcm && IndexOfTag(kTagDigitalPcm) >= 0)
            tag = kTagDigitalPcm;
    }
    // A mode the list does not hold (or none the tables know) falls back to two channels.
    if (IndexOfTag(tag) < 0)
        tag = IndexOfTag(kTagTwo) >= 0 ? kTagTwo : combo_->itemData(0).toUInt();
    SelectTag(tag);
    // With no stored mode, the tag is only selected and its picture shown; ModeChange is not
    // called, so nothing is written to the driver.
    if (!mode) {
        if (const SpeakerMode* m = ModeOfTag(tag)) {
            currentMode_ = m->directSound;
            ShowModePicture(currentMode_);
        }
        return;
    }
    ModeChange(IndexOfTag(tag));
}

void SpeakerConfigPanel::ApplyTwoChannel() {
    const int index = IndexOfTag(kTagTwo);
    // A list without a two-channel item leaves everything unchanged.
    if (index < 0)
        return;
    SelectTag(kTagTwo);
    ModeChange(index);
}

void SpeakerConfigPanel::SharedJackClicked(SharedJack jack) {
    const mixer::MixerRecords& r = Mixer().Records();
    // The click asks for the opposite of the jack's current state.
    const bool output = !sharedJacks_->IsOutput(jack);
    const bool taken = writer_.WriteJackSwitch(
        jack == SharedJack::LineIn ? r.SurroundJackSwitch : r.CenterLfeJackSwitch, output);
    // The button shows an output only when the switch write succeeded and an output was asked for;
    // a failed write shows an input.
    sharedJacks_->ShowJack(jack, taken && output);
}

void SpeakerConfigPanel::ConnectorCaptionClicked(boards::ConnectorSlot slot) {
    driver::Operations& ops = Driver().ops;
    if (slot == boards::ConnectorSlot::FrontMicIn) {
        // The front microphone jack switches between microphone and line in.
        driver::PinFunctionRecord record;
        // Pin 5 toggles between microphone and line in, but only when the driver returns a record
        // that exists.
        if (ops.GetPinFunction(5, record) && record.exists != 0) {
            record.function =
                record.function == kFunctionMicrophone ? kFunctionLineIn : kFunctionMicrophone;
            ops.SetPinFunction(5, record);
            connectors_->RefreshCaptions();
        }
        return;
    }
    // Other captions retask jacks only when CaptionClicksRetask allows it.
    if (!connectors_->CaptionClicksRetask())
        return;
    const int selected = combo_->currentIndex();
    if (slot == boards::ConnectorSlot::LineIn) {
        const int two = IndexOfTag(kTagTwo);
        // This toggles only when the selected item lies after two channels in the list; for
        // example, with two channels at index 1, index 3 toggles and index 1 does not.
        if (two >= 0 && selected > two)
            connectors_->RetaskLineIn(!connectors_->LineInIsOutput());
    } else if (slot == boards::ConnectorSlot::MicIn) {
        const int four = IndexOfTag(kTagFour);
        // The same rule applies to the rear mic, measured against the four-channel item.
        if (four >= 0 && selected > four)
            connectors_->RetaskRearMic(!connectors_->RearMicIsOutput());
    } else {
        return;
    }
    connectors_->RefreshCaptions();
}

void SpeakerConfigPanel::SyncClicked() {
    speakerSync_ = sync_->Checked() ? 1 : 0;
    if (speakerSync_) {
        // The jack switches follow the driver's channel mask.
        std::int32_t mask = 3;
        Driver().ops.GetSpeakerChannelMask(mask);
        // For example, mask 51 makes line in an output and keeps mic in as an input; only mask 63
        // makes both outputs.
        const bool line = mask == 63 || mask == 51 || mask == 263;
        const bool mic = mask == 63;
        const mixer::MixerRecords& r = Mixer().Records();
        const bool lineTaken = writer_.WriteJackSwitch(r.SurroundJackSwitch, line);
        const bool micTaken = writer_.WriteJackSwitch(r.CenterLfeJackSwitch, mic);
        sharedJacks_->ShowJack(SharedJack::LineIn, lineTaken && line);
        sharedJacks_->ShowJack(SharedJack::MicIn, micTaken && mic);
    }
    // The setting is stored whether sync is on or off.
    WriteStoredValue(platform::RootKey::CurrentUser, kOstrelKey, "SpeakerSync", speakerSync_,
                     platform::REG_BINARY);
}

void SpeakerConfigPanel::JackSensingClicked() {
    const std::int32_t on = jackSensing_->Checked() ? 1 : 0;
    // The stored setting is written even when the driver's record cannot be read.
    WriteInitAp("EnableJSensing", on);
    driver::JackSensingRecord record;
    if (!Driver().ops.GetJackSensing(record))
        return;
    record.enabled = static_cast<std::uint32_t>(on);
    Driver().ops.SetJackSensing(record);
}

void SpeakerConfigPanel::SwapClicked() {
    const std::int32_t on = swap_->Checked() ? 1 : 0;
    if (!Driver().ops.SetCenterSubwooferSwap(on)) {
        // On failure, the box is reset from swapFlag_ with its signals blocked, so the reset does
        // not call SwapClicked again.
        platform::MessageBox("fail", Flags().windowTitle, platform::MessageBoxKind::Plain);
        // The box shows what the driver still has.
        const QSignalBlocker quiet(swap_);
        swap_->SetChecked(swapFlag_ != 0);
        return;
    }
    swapFlag_ = on;
}

void SpeakerConfigPanel::ShutOffClicked() {
    driver::Operations& ops = Driver().ops;
    if (!ops.GetDualState())
        return;
    // Only State() == 1 writes 1; the value goes into bytes 4 to 7 of the driver's dual-state
    // buffer.
    const std::uint32_t state = shutOff_->State() == 1 ? 1 : 0;
    std::memcpy(ops.DualState().data() + 4, &state, 4);
    ops.SetDualState();
}

void SpeakerConfigPanel::MixerChanged(std::uint32_t controlId) {
    // KX editions refresh their own controls (the master slider, the KX page).
    if (Flags().kxLayout && kx_)
        kx_->MixerRefresh(controlId);
    // KX layouts, and KX boards with neither a Nerid nor a Pelor group, skip the shared-jack
    // update.
    if (Flags().kxLayout || (Flags().board.first.kxBoard && !nerid_ && !pelor_))
        return;
    if (pelor_ && !pelor_->isHidden())
        return; // the five jacks are not shared
    const mixer::MixerRecords& r = Mixer().Records();
    for (const auto& [sw, jack] : {std::pair{&r.SurroundJackSwitch, SharedJack::LineIn},
                                   std::pair{&r.CenterLfeJackSwitch, SharedJack::MicIn}}) {
        // Only a switch that is present and matches the changed control is read.
        if (mixer::IsAbsent(*sw) || sw->controlId != controlId)
            continue;
        // A failed read leaves the button as it was.
        if (const std::optional<bool> output = writer_.ReadJackSwitch(*sw)) {
            sharedJacks_->ShowJack(jack, *output);
            if (nerid_)
                nerid_->ShowSharedJacks(sharedJacks_->IsOutput(SharedJack::LineIn),
                                        sharedJacks_->IsOutput(SharedJack::MicIn));
        }
    }
}

void SpeakerConfigPanel::IntelChangeDevice(platform::WPARAM which, platform::LPARAM output) {
    if (!connectors_->IsSetUp())
        return;
    // Only which values 6 (line in) and 4 (rear mic) retask a jack; any other value returns
    // without a refresh.
    if (which == 6)
        connectors_->RetaskLineIn(output != 0);
    else if (which == 4)
        connectors_->RetaskRearMic(output != 0);
    else
        return;
    connectors_->RefreshCaptions();
}

} // namespace speakers
