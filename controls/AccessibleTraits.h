#pragma once
// What a screen reader is told about a skinned control beyond what its kind says: a role for the
// few controls whose kind does not say it, the checked mark of a menu entry, the shortcut that
// reaches it, and the name it is read out by.
#include <QKeySequence>
#include <QString>

#include <functional>

class QLabel;
class QObject;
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

// Where a control with no caption of its own finds a short description by its object name: the
// program's language file. Consulted while `owner` lives; a later call replaces it.
using NameLookup = std::function<QString(const QString& objectName)>;
void SetNameLookup(const QObject& owner, NameLookup lookup);
// The description for the control's object name; empty without one.
QString LookedUpName(const QWidget& control);

// The name a control is read out by, first found of: the name a page gave it
// (setAccessibleName), its own caption, the label whose buddy it is, its description in the
// language file, its hover text, the nearest label on its right, its left, above or below, its
// object name. The sources a page sets on purpose come before the guess by position.
QString AccessibleNameOf(const QWidget& control);

// The text of the label that captions the control from beside it; empty when none does.
QString CaptionBeside(const QWidget& control);
// That label itself, or null. Labels of no letters (scale marks, values shown) caption nothing.
const QLabel* CaptionLabelOf(const QWidget& control);

// The controls whose screen-reader interface is Qt's own (combo boxes, spin boxes, text fields,
// lists, plain sliders) are read with the label whose buddy they are: the label beside such a
// control becomes its buddy when it has none; with no label beside it, its description in the
// language file becomes its name (a combo box's description: its name is its value). Done whenever
// the control or its parent is shown, once installed; later calls do nothing.
void LinkCaptionsOnShow();
void LinkCaption(QWidget& control);

// The control a label captions: a sibling that takes the keyboard focus and whose caption the
// label is. Such a label is read as the control's caption rather than a control of its own, and
// its click is the control's. Null when it captions nothing.
QWidget* ControlCaptionedBy(const QLabel& label);

} // namespace controls
