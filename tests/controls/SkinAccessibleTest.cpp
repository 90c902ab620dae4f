// The skinned controls as a screen reader sees them: role, name, states, value and the actions
// that do what their mouse click does.
#include "controls/SkinAccessible.h"
#include "controls/AccessibleTraits.h"
#include "controls/ImageControl.h"
#include "controls/TColorText.h"
#include "controls/TRzBmpButton.h"
#include "controls/TUpDown.h"
#include "controls/TepBMPButton.h"
#include "controls/TepBMPCheckBox.h"
#include "controls/TepBMPRadioButton.h"
#include "controls/TepBMPSlider.h"
#include "controls/TepBMPSwitch.h"
#include "controls/TepEfButton.h"
#include "controls/TepGauge.h"
#include "controls/TepLabel.h"
#include "tests/controls/WidgetTestApp.h"

#include <QAccessible>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using namespace controls;
using Action = QAccessibleActionInterface;

// Each test builds its controls as children of page_, a 600 by 400 page that is never shown; the
// page, and with it every control left in it, goes when the fixture does.
class SkinAccessible : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!controls_test::WidgetTestApp())
            GTEST_SKIP() << "no widget application in this process";
        page_ = std::make_unique<QWidget>();
        page_->resize(600, 400);
    }
    static QAccessibleInterface* Of(QWidget* w) { return QAccessible::queryAccessibleInterface(w); }
    // The set-focus action is removed from every list, so the expected lists name only the actions
    // that stand for the control's click.
    static QStringList Actions(QAccessibleInterface* i) {
        QStringList names =
            i->actionInterface() ? i->actionInterface()->actionNames() : QStringList();
        names.removeAll(Action::setFocusAction());
        return names;
    }
    std::unique_ptr<QWidget> page_;
};

// One control kind: how to build it in a parent, and the role, checkable state and click actions a
// screen reader must see.
struct KindCase {
    const char* what;
    std::function<QWidget*(QWidget*)> make;
    QAccessible::Role role;
    bool checkable;
    QStringList actions;
};

