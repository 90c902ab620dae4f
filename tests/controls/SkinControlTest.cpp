/*
 * Drives the skinned switch, radio button, check box, label, slider and picture controls with
 * synthetic keys, mouse clicks and wheel events, then checks their state and counts their signals
 * with QSignalSpy. The fixture makes one 400 by 300 top-level window per test, and each control is
 * its child. Tests that send input call Show first, so focus and clicks reach an exposed window.
 * Table-driven tests build a fresh control for every case, and spies are attached only after the
 * starting state is set, so they count just the reaction to the input.
 */
#include "controls/ImageControl.h"
#include "controls/TepBMPCheckBox.h"
#include "controls/TepBMPRadioButton.h"
#include "controls/TepBMPSlider.h"
#include "controls/TepBMPSwitch.h"
#include "controls/TepLabel.h"
#include "tests/controls/WidgetTestApp.h"

#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using namespace controls;

class SkinControl : public ::testing::Test {
  protected:
    void SetUp() override {
        // Widget tests need a QApplication; when the process already holds a non-widget
        // application the helper returns null and the whole test is skipped before window_ is
        // made.
        if (!controls_test::WidgetTestApp())
            GTEST_SKIP() << "no widget application in this process";
        window_ = std::make_unique<QWidget>();
        window_->resize(400, 300);
    }
    // Key clicks go to the focused widget, and focus is only given inside a shown, exposed window,
    // hence the wait.
    void Show() {
        window_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    }
    std::unique_ptr<QWidget> window_;
};

// --- Switch ----------------------------------------------------------------------------------

enum class Input { Space, Enter, Mouse };

// Key clicks go to the widget itself, so the caller gives it focus first; the mouse click lands at
// the widget's centre, QTest's default position.
void Press(QWidget* w, Input input) {
    switch (input) {
    case Input::Space:
        QTest::keyClick(w, Qt::Key_Space);
        break;
    case Input::Enter:
        QTest::keyClick(w, Qt::Key_Return);
        break;
    case Input::Mouse:
        QTest::mouseClick(w, Qt::LeftButton);
        break;
    }
}

// One row of the SwitchClicks table: how the switch is pressed, whether it is momentary, its state
// before the press, and what the press must leave and raise.
struct SwitchCase {
    Input input;
    bool momentary;
    int start;
    int state; // after the click
    int onOff; // state carried by OnOff, -1 when none
    int on;    // On() raised
    int off;   // Off() raised
};

// Non-momentary rows toggle 0 to 1 or 1 to 0, and OnOff carries the new state with On or Off
// matching it. Momentary rows start at 0, raise On once, yet end at 0 again with no OnOff at all.
// Every row expects exactly one Click.
TEST_F(SkinControl, SwitchClicks) {
    const SwitchCase cases[] = {
        {Input::Space, false, 0, 1, 1, 1, 0}, {Input::Enter, false, 1, 0, 0, 0, 1},
        {Input::Mouse, false, 0, 1, 1, 1, 0}, {Input::Mouse, false, 1, 0, 0, 0, 1},
        {Input::Space, true, 0, 0, -1, 1, 0}, // a momentary switch springs back
        {Input::Mouse, true, 0, 0, -1, 1, 0},
    };
    Show();
    for (const SwitchCase& c : cases) {
        // A new switch for each row, so one row's state cannot leak into the next; it is destroyed
        // at the end of the iteration.
        TepBMPSwitch sw(QStringLiteral("SoundEffectPanel_Voice_epBMPSwitch"), window_.get());
        sw.show();
        sw.SetMomentary(c.momentary);
        sw.SetState(c.start);
        sw.setFocus();
        // The spies are made after SetState, so any signal that call might raise is not counted;
        // only the press is measured.
        QSignalSpy onOff(&sw, &TepBMPSwitch::OnOff);
        QSignalSpy on(&sw, &TepBMPSwitch::On);
        QSignalSpy off(&sw, &TepBMPSwitch::Off);
        QSignalSpy click(&sw, &TepBMPSwitch::Click);
        Press(&sw, c.input);
        const auto where = ::testing::Message()
                           << "input " << static_cast<int>(c.input) << " momentary " << c.momentary
                           << " from " << c.start;
        EXPECT_EQ(sw.State(), c.state) << where;
        // ASSERT rather than EXPECT, so the OnOff argument below is read only when a signal was
        // actually recorded.
        ASSERT_EQ(onOff.count(), c.onOff < 0 ? 0 : 1) << where;
        if (c.onOff >= 0) {
            EXPECT_EQ(onOff.at(0).at(0).toInt(), c.onOff) << where;
        }
        EXPECT_EQ(on.count(), c.on) << where;
        EXPECT_EQ(off.count(), c.off) << where;
        EXPECT_EQ(click.count(), 1) << where;
    }
}

