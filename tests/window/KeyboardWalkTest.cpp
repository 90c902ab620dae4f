// The main window without a mouse: from start, Tab and Shift+Tab reach every control a user
// operates on the menu band and on each page (the band first, each menu entry once; a group of
// plain radio buttons is one stop whose arrow keys reach the rest), Enter on a menu entry opens
// its page, the arrow keys walk the menu, Alt+digit opens an entry's page, and the master volume
// steps a few percent a key.
#include "app/ControlCenterForm.h"
#include "app/MenuPanel.h"
#include "app/StartUp.h"
#include "controls/TepBMPRadioButton.h"
#include "controls/TepBMPSlider.h"
#include "controls/TepLabel.h"
#include "pagekit/PagePanel.h"
#include "platform/Dialogs.h"

#include "tests/support/EventLoop.h"
#include "tests/support/TempMachine.h"
#include "tests/window/AccessibleWalk.h"

#include <QApplication>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

using app::Page;
using namespace window_test;

void Key(QWidget& form, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &form;
    QTest::keyClick(target, key, modifiers);
}

// The controls a screen reader offers a user to operate now.
std::set<QObject*> OperableControls(QWidget& window) {
    std::set<QObject*> out;
    Walk(QAccessible::queryAccessibleInterface(&window), [&](const Node& n) {
        if (Operable(n.iface) && n.iface->object())
            out.insert(n.iface->object());
    });
    return out;
}

// The buttons of a radio group that the arrow keys reach from `start`, one key at a time from
// every button reached, every way they point.
std::set<QObject*> ArrowReach(QWidget& form, QRadioButton* start) {
    std::set<QObject*> reached{start};
    std::vector<QWidget*> todo{start};
    while (!todo.empty()) {
        QWidget* from = todo.back();
        todo.pop_back();
        for (Qt::Key key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_Right, Qt::Key_Left}) {
            from->setFocus(Qt::TabFocusReason);
            Key(form, key);
            if (QWidget* now = QApplication::focusWidget(); now && reached.insert(now).second)
                todo.push_back(now);
        }
    }
    return reached;
}

// Tab from where the focus is until it comes round again: the stops in order.
std::vector<QWidget*> TabRound(app::ControlCenterForm& form, bool forward) {
    std::vector<QWidget*> stops;
    for (int i = 0; i < 300; ++i) {
        Key(form, forward ? Qt::Key_Tab : Qt::Key_Backtab);
        QWidget* now = QApplication::focusWidget();
        if (!stops.empty() && now == stops.front())
            break;
        stops.push_back(now);
    }
    return stops;
}

class KeyboardWalk : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        testing_support::EnsureApplication<QApplication>();
        // The speaker page's front-device notice, where it would come, answered.
        dialogs_ = std::make_unique<platform::ScopedModalDialogAnswerer>(0);
        machine_ = std::make_unique<testing_support::TempMachine>(GetParam());
        ASSERT_TRUE(machine_->ok()) << machine_->error();
        ASSERT_EQ(app::DecideStart(state_, {}), app::StartDecision::ShowWindow);
        form_ = std::make_unique<app::ControlCenterForm>(state_);
        form_->show();
        QApplication::setActiveWindow(form_.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
    }
    void TearDown() override { form_.reset(); }
    std::unique_ptr<platform::ScopedModalDialogAnswerer> dialogs_;
    std::unique_ptr<testing_support::TempMachine> machine_;
    app::ControlCenter state_;
    std::unique_ptr<app::ControlCenterForm> form_;
};