// The role follows what a control does, not only its class: a TepLabel is static text until
// something connects to its Click, then a link, and a menu item when marked so; a TepBMPSwitch is
// a check box unless momentary; an ImageControl is a graphic until clicked; a radio button marked
// as decoration loses its role and actions.
TEST_F(SkinAccessible, EachControlHasTheRoleAndActionsOfWhatItIs) {
    const KindCase cases[] = {
        {"glyph button",
         [](QWidget* p) { return new TepBMPButton("B", p); },
         QAccessible::Button,
         false,
         {Action::pressAction()}},
        {"captioned button",
         [](QWidget* p) { return new TepEfButton("E", p, "Reset"); },
         QAccessible::Button,
         false,
         {Action::pressAction()}},
        {"bitmap button",
         [](QWidget* p) { return new TRzBmpButton("R", p, "Wizard"); },
         QAccessible::Button,
         false,
         {Action::pressAction()}},
        {"check box",
         [](QWidget* p) { return new TepBMPCheckBox("C", p); },
         QAccessible::CheckBox,
         true,
         {Action::toggleAction()}},
        {"radio button",
         [](QWidget* p) { return new TepBMPRadioButton("R", p, 1); },
         QAccessible::RadioButton,
         true,
         {Action::pressAction()}},
        {"toggle switch",
         [](QWidget* p) { return new TepBMPSwitch("S", p); },
         QAccessible::CheckBox,
         true,
         {Action::toggleAction()}},
        {"momentary switch",
         [](QWidget* p) {
             // Momentary makes the switch a plain button with a press action instead of a
             // checkable toggle.
             auto* s = new TepBMPSwitch("M", p);
             s->SetMomentary(true);
             return s;
         },
         QAccessible::Button,
         false,
         {Action::pressAction()}},
        {"slider",
         [](QWidget* p) { return new TepBMPSlider("V", p); },
         QAccessible::Slider,
         false,
         {Action::increaseAction(), Action::decreaseAction()}},
        {"caption nobody clicks",
         [](QWidget* p) { return new TepLabel("L", p, "Bass"); },
         QAccessible::StaticText,
         false,
         {}},
        {"clickable caption",
         [](QWidget* p) {
             auto* l = new TepLabel("L", p, "Rock");
             // An empty receiver is enough: the connection alone turns the caption into a link.
             QObject::connect(l, &TepLabel::Click, [] {});
             return l;
         },
         QAccessible::Link,
         false,
         {Action::pressAction()}},
        {"menu caption",
         [](QWidget* p) {
             auto* l = new TepLabel("L", p, "General");
             QObject::connect(l, &TepLabel::Click, [] {});
             // Marking the kind after the connection turns the link into a menu item, which alone
             // among the captions is also checkable.
             SetAccessibleKind(*l, AccessibleKind::MenuItem);
             return l;
         },
         QAccessible::MenuItem,
         true,
         {Action::pressAction()}},
        {"active colour text",
         [](QWidget* p) {
             auto* t = new TColorText("T", p, "Rear");
             t->SetActiveMode(true);
             return t;
         },
         QAccessible::Link,
         false,
         {Action::pressAction()}},
        {"picture",
         [](QWidget* p) { return new ImageControl("I", p); },
         QAccessible::Graphic,
         false,
         {}},
        {"clickable picture",
         [](QWidget* p) {
             auto* i = new ImageControl("I", p);
             QObject::connect(i, &ImageControl::Click, [] {});
             return i;
         },
         QAccessible::Button,
         false,
         {Action::pressAction()}},
        {"lamp beside a menu caption",
         [](QWidget* p) {
             // The decoration kind hides the lamp's radio role: it reads as a graphic with no
             // actions, yet still has a name.
             auto* r = new TepBMPRadioButton("R", p);
             SetAccessibleKind(*r, AccessibleKind::Decoration);
             return r;
         },
         QAccessible::Graphic,
         false,
         {}},
    };
    // Every case must end with a name that is not empty, even the plain picture with no text, and
    // its control is deleted before the next one is built.
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget* w = c.make(page_.get());
        QAccessibleInterface* i = Of(w);
        ASSERT_NE(i, nullptr);
        EXPECT_EQ(i->role(), c.role);
        EXPECT_EQ(i->state().checkable, c.checkable);
        EXPECT_EQ(Actions(i), c.actions);
        EXPECT_FALSE(i->text(QAccessible::Name).isEmpty());
        delete w;
    }
}

