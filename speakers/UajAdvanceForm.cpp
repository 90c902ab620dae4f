/*
 * A non-modal dialog with two check boxes, one to pop up on plug-in and one to auto-detect at the
 * next plug-in. Each time the dialog is shown, showEvent reloads both values from the preferences
 * key (defaulting to 1 and 0). Box clicks mirror into autoPopup_ and autoNextTime_, OK writes both
 * as DWORDs, creating the key if needed, and Cancel only closes. In automatic mode the next-time
 * box and its caption are disabled.
 */
#include "speakers/UajAdvanceForm.h"

#include "controls/TRzBmpButton.h"
#include "controls/TepBMPCheckBox.h"
#include "controls/TepLabel.h"
#include "pagekit/text/LanguageFonts.h"
#include "pagekit/text/LanguageState.h"
#include "platform/Registry.h"

namespace speakers {
namespace {

// A 4-byte value of the preferences key; `value` keeps its default when missing.
void ReadPreference(const char* name, std::uint32_t& value) {
    platform::RegistryKey key;
    std::uint32_t stored = 0;
    platform::DWORD type = 0, size = sizeof stored;
    // The type is read but not checked; a value of any type that is four bytes long is used.
    if (platform::RegistryKey::Open(platform::RootKey::CurrentUser, kUajPreferencesKey, key) ==
            platform::ERROR_SUCCESS &&
        key.QueryValue(name, &type, &stored, &size) == platform::ERROR_SUCCESS &&
        size == sizeof stored)
        value = stored;
}

} // namespace

TAdvance_Form::TAdvance_Form(const pagekit::text::LanguageState& language, QWidget* parent)
    : controls::SkinDialog("TAdvance_Form", parent, QSize(380, 170)), language_(language) {
    setModal(false);
    autoNextBox_ = new controls::TepBMPCheckBox("AutoDetectNextTime_CheckBox", this);
    autoNextBox_->move(24, 50);
    autoNextCaption_ = AddLabel("AutoDetectNextTime_Label", QRect(52, 46, 310, 24));
    autoPopupBox_ = new controls::TepBMPCheckBox("AutoPopup_CheckBox", this);
    autoPopupBox_->move(24, 84);
    autoPopupCaption_ = AddLabel("AutoPopup_Label", QRect(52, 80, 310, 24));
    ok_ = AddButton("OK_Button", QPoint(160, 128));
    cancel_ = AddButton("CANCEL_Button", QPoint(268, 128));

    connect(autoPopupBox_, &controls::TepBMPCheckBox::Click, this,
            [this] { autoPopup_ = autoPopupBox_->Checked() ? 1 : 0; });
    connect(autoNextBox_, &controls::TepBMPCheckBox::Click, this,
            [this] { autoNextTime_ = autoNextBox_->Checked() ? 1 : 0; });
    // The captions tick their boxes as the boxes do.
    for (auto [caption, box] :
         {std::pair{autoPopupCaption_, autoPopupBox_}, std::pair{autoNextCaption_, autoNextBox_}})
        connect(caption, &controls::TepLabel::Click, box, [target = box] {
            // Clicking a caption does nothing while its box is disabled. Otherwise it emits the
            // box's Click so the field updates as it would for a direct box click.
            if (target->isEnabled()) {
                target->SetChecked(!target->Checked());
                emit target->Click();
            }
        });
    connect(ok_, &controls::TRzBmpButton::Click, this, &TAdvance_Form::OK_ButtonClick);
    connect(cancel_, &controls::TRzBmpButton::Click, this, &TAdvance_Form::CANCEL_ButtonClick);
}

void TAdvance_Form::Open(bool automaticMode) {
    automaticMode_ = automaticMode;
    // Already open: brought to the front with the choices not yet stored kept.
    autoNextBox_->setEnabled(!automaticMode_);
    autoNextCaption_->setEnabled(!automaticMode_);
    show();
    raise();
    activateWindow();
}

void TAdvance_Form::showEvent(QShowEvent* event) {
    const auto& t = language_;
    pagekit::text::UseDefaultCharSet(this);
    for (QWidget* caption :
         {static_cast<QWidget*>(autoPopupCaption_), static_cast<QWidget*>(autoNextCaption_)})
        pagekit::text::UseDefaultCharSet(caption);
    SetCaption(t.LookupText("UAJ", "Advance", "Advance..."));
    autoNextCaption_->setText(
        t.LookupText("UAJ", "AutoNext", "Auto-detection at next plugging in"));
    autoPopupCaption_->setText(
        t.LookupText("UAJ", "AutoPopup", "Pop up automatically when plugging in"));
    ok_->SetCaption(t.LookupText("JackSense", "OK", "OK"));
    cancel_->SetCaption(t.LookupText("JackSense", "Cancel", "Cancel"));
    // In automatic mode every plug-in is detected anyway.
    autoNextBox_->setEnabled(!automaticMode_);
    autoNextCaption_->setEnabled(!automaticMode_);
    // Defaults are set before reading, so a missing value leaves pop-up on and next-time off.
    autoPopup_ = 1;
    autoNextTime_ = 0;
    ReadPreference("AutoPopup", autoPopup_);
    ReadPreference("AutoNextTime", autoNextTime_);
    autoPopupBox_->SetChecked(autoPopup_ != 0);
    autoNextBox_->SetChecked(autoNextTime_ != 0);
    controls::SkinDialog::showEvent(event);
}

void TAdvance_Form::OK_ButtonClick() {
    platform::RegistryKey key;
    // If the key cannot be created, nothing is stored but the dialog still closes.
    if (platform::RegistryKey::Create(platform::RootKey::CurrentUser, kUajPreferencesKey, key) ==
        platform::ERROR_SUCCESS) {
        key.SetDword("AutoNextTime", autoNextTime_);
        key.SetDword("AutoPopup", autoPopup_);
    }
    close();
}

void TAdvance_Form::CANCEL_ButtonClick() {
    close();
}

} // namespace speakers
