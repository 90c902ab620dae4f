#include "speakers/FrontSpeakerPanel.h"

namespace speakers {

FrontSpeakerPanel::FrontSpeakerPanel(app::ControlCenter& state, QWidget* parent)
    : app::PagePanel("AzFrontSpkPanel", state, parent) {}

} // namespace speakers
