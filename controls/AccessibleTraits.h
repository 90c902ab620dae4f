#pragma once
// What a screen reader is told about a skinned control beyond what its kind says: a role for the
// few controls whose kind does not say it, the checked mark of a menu entry, the shortcut that
// reaches it, and the name it is read out by.
#include <QKeySequence>
#include <QString>

class QWidget;

namespace controls {

enum class AccessibleKind {
    Automatic,  // the control's own kind decides
    MenuItem,   // a caption that opens a page of the menu band
    Decoration, // a picture beside a control that only repeats what the control says
};

void SetAccessibleKind(QWidget& control, AccessibleKind kind);
AccessibleKind GetAccessibleKind(const QWidget& control);

// A menu entry marks the page it shows; raises the state change for listeners.
void SetAccessibleChecked(QWidget& control, bool checked);
bool AccessibleChecked(const QWidget& control);

// Tells listeners that a control's checked state changed.
void NotifyCheckedChanged(QWidget& control);

// The key that activates the control from anywhere in its window.
void SetAccessibleShortcut(QWidget& control, const QKeySequence& keys);
QKeySequence AccessibleShortcut(const QWidget& control);

// The name a control is read out by, first found of: the name a page gave it
// (setAccessibleName), its own caption, the caption beside it (a label whose buddy it is, else
// the nearest label on its right, its left, above or below), its hover text, its object name.
QString AccessibleNameOf(const QWidget& control);

// The text of the label that captions the control from beside it; empty when none does.
QString CaptionBeside(const QWidget& control);

} // namespace controls