// Where a control's name comes from, first source first: what the page or the language file
// says on purpose before the guess by position.
TEST_F(SkinAccessible, NamesComeFromTheNearestSourceAndNeverStayEmpty) {
    // A caption placed on the page; buddy makes it the button's buddy through setBuddy, and hidden
    // hides it.
    struct Label {
        const char* text;
        QRect where;
        bool hidden = false;
        bool buddy = false;
    };
    // Read together, the rows give the order of name sources: the page's accessible name, then a
    // buddy label, then the language file's description, then the hover text, then a lettered
    // visible label close by, and last the object name. The button sits at 100,100 and is 24
    // square: the right caption starts 6 past its right edge, the left one ends 10 before it and
    // the one above ends 14 above it, while the far one starts 176 away and is ignored.
    const struct {
        const char* what;
        QString accessibleName;
        QString described; // the language file's description of the object name
        QString hover;
        std::vector<Label> labels;
        const char* expected;
    } cases[] = {
        {"the page's own name wins",
         "Loudness",
         "Key up",
         "Hint",
         {{"Beside", {130, 100, 80, 20}}},
         "Loudness"},
        {"caption on the right", {}, {}, {}, {{"Swap", {130, 100, 80, 20}}}, "Swap"},
        {"caption on the left", {}, {}, {}, {{"Show on tray", {20, 98, 70, 24}}}, "Show on tray"},
        {"caption above", {}, {}, {}, {{"Bass", {95, 70, 60, 16}}}, "Bass"},
        {"the closer of two",
         {},
         {},
         {},
         {{"Far", {150, 100, 40, 20}}, {"Near", {126, 100, 20, 20}}},
         "Near"},
        {"a buddy beats a closer label",
         {},
         "Key up",
         "Hint",
         {{"Near", {126, 100, 20, 20}}, {"Buddy", {400, 300, 40, 20}, false, true}},
         "Buddy"},
        {"the language file's description beats hover text and a label beside",
         {},
         "Key up",
         "Increase Value",
         {{"+0", {130, 100, 80, 20}}},
         "Key up"},
        {"hover text beats a label that only stands near",
         {},
         {},
         "Reset EQ Setting",
         {{"Pop", {95, 70, 60, 16}}},
         "Reset EQ Setting"},
        {"marks of no letters caption nothing",
         {},
         {},
         {},
         {{"+12", {130, 100, 30, 20}}, {"Treble", {95, 70, 60, 16}}},
         "Treble"},
        {"a hidden caption says nothing",
         {},
         {},
         "Hint",
         {{"Gone", {130, 100, 80, 20}, true}},
         "Hint"},
        {"a caption too far away says nothing",
         {},
         {},
         "Hint",
         {{"Far", {300, 100, 80, 20}}},
         "Hint"},
        {"hover text", {}, {}, "Increase Value", {}, "Increase Value"},
        {"nothing at all: the object name", {}, {}, {}, {}, "EffectPanel_Up_epBMPButton"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget page;
        QObject language;
        // The lookup answers only for this button's object name, with the row's description, and
        // lasts as long as language, which outlives the check.
        SetNameLookup(language, [&c](const QString& objectName) {
            return objectName == "EffectPanel_Up_epBMPButton" ? c.described : QString();
        });
        auto* button = new TepBMPButton("EffectPanel_Up_epBMPButton", &page);
        button->setGeometry(100, 100, 24, 24);
        button->setAccessibleName(c.accessibleName);
        button->setToolTip(c.hover);
        // Each label is a TepLabel named Caption, so only its text, place, visibility and buddy
        // link differ between rows.
        for (const Label& l : c.labels) {
            auto* label = new TepLabel("Caption", &page, l.text);
            label->setGeometry(l.where);
            label->setHidden(l.hidden);
            if (l.buddy)
                label->setBuddy(button);
        }
        EXPECT_EQ(Of(button)->text(QAccessible::Name), c.expected);
    }
}

// The description lookup answers while the language it reads lives, and follows it: a new
// language, a new name.
TEST_F(SkinAccessible, DescriptionsFollowTheLanguageAndEndWithIt) {
    // The lookup reads language by reference at every query, so changing the string renames the
    // button without a new lookup; here it answers for any object name.
    auto* button = new TepBMPButton("PowerPanel_Low_epBMPRadioButton", page_.get());
    QString language = "Low";
    {
        QObject owner;
        SetNameLookup(owner, [&language](const QString&) { return language; });
        EXPECT_EQ(Of(button)->text(QAccessible::Name), "Low");
        language = "Niedrig";
        EXPECT_EQ(Of(button)->text(QAccessible::Name), "Niedrig");
    }
    // With owner destroyed, the lookup is gone and the name falls back to the object name.
    EXPECT_EQ(Of(button)->text(QAccessible::Name), "PowerPanel_Low_epBMPRadioButton");
}

// A caption that someone clicks beside a control is that control's caption: read as its text,
// related to it, and no control of its own; on its own it stays a link.
TEST_F(SkinAccessible, ACaptionBesideAControlIsItsLabelNotAControl) {
    // The box ends at 36 and the caption starts at 40, on nearly the same row, and the caption's
    // Click presses the box; alone stands far off and its Click reaches no control.
    auto* box = new TepBMPCheckBox("Box", page_.get());
    box->setGeometry(20, 20, 16, 16);
    auto* caption = new TepLabel("Caption", page_.get(), "Beam Forming");
    caption->setGeometry(40, 17, 120, 22);
    QObject::connect(caption, &TepLabel::Click, box, [box] { box->Press(); });
    auto* alone = new TepLabel("Alone", page_.get(), "Advanced");
    alone->setGeometry(300, 200, 80, 22);
    QObject::connect(alone, &TepLabel::Click, [] {});

    EXPECT_EQ(ControlCaptionedBy(*caption), box);
    EXPECT_EQ(ControlCaptionedBy(*alone), nullptr);
    // Once captioned, the caption lends its text to the box and drops out as a control: static
    // text, not focusable, no actions, while alone keeps the link role.
    EXPECT_EQ(Of(box)->text(QAccessible::Name), "Beam Forming");
    EXPECT_EQ(Of(caption)->role(), QAccessible::StaticText);
    EXPECT_FALSE(Of(caption)->state().focusable);
    EXPECT_TRUE(Actions(Of(caption)).isEmpty());
    EXPECT_EQ(Of(alone)->role(), QAccessible::Link);

    // The relation runs both ways with one entry each: the box is labelled by the caption, and the
    // caption labels the box.
    const auto labels = Of(box)->relations(QAccessible::Label);
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels.front().first->object(), caption);
    const auto labelled = Of(caption)->relations(QAccessible::Labelled);
    ASSERT_EQ(labelled.size(), 1);
    EXPECT_EQ(labelled.front().first->object(), box);
}

