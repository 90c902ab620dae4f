#include "controls/AccessibleTraits.h"

#include <QAccessible>
#include <QLabel>
#include <QPointer>
#include <QTextDocumentFragment>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <limits>

namespace controls {
namespace {

constexpr char kKindProperty[] = "corvaneAccessibleKind";
constexpr char kCheckedProperty[] = "corvaneAccessibleChecked";
constexpr char kShortcutProperty[] = "corvaneAccessibleShortcut";

// How far a caption may stand from its control, in pixels: captions on the right sit close to
// their picture, those on the left end before a column of controls.
constexpr int kRightGap = 24, kLeftGap = 48, kAboveGap = 24, kBelowGap = 16;

QString PlainText(const QLabel& label) {
    QString text = label.text();
    if (Qt::mightBeRichText(text))
        text = QTextDocumentFragment::fromHtml(text).toPlainText();
    // A mnemonic's ampersand is not read out.
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text.simplified();
}

bool HasLetters(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetter(); });
}

struct Lookup {
    QPointer<const QObject> owner;
    NameLookup lookup;
};

Lookup& CurrentLookup() {
    static Lookup lookup;
    return lookup;
}

// Lower is closer; max when the label does not caption the control.
int CaptionDistance(const QRect& c, const QRect& l) {
    constexpr int kNone = std::numeric_limits<int>::max();
    const bool sameRow = (l.top() <= c.center().y() && c.center().y() <= l.bottom()) ||
                         (c.top() <= l.center().y() && l.center().y() <= c.bottom());
    if (sameRow) {
        if (l.left() >= c.right() - 2 && l.left() - c.right() <= kRightGap)
            return l.left() - c.right();
        if (l.right() <= c.left() + 2 && c.left() - l.right() <= kLeftGap)
            return 1000 + c.left() - l.right();
        return kNone;
    }
    const bool sameColumn = l.left() < c.right() && c.left() < l.right();
    if (!sameColumn)
        return kNone;
    if (l.bottom() <= c.top() + 2 && c.top() - l.bottom() <= kAboveGap)
        return 2000 + c.top() - l.bottom();
    if (l.top() >= c.bottom() - 2 && l.top() - c.bottom() <= kBelowGap)
        return 3000 + l.top() - c.bottom();
    return kNone;
}

} // namespace

void SetAccessibleKind(QWidget& control, AccessibleKind kind) {
    control.setProperty(kKindProperty, static_cast<int>(kind));
}

AccessibleKind GetAccessibleKind(const QWidget& control) {
    const QVariant v = control.property(kKindProperty);
    return v.isValid() ? static_cast<AccessibleKind>(v.toInt()) : AccessibleKind::Automatic;
}

void NotifyCheckedChanged(QWidget& control) {
    if (!QAccessible::isActive())
        return;
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(&control, changed);
    QAccessible::updateAccessibility(&event);
}

void SetAccessibleChecked(QWidget& control, bool checked) {
    if (control.property(kCheckedProperty).toBool() == checked)
        return;
    control.setProperty(kCheckedProperty, checked);
    NotifyCheckedChanged(control);
}

bool AccessibleChecked(const QWidget& control) {
    return control.property(kCheckedProperty).toBool();
}

void SetAccessibleShortcut(QWidget& control, const QKeySequence& keys) {
    control.setProperty(kShortcutProperty, keys);
}

QKeySequence AccessibleShortcut(const QWidget& control) {
    return control.property(kShortcutProperty).value<QKeySequence>();
}

void SetNameLookup(const QObject& owner, NameLookup lookup) {
    CurrentLookup() = {&owner, std::move(lookup)};
}

QString LookedUpName(const QWidget& control) {
    const Lookup& l = CurrentLookup();
    if (!l.owner || !l.lookup || control.objectName().isEmpty())
        return {};
    return l.lookup(control.objectName()).simplified();
}

const QLabel* CaptionLabelOf(const QWidget& control) {
    const QWidget* parent = control.parentWidget();
    if (!parent)
        return nullptr;
    const QLabel* best = nullptr;
    int bestDistance = std::numeric_limits<int>::max();
    for (const QObject* o : parent->children()) {
        const auto* label = qobject_cast<const QLabel*>(o);
        // A menu entry opens a page; it captions nothing.
        if (!label || label == &control || label->isHidden() ||
            GetAccessibleKind(*label) == AccessibleKind::MenuItem)
            continue;
        if (label->buddy() == &control)
            return PlainText(*label).isEmpty() ? nullptr : label;
        if (!HasLetters(PlainText(*label)))
            continue;
        const int d = CaptionDistance(control.geometry(), label->geometry());
        if (d < bestDistance) {
            bestDistance = d;
            best = label;
        }
    }
    return best;
}

QString CaptionBeside(const QWidget& control) {
    const QLabel* label = CaptionLabelOf(control);
    return label ? PlainText(*label) : QString();
}

QWidget* ControlCaptionedBy(const QLabel& label) {
    QWidget* parent = label.parentWidget();
    if (!parent || label.isHidden() || GetAccessibleKind(label) == AccessibleKind::MenuItem)
        return nullptr;
    for (QObject* o : parent->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w == &label || qobject_cast<QLabel*>(w) || w->isHidden() ||
            !(w->focusPolicy() & Qt::TabFocus) ||
            GetAccessibleKind(*w) == AccessibleKind::Decoration)
            continue;
        if (CaptionLabelOf(*w) == &label)
            return w;
    }
    return nullptr;
}

QString AccessibleNameOf(const QWidget& control) {
    if (!control.accessibleName().isEmpty())
        return control.accessibleName();
    if (const auto* label = qobject_cast<const QLabel*>(&control))
        if (QString own = PlainText(*label); !own.isEmpty())
            return own;
    if (QString own = control.property("Caption").toString().simplified(); !own.isEmpty())
        return own;
    if (const QWidget* parent = control.parentWidget())
        for (const QObject* o : parent->children())
            if (const auto* label = qobject_cast<const QLabel*>(o);
                label && label->buddy() == &control && !label->isHidden())
                if (QString buddy = PlainText(*label); !buddy.isEmpty())
                    return buddy;
    if (QString described = LookedUpName(control); !described.isEmpty())
        return described;
    if (QString hover = control.toolTip().simplified(); !hover.isEmpty())
        return hover;
    if (QString beside = CaptionBeside(control); !beside.isEmpty())
        return beside;
    return control.objectName();
}

} // namespace controls
