#include "controls/TepLabel.h"

#include <QMetaMethod>

namespace controls {

void TepLabel::connectNotify(const QMetaMethod& signal) {
    // Only clickable labels are tab stops; the many value labels stay out of the way.
    if (signal == QMetaMethod::fromSignal(&TepLabel::Click) && focusPolicy() == Qt::NoFocus)
        setFocusPolicy(Qt::TabFocus);
    ClickableCaption::connectNotify(signal);
}

} // namespace controls
