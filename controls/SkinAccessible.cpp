#include "controls/SkinAccessible.h"

#include "controls/AccessibleTraits.h"
#include "controls/ClickableCaption.h"
#include "controls/FocusMark.h"
#include "controls/ImageControl.h"
#include "controls/SkinButton.h"
#include "controls/TUpDown.h"
#include "controls/TabOrder.h"
#include "controls/TepBMPCheckBox.h"
#include "controls/TepBMPRadioButton.h"
#include "controls/TepBMPSlider.h"
#include "controls/TepBMPSwitch.h"
#include "controls/TepGauge.h"

#include <QAccessibleWidget>
#include <QGroupBox>
#include <QLabel>
#include <QTimer>

#include <algorithm>
#include <functional>

namespace controls {
namespace {

QStringList WithFocusAction(const QAccessibleWidget& self, QStringList actions) {
    // Keeps the base's "SetFocus" for controls that take the focus.
    for (const QString& a : self.QAccessibleWidget::actionNames())
        if (!actions.contains(a))
            actions.append(a);
    return actions;
}

using Relations = QList<QPair<QAccessibleInterface*, QAccessible::Relation>>;

// The base's relations (a label whose buddy the control is) and the caption that stands beside
// the control, which a screen reader reads with it.
Relations WithCaption(const QAccessibleWidget& self, QAccessible::Relation match) {
    Relations out = self.QAccessibleWidget::relations(match);
    const auto* control = qobject_cast<const QWidget*>(self.object());
    if (!(match & QAccessible::Label) || !control)
        return out;
    const QLabel* caption = CaptionLabelOf(*control);
    if (!caption || caption->buddy() == control)
        return out;
    if (QAccessibleInterface* i =
            QAccessible::queryAccessibleInterface(const_cast<QLabel*>(caption)))
        out.append({i, QAccessible::Label});
    return out;
}

// A press or toggle is done once the screen reader has its answer, as Qt's own buttons do it: a
// click that opens a modal dialog would otherwise hold the reply until the dialog closed, and
// the screen reader would give up waiting.
void AfterTheReply(QWidget* control, std::function<void()> click) {
    QTimer::singleShot(0, control, std::move(click));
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
            AfterTheReply(Button(), [button = Button()] { button->Press(); });
        else
            QAccessibleWidget::doAction(name);
    }

    QStringList keyBindingsForAction(const QString& name) const override {
        return name == setFocusAction() ? QStringList() : ShortcutOf(*Button());
    }

    Relations relations(QAccessible::Relation match) const override {
        return WithCaption(*this, match);
    }
};

// Captions: static text, a link, or a menu entry.
class CaptionAccessible : public QAccessibleWidget {
  public:
    explicit CaptionAccessible(ClickableCaption* caption) : QAccessibleWidget(caption) {}

    ClickableCaption* Caption() const { return static_cast<ClickableCaption*>(widget()); }
    bool MenuItem() const { return GetAccessibleKind(*Caption()) == AccessibleKind::MenuItem; }
    // The control this caption names, whose click its own click repeats.
    QWidget* Captioned() const { return MenuItem() ? nullptr : ControlCaptionedBy(*Caption()); }
    // A caption someone listens to takes the keyboard focus (TepLabel, an active TColorText),
    // unless it is a control's caption: the control is the stop.
    bool Clickable() const {
        return (Caption()->focusPolicy() & Qt::TabFocus) != 0 && !Captioned();
    }

    QAccessible::Role role() const override {
        if (MenuItem())
            return QAccessible::MenuItem;
        return Clickable() ? QAccessible::Link : QAccessible::StaticText;
    }

    Relations relations(QAccessible::Relation match) const override {
        Relations out = QAccessibleWidget::relations(match);
        if (match & QAccessible::Labelled)
            if (QWidget* control = Captioned(); control && Caption()->buddy() != control)
                if (QAccessibleInterface* i = QAccessible::queryAccessibleInterface(control))
                    out.append({i, QAccessible::Labelled});
        return out;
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
        } else if (!Clickable()) {
            s.focusable = false;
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
            AfterTheReply(Caption(), [caption = Caption()] { emit caption->Click(); });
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

    Relations relations(QAccessible::Relation match) const override {
        return WithCaption(*this, match);
    }
};

// An up-down control is a spin box: its value, its range and the steps of its arrows, which are
// parts of it rather than buttons of their own.
class UpDownAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
  public:
    explicit UpDownAccessible(TUpDown* upDown) : QAccessibleWidget(upDown, QAccessible::SpinBox) {}

