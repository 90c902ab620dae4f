#include "speakers/AdvancePanel.h"

#include "controls/TepBMPButton.h"

namespace speakers {

AdvancePanel::AdvancePanel(pagekit::ControlCenter& state, const QString& name, QWidget* parent)
    : pagekit::PagePanel(name, state, parent) {
    info_ = new controls::TepBMPButton("AzAdvancePanel_Info_epBMPButton", this);
    info_->SetGlyph("BTN_EDIT");
    info_->move(660, 12);
    info_->setToolTip(tr("Information"));
    connect(info_, &controls::TepBMPButton::Click, this, &AdvancePanel::InfoClicked);
}

} // namespace speakers
