/*
 * Moves the keyboard focus by where controls sit on screen rather than by Qt's own tab chain.
 * TabStops collects the window's enabled, visible, tab-focusable widgets and groups them by the
 * window's direct child that holds them. It orders those parts top to bottom, then left to right,
 * and within each part arranges the controls into rows read left to right. NextTabStop steps
 * through that list with wraparound. The application-wide VisualTabFilter, installed once by
 * UseVisualTabOrder, catches Tab and Shift+Tab and moves the focus there. The list is rebuilt on
 * every key press, so it follows controls shown, hidden or moved since.
 */
#include "controls/TabOrder.h"

#include "controls/AccessibleTraits.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

#include <algorithm>

namespace controls {
namespace {

struct Stop {
    QWidget* widget;
    QRect part; // the window's direct child that holds it, in window coordinates
    QRect rect; // the control, in window coordinates
};

bool TakesTab(const QWidget& window, const QWidget& w) {
    // Excluded: widgets of another window, those without tab focus, those handing focus to a
    // proxy, and disabled or hidden ones. Labels for which ControlCaptionedBy holds are also
    // excluded.
    if (w.window() != &window || !(w.focusPolicy() & Qt::TabFocus) || w.focusProxy() ||
        !w.isEnabled() || !w.isVisibleTo(&window))
        return false;
    const auto* label = qobject_cast<const QLabel*>(&w);
    return !label || !ControlCaptionedBy(*label);
}

// A control that uses the tab key itself.
bool WantsTab(const QWidget& w) {
    // Editors that are read-only or set to tabChangesFocus let Tab move on; item views keep Tab
    // only with tabKeyNavigation.
    if (const auto* edit = qobject_cast<const QTextEdit*>(&w))
        return !edit->tabChangesFocus() && !edit->isReadOnly();
    if (const auto* edit = qobject_cast<const QPlainTextEdit*>(&w))
        return !edit->tabChangesFocus() && !edit->isReadOnly();
    if (const auto* view = qobject_cast<const QAbstractItemView*>(&w))
        return view->tabKeyNavigation();
    return false;
}

class VisualTabFilter : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool tab = key->key() == Qt::Key_Tab, backtab = key->key() == Qt::Key_Backtab;
        // Only bare Tab or Shift+Tab is handled (the keypad flag is allowed). With Ctrl or Alt
        // held, the key passes on untouched.
        if ((!tab && !backtab) || (key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)))
            return false;
        auto* w = qobject_cast<QWidget*>(watched);
        QWidget* focus = QApplication::focusWidget();
        // Seen once, where the key arrives: the focused control, or a window with none.
        if (!w || (focus ? w != focus : !w->isWindow()) || WantsTab(*w))
            return false;
        QWidget* window = w->window();
        // Popups and tooltips keep Qt's own key handling.
        if (window->windowType() == Qt::Popup || window->windowType() == Qt::ToolTip)
            return false;
        const bool forward = tab && !(key->modifiers() & Qt::ShiftModifier);
        QWidget* next = NextTabStop(*window, focus, forward);
        // A window with no stops leaves the key to Qt.
        if (!next)
            return false;
        next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        // Consuming the key keeps Qt from moving the focus a second time along its own chain.
        return true;
    }
};

const QWidget* PartOf(const QWidget& window, const QWidget& w) {
    const QWidget* part = &w;
    // Climbs until the parent is the window; a direct child of the window is its own part.
    while (part->parentWidget() && part->parentWidget() != &window)
        part = part->parentWidget();
    return part;
}

// Rows: a control joins the row of the one before it while its middle is level with that
// row's first control; each row then reads left to right.
void SortRows(QList<Stop>& stops, qsizetype begin, qsizetype end) {
    std::stable_sort(stops.begin() + begin, stops.begin() + end, [](const Stop& a, const Stop& b) {
        return a.rect.center().y() < b.rect.center().y();
    });
    qsizetype row = begin;
    while (row < end) {
        qsizetype next = row + 1;
        // A control joins the row while its centre is at or above the row's first control's bottom
        // edge. If that control spans y 10 to 29, a control centred at 28 joins and one centred at
        // 30 starts a new row.
        while (next < end && stops[next].rect.center().y() <= stops[row].rect.bottom())
            ++next;
        std::stable_sort(stops.begin() + row, stops.begin() + next,
                         [](const Stop& a, const Stop& b) { return a.rect.x() < b.rect.x(); });
        row = next;
    }
}

} // namespace

QList<QWidget*> TabStops(const QWidget& window) {
    QList<Stop> stops;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (!TakesTab(window, *w))
            continue;
        const QWidget* part = PartOf(window, *w);
        stops.append({w, QRect(part->mapTo(&window, QPoint(0, 0)), part->size()),
                      QRect(w->mapTo(&window, QPoint(0, 0)), w->size())});
    }
    // The sort is stable, so controls of the same part keep findChildren order until SortRows
    // orders them.
    std::stable_sort(stops.begin(), stops.end(), [](const Stop& a, const Stop& b) {
        if (a.part.y() != b.part.y())
            return a.part.y() < b.part.y();
        return a.part.x() < b.part.x();
    });
    for (qsizetype begin = 0; begin < stops.size();) {
        qsizetype end = begin + 1;
        // After the sort, stops of one part lie together, and each run of equal part rectangles is
        // sorted as a group.
        while (end < stops.size() && stops[end].part == stops[begin].part)
            ++end;
        SortRows(stops, begin, end);
        begin = end;
    }
    QList<QWidget*> out;
    out.reserve(stops.size());
    for (const Stop& s : stops)
        out.append(s.widget);
    return out;
}

QWidget* NextTabStop(const QWidget& window, const QWidget* from, bool forward) {
    const QList<QWidget*> stops = TabStops(window);
    if (stops.isEmpty())
        return nullptr;
    const qsizetype at = stops.indexOf(const_cast<QWidget*>(from));
    // When from is null or not a stop, forward starts at the first stop and backward at the last.
    if (at < 0)
        return forward ? stops.front() : stops.back();
    const qsizetype n = stops.size();
    // Adding n - 1 instead of subtracting 1 keeps the modulus non-negative: going back from 0 of 5
    // gives (0 + 4) % 5 = 4, the last stop.
    return stops[(at + (forward ? 1 : n - 1)) % n];
}

void UseVisualTabOrder() {
    static QObject* filter = nullptr;
    // The static pointer makes repeated calls do nothing; without an application object nothing is
    // installed.
    if (filter || !qApp)
        return;
    filter = new VisualTabFilter(qApp);
    qApp->installEventFilter(filter);
}

} // namespace controls
