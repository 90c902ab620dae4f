/*
 * Lets the user retype one universal jack as an output, a line input or a microphone. The dialog
 * shows three grouped radio buttons, each with a clickable caption, and OK/Cancel close it as
 * accept or reject. The caller sets the type and the output caption before exec and reads Type()
 * only after acceptance, because every click writes type_ at once. All texts are looked up each
 * time the dialog is shown, so a language change between openings is picked up.
 */
#include "speakers/UioTypeForm.h"

#include "controls/TRzBmpButton.h"
#include "controls/TepBMPRadioButton.h"
#include "controls/TepLabel.h"
#include "pagekit/JackSenseResults.h"
#include "pagekit/text/LanguageState.h"

namespace speakers {
namespace {

constexpr int kGroup = 1;
// The choices in order, and the type each sets.
constexpr const char* kNames[] = {"Output", "LineIn", "Microphone"};
// Parallel to kNames: index i of both arrays describes the same row.
constexpr std::int16_t kTypes[] = {pagekit::kUioOutput, pagekit::kUioLineIn,
                                   pagekit::kUioMicrophone};

} // namespace

TCUIOCorrectionForm::TCUIOCorrectionForm(const pagekit::text::LanguageState& language,
                                         QWidget* parent)
    : controls::SkinDialog("TCUIOCorrectionForm", parent, QSize(360, 230)), language_(language) {
    prompt_ = AddLabel("CUIOCorrectionForm_ConDev_Label", QRect(20, 42, 320, 22));
    // Rows are 32 pixels apart from y = 76, with each caption two pixels above its button.
    for (std::size_t i = 0; i < choice_.size(); ++i) {
        const QString stem = QStringLiteral("CUIOCorrectionForm_%1").arg(kNames[i]);
        const int y = 76 + 32 * static_cast<int>(i);
        choice_[i] = new controls::TepBMPRadioButton(stem + "_epBMPRadioButton", this, kGroup);
        choice_[i]->move(28, y);
        caption_[i] = AddLabel(stem + "_Label", QRect(56, y - 2, 280, 22));
        const std::int16_t type = kTypes[i];
        connect(choice_[i], &controls::TepBMPRadioButton::Click, this,
                [this, type] { type_ = type; });
        // A caption click checks its radio button and records the type, as a direct click would.
        connect(caption_[i], &controls::TepLabel::Click, this, [this, i, type] {
            choice_[i]->SetChecked(true);
            type_ = type;
        });
    }
    ok_ = AddButton("CUIOCorrectionForm_OK_Button", QPoint(136, 190));
    cancel_ = AddButton("CUIOCorrectionForm_Cancel_Button", QPoint(244, 190));
    connect(ok_, &controls::TRzBmpButton::Click, this, &QDialog::accept);
    connect(cancel_, &controls::TRzBmpButton::Click, this, &QDialog::reject);
}

void TCUIOCorrectionForm::showEvent(QShowEvent* event) {
    const auto& t = language_;
    SetCaption(t.LookupText("JackSense", "Correction", "Correction..."));
    ok_->SetCaption(t.LookupText("JackSense", "OK", "OK"));
    cancel_->SetCaption(t.LookupText("JackSense", "Cancel", "Cancel"));
    prompt_->setText(t.LookupText("JackSense", "ConDev2", "This device should be recognized as :"));
    // Only the output row's caption varies; any value outside the named variants reads as the
    // front output.
    switch (variant_) {
    case kHeadphone:
        caption_[0]->setText(t.LookupText("SpkCfg", "Headphone", "Headphone"));
        break;
    case kSpeakerOut:
        caption_[0]->setText(t.LookupText("SpkCfg", "SpkOut", "Line Out"));
        break;
    case kSurround:
        caption_[0]->setText(t.LookupText("SpkCfg", "Surround", "Rear Speaker Out"));
        break;
    case kCenLfe:
        caption_[0]->setText(t.LookupText("SpkCfg", "CenLfe", "Center/Subwoofer Speaker Out"));
        break;
    default:
        caption_[0]->setText(t.LookupText("SpkCfg", "Front", "Front Speaker Out"));
        break;
    }
    caption_[1]->setText(t.LookupText("SpkCfg", "LineIn", "Line In"));
    caption_[2]->setText(t.LookupText("JackSense", "Microphone", "Microphone"));
    // A centre/subwoofer jack is an output too.
    const std::size_t checked = type_ == pagekit::kUioLineIn       ? 1
                                : type_ == pagekit::kUioMicrophone ? 2
                                                                   : 0;
    // Any type other than line in or microphone (the empty type too) checks the output row, so the
    // dialog never opens with no choice made.
    choice_[checked]->SetChecked(true);
    controls::SkinDialog::showEvent(event);
}

} // namespace speakers
