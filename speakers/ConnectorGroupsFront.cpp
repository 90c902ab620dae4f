// The front jacks of the connector groups: their headphone and microphone lists, the notebook's
// front hole, and the front jacks kept as last chosen.
#include "speakers/ConnectorGroups.h"

#include "controls/ImageControl.h"
#include "controls/TepBMPCheckBox.h"
#include "controls/TepLabel.h"
#include "driver/DriverClient.h"
#include "pagekit/ProgramFlags.h"
#include "pagekit/ProgramMessages.h"
#include "pagekit/text/LanguageState.h"
#include "platform/WindowMessages.h"
#include "speakers/FrontJackToggles.h"
#include "speakers/IntelJackOptions.h"
#include "speakers/SpeakerModes.h"
#include "speakers/SpeakerRegistry.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace speakers {
namespace {

using boards::ConnectorSlot;

// Front combo items carry these codes; each stands for a function code.
struct FrontItem {
    int code;
    std::uint32_t function;
};
// Each front combo item's data is one of these codes, and it maps to the driver function code
// written to the pin. RefreshFrontCombos adds the items with the same numbers (5, 2, 3, 1), so a
// code changed here must change there too. FrontComboChosen and RetainFrontJacks use this table to
// turn an item into a function and back.
constexpr FrontItem kFrontItems[] = {{5, kFunctionHeadphone},
                                     {2, kFunctionLineIn},
                                     {3, kFunctionMicrophone},
                                     {1, kFunctionNotConnected}};

// Pin positions passed to the driver operations: 7 is the front headphone jack, 5 the front
// microphone jack.
constexpr std::uint32_t kFrontHeadphonePosition = 7, kFrontMicPosition = 5;
// What "LumoFrontHole" stores for each use of the notebook's front hole.
constexpr int kLumoHeadphone = 2, kLumoSpeaker = 1, kLumoLineIn = 8;

} // namespace

// Hiding only hides the combos. The captions that showing hid are not shown again here.
void ConnectorGroups::SetFrontCombosVisible(bool visible) {
    frontHeadphone_->setVisible(visible);
    frontMic_->setVisible(visible);
    if (!visible)
        return;
    // The combos stand in the front group in place of the two captions.
    for (ConnectorSlot slot : {ConnectorSlot::FrontHeadphone, ConnectorSlot::FrontMicIn}) {
        controls::TepLabel* caption = Caption(slot);
        QComboBox* combo = slot == ConnectorSlot::FrontHeadphone ? frontHeadphone_ : frontMic_;
        // Each picture sits 35 pixels right of its combo's left edge. The headphone picture is at
        // 120+35=155 and the microphone picture at 6+35=41, with each combo 110 wide below it at
        // y=64.
        combo->setGeometry(slot == ConnectorSlot::FrontHeadphone ? 120 : 6, 64, 110, 24);
        Picture(slot)->move(slot == ConnectorSlot::FrontHeadphone ? 155 : 41, 20);
        caption->hide();
    }
}

void ConnectorGroups::RefreshLumoFrontHole() {
    const auto& t = context_.text;
    // -1 means nothing was ever stored. The default is headphone, and it is written back so later
    // reads find a real value.
    std::int32_t stored = ReadInitAp("LumoFrontHole", -1);
    if (stored == -1) {
        stored = kLumoHeadphone;
        WriteInitAp("LumoFrontHole", stored);
    }
    // Blocks the combo's signals while it is cleared and refilled, so the refill and the index set
    // below emit no selection change.
    const QSignalBlocker quiet(frontHeadphone_);
    frontHeadphone_->clear();
    frontHeadphone_->addItem(t.LookupText("SpkCfg", "Headphone", "Headphone"), kLumoHeadphone);
    frontHeadphone_->addItem(t.LookupText("SpkCfg", "SpkMode", "Speaker"), kLumoSpeaker);
    frontHeadphone_->addItem(t.LookupText("SpkCfg", "LineIn", "Line In"), kLumoLineIn);
    // The Line In item (index 2) is selected unless the driver reports pin 7 as an output. Only
    // then does the stored value choose, for example stored 1 gives Speaker at index 1. An input
    // pin always shows Line In, whatever is stored.
    int index = 2;
    if (context_.driver.ops.PinIsOutput(kFrontHeadphonePosition) == 1)
        index = stored == kLumoSpeaker ? 1 : stored == kLumoLineIn ? 2 : 0;
    frontHeadphone_->setCurrentIndex(index);
}

