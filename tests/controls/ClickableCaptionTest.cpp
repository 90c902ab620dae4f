// What counts as a click on the two caption controls: the same mouse and key rules, except that
// a link's left-button press outlives another button's release.
#include "controls/TColorText.h"
#include "controls/TepLabel.h"
#include "tests/controls/WidgetTestApp.h"

#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using controls::ClickableCaption;

// kInside lies within the 100 by 20 caption placed below; kOutside has negative coordinates, so it
// is off the caption.
const QPoint kInside(10, 8), kOutside(-20, -20);

// Sends only an auto-repeated press with no release, the event a held key repeats; the cases
// expect it to click neither control.
void AutoRepeatedSpace(QWidget* w) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), true);
    QApplication::sendEvent(w, &press);
}

struct ClickCase {
    const char* what;
    std::function<void(QWidget*)> input;
    int labelClicks, linkClicks;
};

// The expected counts differ in one row only: with the left button held, a right click makes the
// label drop its pending press, while the link still clicks on the left release.
const ClickCase kCases[] = {
    {"left click inside", [](QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, kInside); }, 1,
     1},
    {"left released outside",
     [](QWidget* w) {
         QTest::mousePress(w, Qt::LeftButton, {}, kInside);
         QTest::mouseRelease(w, Qt::LeftButton, {}, kOutside);
     },
     0, 0},
    {"right click", [](QWidget* w) { QTest::mouseClick(w, Qt::RightButton, {}, kInside); }, 0, 0},
    {"right click while the left is down",
     [](QWidget* w) {
         QTest::mousePress(w, Qt::LeftButton, {}, kInside);
         QTest::mouseClick(w, Qt::RightButton, {}, kInside);
         QTest::mouseRelease(w, Qt::LeftButton, {}, kInside);
     },
     0, 1},
    {"space", [](QWidget* w) { QTest::keyClick(w, Qt::Key_Space); }, 1, 1},
    {"return", [](QWidget* w) { QTest::keyClick(w, Qt::Key_Return); }, 1, 1},
    {"enter", [](QWidget* w) { QTest::keyClick(w, Qt::Key_Enter); }, 1, 1},
    {"auto-repeated space", AutoRepeatedSpace, 0, 0},
    {"another key", [](QWidget* w) { QTest::keyClick(w, Qt::Key_A); }, 0, 0},
};

TEST(ClickableCaption, LabelsAndLinksClickAlike) {
    if (!controls_test::WidgetTestApp())
        GTEST_SKIP() << "no widget application in this process";
    // Every case runs once on a label and once on a link, each in a fresh window so no press or
    // focus carries over.
    for (const ClickCase& c : kCases) {
        for (const bool link : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.what << (link ? " on a link" : " on a label"));
            QWidget window;
            window.resize(200, 100);
            // Both kinds are driven through their shared base, so one signal spy and one input
            // serve either.
            ClickableCaption* caption =
                link ? static_cast<ClickableCaption*>(new controls::TColorText(
                           QStringLiteral("Link_StaticText"), &window, QStringLiteral("Line In")))
                     : new controls::TepLabel(QStringLiteral("Menu_epLabel"), &window,
                                              QStringLiteral("General"));
            caption->setGeometry(20, 20, 100, 20);
            window.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
            QSignalSpy clicks(caption, &ClickableCaption::Click);
            // Strong focus and setFocus let the key cases reach the caption; the input goes to the
            // caption itself, so the points are in its own coordinates.
            caption->setFocusPolicy(Qt::StrongFocus);
            caption->setFocus();
            c.input(caption);
            EXPECT_EQ(clicks.count(), link ? c.linkClicks : c.labelClicks);
        }
    }
}

} // namespace
