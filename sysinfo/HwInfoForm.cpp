/*
 * Builds a modeless dialog with four caption and value rows in a grid and a close button. Nothing
 * is filled at construction. Every showEvent calls MulitLang, which looks up the captions in the
 * current language and reads the driver version, DirectX version, controller name and codec name
 * afresh. The dialog therefore reflects the state at the moment it opens.
 */
#include "sysinfo/HwInfoForm.h"

#include "pagekit/ControlCenter.h"
#include "sysinfo/CodecName.h"
#include "sysinfo/DirectXVersion.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace sysinfo {
namespace {

// Value labels are bold and mouse-selectable so their text can be copied; captions stay plain.
QLabel* MakeLabel(const QString& name, QWidget* parent, bool value) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    if (value) {
        QFont f = label->font();
        f.setBold(true);
        label->setFont(f);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }
    return label;
}

} // namespace

THWINFO_Form::THWINFO_Form(pagekit::ControlCenter& state, QWidget* parent)
    : QDialog(parent), state_(state) {
    setObjectName("THWINFO_Form");
    setModal(false);
    auto* grid = new QGridLayout(this);
    driverCaption_ = MakeLabel("AudioDriverVersion_Label", this, false);
    directXCaption_ = MakeLabel("DirectXVersion_Label", this, false);
    controllerCaption_ = MakeLabel("AudioController_Label", this, false);
    codecCaption_ = MakeLabel("AudioCodec_Label", this, false);
    driverValue_ = MakeLabel("AudioDriverVersionResult_epLabel", this, true);
    directXValue_ = MakeLabel("DirectXVersionResult_epLabel", this, true);
    controllerValue_ = MakeLabel("AudioControllerResult_epLabel", this, true);
    codecValue_ = MakeLabel("AudioCodecResult_epLabel", this, true);
    QLabel* rows[][2] = {{driverCaption_, driverValue_},
                         {directXCaption_, directXValue_},
                         {controllerCaption_, controllerValue_},
                         {codecCaption_, codecValue_}};
    // Row r puts the caption in column 0 and the value in column 1; the close button takes row 4
    // below them, right-aligned in the value column.
    for (int r = 0; r < 4; ++r) {
        grid->addWidget(rows[r][0], r, 0);
        grid->addWidget(rows[r][1], r, 1);
    }
    close_ = new QPushButton(this);
    close_->setObjectName("Close_TButton");
    grid->addWidget(close_, 4, 1, Qt::AlignRight);
    connect(close_, &QPushButton::clicked, this, &QDialog::close);
}

void THWINFO_Form::showEvent(QShowEvent* event) {
    // Texts are set before the base showEvent runs, so the dialog appears already filled.
    MulitLang();
    QDialog::showEvent(event);
}

void THWINFO_Form::MulitLang() {
    // Read on every showing, so a language change between showings is picked up.
    const auto& text = state_.language;
    setWindowTitle(text.LookupText("General", "Info", "Information"));
    driverCaption_->setText(text.LookupText("General", "DriverVer", "Audio Driver Version :"));
    directXCaption_->setText(text.LookupText("General", "DxVersion", "Direct X Version :"));
    controllerCaption_->setText(text.LookupText("General", "Controller", "Audio Controller :"));
    codecCaption_->setText(text.LookupText("General", "AudioCodec", "Audio Codec") + " :");
    close_->setText(text.LookupText("SpkCfg", "JackSense", "OK"));

    driver::DeviceIdentity& d = state_.driver.identity;
    driverValue_->setText(QString::fromStdString(d.GetDriverVersionText()));
    directXValue_->setText(QString::fromStdString(DirectXVersionText()));
    controllerValue_->setText(QString::fromStdString(d.GetControllerName()));
    // boardName is left at Identified, so only the VKM35 and VKM36 flags can replace the
    // identified name here.
    CodecNameInputs codec;
    codec.identified = d.IdentifyCodec();
    codec.vkm35Name = state_.flags.board.first.vkm35NameOverride;
    codec.vkm36Name = state_.flags.board.first.vkm36NameOverride;
    codecValue_->setText(QString::fromStdString(InformationDialogCodecName(codec)));
}

} // namespace sysinfo
