#pragma once
// Reading a window as a screen reader does, in process: its accessible tree, which of its nodes a
// user can operate, and a dump of it for people to read.
#include <QAccessible>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

namespace window_test {

// Roles a user operates.
inline bool InteractiveRole(QAccessible::Role r) {
    switch (r) {
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::Slider:
    case QAccessible::MenuItem:
    case QAccessible::Link:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::SpinBox:
    case QAccessible::List:
    case QAccessible::PageTab:
    case QAccessible::Dial:
        return true;
    default:
        return false;
    }
}

inline QString RoleName(QAccessible::Role r) {
    switch (r) {
    case QAccessible::Button:
        return "push button";
    case QAccessible::CheckBox:
        return "check box";
    case QAccessible::RadioButton:
        return "radio button";
    case QAccessible::Slider:
        return "slider";
    case QAccessible::MenuItem:
        return "menu item";
    case QAccessible::Link:
        return "link";
    case QAccessible::ComboBox:
        return "combo box";
    case QAccessible::Graphic:
        return "image";
    case QAccessible::StaticText:
        return "label";
    case QAccessible::Window:
        return "window";
    case QAccessible::Grouping:
        return "panel";
    case QAccessible::Client:
        return "filler";
    default:
        return QStringLiteral("role 0x%1").arg(static_cast<int>(r), 0, 16);
    }
}

struct Node {
    QAccessibleInterface* iface;
    int depth;
};

// Every node under `root` that is not invisible, depth first.
inline void Walk(QAccessibleInterface* root, const std::function<void(const Node&)>& visit,
                 int depth = 0) {
    if (!root || root->state().invisible)
        return;
    visit({root, depth});
    for (int i = 0; i < root->childCount(); ++i)
        Walk(root->child(i), visit, depth + 1);
}

inline QString Describe(QAccessibleInterface* iface) {
    const QAccessible::State s = iface->state();
    QStringList states;
    if (s.focusable)
        states << "focusable";
    if (s.focused)
        states << "focused";
    if (s.checkable)
        states << (s.checked ? "checked" : "unchecked");
    if (s.disabled)
        states << "disabled";
    QString line = RoleName(iface->role()) + " \"" + iface->text(QAccessible::Name) + "\"";
    if (!states.isEmpty())
        line += " [" + states.join(", ") + "]";
    if (auto* value = iface->valueInterface())
        line += QStringLiteral(" value %1 of %2..%3")
                    .arg(value->currentValue().toString(), value->minimumValue().toString(),
                         value->maximumValue().toString());
    if (auto* actions = iface->actionInterface()) {
        QStringList names = actions->actionNames();
        names.removeAll(QAccessibleActionInterface::setFocusAction());
        if (!names.isEmpty())
            line += " actions: " + names.join(", ");
        for (const QString& a : actions->actionNames()) {
            const QStringList keys = actions->keyBindingsForAction(a);
            if (!keys.isEmpty() && a != QAccessibleActionInterface::setFocusAction())
                line += " keys: " + keys.join(", ");
        }
    }
    if (QObject* o = iface->object(); o && !o->objectName().isEmpty())
        line += "  <" + o->objectName() + ">";
    return line;
}

// A node a user operates whose name says nothing: empty, or only the object name a program
// gives it.
inline bool Unnamed(QAccessibleInterface* iface) {
    const QString name = iface->text(QAccessible::Name).trimmed();
    const QObject* o = iface->object();
    return name.isEmpty() || (o && name == o->objectName());
}

} // namespace window_test
