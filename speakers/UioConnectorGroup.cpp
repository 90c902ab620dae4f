/*
 * Builds and drives the speaker page's universal-jack connector buttons, the automatic-retasking
 * box and, on bracket-layout boards, the bracket-only box. The constructor only makes and wires
 * widgets. SetUp must run before the captions mean anything: it reads each jack's type from the
 * driver into state_.jackSense.uioTypes and the two flags from the registry. A button click opens
 * the shared correction dialog, writes the chosen type to both the driver and the shared array,
 * and recaptions that button. The box clicks store their flag and then call back into the speaker
 * page through speakerModeRestore or applySelectedMode.
 */
#include "speakers/UioConnectorGroup.h"

#include "controls/TepBMPCheckBox.h"
#include "controls/TepEfButton.h"
#include "controls/TepLabel.h"
#include "pagekit/ControlCenter.h"
#include "platform/Dialogs.h"
#include "platform/DirectSound.h"
#include "platform/Registry.h"
#include "speakers/SpeakerModeAccess.h"
#include "speakers/UioTypeForm.h"

#include <QComboBox>

namespace speakers {
namespace {

constexpr const char* kUajKey = "Software\\Corvane\\UAJ";
constexpr const char* kBracketKey = "Software\\Ostrel\\AC97 Audio";
// These are compared with the low byte that SpeakerMode returns. Any other value, including 0 when
// DirectSound cannot be created, falls through to the per-jack output captions.
constexpr std::uint32_t kHeadphone = 1, kStereo = 4, kQuad = 3;
constexpr const char* kBracketLabels[] = {"SpeakerConfigPanel_TAVI14_Rear_StaticText",
                                          "SpeakerConfigPanel_TAVI14_CENLFE_StaticText",
                                          "SpeakerConfigPanel_TAVI14_Side_StaticText"};

// Reads a four-byte value under the machine-wide root and gives 0 when the key cannot be opened,
// the value is missing, or its size is not four bytes. With createWithZero, a missing key is
// created holding 0 under name so later reads find it; this call still returns 0.
std::int32_t ReadFour(const char* path, const char* name, bool createWithZero) {
    platform::RegistryKey key;
    if (platform::RegistryKey::Open(platform::RootKey::LocalMachine, path, key) !=
        platform::ERROR_SUCCESS) {
        if (createWithZero && platform::RegistryKey::Create(platform::RootKey::LocalMachine, path,
                                                            key) == platform::ERROR_SUCCESS)
            key.SetDword(name, 0);
        return 0;
    }
    std::int32_t value = 0;
    platform::DWORD type = 0, size = sizeof value;
    if (key.QueryValue(name, &type, &value, &size) != platform::ERROR_SUCCESS ||
        size != sizeof value)
        return 0;
    return value;
}

// Creates or opens the key and writes the four bytes with the given registry type; if the key
// cannot be opened, nothing is written and nothing is reported.
void WriteFour(const char* path, const char* name, platform::DWORD type, std::int32_t value) {
    platform::RegistryKey key;
    if (platform::RegistryKey::Create(platform::RootKey::LocalMachine, path, key) ==
        platform::ERROR_SUCCESS)
        key.SetValue(name, type, &value, sizeof value);
}

} // namespace

UioConnectorGroup::UioConnectorGroup(pagekit::ControlCenter& state, QWidget* page)
    : QObject(page), state_(state), page_(page) {
    // UniversalJackPage makes a group under this same name, so when that page exists first the
    // buttons go into its back panel. Only when the page has no such group is a styled stand-alone
    // one made here.
    QWidget* group = page->findChild<QWidget*>("SpeakerConfigPanel_CV14_BackPanel_GroupBox");
    if (!group) {
        group = new QWidget(page);
        group->setObjectName("SpeakerConfigPanel_CV14_BackPanel_GroupBox");
        group->setGeometry(330, 44, 230, 160);
        group->setStyleSheet(
            "#SpeakerConfigPanel_CV14_BackPanel_GroupBox { background: rgba(255,255,255,90);"
            " border: 1px solid #8a9ab8; border-radius: 6px; }");
    }
    // Makes three buttons 36 pixels apart (tops 12, 48, 84); each click passes its 1-based jack
    // number to ButtonClick.
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        const int n = static_cast<int>(i) + 1;
        auto* button = new controls::TepEfButton(
            QStringLiteral("SpeakerConfigPanel_CV14_UIO%1_epEfButton").arg(n), group);
        button->setGeometry(12, 12 + 36 * static_cast<int>(i), 206, 28);
        connect(button, &controls::TepEfButton::Click, this, [this, n] { ButtonClick(n); });
        buttons_[i] = button;
    }
    auto_ = new controls::TepBMPCheckBox("SpeakerConfigPanel_CV14_UAJAuto_epBMPCheckBox", group);
    auto_->move(12, 126);
    autoCaption_ = new controls::TepLabel("SpeakerConfigPanel_CV14_UAJAuto_Label", group);
    autoCaption_->setGeometry(38, 124, 180, 22);
    connect(auto_, &controls::TepBMPCheckBox::Click, this, &UioConnectorGroup::AutoClick);
    // Clicking the caption flips the box itself and then runs the same handler, so the label and
    // the box behave alike.
    connect(autoCaption_, &controls::TepLabel::Click, this, [this] {
        auto_->SetChecked(!auto_->Checked());
        AutoClick();
    });
    // On other boards onlyBracketBox_ stays null, SetUp skips the flag, and OnlyBracket() reports
    // 0.
    if (state_.flags.board.second.traits.tavimaxBracketLayout) {
        onlyBracketBox_ = new controls::TepBMPCheckBox(
            "SpeakerConfigPanel_TAVI14_OnlyBracket_epBMPCheckBox", page);
        onlyBracketBox_->move(342, 214);
        onlyBracketCaption_ =
            new controls::TepLabel("SpeakerConfigPanel_TAVI14_OnlyBracket_Label", page);
        onlyBracketCaption_->setGeometry(368, 212, 190, 22);
        connect(onlyBracketBox_, &controls::TepBMPCheckBox::Click, this,
                &UioConnectorGroup::OnlyBracketClick);
        connect(onlyBracketCaption_, &controls::TepLabel::Click, this, [this] {
            onlyBracketBox_->SetChecked(!onlyBracketBox_->Checked());
            OnlyBracketClick();
        });
    }
    dialog_ = new TCUIOCorrectionForm(state_.language, page->window());
}