void ConnectorGroups::LumoFrontHoleChosen() {
    // Anything other than the three Lumo codes is ignored. This includes an empty combo, whose
    // missing data converts to 0.
    const int stored = frontHeadphone_->currentData().toInt();
    if (stored != kLumoHeadphone && stored != kLumoSpeaker && stored != kLumoLineIn)
        return;
    // Headphone and speaker both drive the pin as an output, and Line In makes it an input. The
    // sync broadcast carries the Lumo code, which SelectFrontHeadphoneItem maps back to an index.
    context_.driver.ops.SetPinOutput(kFrontHeadphonePosition, stored == kLumoLineIn ? 0 : 1);
    WriteInitAp("LumoFrontHole", stored);
    platform::BroadcastMessage(platform::RegisterWindowMessage(pagekit::messages::kSyncMessage), 0,
                               stored);
}

void ConnectorGroups::RefreshFrontCombos() {
    if (lumoFrontHole_) {
        RefreshLumoFrontHole();
        return;
    }
    if (!frontCombos_)
        return;
    driver::Operations& ops = context_.driver.ops;
    const auto& t = context_.text;
    // Stays 1 if the driver does not fill it in. A low word of 2 offers the Not Connected item on
    // both combos, even when the pin record is unreadable.
    std::uint32_t arrangement = 1;
    ops.GetOutputArrangement(arrangement);
    for (const bool headphone : {true, false}) {
        QComboBox* combo = headphone ? frontHeadphone_ : frontMic_;
        const std::uint32_t position = headphone ? kFrontHeadphonePosition : kFrontMicPosition;
        driver::PinFunctionRecord record;
        const bool read = ops.GetPinFunction(position, record) == 1;
        const QSignalBlocker quiet(combo);
        combo->clear();
        combo->addItem(t.LookupText("SpkCfg", "Headphone", "Headphone"), 5);
        combo->addItem(t.LookupText("SpkCfg", "LineIn", "Line In"), 2);
        combo->addItem(t.LookupText("SpkCfg", "MicIn", "Mic In"), 3);
        if ((arrangement & 0xFFFF) == 2 || (read && record.markable != 0))
            combo->addItem(NotConnectedText(), 1);
        if (!read)
            continue;
        int index = -1;
        // A marked pin selects Not Connected only if that fourth item was added; otherwise the
        // index is -1 and nothing is selected. A not-connected microphone jack shows as Mic In.
        if (record.marked == 1)
            index = combo->count() > 3 ? 3 : -1;
        else if (record.function == kFunctionSpeaker || record.function == kFunctionHeadphone)
            index = 0;
        else if (record.function == kFunctionLineIn)
            index = 1;
        else if (record.function == kFunctionMicrophone ||
                 (!headphone && record.function == kFunctionNotConnected))
            index = 2;
        // Without driver-side front switching the records stay as they are: the headphone jack
        // is what its switch and the user's last choice say.
        const auto& f = context_.flags;
        // Here the headphone jack's own switch decides. An output pin is Headphone. Otherwise the
        // stored FrontHeadPhone function picks Mic In or Not Connected, falling back to Line In
        // when Not Connected is absent or nothing matches.
        if (headphone && !f.board.first.rearShutOffFeature &&
            !f.board.second.traits.frontJackFunctionFeature) {
            const std::int32_t chosen = ReadInitAp("FrontHeadPhone");
            if (ops.PinIsOutput(position) == 1)
                index = 0;
            else if (chosen == static_cast<std::int32_t>(kFunctionMicrophone))
                index = 2;
            else if (chosen == static_cast<std::int32_t>(kFunctionNotConnected))
                index = combo->count() > 3 ? 3 : 1;
            else
                index = 1;
        }
        combo->setCurrentIndex(index);
    }
}

void ConnectorGroups::FrontComboChosen(bool headphone) {
    if (lumoFrontHole_) {
        if (headphone)
            LumoFrontHoleChosen();
        return;
    }
    QComboBox* combo = headphone ? frontHeadphone_ : frontMic_;
    // Codes not in kFrontItems leave function at 0, and the choice is dropped.
    const int code = combo->currentData().toInt();
    std::uint32_t function = 0;
    for (const FrontItem& item : kFrontItems)
        if (item.code == code)
            function = item.function;
    if (!function)
        return;
    const auto& f = context_.flags;
    const std::uint32_t position = headphone ? kFrontHeadphonePosition : kFrontMicPosition;
    // On these boards the microphone combo's choice is neither applied nor stored.
    if (!f.board.first.rearShutOffFeature && !f.board.second.traits.frontJackFunctionFeature) {
        // Without driver-side front switching only the headphone jack's switch is set; the
        // choice is kept all the same, for "Retain Jack Setting".
        if (headphone) {
            context_.driver.ops.SetPinOutput(position, function == kFunctionHeadphone ? 1 : 0);
            WriteInitAp("FrontHeadPhone", static_cast<std::int32_t>(function));
        }
        return;
    }
    WriteFrontFunction(position, function, headphone);
}