    TUpDown* UpDown() const { return static_cast<TUpDown*>(widget()); }

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name)
            return AccessibleNameOf(*UpDown());
        if (t == QAccessible::Value)
            return QString::number(UpDown()->Position());
        return QAccessibleWidget::text(t);
    }

    QVariant currentValue() const override { return UpDown()->Position(); }
    // As the user's steps would get there, each one told to the page.
    void setCurrentValue(const QVariant& value) override {
        const int target = std::clamp(value.toInt(), UpDown()->Minimum(), UpDown()->Maximum());
        while (UpDown()->isEnabled() && UpDown()->Position() != target) {
            const int before = UpDown()->Position();
            UpDown()->Step(target > before ? 1 : -1);
            if (UpDown()->Position() == before)
                break;
        }
    }
    QVariant maximumValue() const override { return UpDown()->Maximum(); }
    QVariant minimumValue() const override { return UpDown()->Minimum(); }
    QVariant minimumStepSize() const override { return 1; }

    QStringList actionNames() const override {
        return WithFocusAction(*this, {increaseAction(), decreaseAction()});
    }
    void doAction(const QString& name) override {
        if (name == increaseAction())
            UpDown()->Step(1);
        else if (name == decreaseAction())
            UpDown()->Step(-1);
        else
            QAccessibleWidget::doAction(name);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    Relations relations(QAccessible::Relation match) const override {
        return WithCaption(*this, match);
    }
};

// A progress gauge: its percentage, read only.
class GaugeAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
  public:
    explicit GaugeAccessible(TepGauge* gauge)
        : QAccessibleWidget(gauge, QAccessible::ProgressBar) {}

    TepGauge* Gauge() const { return static_cast<TepGauge*>(widget()); }

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name)
            return AccessibleNameOf(*Gauge());
        if (t == QAccessible::Value)
            return QStringLiteral("%1%").arg(Gauge()->Progress());
        return QAccessibleWidget::text(t);
    }

    QVariant currentValue() const override { return Gauge()->Progress(); }
    void setCurrentValue(const QVariant&) override {}
    QVariant maximumValue() const override { return 100; }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 1; }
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
            AfterTheReply(Image(), [image = Image()] { emit image->Click(); });
        else
            QAccessibleWidget::doAction(name);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
};

// The text of a label across a group's top edge that captions none of its controls: the group's
// heading.
QString HeadingOf(const QWidget& group) {
    constexpr int kHeadingBand = 30;
    const QLabel* heading = nullptr;
    for (const QObject* o : group.children()) {
        const auto* label = qobject_cast<const QLabel*>(o);
        if (!label || label->isHidden() || label->y() > kHeadingBand ||
            label->text().simplified().isEmpty() || ControlCaptionedBy(*label))
            continue;
        if (!heading || label->y() < heading->y())
            heading = label;
    }
    return heading ? heading->text().simplified() : QString();
}

// Plain widgets that hold others: a window is a frame named by its title, the parts inside it
// (the menu band, the pages) panels named as their owners name them, not fillers.
class SurfaceAccessible : public QAccessibleWidget {
  public:
    explicit SurfaceAccessible(QWidget* surface)
        : QAccessibleWidget(surface,
                            surface->isWindow() ? QAccessible::Window : QAccessible::Grouping) {}

    QString text(QAccessible::Text t) const override {
        QString text = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && text.isEmpty() && !widget()->isWindow())
            text = LookedUpName(*widget());
        if (t == QAccessible::Name && text.isEmpty() && !widget()->isWindow())
            text = HeadingOf(*widget());
        return text;
    }
};

// A framed group of controls is named by its title or, untitled, by its description in the
// language file or the caption standing over it: a screen reader tells two "Mic In" connectors
// apart by the panel each sits in.
class GroupAccessible : public QAccessibleWidget {
  public:
    explicit GroupAccessible(QGroupBox* group) : QAccessibleWidget(group, QAccessible::Grouping) {}

    QGroupBox* Group() const { return static_cast<QGroupBox*>(widget()); }

    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name)
            return QAccessibleWidget::text(t);
        if (!Group()->accessibleName().isEmpty())
            return Group()->accessibleName();
        if (QString title = Group()->title().remove(QLatin1Char('&')).simplified();
            !title.isEmpty())
            return title;
        if (QString described = LookedUpName(*Group()); !described.isEmpty())
            return described;
        if (QString heading = HeadingOf(*Group()); !heading.isEmpty())
            return heading;
        return CaptionBeside(*Group());
    }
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
    if (auto* upDown = qobject_cast<TUpDown*>(object))
        return new UpDownAccessible(upDown);
    if (auto* gauge = qobject_cast<TepGauge*>(object))
        return new GaugeAccessible(gauge);
    if (auto* group = qobject_cast<QGroupBox*>(object))
        return new GroupAccessible(group);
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
    UseVisualTabOrder();
    LinkCaptionsOnShow();
}

} // namespace controls
