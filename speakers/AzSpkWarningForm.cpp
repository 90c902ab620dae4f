/*
 * Decides whether to warn that the speaker page is showing the front-panel device, and shows that
 * warning as a dialog. Wanted checks a registry opt-out and the DirectSound device order, and
 * OKClick records the opt-out when the box is ticked.
 */
#include "speakers/AzSpkWarningForm.h"

#include "controls/TepBMPCheckBox.h"
#include "controls/TepLabel.h"
#include "pagekit/text/LanguageState.h"
#include "platform/DirectSound.h"
#include "speakers/SpeakerRegistry.h"

#include <QPushButton>

#include <string_view>

namespace speakers {
namespace {

constexpr const char* kInitApKeyName = "Software\\Corvane\\InitAP";

// The first maker device naming "front" or "rear" ("front" looked for first in each name).
bool FrontDeviceFirst() {
    int found = 0; // 1 front, 2 rear
    // Walks the playback devices in system order, ignoring descriptions that contain neither maker
    // name; the first remaining one that names "front" or "rear" ends the walk. For example, a
    // maker device naming "rear" listed before one naming "front" gives 2, so the result is false;
    // finding no such device leaves 0, which is also false.
    platform::DirectSoundEnumerate(
        [](const platform::GUID*, const char* description, const char*,
           void* context) -> platform::BOOL {
            const std::string_view d = description ? description : "";
            if (d.find("Corvane") == std::string_view::npos &&
                d.find("Ostrel") == std::string_view::npos)
                return 1;
            int& result = *static_cast<int*>(context);
            // A description containing both words counts as front, because front is tested first.
            if (d.find("front") != std::string_view::npos)
                result = 1;
            else if (d.find("rear") != std::string_view::npos)
                result = 2;
            return result == 0 ? 1 : 0;
        },
        &found);
    return found == 1;
}

} // namespace

TAzSpkWarning_Form::TAzSpkWarning_Form(const pagekit::text::LanguageState& text, QWidget* parent)
    : QDialog(parent) {
    setObjectName("TAzSpkWarning_Form");
    setWindowTitle(text.LookupText("AzSpk", "FPTitle", "Front Speaker Config"));
    setFixedSize(420, 170);
    auto* message = new controls::TepLabel("TAzSpkWarning_Form_Message_Label", this);
    message->setGeometry(16, 14, 388, 70);
    message->setWordWrap(true);
    message->setText(QStringLiteral(
        "The front panel jacks are the playback device now. Speakers and headphones on the back "
        "panel are configured on this page when the rear device is chosen."));
    check_ = new controls::TepBMPCheckBox("MsgCheckBox", this);
    check_->move(16, 96);
    auto* never = new controls::TepLabel("TAzSpkWarning_Form_MsgCheckBox_Label", this);
    never->setGeometry(42, 93, 360, 22);
    never->setText(text.LookupText("Help", "NeverShow", "Never show this information again"));
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName("TAzSpkWarning_Form_OK_Button");
    ok->setGeometry(170, 128, 80, 28);
    connect(ok, &QPushButton::clicked, this, &TAzSpkWarning_Form::OKClick);
}

void TAzSpkWarning_Form::OKClick() {
    // The value is written only when it is absent, so an existing opt-out keeps its stored value.
    if (check_->Checked() &&
        !StoredValueExists(platform::RootKey::CurrentUser, kInitApKeyName, "DisableAzSpkWarn"))
        WriteStoredValue(platform::RootKey::CurrentUser, kInitApKeyName, "DisableAzSpkWarn", 1);
    accept();
}

bool TAzSpkWarning_Form::Wanted() {
    platform::RegistryKey key;
    // A key that cannot be opened also means no warning, just as the opt-out value being present
    // does.
    if (platform::RegistryKey::Open(platform::RootKey::CurrentUser, kInitApKeyName, key) !=
            platform::ERROR_SUCCESS ||
        key.ValueExists("DisableAzSpkWarn"))
        return false;
    return FrontDeviceFirst();
}

} // namespace speakers
