// The main window as a screen reader sees it, page by page, on every profile that opens it: every
// control a user operates has a role that says what it is and a name to be read out that no other
// control of its page shares, the menu entries say which page is open, and the window's buttons
// say what they do. Writes the tree of every page under the build folder
// (accessibility/<profile>/<page>.txt) for people to read.
#include "app/ControlCenterForm.h"
#include "app/MenuPanel.h"
#include "app/StartUp.h"
#include "controls/TepLabel.h"
#include "pagekit/PagePanel.h"

#include "platform/Dialogs.h"
#include "tests/support/EventLoop.h"
#include "tests/support/TempMachine.h"
#include "tests/window/AccessibleWalk.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using app::Page;
using namespace window_test;

class AccessibleTree : public ::testing::TestWithParam<const char*> {};

TEST_P(AccessibleTree, EveryPageNamesEveryControl) {
    testing_support::EnsureApplication<QApplication>();
    testing_support::TempMachine machine(GetParam());
    ASSERT_TRUE(machine.ok()) << machine.error();
    app::ControlCenter state;
    ASSERT_EQ(app::DecideStart(state, {}), app::StartDecision::ShowWindow);
    app::ControlCenterForm form(state);
    // The speaker page's front-device notice, where it would come, answered.
    platform::ScopedModalDialogAnswerer dialogs(0);
    form.show();
    const auto dir = std::filesystem::path(CORVANE_BUILD_DIR) / "accessibility" / GetParam();
    std::filesystem::create_directories(dir);

    int pages = 0;
    for (const auto& row : app::kPages) {
        if (row.page == Page::AudioWizard || form.Menu()->Label(row.page)->isHidden())
            continue;
        ++pages;
        form.ShowPage(row.page);
        QApplication::processEvents();
        SCOPED_TRACE(std::string(row.menuName));
        std::ofstream dump(dir / (std::string(row.menuName) + ".txt"));
        int menuItems = 0, checkedItems = 0;
        Walk(QAccessible::queryAccessibleInterface(&form), [&](const Node& n) {
            const QString line = Describe(n.iface);
            dump << std::string(static_cast<std::size_t>(2 * n.depth), ' ') << line.toStdString()
                 << '\n';
            const QAccessible::Role role = n.iface->role();
            EXPECT_NE(role, QAccessible::Client) << "a filler: " << line.toStdString();
            if (InteractiveRole(role) || n.iface->state().focusable) {
                EXPECT_FALSE(Unnamed(n.iface)) << "unnamed: " << line.toStdString();
            }
            if (role == QAccessible::MenuItem) {
                ++menuItems;
                checkedItems += n.iface->state().checked ? 1 : 0;
            }
        });
        EXPECT_GT(menuItems, 1);
        EXPECT_EQ(checkedItems, 1) << "the open page's entry, and only it, is checked";
        const QStringList shared =
            SharedNames(QAccessible::queryAccessibleInterface(form.Panel(row.page)));
        EXPECT_TRUE(shared.isEmpty()) << "named alike: " << shared.join(", ").toStdString();
    }
    EXPECT_GE(pages, 2);
}

INSTANTIATE_TEST_SUITE_P(Boards, AccessibleTree, ::testing::ValuesIn(kWindowProfiles),
                         [](const ::testing::TestParamInfo<const char*>& param) {
                             return ProfileTestName(param.param);
                         });

// What a user finds by role and name, and what its action does.
TEST(AccessibleTree, WindowButtonsAndMenuEntriesSayWhatTheyAre) {
    testing_support::EnsureApplication<QApplication>();
    testing_support::TempMachine machine("hd-m16-intel-e204");
    ASSERT_TRUE(machine.ok()) << machine.error();
    app::ControlCenter state;
    ASSERT_EQ(app::DecideStart(state, {}), app::StartDecision::ShowWindow);
    app::ControlCenterForm form(state);
    form.show();
    const auto find = [&](QAccessible::Role role, const QString& name) {
        QAccessibleInterface* found = nullptr;
        Walk(QAccessible::queryAccessibleInterface(&form), [&](const Node& n) {
            if (!found && n.iface->role() == role && n.iface->text(QAccessible::Name) == name)
                found = n.iface;
        });
        return found;
    };
    EXPECT_NE(find(QAccessible::Button, "Minimize"), nullptr);
    EXPECT_NE(find(QAccessible::Button, "Close"), nullptr);
    EXPECT_NE(find(QAccessible::Button, "Audio Wizard"), nullptr);

    QAccessibleInterface* general = find(QAccessible::MenuItem, "General");
    ASSERT_NE(general, nullptr);
    EXPECT_FALSE(general->state().checked);
    EXPECT_EQ(general->actionInterface()->actionNames().front(),
              QAccessibleActionInterface::pressAction());
    general->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QApplication::processEvents(); // the click comes once the action has answered
    EXPECT_EQ(form.VisiblePage(), static_cast<int>(Page::General));
    EXPECT_TRUE(general->state().checked);

    // The tray switch takes its name from the caption beside it and toggles.
    QAccessibleInterface* tray = find(QAccessible::CheckBox, "Sound Manager show on system tray");
    ASSERT_NE(tray, nullptr);
    EXPECT_TRUE(tray->state().checkable);
    EXPECT_EQ(tray->actionInterface()->actionNames().front(),
              QAccessibleActionInterface::toggleAction());
}

} // namespace