void ConnectorGroups::WriteFrontFunction(std::uint32_t position, std::uint32_t function,
                                         bool headphone) {
    driver::Operations& ops = context_.driver.ops;
    driver::PinFunctionRecord record;
    // The current record is read first so that its other fields are written back unchanged. A pin
    // whose record says it does not exist is left alone.
    if (!ops.GetPinFunction(position, record) || record.exists == 0)
        return;
    record.function = function;
    record.marked = function == kFunctionNotConnected ? 1 : 0;
    // If the write fails, nothing is broadcast or stored, so the setting and the driver stay in
    // step.
    if (!ops.SetPinFunction(position, record))
        return;
    using platform::RegisterWindowMessage;
    namespace m = pagekit::messages;
    // The high word carries the function. The low word is 2 for the headphone jack and 258 (256+2)
    // for the microphone jack, so a headphone function F is sent as F*65536+2.
    platform::BroadcastMessage(RegisterWindowMessage(m::kSyncMessage), 1,
                               static_cast<platform::LPARAM>(function) * 65536 +
                                   (headphone ? 2 : 258));
    platform::BroadcastMessage(RegisterWindowMessage(m::kCplMessage), 0,
                               PackedJackByte(position, function));
    WriteInitAp(headphone ? "FrontHeadPhone" : "FrontMic", static_cast<std::int32_t>(function));
    RefreshCaptions();
}

void ConnectorGroups::SelectFrontHeadphoneItem(std::int64_t value) {
    const QSignalBlocker quiet(frontHeadphone_);
    // The values are the Lumo codes: 2 gives Headphone at index 0, 1 gives Speaker at index 1, and
    // anything else gives Line In at index 2.
    frontHeadphone_->setCurrentIndex(value == 2 ? 0 : value == 1 ? 1 : 2);
}

void ConnectorGroups::RefreshWizardOption() {
    // A hidden wizard box is not updated. Signals are blocked so that loading the stored
    // ShowWizard value does not count as a user change.
    if (wizard_->isHidden())
        return;
    const QSignalBlocker quiet(wizard_);
    wizard_->SetChecked(ReadStoredValue(platform::RootKey::CurrentUser, "Software\\Corvane\\InitAP",
                                        "ShowWizard", 0) != 0);
}

void ConnectorGroups::RetainFrontJacks() {
    if (!frontCombos_ || !jacks_.frontPanelPresent)
        return;
    const auto& f = context_.flags;
    const bool driverSide =
        f.board.first.rearShutOffFeature || f.board.second.traits.frontJackFunctionFeature;
    driver::Operations& ops = context_.driver.ops;
    for (const bool headphone : {true, false}) {
        QComboBox* combo = headphone ? frontHeadphone_ : frontMic_;
        const std::uint32_t position = headphone ? kFrontHeadphonePosition : kFrontMicPosition;
        // Only an item whose function equals the stored value and which is present in the combo is
        // applied. A stored Not Connected is skipped when that item was not added.
        const std::int32_t stored = ReadInitAp(headphone ? "FrontHeadPhone" : "FrontMic");
        for (const FrontItem& item : kFrontItems) {
            const int index = combo->findData(item.code);
            if (static_cast<std::int32_t>(item.function) != stored || index < 0)
                continue;
            // The jack becomes what the user chose last, as the list would make it.
            if (!driverSide) {
                // This mirrors FrontComboChosen and WriteFrontFunction for the two board kinds. It
                // sends no messages and stores nothing, since the stored value is the source here.
                if (headphone)
                    ops.SetPinOutput(position, item.function == kFunctionHeadphone ? 1 : 0);
            } else if (driver::PinFunctionRecord record;
                       ops.GetPinFunction(position, record) && record.exists != 0) {
                record.function = item.function;
                record.marked = item.function == kFunctionNotConnected ? 1 : 0;
                ops.SetPinFunction(position, record);
            }
            const QSignalBlocker quiet(combo);
            combo->setCurrentIndex(index);
        }
        // Other programs learn what each front jack is now.
        for (const FrontItem& item : kFrontItems)
            if (combo->currentIndex() >= 0 && combo->currentData().toInt() == item.code)
                platform::BroadcastMessage(
                    platform::RegisterWindowMessage(pagekit::messages::kSyncMessage), 1,
                    static_cast<platform::LPARAM>(item.function) * 65536 + (headphone ? 2 : 258));
    }
    // The captions are reread because the pin functions may have just changed.
    RefreshCaptions();
}

} // namespace speakers
