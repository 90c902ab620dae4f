/*
 * Shows the pre-run notice asking that other audio programs be stopped, with a never-show box and
 * an OK button. Texts are set on each show. Each change of the box is written through
 * WriteShowAutoSenseWarn at once, so the choice is kept however the dialog closes.
 */
#include "jacksense/JSWarningForm.h"

#include "controls/TRzBmpButton.h"
#include "controls/TepBMPCheckBox.h"
#include "controls/TepLabel.h"
#include "jacksense/SenseOptions.h"
#include "pagekit/text/LanguageState.h"

namespace jacksense {

TJS_WARNING::TJS_WARNING(const pagekit::text::LanguageState& language, QWidget* parent)
    : controls::SkinDialog("TJS_WARNING", parent, QSize(400, 170)), language_(language) {
    text_ = AddLabel("JS_WARNING_Info_Label", QRect(20, 44, 360, 40));
    neverShow_ = new controls::TepBMPCheckBox("JS_WARNING_NeverShow_epBMPCheckBox", this);
    neverShow_->move(20, 96);
    neverShowCaption_ = AddLabel("JS_WARNING_NeverShow_Label", QRect(46, 94, 334, 22));
    // Toggles the box before NeverShowClick reads it, so the stored value follows the new state.
    connect(neverShowCaption_, &controls::TepLabel::Click, neverShow_, [this] {
        neverShow_->SetChecked(!neverShow_->Checked());
        NeverShowClick();
    });
    connect(neverShow_, &controls::TepBMPCheckBox::Click, this, &TJS_WARNING::NeverShowClick);
    ok_ = AddButton("JS_WARNING_OK_Button", QPoint(152, 130));
    connect(ok_, &controls::TRzBmpButton::Click, this, &QDialog::accept);
}

void TJS_WARNING::showEvent(QShowEvent* event) {
    SetCaption(language_.LookupText("General", "Info", "Information"));
    text_->setText(language_.LookupText("JackSense", "BSInfo",
                                        "Please stop other audio applications before starting."));
    neverShowCaption_->setText(
        language_.LookupText("Help", "NeverShow", "Never show this information again"));
    ok_->SetCaption(language_.LookupText("JackSense", "OK", "OK"));
    controls::SkinDialog::showEvent(event);
}

void TJS_WARNING::NeverShowClick() {
    // Inverse of the box: checked stores 0. Unchecking it again writes 1 back.
    showAgain_ = neverShow_->Checked() ? 0 : 1;
    WriteShowAutoSenseWarn(showAgain_);
}

} // namespace jacksense