// The spies exist before SetState(1), so a count of zero OnOff at the end shows that setting a
// state in code raises nothing, and that the click on the disabled switch changes neither the
// state nor the signals.
TEST_F(SkinControl, SettingAStateOrClickingADisabledSwitchRaisesNothing) {
    Show();
    TepBMPSwitch sw(QStringLiteral("GeneralPanel_SystemTray_epBMPSwitch"), window_.get());
    sw.show();
    QSignalSpy onOff(&sw, &TepBMPSwitch::OnOff);
    QSignalSpy click(&sw, &TepBMPSwitch::Click);
    sw.SetState(1);
    EXPECT_EQ(sw.State(), 1);
    sw.setEnabled(false);
    QTest::mouseClick(&sw, Qt::LeftButton);
    EXPECT_EQ(sw.State(), 1);
    EXPECT_EQ(onOff.count(), 0);
    EXPECT_EQ(click.count(), 0);
}

// --- Radio buttons ---------------------------------------------------------------------------

struct RadioCase {
    int checked;  // the checked and focused button before the key
    int disabled; // a button of the group that is disabled, -1 none
    Qt::Key key;
    int expected;
};

// Three buttons share group 1 and stand left to right. Two more, one with no group number and one
// in group 2, are checked alongside and must stay checked, so arrow keys move only within group 1.
// The rows show wrapping at both ends (2 Right gives 0, 0 Left gives 2) and a disabled button
// being skipped (0 Right with 1 disabled gives 2).
TEST_F(SkinControl, ArrowKeysWalkARadioGroup) {
    const RadioCase cases[] = {
        {0, -1, Qt::Key_Right, 1}, {1, -1, Qt::Key_Down, 2}, {2, -1, Qt::Key_Right, 0},
        {0, -1, Qt::Key_Left, 2},  {1, -1, Qt::Key_Up, 0},   {0, 1, Qt::Key_Right, 2},
    };
    Show();
    for (const RadioCase& c : cases) {
        // The panel lives on the stack for one case; its heap-made buttons are its children and go
        // with it.
        QWidget panel(window_.get());
        panel.resize(300, 100);
        std::vector<TepBMPRadioButton*> group;
        for (int i = 0; i < 3; ++i) {
            // Made out of order: the keys follow the places, not the order of making.
            auto* b = new TepBMPRadioButton(QStringLiteral("Power_%1_epBMPRadioButton").arg(i),
                                            &panel, 1);
            // x positions 10, 70 and 130.
            b->move(60 * i + 10, 10);
            group.push_back(b);
        }
        // Lowering button 2 moves it to the bottom of the stacking order, so the sibling order no
        // longer matches left to right; the expected results still follow the x positions.
        group[2]->lower();
        auto* loose = new TepBMPRadioButton(QStringLiteral("Loose_epBMPRadioButton"), &panel);
        loose->move(10, 50);
        loose->SetChecked(true);
        auto* other = new TepBMPRadioButton(QStringLiteral("Other_epBMPRadioButton"), &panel, 2);
        other->move(70, 50);
        other->SetChecked(true);
        panel.show();
        // Disabled before the key is sent, so the walk has to jump over it.
        if (c.disabled >= 0)
            group[static_cast<std::size_t>(c.disabled)]->setEnabled(false);
        TepBMPRadioButton* start = group[static_cast<std::size_t>(c.checked)];
        start->SetChecked(true);
        start->setFocus();
        // Only the button the arrow lands on is spied; it must raise Click once, as a user's
        // choice would.
        QSignalSpy click(group[static_cast<std::size_t>(c.expected)], &TepBMPRadioButton::Click);
        QTest::keyClick(start, c.key);
        const auto where = ::testing::Message() << "from " << c.checked << " key " << c.key;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(group[static_cast<std::size_t>(i)]->Checked(), i == c.expected)
                << where << " button " << i;
        EXPECT_TRUE(group[static_cast<std::size_t>(c.expected)]->hasFocus()) << where;
        EXPECT_EQ(click.count(), 1) << where;
        EXPECT_TRUE(loose->Checked()) << where;
        EXPECT_TRUE(other->Checked()) << where;
    }
}

