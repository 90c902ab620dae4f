// Pictures of the jack sense page, its guide and its dialogs after runs with right and wrong
// devices, written under the build folder (screenshots/jacksense/) for people to look at.
#include "tests/jacksense/JackSenseFixture.h"

#include "controls/TepEfButton.h"
#include "platform/Dialogs.h"
#include "speakers/SpeakerConfigPanel.h"
#include "speakers/SpeakerModeAccess.h"
#include "speakers/UioConnectorGroup.h"

#include <filesystem>

namespace {

using jacksense_tests::Click;
using jacksense_tests::Named;
using jacksense_tests::OnNextModal;
using jacksense_tests::PageOnMachine;

// Builds the picture's path and creates screenshots/jacksense on every call, so the first save of
// a test run finds the folder; create_directories leaves an existing folder as it is. Example:
// "shared_wrong_page" becomes <build dir>/screenshots/jacksense/shared_wrong_page.png.
QString Shot(const std::string& name) {
    const auto dir = std::filesystem::path(CORVANE_BUILD_DIR) / "screenshots" / "jacksense";
    std::filesystem::create_directories(dir);
    return QString::fromStdString((dir / (name + ".png")).string());
}

// One picture run. The name prefixes both pictures and names the test instance, the profile picks
// the machine, and each plugged pair (jack, device) is plugged in list order before the run.
struct PictureCase {
    const char* name;
    const char* profile;
    std::vector<std::pair<const char*, const char*>> plugged;
    // When true, Bracket_Label is clicked after the run so that the page picture shows that view.
    bool bracketView;
};

// Makes gtest print a case by its name in failure output instead of dumping the struct's bytes.
void PrintTo(const PictureCase& c, std::ostream* os) {
    *os << c.name;
}

class SensePictures : public ::testing::TestWithParam<PictureCase> {};

TEST_P(SensePictures, PageAndGuideAfterARun) {
    const PictureCase& c = GetParam();
    PageOnMachine m(c.profile);
    ASSERT_TRUE(m.ok()) << m.error();
    // Both values are written before Build, so the page finds them when it is made; ShowEzc gets
    // the 0 held in `always`, and the test then requires the guide to open during the run.
    ASSERT_TRUE(jacksense_tests::SetDword("Software\\Corvane\\Jack Sense", "ShowAutoSenseWarn", 0));
    platform::RegistryKey key;
    platform::RegistryKey::Create(platform::RootKey::LocalMachine, "Software\\Corvane\\Jack Sense",
                                  key);
    const std::int32_t always = 0;
    key.SetValue("ShowEzc", platform::REG_BINARY, &always, 4);
    m.Build();
    // Every case starts from speaker mode 6, set straight through the driver ops before anything
    // is plugged.
    speakers::ApplySpeakerMode(m.State().driver.ops, nullptr, 6);
    for (const auto& [jack, device] : c.plugged)
        ASSERT_TRUE(m.Plug(jack, device));
    m.Form().show();
    m.Form().ShowPage(app::Page::JackSense);
    bool guide = false;
    // The guide is modal and opens inside StartRun, so the handler must be registered first: it
    // grabs the guide, closes it with OK and records in `guide` that it appeared.
    OnNextModal([&](QWidget* d) {
        guide = true;
        // Lets the dialog paint before it is grabbed; otherwise the picture can come out blank.
        QApplication::processEvents();
        d->grab().save(Shot(std::string(c.name) + "_guide"));
        Click(Named(d, "OK_Button"));
    });
    ASSERT_TRUE(m.Page().StartRun());
    EXPECT_TRUE(guide);
    if (c.bracketView)
        Click(m.Child<QWidget>("Bracket_Label"));
    // Lets the page repaint after the run, and after the bracket click, before the whole window is
    // grabbed.
    QApplication::processEvents();
    m.Form().grab().save(Shot(std::string(c.name) + "_page"));
}

// Names each instance after its case name, so test names and picture file names match.
INSTANTIATE_TEST_SUITE_P(
    Runs, SensePictures,
    ::testing::Values(
        PictureCase{
            "shared_right",
            "ac97-m12-ich5",
            {{"lineout", "power-speaker"}, {"linein", "line-source"}, {"micin", "microphone"}},
            false},
        PictureCase{"shared_wrong",
                    "ac97-m12-ich5",
                    {{"lineout", "microphone"}, {"linein", "headphone"}, {"micin", "nothing"}},
                    false},
        PictureCase{"shared_bracket", "ac97-m12-ich5", {{"rear", "microphone"}}, true},
        PictureCase{"kx_front", "ac97-m13-kx-front", {{"fronthp", "microphone"}}, true},
        PictureCase{"universal_wrong",
                    "ac97-m14-tavimax-lb",
                    {{"lineout", "microphone"}, {"side", "headphone"}},
                    true},
        PictureCase{"reported", "ac97-m10-pelor-me", {{"lineout", "headphone"}}, false}),
    [](const auto& param) { return std::string(param.param.name); });

// One machine gives five pictures in turn: the option, correction, warning and connector type
// dialogs and the speaker page.
TEST(SenseDialogPictures, OptionCorrectionWarningAndConnectorType) {
    PageOnMachine m("ac97-m14-nerid-8ch");
    ASSERT_TRUE(m.ok()) << m.error();
    m.Form().show();
    m.Form().ShowPage(app::Page::JackSense);
    {
        // Within this scope every modal of the first run is answered with 0; the answerer ends
        // before the dialogs below, so those reach the OnNextModal handlers instead.
        platform::ScopedModalDialogAnswerer answers(0);
        ASSERT_TRUE(m.Page().StartRun());
    }
    // Each handler serves only the next modal, so each call must come just before the click or run
    // that opens that dialog.
    const auto grabAndClose = [](const std::string& name, const char* close) {
        OnNextModal([name, close](QWidget* d) {
            QApplication::processEvents();
            d->grab().save(Shot(name));
            Click(Named(d, close));
        });
    };
    grabAndClose("dialog_option", "JSOptionForm_Cancel_Button");
    Click(m.Child<QWidget>("Option_Label"));
    grabAndClose("dialog_correction", "JSCorrectionForm_OK_Button");
    // Ticking the line out correction box opens the correction dialog that the handler above grabs
    // and closes with OK.
    Click(m.Child<QWidget>("LineOutCorrection_epBMPCheckBox"));
    // The warning shows before each run; nothing is wrong on this board as made, so no guide.
    grabAndClose("dialog_warning", "JS_WARNING_OK_Button");
    // This second run shows the warning, which the handler closes.
    ASSERT_TRUE(m.Page().StartRun());
    m.Form().ShowPage(app::Page::SpeakerConfig);
    QApplication::processEvents();
    m.Form().grab().save(Shot("speaker_page_connectors"));
    // The connector group is reached through the speaker page; its button 1 opens the connector
    // type dialog.
    auto* group =
        m.Form().PageAs<speakers::SpeakerConfigPanel>(app::Page::SpeakerConfig)->UioConnectors();
    ASSERT_NE(group, nullptr);
    grabAndClose("dialog_connector_type", "CUIOCorrectionForm_Cancel_Button");
    Click(group->Button(1));
}

} // namespace
