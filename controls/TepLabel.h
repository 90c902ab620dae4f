#pragma once
// A caption in a colour of the page's choosing (preset labels turn red when chosen, menu labels
// green), drawn grey when disabled. A label that someone listens to for clicks can also be reached
// with the tab key and clicked with space or enter.
#include "controls/ClickableCaption.h"

namespace controls {

class TepLabel : public ClickableCaption {
    Q_OBJECT
  public:
    explicit TepLabel(const QString& name, QWidget* parent = nullptr, const QString& caption = {})
        : ClickableCaption(name, parent, caption) {}

  protected:
    void connectNotify(const QMetaMethod& signal) override;
};

} // namespace controls
