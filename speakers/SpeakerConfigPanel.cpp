#include "speakers/SpeakerConfigPanel.h"

namespace speakers {

SpeakerConfigPanel::SpeakerConfigPanel(app::ControlCenter& state, QWidget* parent)
    : app::PagePanel("SpeakerConfigPanel", state, parent) {}

} // namespace speakers
