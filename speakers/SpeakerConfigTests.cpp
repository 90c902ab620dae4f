// The speaker page's speaker tests: one speaker on a click, or the mode's speakers in turn.
#include "controls/TepBMPCheckBox.h"
#include "pagekit/ControlCenter.h"
#include "pagekit/ProgramMessages.h"
#include "speakers/SpeakerConfigPanel.h"
#include "speakers/SpkTest.h"

#include <QComboBox>

#include <algorithm>

namespace speakers {
namespace {

namespace m = pagekit::messages;
using P = SpeakerPosition;

} // namespace

// Runs the speaker tests: a click on a speaker picture plays that one speaker, and the auto-test
// box plays the speakers of AutoTestOrder one after another. Each play starts in StartTest, which
// pauses the environment and the driver effect for non-headphone speakers. TestStepEnded, called
// with the played channel mask, puts them back, unlights the picture and posts a next-step message
// to the owner. testRunning_, autoStepsLeft_, autoMode_ and comboLockedByClick_ are shared by
// these methods, and the mode list stays disabled while a test holds it.
std::uint32_t SpeakerConfigPanel::ModeForTest() {
    // A stored mode wins; otherwise the mode is derived from the driver's channel mask and stereo
    // geometry.
    if (const std::optional<std::uint32_t> mode = ReadMode())
        return *mode;
    // These defaults stand when a driver read leaves its value unset.
    std::int32_t mask = 3, geometry = kSpeakerGeometry;
    Driver().ops.GetSpeakerChannelMask(mask);
    Driver().ops.GetStereoGeometry(geometry);
    return ModeFromChannelMask(mask, geometry);
}

void SpeakerConfigPanel::PostToOwner(platform::UINT message) {
    platform::PostMessage(tests_.owner, message, 0, 0);
}

void SpeakerConfigPanel::SpeakerClicked(SpeakerPosition position) {
    const std::uint32_t mode = ModeForTest();
    // The list is locked before the guard below; comboLockedByClick_ tells TestStepEnded to unlock
    // it when the step ends.
    combo_->setEnabled(false);
    comboLockedByClick_ = true;
    // No new test starts while one plays or while an auto sequence still has steps left.
    if (testRunning_ || autoStepsLeft_ > 0)
        return;
    picture_->AllOut();
    const auto speakers = SpeakersOfMode(mode, Flags().board.first.dolbyPictureBoard);
    if (std::find(speakers.begin(), speakers.end(), position) == speakers.end()) {
        // Not a speaker of this mode: nothing plays, so nothing will unlock the list later.
        combo_->setEnabled(true);
        comboLockedByClick_ = false;
        return;
    }
    // StartTest stops the player instead of playing when it is already playing.
    StartTest(position, mode);
    picture_->SetLit(position, true);
}

void SpeakerConfigPanel::StartTest(SpeakerPosition position, std::uint32_t mode) {
    // A start while the player is playing acts as a stop, and testRunning_ is left as it is.
    if (tests_.main.IsPlaying()) {
        tests_.main.Stop();
        return;
    }
    std::uint32_t mask = ChannelOfPosition(position);
    // The Dolby surround pictures stand for the side speakers in 7.1, the back ones otherwise.
    if ((mode & 0xFF) == kModeSevenPointOne &&
        (position == P::DolbyLeftSurround || position == P::DolbyRightSurround))
        mask = position == P::DolbyLeftSurround ? 0x200 : 0x400;
    const bool headphone = position == P::LeftHeadPhone || position == P::RightHeadPhone;
    // Headphone tests leave the environment and the effect as they are.
    if (!headphone) {
        // The test plays dry: no environment, no driver effect.
        if (tests_.pauseEnvironment)
            savedEnvironment_ = tests_.pauseEnvironment();
        std::int32_t effect = 0;
        // The effect is saved only when it was read and was on, so TestStepEnded restores only
        // what was changed here.
        if (Flags().eaxSupported && Driver().ops.GetEnvironmentEffect(effect) && effect != 0) {
            savedEffect_ = effect;
            Driver().ops.SetEnvironmentEffect(0);
        }
    }
    tests_.main.PlayChannel(mask, 8);
    testRunning_ = true;
}

SpeakerPosition SpeakerConfigPanel::PositionOfMask(std::uint32_t mask, std::uint32_t mode) const {
    const bool dolby = Flags().board.first.dolbyPictureBoard;
    // The reverse of the masks StartTest plays, used to unlight the picture. Example: 0x10 on the
    // Dolby board is DolbyLeftSurround in 5.1 but LeftBack in 7.1, where the Dolby pictures stand
    // for 0x200 and 0x400. An unknown mask gives LeftFront.
    switch (mask) {
    case 0x1:
        return P::LeftFront;
    case 0x2:
        return P::RightFront;
    case 0x4:
        return P::Center;
    case 0x8:
        return P::SubWoofer;
    case 0x10:
        return dolby && (mode & 0xFF) != kModeSevenPointOne ? P::DolbyLeftSurround : P::LeftBack;
    case 0x20:
        return dolby && (mode & 0xFF) != kModeSevenPointOne ? P::DolbyRightSurround : P::RightBack;
    case 0x200:
        return dolby ? P::DolbyLeftSurround : P::LeftSide;
    case 0x400:
        return dolby ? P::DolbyRightSurround : P::RightSide;
    default:
        return P::LeftFront;
    }
}

void SpeakerConfigPanel::TestStepEnded(platform::LPARAM lParam) {
    tests_.main.Stop();
    testRunning_ = false;
    driver::Operations& ops = Driver().ops;
    if (savedEffect_) {
        ops.SetEnvironmentEffect(*savedEffect_);
        savedEffect_.reset();
    }
    // lParam carries the channel mask that was played.
    const auto mask = static_cast<std::uint32_t>(lParam);
    std::int32_t geometry = kSpeakerGeometry, channels = 3;
    ops.GetStereoGeometry(geometry);
    ops.GetSpeakerChannelMask(channels);
    // With headphone geometry and mask 3, mask 2 is the right headphone, and only its end posts
    // kSpeakerAutoNext1.
    if (geometry == kHeadphoneGeometry && channels == 3) {
        picture_->SetLit(mask == 2 ? P::RightHeadPhone : P::LeftHeadPhone, false);
        if (mask == 2)
            PostToOwner(m::kSpeakerAutoNext1);
    } else {
        // During a sequence the picture is read with the sequence's mode, otherwise with the
        // page's mode.
        picture_->SetLit(PositionOfMask(mask, autoStepsLeft_ > 0 ? autoMode_ : currentMode_),
                         false);
        PostToOwner(m::kSpeakerAutoNext2);
    }
    if (comboLockedByClick_) {
        combo_->setEnabled(true);
        comboLockedByClick_ = false;
    }
    // The environment is put back last, after the effect and the list.
    if (savedEnvironment_) {
        if (tests_.restoreEnvironment)
            tests_.restoreEnvironment(*savedEnvironment_);
        savedEnvironment_.reset();
    }
}

void SpeakerConfigPanel::StartAutoTest() {
    // The box is unchecked on each click, so it acts as a button.
    autoTest_->SetChecked(false);
    if (autoStepsLeft_ > 0) {
        // A second check stops the sequence after the speaker that plays.
        StopAutoTest();
        return;
    }
    combo_->setEnabled(false);
    EnableNeridOptions(false);
    if (testRunning_)
        return;
    const std::uint32_t mode = ModeForTest();
    const auto order = AutoTestOrder(mode);
    if (order.empty()) {
        combo_->setEnabled(true);
        EnableNeridOptions(true);
        return;
    }
    autoMode_ = mode;
    // This counts the steps after the first: an order of six speakers leaves 5.
    autoStepsLeft_ = static_cast<int>(order.size()) - 1;
    picture_->ShowMode(mode, Flags().board.first.dolbyPictureBoard);
    StartTest(order.front(), mode);
    picture_->SetLit(order.front(), true);
}

void SpeakerConfigPanel::NextAutoStep() {
    // Nothing happens when no steps are left or while a click test holds the list.
    if (autoStepsLeft_ <= 0 || comboLockedByClick_)
        return;
    const auto order = AutoTestOrder(autoMode_);
    // The index of the next speaker: six speakers with 5 left gives 1, and with 1 left gives 5,
    // the last one.
    const auto next = order.size() - static_cast<std::size_t>(autoStepsLeft_);
    if (next >= order.size()) {
        StopAutoTest();
        return;
    }
    picture_->AllOut();
    StartTest(order[next], autoMode_);
    picture_->SetLit(order[next], true);
    // Once the last speaker starts, the list and the Nerid options are freed while it still plays.
    if (--autoStepsLeft_ == 0) {
        combo_->setEnabled(true);
        EnableNeridOptions(true);
    }
}

void SpeakerConfigPanel::StopAutoTest() {
    // A zero count makes NextAutoStep do nothing for the rest of the sequence.
    autoStepsLeft_ = 0;
    tests_.main.Stop();
    picture_->AllOut();
    combo_->setEnabled(true);
    EnableNeridOptions(true);
}

} // namespace speakers
