// The main window built on every shipped profile: which pages its menu offers, in which slots,
// with which edition look, and which page opens first. Writes a picture of every page under
// the build folder (screenshots/<profile>/<page>.png) for people to look at.
#include "app/ControlCenterForm.h"
#include "app/MenuPanel.h"
#include "app/StartUp.h"
#include "controls/TRzBmpButton.h"
#include "controls/TepBMPButton.h"
#include "pagekit/PagePanel.h"
#include "sysinfo/HwInfoForm.h"

#include "controls/TepBMPRadioButton.h"
#include "controls/TepLabel.h"
#include <QLabel>

#include "platform/Dialogs.h"
#include "vhw/Profile.h"

#include "tests/support/EventLoop.h"
#include "tests/support/TempMachine.h"

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace {

using app::Page;

// One row per shipped profile. `menu` may name the audio wizard; the test drops it from the
// entries it compares and checks it through the wizard button instead. `logo` is compared with the
// name of the form's look.
struct WindowCase {
    const char* profile;
    std::vector<Page> menu; // in menu order
    const char* title;
    const char* logo; // empty: no logo
    Page firstPage;
};

// The pages whose menu entries show, in menu order.
std::vector<Page> MenuPages(const app::ControlCenterForm& form) {
    // The result follows this fixed order, not the widgets' places on the band, so a page left out
    // of this array is never reported as offered.
    static const Page kMenuOrder[] = {Page::SoundEffect,  Page::SpeakerConfig, Page::Hrtf,
                                      Page::General,      Page::Spdif,         Page::Power,
                                      Page::JackSense,    Page::Uaj,           Page::MicEffect,
                                      Page::AudioWizard,  Page::PcmVolume,     Page::LightBand,
                                      Page::FrontSpeaker, Page::Advance};
    std::vector<Page> out;
    for (Page p : kMenuOrder) {
        // The wizard must have neither a caption nor a radio lamp on the band; it is reached only
        // through its own button, so it is never part of the returned list.
        if (p == Page::AudioWizard) {
            if (!form.Menu()->Label(p)->isHidden() || !form.Menu()->Radio(p)->isHidden())
                ADD_FAILURE() << "the wizard entry is a push button";
            continue;
        }
        // A page counts as offered when its radio lamp is not hidden; its caption is not consulted
        // here.
        if (!form.Menu()->Radio(p)->isHidden())
            out.push_back(p);
    }
    return out;
}

// Lets gtest name a failing row by its profile alone.
void PrintTo(const WindowCase& c, std::ostream* os) {
    *os << c.profile;
}

class MainWindowTest : public ::testing::TestWithParam<WindowCase> {};

TEST_P(MainWindowTest, MenuLookAndFirstPage) {
    testing_support::EnsureApplication<QApplication>();
    const WindowCase& c = GetParam();
    testing_support::TempMachine machine(c.profile);
    ASSERT_TRUE(machine.ok()) << machine.error();
    app::ControlCenter state;
    // The form is built from the state that DecideStart has filled, so start-up must have chosen
    // to show the window first.
    ASSERT_EQ(app::DecideStart(state, {}), app::StartDecision::ShowWindow);
    app::ControlCenterForm form(state);

    // MenuPages never returns the wizard, so the expected list drops it too. For hd-m16-intel-e204
    // the nine pages of its row give eight expected entries, and `wizard` is true.
    std::vector<Page> expected;
    for (Page p : c.menu)
        if (p != Page::AudioWizard)
            expected.push_back(p);
    EXPECT_EQ(MenuPages(form), expected);
    const bool wizard = std::find(c.menu.begin(), c.menu.end(), Page::AudioWizard) != c.menu.end();
    EXPECT_EQ(!form.Menu()->WizardButton()->isHidden(), wizard);
    EXPECT_EQ(form.windowTitle().toStdString(), c.title);
    EXPECT_EQ(form.Look().logo.name, c.logo);
    EXPECT_EQ(form.VisiblePage(), static_cast<int>(c.firstPage));
    // Checked before show(), so this is the size the form gives itself on construction.
    EXPECT_EQ(form.size(), QSize(720, 540));

    // A picture of every page the menu offers (the speaker page's front-device notice, where it
    // would come, answered).
    platform::ScopedModalDialogAnswerer dialogs(0);
    // create_directories does not fail when the folder already exists, so runs can be repeated and
    // each profile keeps its own folder.
    const auto dir = std::filesystem::path(CORVANE_BUILD_DIR) / "screenshots" / c.profile;
    std::filesystem::create_directories(dir);
    form.show();
    // Pages are skipped by the same hidden-lamp test as in MenuPages, and each picture is named
    // after the page's menu name.
    for (const auto& row : app::kPages) {
        if (row.page == Page::AudioWizard || form.Menu()->Radio(row.page)->isHidden())
            continue;
        form.ShowPage(row.page);
        // Lets the newly shown page lay itself out and paint before grab() copies it.
        QApplication::processEvents();
        form.grab().save(
            QString::fromStdString((dir / (std::string(row.menuName) + ".png")).string()));
    }
}

// Short names so each row of the table fits the menu order at a glance.
const Page SE = Page::SoundEffect, SC = Page::SpeakerConfig, H3D = Page::Hrtf, GEN = Page::General,
           PWR = Page::Power, SPD = Page::Spdif, UAJ = Page::Uaj, JS = Page::JackSense,
           MIC = Page::MicEffect, WIZ = Page::AudioWizard, PCM = Page::PcmVolume,
           LB = Page::LightBand, ADV = Page::Advance, FSP = Page::FrontSpeaker;

// Each row runs as one test named after its profile.
INSTANTIATE_TEST_SUITE_P(
    Profiles, MainWindowTest,
    ::testing::Values(
        WindowCase{"ac97-m12-ich5",
                   {SE, SC, H3D, GEN, SPD, PWR, JS},
                   "CorVane Sound Manager",
                   "CORVANELOGO",
                   SE},
        WindowCase{"ac97-m11-win98fe", {SE, GEN}, "CorVane Sound Manager", "CORVANELOGO", SE},
        WindowCase{"ac97-m12-ich5-miceffect",
                   {SE, SC, H3D, GEN, SPD, PWR, JS, MIC},
                   "CorVane Sound Manager",
                   "CORVANELOGO",
                   SE},
        WindowCase{
            "ac97-m9-r20-uaj", {SE, GEN, SPD, JS, UAJ}, "CorVane Sound Manager", "CORVANELOGO", SE},
        WindowCase{"ac97-m10-pelor-me", {SE, H3D, GEN, JS}, "PELOR AUDIO EQ", "PELORLOGO", SE},
        WindowCase{
            "ac97-m14-nerid-8ch", {SE, SC, H3D, GEN, JS}, "Nerid Sound Manager", "NERIDLOGO", SE},
        WindowCase{"ac97-m14-tavimax-lb",
                   {SE, SC, H3D, GEN, JS, LB},
                   "CorVane Sound Manager",
                   "TAVIMAXLOGO",
                   SE},
        WindowCase{"hd-m16-intel-e204",
                   {SE, SC, H3D, GEN, SPD, MIC, WIZ, PCM, FSP},
                   "CorVane Sound Manager",
                   "CORVANELOGO",
                   SC},
        WindowCase{"hd-m16-lumo-81a0",
                   {SE, SC, H3D, SPD, FSP, ADV},
                   "CorVane Sound Manager",
                   "CORVANELOGO",
                   SC},
        WindowCase{"ac97-m13-kx-front", {SE, SC, SPD, WIZ}, "CorVane Sound Manager", "KXLOGO", SE},
        WindowCase{
            "ac97-m13-pelor5", {SE, SC, H3D, GEN, SPD, JS, UAJ}, "PELOR AUDIO EQ", "PELORLOGO", SE},
        WindowCase{"ac97-m14-nvidia-4473",
                   {SE, SC, H3D, GEN, JS},
                   "CorVane Sound Manager",
                   "CORVANELOGO",
                   SE},
        WindowCase{"hd-m16-kx-2a0f", {SE, SC, SPD, WIZ}, "Sonivex", "", SC},
        WindowCase{
            "hd-m22-fixedsix", {SE, SC, H3D, GEN, SPD}, "CorVane Sound Manager", "CORVANELOGO", SE},
        WindowCase{"hd-m17-fixedconn",
                   {SE, SC, H3D, GEN, MIC},
                   "CorVane Sound Manager",
                   "CORVANELOGO",
                   SE},
        WindowCase{"hd-m18-plain", {GEN, SPD, MIC}, "CorVane Sound Manager", "CORVANELOGO", SE}),
    [](const ::testing::TestParamInfo<WindowCase>& param) {
        // gtest names allow only letters, digits and underscores, so "hd-m16-intel-e204" becomes
        // "hd_m16_intel_e204".
        std::string n = param.param.profile;
        std::replace(n.begin(), n.end(), '-', '_');
        return n;
    });

} // namespace

