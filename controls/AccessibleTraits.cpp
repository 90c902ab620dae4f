#include "controls/AccessibleTraits.h"

#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTextDocumentFragment>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <utility>
#include <vector>

namespace controls {
namespace {

constexpr char kKindProperty[] = "corvaneAccessibleKind";
constexpr char kCheckedProperty[] = "corvaneAccessibleChecked";
constexpr char kShortcutProperty[] = "corvaneAccessibleShortcut";
constexpr char kDescribedProperty[] = "corvaneDescribedName";

// How far a caption may stand from its control, in pixels: captions on the right sit close to
// their picture, those on the left end before a column of controls.
constexpr int kRightGap = 24, kLeftGap = 48, kAboveGap = 24, kBelowGap = 16, kAlignSlack = 12;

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
    // A caption over or under its control starts where it starts or stands centred on it; a wide
    // caption that merely reaches over a neighbour's corner is the neighbour's no caption.
    const bool aligned = std::abs(l.left() - c.left()) <= kAlignSlack ||
                         std::abs(l.center().x() - c.center().x()) <= kAlignSlack;
    const bool sameColumn = l.left() < c.right() && c.left() < l.right() && aligned;
    if (!sameColumn)
        return kNone;
    if (l.bottom() <= c.top() + 2 && c.top() - l.bottom() <= kAboveGap)
        return 2000 + c.top() - l.bottom();
    if (l.top() >= c.bottom() - 2 && l.top() - c.bottom() <= kBelowGap)
        return 3000 + l.top() - c.bottom();
    return kNone;
}

// A sibling a caption may name: shown, taking the keyboard focus, more than a picture.
bool IsControl(const QWidget& w) {
    return !w.isHidden() && !qobject_cast<const QLabel*>(&w) && (w.focusPolicy() & Qt::TabFocus) &&
           GetAccessibleKind(w) != AccessibleKind::Decoration;
}

// A control Qt reads out with its buddy label, having no name of its own to give.
bool ReadWithBuddy(const QWidget& w) {
    return qobject_cast<const QComboBox*>(&w) || qobject_cast<const QAbstractSpinBox*>(&w) ||
           qobject_cast<const QLineEdit*>(&w) || qobject_cast<const QAbstractItemView*>(&w) ||
           qobject_cast<const QAbstractSlider*>(&w);
}

class CaptionLinker : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show)
            if (auto* w = qobject_cast<QWidget*>(watched)) {
                LinkCaption(*w);
                for (QObject* child : w->children())
                    if (auto* c = qobject_cast<QWidget*>(child))
                        LinkCaption(*c);
            }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void LinkCaption(QWidget& control) {
    QWidget* parent = control.parentWidget();
    if (!parent || !ReadWithBuddy(control) || control.isWindow())
        return;
    for (const QObject* o : parent->children())
        if (const auto* label = qobject_cast<const QLabel*>(o); label && label->buddy() == &control)
            return;
    if (const QLabel* caption = CaptionLabelOf(control); caption && !caption->buddy()) {
        const_cast<QLabel*>(caption)->setBuddy(&control);
        return;
    }
    // No caption stands beside it: its description from the language file, as it reads now, for
    // its name; a combo box, whose name is its value, takes it as its description.
    const QString described = LookedUpName(control);
    if (described.isEmpty())
        return;
    if (qobject_cast<QComboBox*>(&control)) {
        control.setAccessibleDescription(described);
        return;
    }
    // A name the program gave is kept; one put here before follows the language.
    const QString given = control.property(kDescribedProperty).toString();
    if (control.accessibleName().isEmpty() || control.accessibleName() == given) {
        control.setAccessibleName(described);
        control.setProperty(kDescribedProperty, described);
    }
}

void LinkCaptionsOnShow() {
    static QObject* linker = nullptr;
    if (linker || !qApp)
        return;
    linker = new CaptionLinker(qApp);
    qApp->installEventFilter(linker);
}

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
    std::vector<std::pair<int, const QLabel*>> near;
    std::vector<const QWidget*> others;
    for (const QObject* o : parent->children()) {
        if (const auto* w = qobject_cast<const QWidget*>(o); w && w != &control && IsControl(*w))
            others.push_back(w);
        const auto* label = qobject_cast<const QLabel*>(o);
        // A menu entry opens a page; it captions nothing.
        if (!label || label == &control || label->isHidden() ||
            GetAccessibleKind(*label) == AccessibleKind::MenuItem)
            continue;
        if (label->buddy() == &control)
            return PlainText(*label).isEmpty() ? nullptr : label;
        if (label->buddy() || !HasLetters(PlainText(*label)))
            continue;
        if (const int d = CaptionDistance(control.geometry(), label->geometry());
            d != std::numeric_limits<int>::max())
            near.emplace_back(d, label);
    }
    std::stable_sort(near.begin(), near.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // The nearest label that stands no closer to another control: a caption on the left of one
    // control is not the caption of the one before it.
    for (const auto& [distance, label] : near)
        if (std::none_of(others.begin(), others.end(),
                         [&, d = distance, l = label](const QWidget* w) {
                             return CaptionDistance(w->geometry(), l->geometry()) < d;
                         }))
            return label;
    return nullptr;
}

QString CaptionBeside(const QWidget& control) {
    const QLabel* label = CaptionLabelOf(control);
    return label ? PlainText(*label) : QString();
}

QWidget* ControlCaptionedBy(const QLabel& label) {
    QWidget* parent = label.parentWidget();
    if (!parent || label.isHidden() || GetAccessibleKind(label) == AccessibleKind::MenuItem)
        return nullptr;
    if (QWidget* buddy = label.buddy(); buddy && buddy->parentWidget() == parent)
        return buddy->isHidden() ? nullptr : buddy;
    // Only the control the label stands nearest can be the one it captions.
    QWidget* nearest = nullptr;
    int nearestDistance = std::numeric_limits<int>::max();
    for (QObject* o : parent->children())
        if (auto* w = qobject_cast<QWidget*>(o); w && IsControl(*w))
            if (const int d = CaptionDistance(w->geometry(), label.geometry());
                d < nearestDistance) {
                nearestDistance = d;
                nearest = w;
            }
    return nearest && CaptionLabelOf(*nearest) == &label ? nearest : nullptr;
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