// An up-down control is one spin box whose arrows are parts of it; a gauge a progress bar.
TEST_F(SkinAccessible, UpDownIsASpinBoxAndAGaugeAProgressBar) {
    auto* upDown = new TUpDown("PwrMngtPanel_UpDown", page_.get());
    upDown->SetRange(1, 99);
    // Worked steps: from 10, one increase gives 11; setting 200 clamps to the top, 99, passing 88
    // more steps, so 1 plus 88 makes 89 Changing signals.
    upDown->SetPosition(10);
    QSignalSpy changing(upDown, &TUpDown::Changing);
    QAccessibleInterface* i = Of(upDown);
    EXPECT_EQ(i->role(), QAccessible::SpinBox);
    EXPECT_EQ(i->childCount(), 0);
    EXPECT_EQ(Actions(i), QStringList({Action::increaseAction(), Action::decreaseAction()}));
    ASSERT_NE(i->valueInterface(), nullptr);
    EXPECT_EQ(i->valueInterface()->minimumValue().toInt(), 1);
    EXPECT_EQ(i->valueInterface()->maximumValue().toInt(), 99);
    i->actionInterface()->doAction(Action::increaseAction());
    EXPECT_EQ(upDown->Position(), 11);
    i->valueInterface()->setCurrentValue(200);
    EXPECT_EQ(upDown->Position(), 99);
    EXPECT_EQ(changing.count(), 89) << "every step is the page's to hear";
    // The arrow buttons take no focus, in keeping with the spin box showing no children.
    EXPECT_EQ(upDown->UpButton()->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(upDown->DownButton()->focusPolicy(), Qt::NoFocus);

    auto* gauge = new TepGauge("JackSensePanel_SenseProgress_epGauge", page_.get());
    gauge->SetProgress(40);
    EXPECT_EQ(Of(gauge)->role(), QAccessible::ProgressBar);
    ASSERT_NE(Of(gauge)->valueInterface(), nullptr);
    EXPECT_EQ(Of(gauge)->valueInterface()->currentValue().toInt(), 40);
    // The value text is the progress with a percent sign, so 40 gives 40%.
    EXPECT_EQ(Of(gauge)->text(QAccessible::Value), "40%");
}

// A press or a toggle is done once the action has answered, as the click of a Qt button is: a
// click that opens a modal dialog must not hold a screen reader's call until it closes.
TEST_F(SkinAccessible, ActionsDoWhatTheClickDoes) {
    // Actions take effect only when the event loop runs after the call returns, so act processes
    // pending events before anything is checked; the first check box below is driven without it to
    // show that delay.
    const auto act = [](QWidget* w, const QString& action) {
        Of(w)->actionInterface()->doAction(action);
        QCoreApplication::processEvents();
    };
    auto* box = new TepBMPCheckBox("C", page_.get());
    QSignalSpy boxClick(box, &TepBMPCheckBox::Click);
    Of(box)->actionInterface()->doAction(Action::toggleAction());
    EXPECT_FALSE(box->Checked()) << "not before the action has answered";
    QCoreApplication::processEvents();
    EXPECT_TRUE(box->Checked());
    EXPECT_TRUE(Of(box)->state().checked);
    EXPECT_EQ(boxClick.count(), 1);

    // State 0 shows the lit picture and is on; a switch with swapped pictures is on in state 1.
    auto* tray = new TepBMPSwitch("S", page_.get());
    QSignalSpy onOff(tray, &TepBMPSwitch::OnOff);
    EXPECT_TRUE(Of(tray)->state().checked);
    act(tray, Action::toggleAction());
    EXPECT_EQ(tray->State(), 1);
    EXPECT_FALSE(Of(tray)->state().checked);
    ASSERT_EQ(onOff.count(), 1);
    auto* swapped = new TepBMPSwitch("S2", page_.get());
    // Swapping the on and off pictures swaps the meaning, so state 0 of this switch reads as
    // unchecked.
    swapped->SetGlyphs("SWITCH_OFF", "SWITCH_ON");
    EXPECT_FALSE(Of(swapped)->state().checked);

    auto* a = new TepBMPRadioButton("A", page_.get(), 1);
    // Both radio buttons share the third argument, 1, and pressing b takes the check from a, as
    // within one group.
    auto* b = new TepBMPRadioButton("B", page_.get(), 1);
    a->SetChecked(true);
    act(b, Action::pressAction());
    EXPECT_TRUE(Of(b)->state().checked);
    EXPECT_FALSE(Of(a)->state().checked);

    // Captions and pictures someone clicks click the same way.
    auto* caption = new TepLabel("L", page_.get(), "Rock");
    caption->move(300, 300);
    QSignalSpy captionClick(caption, &TepLabel::Click);
    auto* picture = new ImageControl("I", page_.get());
    QSignalSpy pictureClick(picture, &ImageControl::Click);
    act(caption, Action::pressAction());
    act(picture, Action::pressAction());
    EXPECT_EQ(captionClick.count(), 1);
    EXPECT_EQ(pictureClick.count(), 1);

    // A disabled control does nothing, and one that went away before the click is not clicked.
    box->setEnabled(false);
    // The action on the disabled box is ignored: it stays checked from the first toggle and
    // reports disabled.
    act(box, Action::toggleAction());
    EXPECT_TRUE(box->Checked());
    EXPECT_TRUE(Of(box)->state().disabled);
    auto* gone = new TepBMPCheckBox("Gone", page_.get());
    // A toggle is queued and its box deleted before the events run; the test passes only if
    // processing them then does not fail.
    Of(gone)->actionInterface()->doAction(Action::toggleAction());
    delete gone;
    QCoreApplication::processEvents();
}

// A slider's value grows towards its top (or right) end, whichever way its positions run.
TEST_F(SkinAccessible, SliderValueRangeAndSteps) {
    // The value is the position on a horizontal or reversed vertical slider, and 65535 minus it on
    // a plain vertical one, so 10000 reads 55535. One increase adds 1310 to the value, so the
    // plain vertical position falls from 10000 to 8690 while the others rise by 1310.
    const struct {
        Qt::Orientation orientation;
        bool reversed;
        int position, value, afterIncrease;
    } cases[] = {
        {Qt::Horizontal, false, 30000, 30000, 31310},
        {Qt::Vertical, false, 10000, 55535, 8690},
        {Qt::Vertical, true, 10000, 10000, 11310},
    };
    for (const auto& c : cases) {
        auto* slider = new TepBMPSlider("MenuPanel_epBMPSlider", page_.get(), c.orientation);
        slider->SetRange(0, 65535);
        slider->SetReversed(c.reversed);
        slider->SetPosition(c.position);
        QAccessibleInterface* i = Of(slider);
        ASSERT_NE(i->valueInterface(), nullptr);
        EXPECT_EQ(i->valueInterface()->currentValue().toInt(), c.value);
        EXPECT_EQ(i->valueInterface()->minimumValue().toInt(), 0);
        EXPECT_EQ(i->valueInterface()->maximumValue().toInt(), 65535);
        i->actionInterface()->doAction(Action::increaseAction());
        EXPECT_EQ(slider->Position(), c.afterIncrease);
        // Setting the top value reads back as 65535 whichever way the positions run.
        i->valueInterface()->setCurrentValue(65535);
        EXPECT_EQ(i->valueInterface()->currentValue().toInt(), 65535);
        delete slider;
    }
}

} // namespace
