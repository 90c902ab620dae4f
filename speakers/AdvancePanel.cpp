/*
 * Builds the advanced settings page and keeps it in step with the system. The preferred playback
 * and recording lists are filled from DirectSound enumerations of the maker's HD devices and
 * preselected from the Sound Mapper registry values, and a choice by the user writes the value
 * back. The dual-device box mirrors a flag in the driver data file and offers a restart when it
 * changes. The language list and the tray switch are wired to shared state. The constructor
 * creates, places and connects the widgets but fills in no captions or values, so SetUp must run
 * before the page shows its data.
 */
#include "speakers/AdvancePanel.h"

#include "controls/TepBMPButton.h"
#include "controls/TepBMPCheckBox.h"
#include "controls/TepBMPSwitch.h"
#include "controls/TepLabel.h"
#include "pagekit/ControlCenter.h"
#include "pagekit/text/LanguageChange.h"
#include "pagekit/text/LanguageCombo.h"
#include "pagekit/text/RefreshOrder.h"
#include "platform/Dialogs.h"
#include "platform/DirectSound.h"
#include "platform/Registry.h"
#include "platform/Shutdown.h"
#include "speakers/PageCaption.h"

#include <QComboBox>
#include <QSignalBlocker>

#include <array>
#include <cstring>
#include <vector>

