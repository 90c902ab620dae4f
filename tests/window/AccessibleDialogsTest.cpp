// The pages' dialogs as a screen reader and a keyboard user meet them, on every profile that opens
// the window: every control named, none two alike, Tab reaching each one (a radio group's others
// by its arrows), and Escape closing the dialog without accepting it. Writes each dialog's tree
// under the build folder (accessibility/<profile>/dialogs/<dialog>.txt) for people to read.
#include "app/ControlCenterForm.h"
#include "app/MenuPanel.h"
#include "app/StartUp.h"
#include "controls/SkinMessageBox.h"
#include "controls/TepLabel.h"
#include "effects/EnvEditor.h"
#include "effects/PresetDialogs.h"
#include "pagekit/PagePanel.h"
#include "platform/Dialogs.h"
#include "spdif/PassThroughWarningForm.h"
#include "speakers/AzSpkWarningForm.h"
#include "speakers/UioTypeForm.h"
#include "sysinfo/HwInfoForm.h"

#include "tests/support/EventLoop.h"
#include "tests/support/TempMachine.h"
#include "tests/window/AccessibleWalk.h"

#include <QApplication>
#include <QDialog>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

namespace {

using app::Page;
using namespace window_test;

// The parameter is the profile name that each TempMachine is built from.
class AccessibleDialogs : public ::testing::TestWithParam<const char*> {};

// The dialog's stops, Tab after Tab from its first, until the first comes round again.
std::set<QObject*> TabRound(QDialog& dialog) {
    // Each Tab moves focus on once. The loop ends when focus is lost, when it comes back to the
    // first widget reached, or after 100 Tabs.
    std::set<QObject*> reached;
    QWidget* first = nullptr;
    for (int i = 0; i < 100; ++i) {
        // With nothing focused, the Tab goes to the dialog itself.
        QWidget* at = QApplication::focusWidget() ? QApplication::focusWidget() : &dialog;
        QTest::keyClick(at, Qt::Key_Tab);
        QWidget* now = QApplication::focusWidget();
        if (!now || now == first)
            break;
        if (!first)
            first = now;
        reached.insert(now);
        // Tab stops at one button of a radio group. Up to 8 arrow presses each way collect its
        // others, and focus goes back to the radio so the next Tab carries on from it.
        if (auto* radio = qobject_cast<QRadioButton*>(now))
            for (Qt::Key key : {Qt::Key_Down, Qt::Key_Up}) {
                radio->setFocus(Qt::TabFocusReason);
                for (int step = 0; step < 8; ++step) {
                    QTest::keyClick(QApplication::focusWidget(), key);
                    reached.insert(QApplication::focusWidget());
                }
                radio->setFocus(Qt::TabFocusReason);
            }
    }
    return reached;
}

TEST_P(AccessibleDialogs, EveryDialogNamesItsControlsWalksByTabAndClosesOnEscape) {
    testing_support::EnsureApplication<QApplication>();
    testing_support::TempMachine machine(GetParam());
    ASSERT_TRUE(machine.ok()) << machine.error();
    app::ControlCenter state;
    // The form is only built once the start decision is to show the window.
    ASSERT_EQ(app::DecideStart(state, {}), app::StartDecision::ShowWindow);
    app::ControlCenterForm form(state);
    // Any modal dialog that opens while the pages are shown is answered with 0 instead of waiting
    // for a user.
    platform::ScopedModalDialogAnswerer answered(0);
    form.show();
    // Every page once, so that each makes the dialogs it keeps.
    for (const auto& row : app::kPages)
        if (row.page != Page::AudioWizard && form.Panel(row.page) &&
            !form.Menu()->Label(row.page)->isHidden()) {
            // Showing each visible page lets it make the dialogs it keeps, so findChildren below
            // finds them.
            form.ShowPage(row.page);
            QApplication::processEvents();
        }
    // The dialogs made when they are wanted.
    new speakers::TAzSpkWarning_Form(state.language, &form);
    new speakers::TCUIOCorrectionForm(state.language, &form);
    new sysinfo::THWINFO_Form(state, &form);
    if (pagekit::PagePanel* effects = form.Panel(Page::SoundEffect))
        effects::PresetDialogsOf(effects, state.language);
    // The environment editor on the driver's route, filled as it opens.
    if (state.flags.eaxSupported || state.flags.reverbSupported) {
        auto* editor = new effects::TEditEnv(
            {state.driver.ops, state.soundDevice, false, [] { return std::string(); }},
            effects::RouteFor(state.flags.eaxSupported, state.flags.reverbSupported),
            state.language, &form);
        // Fills the editor as opening it would, so its controls are checked with their contents.
        editor->FormActivate();
    }
    // Kept aside because it is shown through ShowWarning instead of show().
    auto* spdifWarning = new spdif::TSPDIF_PassThroughWarning_Form(state.language, &form);

    const auto dir =
        std::filesystem::path(CORVANE_BUILD_DIR) / "accessibility" / GetParam() / "dialogs";
    std::filesystem::create_directories(dir);
    int dialogs = 0;
    for (QDialog* dialog : form.findChildren<QDialog*>()) {
        // Message boxes are left out of the check.
        if (qobject_cast<controls::SkinMessageBox*>(dialog))
            continue;
        SCOPED_TRACE(dialog->objectName().toStdString());
        ++dialogs;
        if (dialog == spdifWarning)
            spdifWarning->ShowWarning();
        else
            dialog->show();
        QApplication::setActiveWindow(dialog);
        // The dialog must be the active window before focus and key presses reach it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));

        std::set<QObject*> operable;
        std::ofstream dump(dir / (dialog->objectName().toStdString() + ".txt"));
        // Writes each node indented two spaces per level of depth. Only enabled controls with a
        // user's role, other than lists and list items, must be reached by Tab.
        Walk(QAccessible::queryAccessibleInterface(dialog), [&](const Node& n) {
            const QString line = Describe(n.iface);
            dump << std::string(static_cast<std::size_t>(2 * n.depth), ' ') << line.toStdString()
                 << '\n';
            EXPECT_NE(n.iface->role(), QAccessible::Client) << "a filler: " << line.toStdString();
            if (!InteractiveRole(n.iface->role()))
                return;
            EXPECT_FALSE(Unnamed(n.iface)) << "unnamed: " << line.toStdString();
            if (Operable(n.iface) && n.iface->object() && n.iface->role() != QAccessible::List &&
                n.iface->role() != QAccessible::ListItem)
                operable.insert(n.iface->object());
        });
        const QStringList shared = SharedNames(QAccessible::queryAccessibleInterface(dialog));
        EXPECT_TRUE(shared.isEmpty()) << "named alike: " << shared.join(", ").toStdString();

        // Clearing focus makes TabRound start its first Tab from the dialog.
        if (QApplication::focusWidget())
            QApplication::focusWidget()->clearFocus();
        const std::set<QObject*> reached = TabRound(*dialog);
        for (QObject* control : operable)
            EXPECT_TRUE(reached.count(control))
                << "not reached: " << control->objectName().toStdString();

        // Escape goes to the focused widget, or to the dialog if nothing has focus. The dialog
        // must close without being accepted.
        QWidget* at = QApplication::focusWidget() ? QApplication::focusWidget() : dialog;
        QTest::keyClick(at, Qt::Key_Escape);
        EXPECT_FALSE(dialog->isVisible()) << "Escape closes it";
        EXPECT_NE(dialog->result(), QDialog::Accepted);
        // Hidden in any case, so a failed check here does not leave the dialog open over the next
        // one.
        dialog->hide();
    }
    // Every profile must bring up at least four dialogs checked this way.
    EXPECT_GE(dialogs, 4);
}

INSTANTIATE_TEST_SUITE_P(Boards, AccessibleDialogs, ::testing::ValuesIn(kWindowProfiles),
                         [](const ::testing::TestParamInfo<const char*>& param) {
                             // Profile names with dashes turned into underscores, so each can
                             // serve as a test name.
                             return ProfileTestName(param.param);
                         });

} // namespace
