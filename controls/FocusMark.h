#pragma once
// The keyboard-focus mark of the skinned controls shows while the keyboard is in use: after a
// key press and until the next mouse press, as browsers show :focus-visible. A mouse user's click
// leaves no ring behind, and the window opens without one.
class QPainter;
class QWidget;

namespace controls {

// Watches the application's key and mouse presses; once, later calls do nothing.
void TrackKeyboardUse();
// The last press was a key.
bool KeyboardInUse();

// A ring plainly visible on the navy menu band and on the light pages alike: a bright band with
// a dark edge on either side. Drawn only while the keyboard is in use and the widget has the focus,
// or is a part that takes no focus of a control that has it (the arrows of an up-down control).
void DrawFocusMark(QPainter& p, const QWidget& widget);

} // namespace controls