namespace {

// The audio wizard is another program: starting it leaves the shown page in place, and a failed
// start says why.
TEST(AudioWizard, StartFailuresSayWhyAndThePageStays) {
    testing_support::EnsureApplication<QApplication>();
    struct Case {
        // A null stub writes no file, giving the not-found message; the second case writes plain
        // text under that name and expects the invalid-file message, so a file in that folder is
        // found and tried.
        const char* stub; // a file named RODIRAZ.EXE in the Windows folder, or none
        const char* message;
    } cases[] = {{nullptr, "The Audio Wizard file was not found."},
                 {"not a program", "The Audio Wizard .exe file is invalid."}};
    for (const auto& c : cases) {
        // A profile derived from the base board under its own name; its file list is rebuilt below
        // from the base's files.
        nlohmann::json p = {{"base", "hd-m16-intel-e204"}, {"name", "wizard-test"}};
        nlohmann::json files;
        std::string error;
        // Reads the base profile's JSON so its "files" list can be copied without the wizard in
        // system32.
        ASSERT_TRUE(vhw::LoadProfileJson("hd-m16-intel-e204", files, error));
        // The board without the wizard the default machine carries.
        for (const auto& f : files["files"])
            if (f["path"] != "C:\\WINDOWS\\system32\\RODIRAZ.EXE")
                p["files"].push_back(f);
        if (c.stub)
            p["files"].push_back({{"path", "C:\\WINDOWS\\RODIRAZ.EXE"}, {"text", c.stub}});
        testing_support::TempMachine machine(p);
        ASSERT_TRUE(machine.ok()) << machine.error();
        app::ControlCenter state;
        ASSERT_EQ(app::DecideStart(state, {}), app::StartDecision::ShowWindow);
        app::ControlCenterForm form(state);
        const int before = form.VisiblePage();
        // Set up only after the form is built, so the single message counted is the one the click
        // produced.
        platform::ScopedMessageBoxAnswerer answers;
        // The button's Click signal is emitted directly, as a press on it would.
        emit form.Menu()->WizardButton()->Click();
        ASSERT_EQ(answers.Requests().size(), 1u) << c.message;
        EXPECT_EQ(answers.Requests()[0].text, c.message);
        EXPECT_EQ(form.VisiblePage(), before) << "the wizard leaves the page in place";
        // The wizard's lamp is checked even though its page never shows, and the lamp of the page
        // still shown is cleared.
        EXPECT_TRUE(form.Menu()->Radio(Page::AudioWizard)->Checked());
        EXPECT_FALSE(form.Menu()->Radio(static_cast<Page>(before))->Checked());
    }
}

} // namespace

