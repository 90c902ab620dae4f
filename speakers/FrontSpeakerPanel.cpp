#include "speakers/FrontSpeakerPanel.h"

namespace speakers {

FrontSpeakerPanel::FrontSpeakerPanel(pagekit::ControlCenter& state, SpeakerTestPlayers& tests,
                                     const QString& name, QWidget* parent)
    : pagekit::PagePanel(name, state, parent), tests_(tests) {}

} // namespace speakers
