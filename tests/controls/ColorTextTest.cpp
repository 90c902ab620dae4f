/*
 * Tests the link text control: how it lights up, changes its cursor and restores its colour as the
 * mouse enters and leaves, and how a click or key press reaches it without moving focus.
 * LinkWindow builds each scene with the text beside a combo box and spare room below, and either
 * activates the window or not. The fixture skips every test when no widget application can be
 * made. Hover is reached only through MoveInto, which leaves the text first so each move is a real
 * one.
 */
#include "controls/ColorRef.h"
#include "controls/TColorText.h"
#include "tests/controls/WidgetTestApp.h"

#include <QComboBox>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

using controls::TColorText;

// A window with the link text, a combo box beside it and empty room to move the mouse to.
struct LinkWindow {
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    TColorText* text = nullptr;
    QComboBox* combo = nullptr;

    // Whether the window is activated decides the hover cases, since a link lights up only in the
    // active window; the inactive branch clears the active window and lets its events settle.
    explicit LinkWindow(bool activate) {
        window->resize(320, 120);
        text = new TColorText(QStringLiteral("Link_StaticText"), window.get(),
                              QStringLiteral("Line In"));
        text->setGeometry(10, 10, 100, 20);
        combo = new QComboBox(window.get());
        combo->addItems({QStringLiteral("Headphone"), QStringLiteral("Line In")});
        combo->setGeometry(150, 10, 120, 24);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        if (activate) {
            QApplication::setActiveWindow(window.get());
            EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        } else {
            QApplication::setActiveWindow(nullptr);
            QCoreApplication::processEvents();
        }
    }

    void MoveInto() {
        // The cursor may still be where an earlier test left it; a move to the same place is none.
        MoveOut();
        QTest::mouseMove(text, QPoint(20, 10));
    }
    // The point (60, 90) lies below the text, which spans 10 to 30 in height, and left of the
    // combo box.
    void MoveOut() { QTest::mouseMove(window.get(), QPoint(60, 90)); }
};

class ColorText : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!controls_test::WidgetTestApp())
            GTEST_SKIP() << "no widget application in this process";
    }
};

TEST_F(ColorText, StartsAsAnOrdinaryTextWithPureBlueAsItsActiveColour) {
    TColorText text(QStringLiteral("Info_StaticText"));
    EXPECT_EQ(text.ActiveColor(), QColor(0, 0, 255));
    // The colour reference keeps blue in the bits above green and red, so pure blue reads
    // 0xFF0000.
    EXPECT_EQ(controls::ToColorRef(text.ActiveColor()), 0xFF0000u);
    EXPECT_FALSE(text.ActiveMode());
    EXPECT_EQ(text.objectName(), QStringLiteral("Info_StaticText"));
}

struct HoverCase {
    const char* what;
    bool activeMode;
    bool windowActive;
    bool hovers;
};

class ColorTextHover : public ColorText, public ::testing::WithParamInterface<HoverCase> {};

TEST_P(ColorTextHover, MouseOverTheText) {
    const HoverCase& c = GetParam();
    LinkWindow w(c.windowActive);
    w.text->SetActiveMode(c.activeMode);
    // Green differs from the normal colour, so a lit text can be told apart; the normal colour is
    // read before the mouse moves.
    w.text->SetActiveColor(QColor(0, 160, 0));
    const QColor normal = w.text->FontColor();
    w.MoveInto();
    EXPECT_EQ(w.text->Hovering(), c.hovers);
    EXPECT_EQ(w.text->FontColor(), c.hovers ? QColor(0, 160, 0) : normal);
    EXPECT_EQ(w.text->cursor().shape(), c.hovers ? Qt::PointingHandCursor : Qt::ArrowCursor);
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ColorTextHover,
    ::testing::Values(HoverCase{"plain text ignores the mouse", false, true, false},
                      HoverCase{"link lights up", true, true, true},
                      HoverCase{"no active window, no light", true, false, false}),
    [](const auto& test) {
        return std::string(test.param.activeMode ? "Active" : "Plain") +
               (test.param.windowActive ? "InActiveWindow" : "NoActiveWindow");
    });

TEST_F(ColorText, LeavingRestoresTheColourItWasMadeWith) {
    LinkWindow w(true);
    // The colour is taken before SetFontColor, so the check shows that leaving brings back the
    // construction colour and not the later one.
    const QColor madeWith = w.text->FontColor();
    w.text->SetActiveMode(true);
    w.text->SetFontColor(QColor(200, 0, 0)); // the form's colour, set after construction
    w.MoveInto();
    ASSERT_TRUE(w.text->Hovering());
    w.MoveOut();
    EXPECT_FALSE(w.text->Hovering());
    EXPECT_EQ(w.text->FontColor(), madeWith);
    EXPECT_EQ(w.text->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(ColorText, ClickLeavesTheFocusWhereItWasAndStillClicks) {
    // Both modes must leave focus on the combo box and still send one Click.
    for (const bool active : {false, true}) {
        LinkWindow w(true);
        w.text->SetActiveMode(active);
        w.combo->setFocus();
        ASSERT_TRUE(w.combo->hasFocus());
        QSignalSpy clicks(w.text, &TColorText::Click);
        QTest::mouseClick(w.text, Qt::LeftButton, {}, QPoint(20, 10));
        EXPECT_TRUE(w.combo->hasFocus()) << "active mode " << active;
        EXPECT_EQ(clicks.count(), 1) << "active mode " << active;
    }
}

TEST_F(ColorText, LinkIsReachedAndClickedFromTheKeyboard) {
    LinkWindow w(true);
    w.text->SetActiveMode(true);
    w.text->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(w.text->hasFocus());
    QSignalSpy clicks(w.text, &TColorText::Click);
    QTest::keyClick(w.text, Qt::Key_Space);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_TRUE(w.text->hasFocus()) << "focus the keyboard gave stays";
}

} // namespace