namespace {

// The advanced page's information button shows the hardware dialog with the four facts.
TEST(HardwareInfo, AdvancedPageOpensItWithTheFacts) {
    testing_support::EnsureApplication<QApplication>();
    testing_support::TempMachine machine("hd-m16-lumo-81a0");
    ASSERT_TRUE(machine.ok()) << machine.error();
    app::ControlCenter state;
    ASSERT_EQ(app::DecideStart(state, {}), app::StartDecision::ShowWindow);
    app::ControlCenterForm form(state);
    // Called before HardwareInfo() is used; the dialog exists but stays hidden until the button is
    // clicked.
    form.CreateDialogs();
    ASSERT_TRUE(form.HardwareInfo()->isHidden());
    // Found by object name on the advanced page of this profile.
    auto* info = form.findChild<controls::TepBMPButton*>("AzAdvancePanel_Info_epBMPButton");
    ASSERT_NE(info, nullptr);
    emit info->Click();
    ASSERT_FALSE(form.HardwareInfo()->isHidden());
    // Reads the text of a named result label inside the dialog.
    auto value = [&](const char* name) {
        return form.HardwareInfo()->findChild<QLabel*>(name)->text().toStdString();
    };
    EXPECT_EQ(value("AudioDriverVersionResult_epLabel"), "5.10.0.5020")
        << "64-bit: from the version utility";
    EXPECT_EQ(value("AudioControllerResult_epLabel"), "HD Audio");
    EXPECT_EQ(value("AudioCodecResult_epLabel"), "VKM41");
    EXPECT_EQ(value("DirectXVersionResult_epLabel"), "DirectX 9.0");
    EXPECT_EQ(form.HardwareInfo()->findChild<QLabel*>("AudioCodec_Label")->text().toStdString(),
              "Audio Codec :");
}

} // namespace