// Both buttons are in group 3. A mouse click on b checks it, unchecks a and raises Click on b. The
// later SetChecked on a unchecks b yet raises no Click on a, so checks made in code stay silent.
TEST_F(SkinControl, ClickingARadioButtonChecksItAloneInItsGroup) {
    Show();
    TepBMPRadioButton a(QStringLiteral("A"), window_.get(), 3);
    TepBMPRadioButton b(QStringLiteral("B"), window_.get(), 3);
    b.move(40, 0);
    a.show();
    b.show();
    a.SetChecked(true);
    QSignalSpy clickA(&a, &TepBMPRadioButton::Click);
    QSignalSpy clickB(&b, &TepBMPRadioButton::Click);
    QTest::mouseClick(&b, Qt::LeftButton);
    EXPECT_TRUE(b.Checked());
    EXPECT_FALSE(a.Checked());
    EXPECT_EQ(clickB.count(), 1);
    a.SetChecked(true); // a page choosing: no event
    EXPECT_FALSE(b.Checked());
    EXPECT_EQ(clickA.count(), 0);
}

// --- Check box and label ---------------------------------------------------------------------

TEST_F(SkinControl, CheckBoxTogglesFromKeyboardAndMouse) {
    // Space checks the box and the mouse click unchecks it, each raising Click; SetChecked(true)
    // afterwards adds none, so the count stays at 2.
    Show();
    TepBMPCheckBox box(QStringLiteral("MicEffectPanel_AEC_epBMPCheckBox"), window_.get());
    box.show();
    box.setFocus();
    QSignalSpy click(&box, &TepBMPCheckBox::Click);
    QTest::keyClick(&box, Qt::Key_Space);
    EXPECT_TRUE(box.Checked());
    QTest::mouseClick(&box, Qt::LeftButton);
    EXPECT_FALSE(box.Checked());
    box.SetChecked(true);
    EXPECT_EQ(click.count(), 2);
}

// The label takes no focus until something is connected to Click, and then it becomes a Tab stop.
// A mouse click and Return while focused each raise Click once, and disabling it must show its
// text in grey 0x80, 0x80, 0x80.
TEST_F(SkinControl, ALabelListenedToIsATabStopAndClicks) {
    Show();
    TepLabel label(QStringLiteral("MenuPanel_General_epLabel"), window_.get(),
                   QStringLiteral("General"));
    label.show();
    EXPECT_EQ(label.focusPolicy(), Qt::NoFocus);
    int clicks = 0;
    QObject::connect(&label, &TepLabel::Click, [&clicks] { ++clicks; });
    EXPECT_EQ(label.focusPolicy(), Qt::TabFocus);
    QTest::mouseClick(&label, Qt::LeftButton);
    label.setFocus();
    QTest::keyClick(&label, Qt::Key_Return);
    EXPECT_EQ(clicks, 2);
    label.setEnabled(false);
    EXPECT_EQ(label.palette().color(QPalette::Disabled, QPalette::WindowText),
              QColor(0x80, 0x80, 0x80));
}

// --- Slider ----------------------------------------------------------------------------------

struct SliderCase {
    Qt::Orientation orientation;
    bool reversed;
    int start;
    Qt::Key key;
    int expected;
};

