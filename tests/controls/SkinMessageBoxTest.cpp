// The program's message box: the caption on its band, the text, the buttons of its kind and the
// answer of the button chosen; a frameless window like the main window.
#include "controls/SkinMessageBox.h"
#include "controls/TRzBmpButton.h"
#include "tests/controls/WidgetTestApp.h"

#include <QLabel>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using platform::MessageBoxKind;

TEST(SkinMessageBox, EachKindHasItsButtonsAndAnswersTheOneChosen) {
    if (!controls_test::WidgetTestApp())
        GTEST_SKIP() << "no widget application in this process";
    const struct {
        MessageBoxKind kind;
        const char* button; // the one pressed; null: Escape
        int answer;
        std::vector<const char*> buttons;
    } cases[] = {
        {MessageBoxKind::Plain, "MessageBox_OK_Button", platform::IDOK, {"MessageBox_OK_Button"}},
        {MessageBoxKind::Error, "MessageBox_OK_Button", platform::IDOK, {"MessageBox_OK_Button"}},
        {MessageBoxKind::Plain, nullptr, platform::IDOK, {"MessageBox_OK_Button"}},
        {MessageBoxKind::WarningYesNo,
         "MessageBox_Yes_Button",
         platform::IDYES,
         {"MessageBox_Yes_Button", "MessageBox_No_Button"}},
        {MessageBoxKind::WarningYesNo,
         "MessageBox_No_Button",
         platform::IDNO,
         {"MessageBox_Yes_Button", "MessageBox_No_Button"}},
        {MessageBoxKind::WarningYesNo,
         nullptr,
         platform::IDNO,
         {"MessageBox_Yes_Button", "MessageBox_No_Button"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button ? c.button : "Escape");
        const platform::MessageBoxRequest request{"The Audio Wizard file was not found.",
                                                  "CorVane Sound Manager", c.kind};
        bool checked = false;
        // The box runs its own loop; it is looked at and answered from inside it.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<controls::SkinMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            EXPECT_TRUE(box->windowFlags() & Qt::FramelessWindowHint);
            EXPECT_EQ(box->findChild<QLabel*>("MessageBox_Caption_Label")->text(),
                      "CorVane Sound Manager");
            EXPECT_EQ(box->findChild<QLabel*>("MessageBox_Text_Label")->text(),
                      "The Audio Wizard file was not found.");
            const auto buttons = box->findChildren<controls::TRzBmpButton*>();
            ASSERT_EQ(static_cast<std::size_t>(buttons.size()), c.buttons.size());
            for (const char* name : c.buttons)
                EXPECT_NE(box->findChild<controls::TRzBmpButton*>(name), nullptr) << name;
            checked = true;
            if (c.button)
                QTest::keyClick(box->findChild<controls::TRzBmpButton*>(c.button), Qt::Key_Return);
            else
                QTest::keyClick(box, Qt::Key_Escape);
        });
        // Should the look-in fail before answering, the box is still closed.
        QTimer rescue;
        rescue.setSingleShot(true);
        QObject::connect(&rescue, &QTimer::timeout, [] {
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
        });
        rescue.start(10000);
        EXPECT_EQ(controls::ShowSkinMessageBox(request), c.answer);
        EXPECT_TRUE(checked);
    }
}

} // namespace
