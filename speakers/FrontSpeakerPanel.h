#pragma once
// The front speaker page of the HD-audio codec.
#include "pagekit/PagePanel.h"

namespace speakers {

struct SpeakerTestPlayers;

class FrontSpeakerPanel : public pagekit::PagePanel {
    Q_OBJECT
  public:
    FrontSpeakerPanel(pagekit::ControlCenter& state, SpeakerTestPlayers& tests, const QString& name,
                      QWidget* parent);

  private:
    SpeakerTestPlayers& tests_;
};

} // namespace speakers
