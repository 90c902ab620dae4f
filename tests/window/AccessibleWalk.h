#pragma once
// Reading a window as a screen reader does, in process: its accessible tree, which of its nodes a
// user can operate, and a dump of it for people to read.
#include <QAccessible>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <string>

namespace window_test {

// Every shipped profile that opens the window: together they show every page and every variant
// of the speaker page.
inline constexpr const char* kWindowProfiles[] = {
    "ac97-m12-ich5",      "hd-m16-intel-e204",    "hd-m16-kx-2a0f",      "ac97-m9-r20-uaj",
    "ac97-m10-pelor-me",  "ac97-m11-win98fe",     "ac97-m13-kx-front",   "ac97-m13-pelor5",
    "ac97-m14-nerid-8ch", "ac97-m14-nvidia-4473", "ac97-m14-tavimax-lb", "hd-m16-lumo-81a0",
    "hd-m17-fixedconn",   "hd-m18-plain",         "hd-m22-fixedsix",
};

// A test name of a profile name.
inline std::string ProfileTestName(const char* profile) {
    std::string n = profile;
    std::replace(n.begin(), n.end(), '-', '_');
    return n;
}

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
    case QAccessible::SpinBox:
        return "spin button";
    case QAccessible::ProgressBar:
        return "progress bar";
    case QAccessible::PageTab:
        return "page tab";
    case QAccessible::List:
        return "list";
    case QAccessible::ListItem:
        return "list item";
    case QAccessible::EditableText:
        return "text";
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

// What a screen reader reads as a control's name: its name, or for a combo box, whose name is its
// value, the label it is read with or, with none, its description.
inline QString ReadName(QAccessibleInterface* iface) {
    if (iface->role() != QAccessible::ComboBox)
        return iface->text(QAccessible::Name);
    const auto labels = iface->relations(QAccessible::Label);
    return labels.isEmpty() ? iface->text(QAccessible::Description)
                            : labels.front().first->text(QAccessible::Name);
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
    if (iface->role() == QAccessible::ComboBox)
        line += " labelled \"" + ReadName(iface) + "\"";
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

// A node a user operates whose name says nothing: empty, only the object name a program gives
// it, or no word at all (a scale mark, a value shown beside it).
inline bool Unnamed(QAccessibleInterface* iface) {
    const QString name = ReadName(iface).trimmed();
    const QObject* o = iface->object();
    const bool word = std::any_of(name.begin(), name.end(), [](QChar c) { return c.isLetter(); });
    return !word || (o && name == o->objectName());
}

// A node the user operates now: an operating role, enabled.
inline bool Operable(QAccessibleInterface* iface) {
    return InteractiveRole(iface->role()) && !iface->state().disabled;
}

// The same name on two controls of one group of a page: the user cannot tell them apart. Items of
// lists and combo boxes are their own; a group says which of two alike its controls are.
inline void CollectNames(QAccessibleInterface* node, const QString& group, QStringList& seen,
                         QStringList& shared) {
    if (!node || node->state().invisible)
        return;
    const QAccessible::Role role = node->role();
    if (InteractiveRole(role) && role != QAccessible::MenuItem) {
        const QString name = group + RoleName(role) + " \"" + ReadName(node) + "\"";
        if (seen.contains(name) && !shared.contains(name))
            shared << name;
        seen << name;
    }
    if (role == QAccessible::ComboBox || role == QAccessible::List)
        return;
    const QString inner = role == QAccessible::Grouping && !node->text(QAccessible::Name).isEmpty()
                              ? group + node->text(QAccessible::Name) + ": "
                              : group;
    for (int i = 0; i < node->childCount(); ++i)
        CollectNames(node->child(i), inner, seen, shared);
}

inline QStringList SharedNames(QAccessibleInterface* root) {
    QStringList seen, shared;
    for (int i = 0; root && i < root->childCount(); ++i)
        CollectNames(root->child(i), {}, seen, shared);
    return shared;
}

} // namespace window_test