// Every key moves the thumb as it points: up, right, page up and End towards the top (or right)
// end; line steps are 2 % of the range, page steps 10 %.
TEST_F(SkinControl, SliderKeys) {
    // With range 0..100 a line step is 2 and a page step 10, so a vertical slider at 50 goes to 48
    // on Up and 60 on Page Down. Rows starting at 100 and 0 show the position held at the limits,
    // and 1 with Up gives 0, not -1.
    const SliderCase cases[] = {
        // Vertical sliders run from the top: up moves towards the minimum.
        {Qt::Vertical, false, 50, Qt::Key_Up, 48},
        {Qt::Vertical, false, 50, Qt::Key_Right, 48},
        {Qt::Vertical, false, 50, Qt::Key_Down, 52},
        {Qt::Vertical, false, 50, Qt::Key_PageDown, 60},
        {Qt::Vertical, false, 50, Qt::Key_PageUp, 40},
        {Qt::Vertical, false, 50, Qt::Key_Home, 100},
        {Qt::Vertical, false, 50, Qt::Key_End, 0},
        {Qt::Vertical, false, 100, Qt::Key_Down, 100},
        {Qt::Vertical, false, 1, Qt::Key_Up, 0},
        // Reversed: the minimum at the bottom, so up raises the position.
        {Qt::Vertical, true, 50, Qt::Key_Up, 52},
        {Qt::Vertical, true, 50, Qt::Key_Home, 0},
        {Qt::Vertical, true, 0, Qt::Key_Down, 0},
        {Qt::Horizontal, false, 50, Qt::Key_Right, 52},
        {Qt::Horizontal, false, 50, Qt::Key_Up, 52},
        {Qt::Horizontal, false, 50, Qt::Key_Left, 48},
        {Qt::Horizontal, false, 50, Qt::Key_PageUp, 60},
        {Qt::Horizontal, false, 50, Qt::Key_Home, 0},
        {Qt::Horizontal, true, 50, Qt::Key_Right, 48},
        {Qt::Horizontal, true, 50, Qt::Key_PageDown, 60},
    };
    Show();
    for (const SliderCase& c : cases) {
        TepBMPSlider slider(QStringLiteral("SoundEffectPanel_EQSlider0_epBMPSlider"), window_.get(),
                            c.orientation);
        // The range is set before the position so that the starting values lie inside it and are
        // not clamped.
        slider.SetRange(0, 100);
        slider.SetReversed(c.reversed);
        slider.SetPosition(c.start);
        slider.show();
        slider.setFocus();
        QSignalSpy change(&slider, &TepBMPSlider::Change);
        QTest::keyClick(&slider, c.key);
        const auto where = ::testing::Message()
                           << "orientation " << c.orientation << " reversed " << c.reversed
                           << " from " << c.start << " key " << c.key;
        EXPECT_EQ(slider.Position(), c.expected) << where;
        // A key that leaves the position unchanged must raise no Change; otherwise exactly one,
        // carrying the new position.
        ASSERT_EQ(change.count(), c.expected == c.start ? 0 : 1) << where;
        if (change.count() == 1) {
            EXPECT_EQ(change.at(0).at(0).toInt(), c.expected) << where;
        }
    }
}