namespace {

// The UAJ boards' menu entry and page carry the universal jack's caption from the language file.
TEST(MenuCaptions, UajEntryAndPageAreTitled) {
    testing_support::EnsureApplication<QApplication>();
    // Both boards whose menus offer the universal-jack page.
    for (const char* profile : {"ac97-m9-r20-uaj", "ac97-m13-pelor5"}) {
        SCOPED_TRACE(profile);
        testing_support::TempMachine machine(profile);
        ASSERT_TRUE(machine.ok()) << machine.error();
        app::ControlCenter state;
        ASSERT_EQ(app::DecideStart(state, {}), app::StartDecision::ShowWindow);
        app::ControlCenterForm form(state);
        // The lamp must show before its caption and the page heading are checked.
        ASSERT_FALSE(form.Menu()->Radio(Page::Uaj)->isHidden());
        EXPECT_EQ(form.Menu()->Label(Page::Uaj)->text(), "Universal Audio Jack");
        EXPECT_FALSE(form.Menu()->Label(Page::Uaj)->isHidden());
        auto* heading = form.findChild<QLabel*>("UAJPanel_Title_epLabel");
        ASSERT_NE(heading, nullptr);
        EXPECT_EQ(heading->text(), "Universal Audio Jack");
    }
}

// A press on the window's surface moves the window with the pointer (here without a window
// system that moves it); a press on a control leaves the window where it is and works the control;
// a menu caption does either, by whether the pointer moves on.
TEST(WindowDrag, SurfaceMovesTheWindowControlsDoNot) {
    testing_support::EnsureApplication<QApplication>();
    testing_support::TempMachine machine("hd-m16-intel-e204");
    ASSERT_TRUE(machine.ok()) << machine.error();
    app::ControlCenter state;
    ASSERT_EQ(app::DecideStart(state, {}), app::StartDecision::ShowWindow);
    app::ControlCenterForm form(state);
    // Moved before showing, so the first case starts at 100,100; each case moves the form back
    // there.
    form.move(100, 100);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const struct {
        const char* what;
        QPoint press; // in the window
        bool moves;
    } cases[] = {
        {"menu band background", {400, 40}, true}, {"logo", {100, 40}, true},
        {"page background", {600, 480}, true},     {"page heading", {60, 150}, true},
        {"close button", {695, 13}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        form.move(100, 100);
        // The deepest child under the point gets the press, as a real click there would.
        QWidget* target = form.childAt(c.press);
        ASSERT_NE(target, nullptr);
        // QTest wants the point in the target's own coordinates.
        const QPoint local = target->mapFrom(&form, c.press);
        QTest::mousePress(target, Qt::LeftButton, {}, local);
        // A drag step: no button caused the motion, but the left button is held. The 30,20 offset
        // means a window that follows ends at 130,120.
        QMouseEvent motion(QEvent::MouseMove, QPointF(local + QPoint(30, 20)),
                           QPointF(target->mapToGlobal(local + QPoint(30, 20))), Qt::NoButton,
                           Qt::LeftButton, {});
        QApplication::sendEvent(target, &motion);
        // Only moving cases are released here, ending the drag before the form is moved back for
        // the next case.
        if (c.moves) {
            EXPECT_EQ(form.pos(), QPoint(130, 120));
            QTest::mouseRelease(target, Qt::LeftButton, {}, local + QPoint(30, 20));
        } else {
            EXPECT_EQ(form.pos(), QPoint(100, 100));
        }
    }
    // A menu caption clicked opens its page; dragged, it moves the window and opens nothing.
    const int before = form.VisiblePage();
    auto* dragged = form.Menu()->Label(Page::PcmVolume);
    ASSERT_FALSE(dragged->isHidden());
    form.move(100, 100);
    QTest::mousePress(dragged, Qt::LeftButton, {}, QPoint(5, 5));
    // The first step moves just a pixel or two from the press and the second the full 30,20; the
    // window is expected to follow the whole offset, to 130,120.
    for (const QPoint at : {QPoint(7, 6), QPoint(35, 25)}) {
        QMouseEvent motion(QEvent::MouseMove, QPointF(at), QPointF(dragged->mapToGlobal(at)),
                           Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(dragged, &motion);
    }
    EXPECT_EQ(form.pos(), QPoint(130, 120));
    // The release ends the drag; no page change may follow it.
    QTest::mouseRelease(dragged, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(form.VisiblePage(), before) << "a drag is no click";

    auto* caption = form.Menu()->Label(Page::General);
    ASSERT_FALSE(caption->isHidden());
    form.move(100, 100);
    // A press and release with no motion between: the window stays and the General page opens.
    QTest::mouseClick(caption, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(form.pos(), QPoint(100, 100));
    EXPECT_EQ(form.VisiblePage(), static_cast<int>(Page::General));
}

} // namespace