TEST_P(KeyboardWalk, TabReachesEveryControlAndEnterOpensEachPage) {
    app::ControlCenterForm& form = *form_;
    const QList<QWidget*> entries = form.Menu()->Entries();
    ASSERT_GT(entries.size(), 1);
    for (const auto& row : app::kPages) {
        auto* caption = form.Menu()->Label(row.page);
        if (row.page == Page::AudioWizard || caption->isHidden())
            continue;
        SCOPED_TRACE(std::string(row.menuName));
        // To the entry with Tab alone, then Enter.
        for (int i = 0; i < 100 && QApplication::focusWidget() != caption; ++i)
            Key(form, Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), caption);
        Key(form, Qt::Key_Return);
        EXPECT_EQ(form.VisiblePage(), static_cast<int>(row.page));

        // From nothing focused, as the window opens.
        QApplication::focusWidget()->clearFocus();
        const std::vector<QWidget*> round = TabRound(form, true);
        const std::set<QObject*> tabbed(round.begin(), round.end());
        // The band first, as it is read: row by row, each row left to right; then the page.
        const auto pageStart = std::find_if(round.begin(), round.end(), [&](QWidget* w) {
            return w->parentWidget() != form.Menu();
        });
        EXPECT_TRUE(std::all_of(pageStart, round.end(), [&](QWidget* w) {
            return form.Panel(row.page)->isAncestorOf(w);
        })) << "page stops sit together after the band";
        for (auto it = round.begin(); it != pageStart && it + 1 != pageStart; ++it) {
            const QRect a = (*it)->geometry(), b = (*(it + 1))->geometry();
            const bool nextRow = b.center().y() > a.bottom();
            const bool sameRowOnward = b.center().y() >= a.top() && b.x() > a.x();
            EXPECT_TRUE(nextRow || sameRowOnward)
                << (*(it + 1))->objectName().toStdString() << " out of order";
        }
        for (QWidget* entry : entries)
            EXPECT_EQ(std::count(round.begin(), round.end(), entry), 1);
        for (QWidget* w : round)
            EXPECT_FALSE(qobject_cast<controls::TepBMPRadioButton*>(w) &&
                         w->parentWidget() == form.Menu())
                << "the lamp beside a caption is no stop of its own";

        // Shift+Tab walks the same stops backwards.
        std::vector<QWidget*> back = TabRound(form, false);
        std::reverse(back.begin(), back.end());
        EXPECT_EQ(std::set<QObject*>(back.begin(), back.end()), tabbed);

        // Every control a user operates is a stop, or a radio button the arrows reach from one.
        const std::set<QObject*> operable = OperableControls(form);
        std::set<QObject*> reached = tabbed;
        for (QWidget* w : round)
            if (auto* radio = qobject_cast<QRadioButton*>(w))
                reached.merge(ArrowReach(form, radio));
        for (QObject* control : operable)
            EXPECT_TRUE(reached.count(control))
                << "not reached: " << control->objectName().toStdString();
    }
}

TEST_P(KeyboardWalk, ArrowsWalkTheMenuAndAltDigitsOpenPages) {
    app::ControlCenterForm& form = *form_;
    const QList<QWidget*> entries = form.Menu()->Entries();
    ASSERT_GT(entries.size(), 1);
    entries.front()->setFocus(Qt::TabFocusReason);
    for (qsizetype i = 1; i <= entries.size(); ++i) {
        Key(form, Qt::Key_Right);
        EXPECT_EQ(QApplication::focusWidget(), entries[i % entries.size()]);
    }
    Key(form, Qt::Key_Left);
    EXPECT_EQ(QApplication::focusWidget(), entries.back());

    const Qt::Key digits[] = {Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_4, Qt::Key_5,
                              Qt::Key_6, Qt::Key_7, Qt::Key_8, Qt::Key_9, Qt::Key_0};
    for (qsizetype i = 0; i < entries.size() && i < 10; ++i) {
        auto* caption = qobject_cast<controls::TepLabel*>(entries[i]);
        if (!caption)
            continue; // the wizard's button starts another program
        Key(form, digits[i], Qt::AltModifier);
        EXPECT_EQ(QApplication::focusWidget(), caption);
        const auto& rows = app::kPages;
        const auto row = std::find_if(rows.begin(), rows.end(), [&](const app::PageRow& r) {
            return form.Menu()->Label(r.page) == caption;
        });
        ASSERT_NE(row, rows.end());
        EXPECT_EQ(form.VisiblePage(), static_cast<int>(row->page)) << caption->text().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Boards, KeyboardWalk, ::testing::ValuesIn(kWindowProfiles),
                         [](const ::testing::TestParamInfo<const char*>& param) {
                             return ProfileTestName(param.param);
                         });

// The master volume of 0..65535 steps 2 % an arrow key, 10 % a page key, all towards where the
// key points, and what it shows is written to the mixer.
TEST(KeyboardMasterVolume, StepsAFewPercentTheWayTheKeyPoints) {
    testing_support::EnsureApplication<QApplication>();
    testing_support::TempMachine machine("hd-m16-kx-2a0f");
    ASSERT_TRUE(machine.ok()) << machine.error();
    app::ControlCenter state;
    ASSERT_EQ(app::DecideStart(state, {}), app::StartDecision::ShowWindow);
    app::ControlCenterForm form(state);
    form.show();
    controls::TepBMPSlider* master = form.Menu()->MasterSlider();
    ASSERT_TRUE(master->isVisible());
    ASSERT_TRUE(master->isEnabled());
    master->setFocus();
    const struct {
        Qt::Key key;
        int change;
    } cases[] = {{Qt::Key_Up, 1310},    {Qt::Key_Right, 1310},  {Qt::Key_Down, -1310},
                 {Qt::Key_Left, -1310}, {Qt::Key_PageUp, 6553}, {Qt::Key_PageDown, -6553}};
    master->SetPosition(30000);
    for (const auto& c : cases) {
        const int before = master->Position();
        QTest::keyClick(master, c.key);
        EXPECT_EQ(master->Position() - before, c.change) << c.key;
        platform::DWORD left = 0, right = 0;
        ASSERT_TRUE(state.mixer.GetStereoValue(state.mixer.Records().MasterVolume, left, right));
        EXPECT_EQ(static_cast<int>(left), master->Position());
        EXPECT_EQ(static_cast<int>(right), master->Position());
    }
}

} // namespace