// The wheel steps as the up and down keys do: the master volume's 0..65535 moves 2 % a notch,
// wheel up towards the top (or right) end.
TEST_F(SkinControl, SliderWheelFollowsTheArrowKeys) {
    // Each row gives the orientation, the range, the starting position, the wheel notches
    // (positive is wheel up) and the position expected after one wheel event.
    const struct {
        Qt::Orientation orientation;
        int min, max, start, notches, expected;
    } cases[] = {
        {Qt::Horizontal, 0, 65535, 30000, 1, 31310},
        {Qt::Horizontal, 0, 65535, 30000, -2, 27380},
        {Qt::Vertical, 0, 100, 50, 1, 48},
        {Qt::Vertical, 0, 10, 5, 1, 4},
    };
    Show();
    for (const auto& c : cases) {
        TepBMPSlider slider(QStringLiteral("MenuPanel_epBMPSlider"), window_.get(), c.orientation);
        slider.SetRange(c.min, c.max);
        slider.SetPosition(c.start);
        slider.show();
        // The vertical angle delta is 120 per notch, so 1 notch is 120 and -2 is -240; the event
        // is sent straight to the slider.
        QWheelEvent wheel(QPointF(5, 5), slider.mapToGlobal(QPointF(5, 5)), QPoint(),
                          QPoint(0, 120 * c.notches), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(&slider, &wheel);
        // Worked: 2 % of 65535 is 1310.7, so one notch up gives 30000 + 1310 = 31310 and two down
        // give 30000 - 2620 = 27380. On 0..10 the step of 0.2 still moves 5 to 4, so the step does
        // not round down to zero there.
        EXPECT_EQ(slider.Position(), c.expected) << c.max << " " << c.notches;
    }
}

// Change count, worked: SetPosition(5) is one, SetPosition(40) clamps to 12 and is two,
// SetPosition(12) changes nothing, and narrowing the range to -3..3 pulls 12 down to 3 for the
// third. No input events are sent, so the window is not shown.
TEST_F(SkinControl, SliderPositionsAreClampedAndEveryChangeIsReported) {
    TepBMPSlider slider(QStringLiteral("TAVILightBandPanel_100_epBMPSlider"), window_.get());
    QSignalSpy change(&slider, &TepBMPSlider::Change);
    slider.SetRange(-12, 12);
    slider.SetPosition(5);
    slider.SetPosition(40);
    EXPECT_EQ(slider.Position(), 12);
    slider.SetPosition(12); // no change, no report
    slider.SetRange(-3, 3);
    EXPECT_EQ(slider.Position(), 3);
    ASSERT_EQ(change.count(), 3);
    EXPECT_EQ(change.at(2).at(0).toInt(), 3);
}

// On a 26 by 150 slider with the full signed 16-bit range, one press and release near the top (y
// 1) lands on the minimum, and one near the bottom (y 148) lands on the maximum.
TEST_F(SkinControl, PressingTheEndsOfTheTrack) {
    Show();
    TepBMPSlider slider(QStringLiteral("TAVILightBandPanel_16K_epBMPSlider"), window_.get());
    slider.SetRange(-32768, 32767);
    slider.resize(26, 150);
    slider.show();
    QTest::mousePress(&slider, Qt::LeftButton, {}, QPoint(13, 1));
    QTest::mouseRelease(&slider, Qt::LeftButton, {}, QPoint(13, 1));
    EXPECT_EQ(slider.Position(), -32768) << "top end is the minimum";
    QTest::mousePress(&slider, Qt::LeftButton, {}, QPoint(13, 148));
    QTest::mouseRelease(&slider, Qt::LeftButton, {}, QPoint(13, 148));
    EXPECT_EQ(slider.Position(), 32767);
}

// --- Picture control -------------------------------------------------------------------------

TEST_F(SkinControl, PictureControlTakesThePicturesSizeUnlessItStretches) {
    // Without stretch, SetPicture resizes the control to the picture, so 10 by 10 becomes 64 by
    // 48. With stretch the control keeps its 30 by 30 size whatever the picture. A failed
    // LoadBitmap leaves the previous 120 by 36 picture in place.
    ImageControl image(QStringLiteral("PwrMngtPanel_BackGround_Image"), window_.get());
    image.resize(10, 10);
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(Qt::darkBlue);
    image.SetPicture(picture);
    EXPECT_EQ(image.size(), QSize(64, 48));
    image.SetStretch(true);
    image.resize(30, 30);
    image.SetPicture(QImage(120, 36, QImage::Format_RGB32));
    EXPECT_EQ(image.size(), QSize(30, 30));
    EXPECT_FALSE(image.LoadBitmap(QStringLiteral("NO_SUCH_PICTURE")));
    EXPECT_EQ(image.Picture().size(), QSize(120, 36));
}

// The parent paints magenta, and the image child covers it from the origin. When opaque, pixel
// (1,1) shows the logo's fill (10, 20, 30). When transparent, that fill matches the bottom-left
// pixel, so it drops out and magenta shows through. The lighter pixel at (5,5) is drawn both
// times.
TEST_F(SkinControl, TransparentPictureLeavesOutItsBottomLeftColour) {
    QWidget back;
    back.setAutoFillBackground(true);
    QPalette pal = back.palette();
    pal.setColor(QPalette::Window, QColor(255, 0, 255));
    back.setPalette(pal);
    back.resize(20, 10);
    ImageControl image(QStringLiteral("MenuPanel_Logo_Image"), &back);
    QImage logo(20, 10, QImage::Format_RGB32);
    logo.fill(QColor(10, 20, 30)); // background, as the bottom-left pixel says
    logo.setPixel(5, 5, qRgb(250, 250, 250));
    image.SetPicture(logo);
    for (const bool transparent : {false, true}) {
        image.SetTransparent(transparent);
        // grab renders the parent together with its child, so the shot shows both layers as the
        // window would.
        const QImage shot = back.grab().toImage();
        EXPECT_EQ(QColor(shot.pixel(1, 1)), transparent ? QColor(255, 0, 255) : QColor(10, 20, 30));
        EXPECT_EQ(QColor(shot.pixel(5, 5)), QColor(250, 250, 250));
    }
}

} // namespace
