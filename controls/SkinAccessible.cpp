#include "controls/SkinAccessible.h"

#include "controls/AccessibleTraits.h"
#include "controls/ClickableCaption.h"
#include "controls/FocusMark.h"
#include "controls/ImageControl.h"
#include "controls/SkinButton.h"
#include "controls/TepBMPCheckBox.h"
#include "controls/TepBMPRadioButton.h"
#include "controls/TepBMPSlider.h"
#include "controls/TepBMPSwitch.h"

#include <QAccessibleWidget>

namespace controls {
namespace {

QStringList WithFocusAction(const QAccessibleWidget& self, QStringList actions) {
    // Keeps the base's "SetFocus" for controls that take the focus.
    for (const QString& a : self.QAccessibleWidget::actionNames())
        if (!actions.contains(a))
            actions.append(a);
    return actions;
}

QStringList ShortcutOf(const QWidget& w) {
    const QKeySequence keys = AccessibleShortcut(w);
    return keys.isEmpty() ? QStringList() : QStringList{keys.toString(QKeySequence::NativeText)};
}

// The pressable pictures: buttons, check boxes, radio buttons, switches.
class SkinButtonAccessible : public QAccessibleWidget {
  public:
    explicit SkinButtonAccessible(SkinButton* button) : QAccessibleWidget(button) {}

    SkinButton* Button() const { return static_cast<SkinButton*>(widget()); }
    bool Decoration() const { return GetAccessibleKind(*Button()) == AccessibleKind::Decoration; }

    QAccessible::Role role() const override {
        if (Decoration())
            return QAccessible::Graphic;
        if (qobject_cast<TepBMPCheckBox*>(Button()))
            return QAccessible::CheckBox;
        if (qobject_cast<TepBMPRadioButton*>(Button()))
            return QAccessible::RadioButton;
        // Qt has no switch role, and its bridge shows a checkable button without its state: a
        // screen reader hears a switch as the check box it behaves like.
        if (auto* sw = qobject_cast<TepBMPSwitch*>(Button()); sw && !sw->Momentary())
            return QAccessible::CheckBox;
        return QAccessible::Button;
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name)
            return AccessibleNameOf(*Button());
        if (t == QAccessible::Accelerator)
            return AccessibleShortcut(*Button()).toString(QKeySequence::NativeText);
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        if (Decoration()) {
            s.focusable = false;
            return s;
        }
        if (auto* box = qobject_cast<TepBMPCheckBox*>(Button())) {
            s.checkable = true;
            s.checked = box->Checked();
        } else if (auto* radio = qobject_cast<TepBMPRadioButton*>(Button())) {
            s.checkable = true;
            s.checked = radio->Checked();
        } else if (auto* sw = qobject_cast<TepBMPSwitch*>(Button()); sw && !sw->Momentary()) {
            s.checkable = true;
            s.checked = sw->IsOn();
        }
        s.pressed = Button()->IsPressed();
        return s;
    }

    QStringList actionNames() const override {
        if (Decoration())
            return {};
        const bool toggles = role() == QAccessible::CheckBox;
        return WithFocusAction(*this, {toggles ? toggleAction() : pressAction()});
    }

    void doAction(const QString& name) override {
        if ((name == pressAction() || name == toggleAction()) && actionNames().contains(name))
            Button()->Press();
        else
            QAccessibleWidget::doAction(name);
    }

    QStringList keyBindingsForAction(const QString& name) const override {
        return name == setFocusAction() ? QStringList() : ShortcutOf(*Button());
    }
};

// Captions: static text, a link, or a menu entry.
class CaptionAccessible : public QAccessibleWidget {
  public:
    explicit CaptionAccessible(ClickableCaption* caption) : QAccessibleWidget(caption) {}

    ClickableCaption* Caption() const { return static_cast<ClickableCaption*>(widget()); }
    // A caption someone listens to takes the keyboard focus (TepLabel, an active TColorText).
    bool Clickable() const { return (Caption()->focusPolicy() & Qt::TabFocus) != 0; }

    QAccessible::Role role() const override {
        if (GetAccessibleKind(*Caption()) == AccessibleKind::MenuItem)
            return QAccessible::MenuItem;
        return Clickable() ? QAccessible::Link : QAccessible::StaticText;
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name)
            return AccessibleNameOf(*Caption());
        if (t == QAccessible::Accelerator)
            return AccessibleShortcut(*Caption()).toString(QKeySequence::NativeText);
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        if (role() == QAccessible::MenuItem) {
            s.checkable = true;
            s.checked = AccessibleChecked(*Caption());
        }
        return s;
    }

