/*
 * Builds and shows the non-modal notice about "digital and analog" output: a wrapping text label,
 * a never-show check box and an OK button stacked vertically. ShowWarning fills every caption from
 * the language state each time it runs and clears the flag, so each showing starts unticked. OK
 * closes the form and then emits Confirmed with the flag as the user left it.
 */
#include "spdif/PassThroughWarningForm.h"

#include "pagekit/text/LanguageState.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace spdif {

TSPDIF_PassThroughWarning_Form::TSPDIF_PassThroughWarning_Form(
    const pagekit::text::LanguageState& language, QWidget* parent)
    : QDialog(parent), language_(language) {
    setObjectName("TSPDIF_PassThroughWarning_Form");
    setModal(false);
    setFixedWidth(380);
    auto* layout = new QVBoxLayout(this);
    text_ = new QLabel(this);
    text_->setObjectName("SPDIF_WarningText_Label");
    text_->setWordWrap(true);
    neverShowBox_ = new QCheckBox(this);
    neverShowBox_->setObjectName("SPDIF_NeverShow_CheckBox");
    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setObjectName("SPDIF_OK_Button");
    layout->addWidget(text_);
    layout->addWidget(neverShowBox_);
    layout->addWidget(ok_, 0, Qt::AlignRight);
    // Keeps neverShow_ in step with the box, so Confirmed reports whatever the user last ticked.
    connect(neverShowBox_, &QCheckBox::toggled, this, [this](bool on) { neverShow_ = on; });
    connect(ok_, &QPushButton::clicked, this, [this] {
        close();
        emit Confirmed(neverShow_);
    });
}

void TSPDIF_PassThroughWarning_Form::ShowWarning() {
    setWindowTitle(language_.LookupText("General", "Info", "Information"));
    text_->setText(language_.LookupText(
        "SPDIF-Out", "WARNING",
        "The recording source will be fixed in \"Stereo Mix\" when choosing this mode, and the "
        "output from S/PDIF will be the same with what you hear from Line-Out."));
    neverShowBox_->setText(
        language_.LookupText("Help", "NeverShow", "Never show this information again"));
    // Unchecking an already unchecked box sends no toggled signal, so the next line clears the
    // flag directly as well.
    neverShowBox_->setChecked(false);
    neverShow_ = false;
    show();
    raise();
    activateWindow();
}

} // namespace spdif
