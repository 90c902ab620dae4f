/*
 * Sets the driver's PCM output level from a horizontal slider with Low and High captions. SetUp
 * fills the captions and then ReadState places the slider at the driver's current level, or
 * disables it when the driver cannot report one. Each slider change is written back through
 * SliderChanged, but only once Flags().constructionComplete is set. The captions are also re-read
 * whenever the PowerPage refresh slot fires.
 */
#include "speakers/PcmVolumePanel.h"

#include "controls/TepBMPSlider.h"
#include "controls/TepLabel.h"
#include "pagekit/ControlCenter.h"
#include "pagekit/text/RefreshOrder.h"

#include <QSignalBlocker>

namespace speakers {

PcmVolumePanel::PcmVolumePanel(pagekit::ControlCenter& state, const QString& name, QWidget* parent)
    : pagekit::PagePanel(name, state, parent) {
    slider_ = new controls::TepBMPSlider("PCMVolumePanel_epBMPSlider", this, Qt::Horizontal);
    slider_->setGeometry(160, 120, 400, 32);
    // Positions 8 to 18 map to attenuations 18 down to 8, so moving right lowers the attenuation.
    slider_->SetRange(kPcmSliderMin, kPcmSliderMax);
    slider_->SetLineSize(1);
    slider_->SetPageSize(1);
    connect(slider_, &controls::TepBMPSlider::Change, this, &PcmVolumePanel::SliderChanged);
    low_ = new controls::TepLabel("PCMVolumePanel_Low_Label", this);
    low_->setGeometry(60, 124, 90, 24);
    low_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    high_ = new controls::TepLabel("PCMVolumePanel_High_Label", this);
    high_->setGeometry(570, 124, 90, 24);
    for (auto* label : {low_, high_})
        label->SetFontColor(QColor(0x34, 0x40, 0x58));
    // Registering here lets a language change re-read both captions without calling SetUp again.
    Language().Refreshes().Add(pagekit::text::RefreshSlot::PowerPage, this,
                               [this] { RefreshCaptions(); });
}

void PcmVolumePanel::RefreshCaptions() {
    high_->setText(Language().LookupText("PowerMgnt", "HighLvl", "High"));
    low_->setText(Language().LookupText("PowerMgnt", "LowLvl", "Low"));
}

void PcmVolumePanel::SetUp() {
    RefreshCaptions();
    ReadState();
}

void PcmVolumePanel::ReadState() {
    std::uint16_t level = 0;
    if (!Driver().ops.GetPcmOutputLevel(level)) {
        slider_->setEnabled(false);
        return;
    }
    slider_->setEnabled(true);
    // Blocking signals keeps SetPosition from raising Change, which would write the level just
    // read straight back to the driver.
    const QSignalBlocker quiet(slider_);
    // For example, level 0x1212 has low six bits 18, which gives position 26 - 18 = 8.
    slider_->SetPosition(PcmPositionOfLevel(level));
}

void PcmVolumePanel::SliderChanged(int position) {
    // Only once the driver's general set is settled.
    if (!Flags().constructionComplete)
        return;
    // For example, position 12 gives attenuation 14, written as 14 * 257 = 3598 (0x0E0E), the same
    // value in both bytes.
    Driver().ops.SetPcmOutputLevel(PcmLevelOfPosition(position));
}

} // namespace speakers
