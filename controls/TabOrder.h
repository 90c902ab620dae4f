#pragma once
// Tab and Shift+Tab in the order the eye reads a window: its parts top to bottom (the menu band,
// then the page below it), and in each part row by row, left to right, whatever order the
// controls were made in. A caption that names a control beside it is no stop: the control is.
#include <QList>

class QWidget;

namespace controls {

// The window's controls that Tab stops at now (shown, enabled, taking tab focus), in that order.
QList<QWidget*> TabStops(const QWidget& window);

// The control after (or before) `from` in TabStops, going round; `from` may be outside the list
// (the window itself, a hidden control): the first (or last) one then. Null without any stop.
QWidget* NextTabStop(const QWidget& window, const QWidget* from, bool forward);

// Tab and Shift+Tab follow TabStops in every window of the program, dialogs included, except in
// a control that takes the tab key itself (a text editor, a list). Once; later calls do nothing.
void UseVisualTabOrder();

} // namespace controls
