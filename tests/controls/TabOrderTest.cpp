// Tab and Shift+Tab read a window as the eye does, in the main window and in dialogs alike: rows
// top to bottom, each left to right, whatever order the controls were made in; a caption beside
// a control is no stop of its own, an up-down control is one stop; Escape closes a dialog.
#include "controls/TabOrder.h"
#include "controls/SkinAccessible.h"
#include "controls/TUpDown.h"
#include "controls/TepBMPButton.h"
#include "controls/TepBMPCheckBox.h"
#include "controls/TepLabel.h"
#include "tests/controls/WidgetTestApp.h"

#include <QApplication>
#include <QDialog>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using namespace controls;

class TabOrder : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!controls_test::WidgetTestApp())
            GTEST_SKIP() << "no widget application in this process";
        InstallSkinAccessibility();
    }
    // Tab (or Shift+Tab) from where the focus is, `count` times; the controls it stopped at.
    static std::vector<QString> Walk(QWidget& window, int count, bool forward = true) {
        std::vector<QString> stops;
        for (int i = 0; i < count; ++i) {
            QWidget* at = QApplication::focusWidget() ? QApplication::focusWidget() : &window;
            QTest::keyClick(at, forward ? Qt::Key_Tab : Qt::Key_Backtab,
                            forward ? Qt::NoModifier : Qt::ShiftModifier);
            stops.push_back(QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                                        : QString());
        }
        return stops;
    }
};

// A dialog whose controls were made bottom row first: Tab still reads it top to bottom.
TEST_F(TabOrder, DialogsAreWalkedInVisualOrderAndCaptionsAreNoStops) {
    QDialog dialog;
    dialog.setObjectName("Dialog");
    dialog.resize(300, 200);
    auto* ok = new TepBMPButton("OK", &dialog);
    ok->move(200, 160);
    auto* cancel = new TepBMPButton("Cancel", &dialog);
    cancel->move(100, 160);
    auto* box = new TepBMPCheckBox("NeverShow", &dialog);
    box->move(20, 100);
    auto* caption = new TepLabel("NeverShowCaption", &dialog, "Never show this again");
    caption->setGeometry(42, 97, 200, 22);
    QObject::connect(caption, &TepLabel::Click, box, [box] { box->Press(); });
    auto* upDown = new TUpDown("Wait", &dialog);
    upDown->move(20, 40);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));

    EXPECT_EQ(TabStops(dialog), QList<QWidget*>({upDown, box, cancel, ok}));
    upDown->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(Walk(dialog, 4), std::vector<QString>({"NeverShow", "Cancel", "OK", "Wait"}));
    EXPECT_EQ(Walk(dialog, 2, false), std::vector<QString>({"OK", "Cancel"}));

    // The up-down control steps with the arrow keys where the focus is.
    upDown->SetRange(1, 10);
    upDown->SetPosition(5);
    upDown->setFocus(Qt::TabFocusReason);
    QTest::keyClick(upDown, Qt::Key_Up);
    EXPECT_EQ(upDown->Position(), 6);

    // Enter on the caption's control toggles it; Escape closes the dialog without accepting it.
    box->setFocus(Qt::TabFocusReason);
    QTest::keyClick(box, Qt::Key_Space);
    EXPECT_TRUE(box->Checked());
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

// A control that takes the tab key itself keeps it.
TEST_F(TabOrder, ATextEditorKeepsItsTabs) {
    QDialog dialog;
    dialog.resize(300, 200);
    auto* button = new TepBMPButton("Button", &dialog);
    button->move(20, 20);
    auto* editor = new QPlainTextEdit(&dialog);
    editor->setObjectName("Editor");
    editor->setGeometry(20, 60, 200, 80);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    editor->setFocus(Qt::TabFocusReason);
    QTest::keyClick(editor, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), editor);
    EXPECT_EQ(editor->toPlainText(), "\t");
}

} // namespace