void UioConnectorGroup::SetUp() {
    auto& types = state_.jackSense.uioTypes;
    // Jacks are numbered 1 to 3 for the type calls; a failed read leaves that slot of the shared
    // array unchanged.
    for (std::uint32_t n = 1; n <= 3; ++n) {
        std::uint16_t type = 0;
        if (state_.driver.ops.GetUioType(n, type))
            types[n - 1] = static_cast<std::int16_t>(type);
    }
    const auto& text = state_.language;
    autoCaption_->setText("UAJ " + text.LookupText("UAJ", "Auto", "Automatic"));
    // A missing key is created with 0 here, unlike the bracket key below; any stored value other
    // than 1 counts as off.
    autoMode_ = ReadFour(kUajKey, "AutoNextTime", true) == 1 ? 1 : 0;
    auto_->SetChecked(autoMode_ != 0);
    if (onlyBracketBox_) {
        onlyBracketCaption_->setText(text.LookupText("SpkCfg", "NULL", "Only SURROUND-KIT"));
        onlyBracket_ = ReadFour(kBracketKey, "UseBracket", false) == 1 ? 1 : 0;
        onlyBracketBox_->SetChecked(onlyBracket_ != 0);
    }
    for (int n = 1; n <= 3; ++n)
        RefreshButton(n);
}

// Opens the default DirectSound device only long enough to query the speaker mode and keeps its
// low byte; returns 0 when the device cannot be created.
std::uint32_t UioConnectorGroup::SpeakerMode() const {
    platform::DWORD mode = 0;
    platform::IDirectSound* ds = nullptr;
    if (platform::DirectSoundCreate(nullptr, &ds, nullptr) == platform::DS_OK) {
        QuerySpeakerMode(state_.driver.ops, ds, &mode);
        ds->Release();
    }
    return mode & 0xFF;
}

void UioConnectorGroup::RefreshButton(int n) {
    std::uint16_t present = 1;
    // Presence takes a 0-based index, while the type calls take 1-based numbers. If the read
    // fails, present stays 1 and a message is shown, so the caption comes from the stored type.
    const bool read = state_.driver.ops.GetJackPresence(n - 1, present) != 0;
    if (!read)
        platform::MessageBox(
            QStringLiteral("GetBack Panel UIO%1 Connector Status Fail!").arg(n).toStdString(),
            state_.flags.windowTitle, platform::MessageBoxKind::Plain);
    const auto& t = state_.language;
    const std::int16_t type = state_.jackSense.uioTypes[static_cast<std::size_t>(n - 1)];
    QString device;
    if (read && present == 0) {
        device = t.LookupText("UAJ", "NoConnect", "Not connected.");
    } else if (type == pagekit::kUioLineIn) {
        device = t.LookupText("SpkCfg", "LineIn", "Line In");
    } else if (type == pagekit::kUioMicrophone) {
        device = t.LookupText("JackSense", "Microphone", "Microphone");
    } else if (type == pagekit::kUioOutput) {
        // Headphone and stereo modes win for any jack. Otherwise jack 1 reads front, jack 2 rear,
        // and jack 3 rear in quad mode or centre/subwoofer in any other mode. For example, mode 0
        // with n = 3 gives the centre/subwoofer caption.
        const std::uint32_t mode = SpeakerMode();
        if (mode == kHeadphone)
            device = t.LookupText("SpkCfg", "Headphone", "Headphone");
        else if (mode == kStereo)
            device = t.LookupText("SpkCfg", "SpkOut", "Line Out");
        else if (n == 1)
            device = t.LookupText("SpkCfg", "Front", "Front Speaker Out");
        else if (n == 2 || mode == kQuad)
            device = t.LookupText("SpkCfg", "Surround", "Rear Speaker Out");
        else
            device = t.LookupText("SpkCfg", "CenLfe", "Center/Subwoofer Speaker Out");
    } else if (type == pagekit::kUioEmpty) {
        device = t.LookupText("UAJ", "NoConnect", "Not connected.");
    } else {
        device = t.LookupText("JackSense", "Unknow", "Unknown");
    }
    Button(n)->SetCaption(device + "(UAJ)");
}

