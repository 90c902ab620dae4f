#pragma once
// The captions the speaker pages draw beside their jacks, pictures and switches.
#include "controls/TepLabel.h"

#include <QColor>
#include <QRect>
#include <QString>

namespace speakers {

inline constexpr QColor kPageCaptionColour(0x34, 0x40, 0x58);

// A caption of the page's colour at a fixed place, wrapping long texts unless told not to.
inline controls::TepLabel* PageCaption(const QString& name, QWidget* parent, const QRect& geometry,
                                       QColor colour = kPageCaptionColour, bool wrap = true) {
    auto* label = new controls::TepLabel(name, parent);
    label->setGeometry(geometry);
    label->SetFontColor(colour);
    label->setWordWrap(wrap);
    return label;
}

} // namespace speakers
