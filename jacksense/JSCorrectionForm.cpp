/*
 * Shows a skinned dialog where the user says which kind of device a jack holds. It has four radio
 * buttons with clickable captions, a reset check box and OK; the fourth kind, line-in, is visible
 * only when offered. Each click stores the kind number in chosen_. showEvent refreshes the texts,
 * rechecks the chosen kind and clears the reset state on every showing. OK records kReset or
 * kApply from the check box and accepts.
 */
#include "jacksense/JSCorrectionForm.h"

#include "controls/TRzBmpButton.h"
#include "controls/TepBMPCheckBox.h"
#include "controls/TepBMPRadioButton.h"
#include "controls/TepLabel.h"
#include "pagekit/text/LanguageState.h"

namespace jacksense {
namespace {

// All four radio buttons share one group, so checking one unchecks the others.
constexpr int kKindGroup = 1;
constexpr const char* kKindNames[] = {"PowerSpeaker", "Microphone", "Headphone", "LineIn"};

} // namespace

// The dialog is 30 pixels taller when the line-in kind is offered.
TJSCorrectionForm::TJSCorrectionForm(const pagekit::text::LanguageState& language,
                                     bool manualSelection, bool lineInOffered, QWidget* parent)
    : controls::SkinDialog("TJSCorrectionForm", parent, QSize(380, lineInOffered ? 330 : 300)),
      language_(language), manualSelection_(manualSelection), lineInOffered_(lineInOffered) {
    prompt_ = AddLabel("JSCorrectionForm_ConDev_Label", QRect(20, 42, 340, 22));
    kinds_ = new QWidget(this);
    kinds_->setObjectName("JSCorrectionForm_Kind_GroupBox");
    // The fourth kind needs the taller box.
    kinds_->setGeometry(20, 68, 340, lineInOffered ? 140 : 108);
    kinds_->setStyleSheet("#JSCorrectionForm_Kind_GroupBox { border: 1px solid #8a9ab8;"
                          " border-radius: 6px; background: rgba(255,255,255,120); }");
    for (std::size_t i = 0; i < kind_.size(); ++i) {
        const QString stem = QStringLiteral("JSCorrectionForm_%1").arg(kKindNames[i]);
        kind_[i] = new controls::TepBMPRadioButton(stem + "_epBMPRadioButton", kinds_, kKindGroup);
        kind_[i]->move(12, 10 + 32 * static_cast<int>(i));
        kindCaption_[i] = new controls::TepLabel(stem + "_Label", kinds_);
        kindCaption_[i]->setGeometry(40, 8 + 32 * static_cast<int>(i), 290, 22);
        // Radio index 0 to 3 becomes kind 1 to 4.
        const auto kind = static_cast<std::uint8_t>(i + 1);
        connect(kind_[i], &controls::TepBMPRadioButton::Click, this,
                [this, kind] { chosen_ = kind; });
        // A caption click acts like a click on its button, but not while reset has disabled the
        // buttons.
        connect(kindCaption_[i], &controls::TepLabel::Click, this, [this, i, kind] {
            if (!kind_[i]->isEnabled())
                return;
            kind_[i]->SetChecked(true);
            chosen_ = kind;
        });
    }
    kind_[3]->setVisible(lineInOffered);
    kindCaption_[3]->setVisible(lineInOffered);
    // The reset row follows the box's actual bottom, so it moves down with the taller box.
    const int below = kinds_->geometry().bottom() + 14;
    reset_ = new controls::TepBMPCheckBox("JSCorrectionForm_Reset_epBMPCheckBox", this);
    reset_->move(20, below);
    resetCaption_ = AddLabel("JSCorrectionForm_Reset_Label", QRect(46, below - 2, 314, 22));
    connect(reset_, &controls::TepBMPCheckBox::Click, this, &TJSCorrectionForm::ResetClick);
    // The caption toggles the box itself and then runs the handler the box's own click runs.
    connect(resetCaption_, &controls::TepLabel::Click, this, [this] {
        reset_->SetChecked(!reset_->Checked());
        ResetClick();
    });
    ok_ = AddButton("JSCorrectionForm_OK_Button", QPoint(142, height() - 42));
    connect(ok_, &controls::TRzBmpButton::Click, this, [this] {
        result_ = resetState_ ? kReset : kApply;
        accept();
    });
}

void TJSCorrectionForm::showEvent(QShowEvent* event) {
    const auto& t = language_;
    SetCaption(manualSelection_ ? t.LookupText("JackSense", "ManualSel", "Manual Selection")
                                : t.LookupText("JackSense", "Correction", "Correction..."));
    ok_->SetCaption(t.LookupText("JackSense", "OK", "OK"));
    resetCaption_->setText(t.LookupText("JackSense", "Reset", "Reset to automatic selection"));
    prompt_->setText(t.LookupText("JackSense", "ConDev2", "This device should be recognized as :"));
    kindCaption_[0]->setText(t.LookupText("JackSense", "Aspeaker", "Power Speaker"));
    kindCaption_[1]->setText(t.LookupText("JackSense", "Microphone", "Microphone"));
    kindCaption_[2]->setText(t.LookupText("JackSense", "SHeadphone", "Stereo Headphone") + " / " +
                             t.LookupText("JackSense", "Pspeaker", "Passive Speaker"));
    kindCaption_[3]->setText(t.LookupText("JackSense", "SLineIn", "Stereo Line In"));
    // Any kind the dialog does not offer checks the first.
    const std::size_t offered = lineInOffered_ ? 4 : 3;
    // For example, kind 4 without line-in maps to index 0, the power speaker, and kind 2 maps to
    // index 1.
    const std::size_t checked = chosen_ >= 1 && chosen_ <= offered ? chosen_ - 1u : 0u;
    kind_[checked]->SetChecked(true);
    // Each showing starts with reset cleared and every button enabled, whatever the last showing
    // left.
    resetState_ = false;
    reset_->SetChecked(false);
    for (auto* k : kind_)
        k->setEnabled(true);
    controls::SkinDialog::showEvent(event);
}

// The kinds and their captions are enabled only while reset is unchecked.
void TJSCorrectionForm::ResetClick() {
    resetState_ = reset_->Checked();
    for (auto* k : kind_)
        k->setEnabled(!resetState_);
    for (auto* c : kindCaption_)
        c->setEnabled(!resetState_);
}

} // namespace jacksense