namespace speakers {
namespace {

// Enumeration stops once this many matching descriptions have been collected, so each list holds
// at most ten entries.
constexpr std::size_t kMaxListedDevices = 10;

// The maker's HD devices an enumeration reports, in its order, at most ten.
std::vector<std::string> MakerHdDevices(platform::HRESULT (*enumerate)(platform::LPDSENUMCALLBACK,
                                                                       void*)) {
    std::vector<std::string> found;
    // The callback keeps descriptions that contain both the maker's name and "HD", and it skips
    // entries without a GUID; a null description counts as empty and never matches. Returning 0
    // ends the enumeration, so an eleventh matching device is never reached.
    enumerate(
        [](const platform::GUID* guid, const char* description, const char*,
           void* context) -> platform::BOOL {
            auto& list = *static_cast<std::vector<std::string>*>(context);
            const std::string_view d = description ? description : "";
            if (guid && d.find("Corvane") != std::string_view::npos &&
                d.find("HD") != std::string_view::npos)
                list.emplace_back(d);
            return list.size() < kMaxListedDevices ? 1 : 0;
        },
        &found);
    return found;
}

std::string StoredPreferred(const char* name) {
    platform::RegistryKey key;
    // A missing key, like a missing or unreadable value, yields an empty string, which ReadState
    // treats as no preferred device.
    if (platform::RegistryKey::Open(platform::RootKey::CurrentUser, kSoundMapperKey, key) !=
        platform::ERROR_SUCCESS)
        return {};
    // A value longer than the buffer is not a description this page wrote: it counts as none.
    std::array<char, 256> buffer{};
    platform::DWORD size = static_cast<platform::DWORD>(buffer.size());
    // On success, size holds the number of bytes the value occupies, and that count bounds the
    // text read below.
    if (key.QueryValue(name, nullptr, buffer.data(), &size) != platform::ERROR_SUCCESS)
        return {};
    return SoundMapperText(buffer.data(), size);
}

} // namespace

// Stops at the first zero byte or at size, whichever comes first: a 48-byte value holding a
// 20-character description gives those 20 characters, and with no zero at all every byte is kept.
std::string SoundMapperText(const void* bytes, std::size_t size) {
    const auto* text = static_cast<const char*>(bytes);
    return std::string(text, strnlen(text, size));
}

// Widgets are placed at fixed pixel positions; their captions stay empty until RefreshCaptions
// runs from SetUp or after a language change.
AdvancePanel::AdvancePanel(pagekit::ControlCenter& state, const QString& name, QWidget* parent)
    : pagekit::PagePanel(name, state, parent) {
    info_ = new controls::TepBMPButton("AzAdvancePanel_Info_epBMPButton", this);
    info_->SetGlyph("BTN_EDIT");
    info_->move(660, 12);
    info_->setToolTip(tr("Information"));
    connect(info_, &controls::TepBMPButton::Click, this, &AdvancePanel::InfoClicked);

    deviceTitle_ = PageCaption("AzAdvancePanel_AudDevSet_Label", this, {24, 48, 660, 22});
    QFont bold = deviceTitle_->font();
    bold.setBold(true);
    deviceTitle_->setFont(bold);
    dual_ = new controls::TepBMPCheckBox("AzAdvancePanel_EnableDual_epBMPCheckBox", this);
    dual_->move(36, 82);
    connect(dual_, &controls::TepBMPCheckBox::Click, this, &AdvancePanel::DualClicked);
    dualLabel_ = PageCaption("AzAdvancePanel_EnableDual_Label", this, {62, 79, 620, 22});
    dualInfo_ = PageCaption("AzAdvancePanel_EnableDualInfo_Label", this, {62, 101, 620, 22});
    playbackLabel_ =
        PageCaption("AzAdvancePanel_PrefPlaybackDevice_Label", this, {36, 136, 240, 22});
    playback_ = new QComboBox(this);
    playback_->setObjectName("AzAdvancePanel_PrefPlaybackDevice_ComboBox");
    playback_->setGeometry(280, 134, 300, 24);
    // activated fires only on a choice by the user, so filling or preselecting the list from code
    // never writes the registry.
    connect(playback_, &QComboBox::activated, this, [this] { PreferredChanged(true); });
    recordLabel_ = PageCaption("AzAdvancePanel_PrefRecordDevice_Label", this, {36, 170, 240, 22});
    record_ = new QComboBox(this);
    record_->setObjectName("AzAdvancePanel_PrefRecordDevice_ComboBox");
    record_->setGeometry(280, 168, 300, 24);
    connect(record_, &QComboBox::activated, this, [this] { PreferredChanged(false); });
    note_ = PageCaption("AzAdvancePanel_Note_Label", this, {36, 202, 640, 36});

    languageLabel_ = PageCaption("AzAdvancePanel_Lang_Label", this, {36, 262, 240, 22});
    language_ = new QComboBox(this);
    language_->setObjectName("AzAdvancePanel_Lang_ComboBox");
    language_->setGeometry(280, 260, 220, 24);
    connect(language_, &QComboBox::activated, this,
            [this] { pagekit::text::OnLanguageChange(Language(), language_); });
    trayLabel_ = PageCaption("AzAdvancePanel_ShowIcon_Label", this, {100, 306, 500, 22});
    tray_ = new controls::TepBMPSwitch("AzAdvancePanel_ShowIcon_epBMPSwitch", this);
    tray_->move(36, 304);
    // State 0 means shown.
    connect(tray_, &controls::TepBMPSwitch::OnOff, this,
            [this](int switchState) { Tray().Request(switchState == 0); });
    // Changes to the tray state from any source reach the switch through Changed, which keeps its
    // position in step with the tray state.
    connect(&Tray(), &pagekit::TrayState::Changed, this,
            [this](bool shown) { tray_->SetState(shown ? 0 : 1); });
    // If the tray reports it cannot be used, the switch and its label are hidden.
    connect(&Tray(), &pagekit::TrayState::Unavailable, this, &AdvancePanel::HideTraySwitch);
    // Registers RefreshCaptions under this page's slot, so a language change relabels the page.
    Language().Refreshes().Add(pagekit::text::RefreshSlot::AdvancePage, this,
                               [this] { RefreshCaptions(); });
}

// Sets the switch to the hidden state before hiding it, so its state agrees with a tray icon that
// cannot show.
void AdvancePanel::HideTraySwitch() {
    tray_->SetState(1);
    tray_->hide();
    trayLabel_->hide();
}

void AdvancePanel::RefreshCaptions() {
    const auto& t = Language();
    deviceTitle_->setText(t.LookupText("Advance", "AudDevSet", "Audio Device Setting"));
    dualLabel_->setText(t.LookupText("Advance", "EnDualDev", "Enable dual audio device mode"));
    dualInfo_->setText(
        t.LookupText("Advance", "EnDualDevInfo",
                     "(Front panel audio device independent from rear panel audio device)"));
    playbackLabel_->setText(t.LookupText("Advance", "PrePlayback", "Preferred playback device"));
    recordLabel_->setText(t.LookupText("Advance", "PreRecord", "Preferred recording device"));
    note_->setText(t.LookupText(
        "Advance", "Note",
        "Note: please select your \"preferred device\" before playback or recording."));
    languageLabel_->setText(t.LookupText("General", "Language", "Preferred language"));
    trayLabel_->setText(t.LookupText("General", "ShowIcon", "Sound Manager show on system tray"));
}

// Order matters: captions need the language set up first, and ReadState can only select entries
// once FillDevices has put them in the lists.
void AdvancePanel::SetUp() {
    pagekit::text::SetUpLanguageCombo(Language(), language_,
                                      pagekit::text::LanguageComboOwner::Advance);
    RefreshCaptions();
    tray_->SetState(Tray().Shown() ? 0 : 1);
    FillDevices();
    ReadState();
}

void AdvancePanel::FillDevices() {
    // One loop serves both lists: playback uses the playback enumeration and recording uses the
    // capture enumeration.
    for (const bool play : {true, false}) {
        QComboBox* combo = play ? playback_ : record_;
        // Blocks the combo's signals while it is cleared and refilled, so index changes made here
        // reach no connected slot.
        const QSignalBlocker quiet(combo);
        combo->clear();
        for (const std::string& d : MakerHdDevices(play ? &platform::DirectSoundEnumerate
                                                        : &platform::DirectSoundCaptureEnumerate))
            combo->addItem(QString::fromStdString(d));
    }
}

void AdvancePanel::ReadState() {
    for (const bool play : {true, false}) {
        QComboBox* combo = play ? playback_ : record_;
        const std::string stored = StoredPreferred(play ? "Playback" : "Record");
        int index = -1;
        // Takes the first entry whose text contains the stored description; for example, a stored
        // "HD Audio" matches an entry "Front HD Audio". An empty stored value skips the search and
        // leaves the index at -1.
        for (int i = 0; i < combo->count() && index < 0 && !stored.empty(); ++i)
            if (combo->itemText(i).toStdString().find(stored) != std::string::npos)
                index = i;
        const QSignalBlocker quiet(combo);
        // An index of -1 clears the selection, which is what a missing or unmatched value shows.
        combo->setCurrentIndex(index);
    }
    // The dual-device flag as the driver data file has it (the block's flag 0 means dual).
    driver::Operations& ops = Driver().ops;
    // If the file cannot be loaded, the box keeps whatever state it already had.
    if (ops.LoadDualStateFromFile(true)) {
        const QSignalBlocker quiet(dual_);
        dual_->SetChecked(ops.DualState()[0] == 0);
    }
}

void AdvancePanel::PreferredChanged(bool playback) {
    QComboBox* combo = playback ? playback_ : record_;
    // With no selection, as after an unmatched ReadState, nothing is written.
    if (combo->currentIndex() < 0)
        return;
    // Always 48 bytes: the description, cut to fit with its terminating zero, and zeros.
    std::array<char, kSoundMapperValueBytes> value{};
    const std::string text = combo->currentText().toStdString();
    // Copies at most 47 bytes, so the last byte always stays zero: a 60-character description is
    // stored as its first 47 characters.
    std::memcpy(value.data(), text.data(), std::min(text.size(), value.size() - 1));
    platform::RegistryKey key;
    // If Create fails, nothing is written and no message is shown.
    if (platform::RegistryKey::Create(platform::RootKey::CurrentUser, kSoundMapperKey, key) !=
        platform::ERROR_SUCCESS)
        return;
    // The whole 48-byte buffer, trailing zeros included, is written as a string value.
    key.SetValue(playback ? "Playback" : "Record", platform::REG_SZ, value.data(),
                 static_cast<platform::DWORD>(value.size()));
}

void AdvancePanel::DualClicked() {
    driver::Operations& ops = Driver().ops;
    // A checked box stores 0 (dual) and an unchecked one stores 1. The file is saved before the
    // question is asked, so the change is kept whether or not the user restarts now.
    ops.DualState()[0] = dual_->Checked() ? 0 : 1;
    ops.SaveDualStateToFile();
    const QString text = Language().LookupText(
        "Advance", "Reboot",
        "The new audio device mode takes effect after Windows restarts. Restart now?");
    // Only a Yes answer restarts; any other answer leaves the new mode waiting for the next start.
    if (platform::MessageBox(text.toStdString(), Flags().windowTitle,
                             platform::MessageBoxKind::WarningYesNo) == platform::IDYES)
        platform::RestartWindows();
}

} // namespace speakers