void UioConnectorGroup::ButtonClick(int n) {
    const std::uint32_t mode = SpeakerMode();
    // Chooses the same captions RefreshButton would use, so the dialog's output row names the jack
    // as the button does.
    int variant = TCUIOCorrectionForm::kFront;
    if (mode == kHeadphone)
        variant = TCUIOCorrectionForm::kHeadphone;
    else if (mode == kStereo)
        variant = TCUIOCorrectionForm::kSpeakerOut;
    else if (n == 2 || (n == 3 && mode == kQuad))
        variant = TCUIOCorrectionForm::kSurround;
    else if (n == 3)
        variant = TCUIOCorrectionForm::kCenLfe;
    auto& types = state_.jackSense.uioTypes;
    dialog_->SetType(types[static_cast<std::size_t>(n - 1)]);
    dialog_->SetOutputCaption(variant);
    // On cancel, neither the driver nor the shared types change.
    if (platform::RunModalDialog("TCUIOCorrectionForm", [this] { return dialog_->exec(); }) !=
        QDialog::Accepted)
        return;
    // The shared array takes the dialog's type whatever the driver's answer to SetUioType.
    types[static_cast<std::size_t>(n - 1)] = dialog_->Type();
    driver::Operations& ops = state_.driver.ops;
    ops.SetUioType(static_cast<std::uint32_t>(n), static_cast<std::uint16_t>(dialog_->Type()));
    // The second and third jacks share the rear outputs: unless the other one is an output, the
    // driver's retasking mode is set back.
    if (n == 2 || n == 3) {
        std::uint16_t other = 0;
        if (ops.GetUioType(n == 2 ? 3 : 2, other) && other != pagekit::kUioOutput)
            ops.SetUioMode(0);
    }
    RefreshButton(n);
}

void UioConnectorGroup::ReadAutoMode() {
    autoMode_ = ReadFour(kUajKey, "AutoNextTime", false) == 1 ? 1 : 0;
    auto_->SetChecked(autoMode_ != 0);
}

void UioConnectorGroup::AutoClick() {
    // Clicks that arrive before the program finishes constructing are undone: the box returns to
    // the stored value and nothing is written.
    if (!state_.flags.constructionComplete) {
        auto_->SetChecked(autoMode_ != 0);
        return;
    }
    autoMode_ = auto_->Checked() ? 1 : 0;
    WriteFour(kUajKey, "AutoNextTime", platform::REG_DWORD, autoMode_);
    // This runs after the registry write so that the restore installed by UniversalJackPage::SetUp
    // rereads the new flag through ReadAutoMode.
    if (state_.jackSense.speakerModeRestore)
        state_.jackSense.speakerModeRestore();
}

void UioConnectorGroup::OnlyBracketClick() {
    onlyBracket_ = onlyBracketBox_->Checked() ? 1 : 0;
    // The list is edited before applySelectedMode so that the page applies whatever entry is
    // selected after the change. With the flag on, a four-entry list gains the eight-channel
    // entry; with it off, a five-entry list loses it.
    if (auto* modes = page_->findChild<QComboBox*>("SpeakerConfigPanel_ComboBox")) {
        if (onlyBracket_ && modes->count() == 4)
            modes->addItem("8CH " + state_.language.LookupText("SpkCfg", "SpkMode", "Speaker"));
        if (!onlyBracket_ && modes->count() == 5) {
            // The eight-channel mode needs the bracket: the four-channel one stands in.
            if (modes->currentIndex() == 4)
                modes->setCurrentIndex(3);
            modes->removeItem(4);
        }
    }
    for (const char* name : kBracketLabels)
        if (auto* label = page_->findChild<QWidget*>(name))
            label->setEnabled(onlyBracket_ != 0);
    if (applySelectedMode)
        applySelectedMode();
    // The flag is stored last and as REG_BINARY, unlike the REG_DWORD automatic flag; ReadFour
    // reads either back as four bytes.
    WriteFour(kBracketKey, "UseBracket", platform::REG_BINARY, onlyBracket_);
}

} // namespace speakers