    QStringList actionNames() const override {
        if (role() == QAccessible::StaticText)
            return {};
        return WithFocusAction(*this, {pressAction()});
    }

    void doAction(const QString& name) override {
        if (name == pressAction() && Caption()->isEnabled() && actionNames().contains(name))
            emit Caption()->Click();
        else
            QAccessibleWidget::doAction(name);
    }

    QStringList keyBindingsForAction(const QString& name) const override {
        return name == setFocusAction() ? QStringList() : ShortcutOf(*Caption());
    }
};

class SliderAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
  public:
    explicit SliderAccessible(TepBMPSlider* slider)
        : QAccessibleWidget(slider, QAccessible::Slider) {}

    TepBMPSlider* Slider() const { return static_cast<TepBMPSlider*>(widget()); }

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name)
            return AccessibleNameOf(*Slider());
        if (t == QAccessible::Value)
            return QString::number(Slider()->Level());
        return QAccessibleWidget::text(t);
    }

    // The value grows towards the top (or right) end, as the arrow keys move it.
    QVariant currentValue() const override { return Slider()->Level(); }
    void setCurrentValue(const QVariant& value) override {
        if (Slider()->isEnabled())
            Slider()->SetLevel(value.toInt());
    }
    QVariant maximumValue() const override { return Slider()->Max(); }
    QVariant minimumValue() const override { return Slider()->Min(); }
    QVariant minimumStepSize() const override { return Slider()->LineStep(); }

    QStringList actionNames() const override {
        return WithFocusAction(*this, {increaseAction(), decreaseAction()});
    }
    void doAction(const QString& name) override {
        if (!Slider()->isEnabled())
            return;
        if (name == increaseAction())
            Slider()->StepLines(1);
        else if (name == decreaseAction())
            Slider()->StepLines(-1);
        else
            QAccessibleWidget::doAction(name);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
};

// Pictures: clickable ones are buttons, the others only illustrate.
class PictureAccessible : public QAccessibleWidget {
  public:
    explicit PictureAccessible(ImageControl* image) : QAccessibleWidget(image) {}

    ImageControl* Image() const { return static_cast<ImageControl*>(widget()); }
    bool Pressable() const {
        return Image()->Clickable() && GetAccessibleKind(*Image()) != AccessibleKind::Decoration;
    }

    QAccessible::Role role() const override {
        return Pressable() ? QAccessible::Button : QAccessible::Graphic;
    }
    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name)
            return QAccessibleWidget::text(t);
        if (Pressable())
            return AccessibleNameOf(*Image());
        // An illustration is no caption's control: a caption near it tells of something else.
        if (!Image()->accessibleName().isEmpty())
            return Image()->accessibleName();
        if (!Image()->toolTip().isEmpty())
            return Image()->toolTip().simplified();
        return Image()->objectName();
    }
    QStringList actionNames() const override {
        return Pressable() ? WithFocusAction(*this, {pressAction()}) : QStringList();
    }
    void doAction(const QString& name) override {
        if (name == pressAction() && Pressable() && Image()->isEnabled())
            emit Image()->Click();
        else
            QAccessibleWidget::doAction(name);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
};

// Plain widgets that hold others: a window is a frame named by its title, the parts inside it
// (the menu band, the pages) panels named as their owners name them, not fillers.
class SurfaceAccessible : public QAccessibleWidget {
  public:
    explicit SurfaceAccessible(QWidget* surface)
        : QAccessibleWidget(surface,
                            surface->isWindow() ? QAccessible::Window : QAccessible::Grouping) {}
};

QAccessibleInterface* SkinFactory(const QString& className, QObject* object) {
    // Asked for the most derived class first, so answering by type is answering for it.
    if (auto* button = qobject_cast<SkinButton*>(object))
        return new SkinButtonAccessible(button);
    if (auto* caption = qobject_cast<ClickableCaption*>(object))
        return new CaptionAccessible(caption);
    if (auto* slider = qobject_cast<TepBMPSlider*>(object))
        return new SliderAccessible(slider);
    if (auto* image = qobject_cast<ImageControl*>(object))
        return new PictureAccessible(image);
    // Asked this late, nothing knew the widget by a more particular class.
    if (className == QLatin1String("QWidget"))
        if (auto* surface = qobject_cast<QWidget*>(object))
            return new SurfaceAccessible(surface);
    return nullptr;
}

} // namespace

void InstallSkinAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(&SkinFactory);
        return true;
    }();
    (void)installed;
    TrackKeyboardUse();
}

} // namespace controls
