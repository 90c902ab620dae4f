// The universal audio jack page on the board that has one: what each plugged device and mode
// make of a connector (its function in the driver, the status text and picture, the output
// switch and the mixer line its slider and mute reach), the option dialog's two preferences,
// the plug-in notices, and the waits that end when the page is left.
#include "tests/editions/EditionFixture.h"

#include "controls/TepBMPCheckBox.h"
#include "controls/TepBMPRadioButton.h"
#include "controls/TepBMPSlider.h"
#include "controls/TepLabel.h"
#include "pagekit/ProgramMessages.h"
#include "platform/WindowMessages.h"
#include "speakers/UajAdvanceForm.h"
#include "speakers/UajFunctions.h"
#include "speakers/UajPanel.h"
#include "tests/support/Process.h"
#include "tests/support/SessionBus.h"
#include "vhw/Profile.h"

#include <QGroupBox>

#include <thread>

namespace {

using namespace edition_tests;
using speakers::UajPanel;
using testing_support::SpinUntil;

constexpr const char* kUajKey = "Software\\Corvane\\UAJ";
// The board's mixer: master, line-in and (mono) microphone volumes and mutes.
constexpr std::uint32_t kMasterVolume = 1, kMasterMute = 2, kLineInVolume = 5, kLineInMute = 6,
                        kMicVolume = 8, kMicMute = 9;

nlohmann::json UajBoard(std::uint32_t detectMs = 0) {
    return {
        {"base", "ac97-m9-r20-uaj"}, {"name", "uaj-board"}, {"audio", {{"uajDetectMs", detectMs}}}};
}

class UajPage : public ::testing::Test {
  protected:
    void Build(const nlohmann::json& profile) {
        window_.reset(); // the last machine goes before the next is made
        window_ = std::make_unique<WindowOnMachine>(profile);
        ASSERT_TRUE(window_->ok()) << window_->error();
    }
    UajPanel& Start() {
        window_->Start();
        window_->Open(Page::Uaj);
        return Page();
    }
    UajPanel& Page() { return window_->PageOf<UajPanel>(app::Page::Uaj); }
    template <typename T = QWidget> T* Control(const QString& purpose) {
        return window_->Child<T>("UAJPanel_" + purpose);
    }
    QString Status(int n) {
        return Control<controls::TepLabel>(QStringLiteral("UAJ%1_StaticText").arg(n))->text();
    }
    controls::ImageControl* Picture(int n) {
        return Control<controls::ImageControl>(QStringLiteral("UAJ%1_Image").arg(n));
    }
    controls::TepBMPSlider* Slider(int n) {
        return Control<controls::TepBMPSlider>(QStringLiteral("UAJ%1_epBMPSlider").arg(n));
    }
    controls::TepBMPRadioButton* Mute(int n) {
        return Control<controls::TepBMPRadioButton>(
            QStringLiteral("UAJ%1_SndMute_epBMPRadioButton").arg(n));
    }
    controls::TepBMPRadioButton* Button(int n, const char* which) {
        return Control<controls::TepBMPRadioButton>(
            QStringLiteral("UAJ%1_%2_epBMPRadioButton").arg(n).arg(which));
    }
    bool Settled() {
        return SpinUntil([&] { return !Page().Busy(); }, 20000);
    }

    // The machine tool as another program, run while this window keeps answering.
    int Cvmachine(std::vector<std::string> args) {
        args.push_back("--root");
        args.push_back(window_->Root().string());
        int code = -1;
        std::thread other([&] {
            code = testing_support::RunProcess(testing_support::BinaryFolder() / "cvmachine", args)
                       .exitCode;
        });
        SpinUntil([&] { return code != -1; }, 30000);
        other.join();
        return code;
    }

    std::unique_ptr<WindowOnMachine> window_;
};

// What a device in connector #1 and the mode make of it.
struct ConnectorCase {
    const char* device;
    bool automatic;
    const char* clicked; // the function button clicked in manual mode
    std::int16_t function;
    const char* status;
    unsigned picture;
    std::uint32_t volume, mute; // the mixer controls of the function
    bool stereo;
    int output; // general item 24
};

TEST_F(UajPage, EachDeviceAndModeGiveTheirFunctionTextPictureAndMixerLine) {
    const ConnectorCase cases[] = {
        {"headphone", false, "Headphone", 2, "Headphone / Speaker", 2035, kMasterVolume,
         kMasterMute, true, 1},
        {"microphone", false, "MicIn", 1, "Microphone", 2037, kMicVolume, kMicMute, false, 0},
        {"line-source", false, "Aux", 0, "Line In", 2038, kLineInVolume, kLineInMute, true, 0},
        // Set to headphone with nothing plugged: no output, the empty picture.
        {"nothing", false, "Headphone", 2, "Headphone / Speaker", 2039, kMasterVolume, kMasterMute,
         true, 0},
        {"microphone", true, nullptr, 1, "Microphone", 2037, kMicVolume, kMicMute, false, 0},
        {"line-source", true, nullptr, 0, "Line In", 2038, kLineInVolume, kLineInMute, true, 0},
        {"power-speaker", true, nullptr, 2, "Headphone / Speaker", 2035, kMasterVolume, kMasterMute,
         true, 1},
        {"headphone", true, nullptr, 2, "Headphone / Speaker", 2035, kMasterVolume, kMasterMute,
         true, 1},
        // Nothing to detect: the function stays the line in it was.
        {"nothing", true, nullptr, 0, "Line In", 2039, kLineInVolume, kLineInMute, true, 0},
    };
    for (const ConnectorCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.device << (c.automatic ? " automatic" : " manual"));
        Build(UajBoard());
        // The connector starts as something else than the case makes it.
        SetItem("G", 6, c.function == 0 && c.automatic ? 0 : (c.function + 1) % 3);
        Plug("uaj1", c.device);
        UajPanel& page = Start();
        if (c.automatic) {
            Click(Control("Automatic_epBMPRadioButton"));
            ASSERT_TRUE(Settled());
            EXPECT_EQ(Item("G", 3), 1);
            EXPECT_FALSE(Button(1, "Headphone")->isEnabled());
        } else {
            Click(Button(1, c.clicked));
            EXPECT_TRUE(Button(1, c.clicked)->Checked());
        }
        EXPECT_EQ(Item("G", 6), c.function);
        EXPECT_EQ(page.Function(1), c.function);
        EXPECT_EQ(Status(1), c.status);
        EXPECT_EQ(Control(QStringLiteral("UAJ1_StaticText"))->isEnabled(),
                  std::string(c.device) != "nothing");
        EXPECT_TRUE(ShowsPicture(Picture(1), c.picture));
        EXPECT_EQ(Item("I", 24), c.output);

        // The slider and the mute button reach the function's mixer line, and only it.
        const auto before = [] {
            std::vector<std::vector<std::uint32_t>> all;
            for (std::uint32_t id :
                 {kMasterVolume, kLineInVolume, kMicVolume, kMasterMute, kLineInMute, kMicMute})
                all.push_back(MixerValues(id));
            return all;
        }();
        ASSERT_TRUE(Slider(1)->isEnabled());
        Slider(1)->SetPosition(12345);
        const std::vector<std::uint32_t> set =
            c.stereo ? std::vector<std::uint32_t>(2, 12345) : std::vector<std::uint32_t>(1, 12345);
        EXPECT_EQ(MixerValues(c.volume), set);
        const std::vector<std::uint32_t> muted = MixerValues(c.mute);
        Click(Mute(1));
        EXPECT_EQ(MixerValues(c.mute), std::vector<std::uint32_t>{muted.at(0) ? 0u : 1u});
        EXPECT_EQ(Mute(1)->Checked(), muted.at(0) == 0);
        std::size_t changed = 0;
        std::size_t i = 0;
        for (std::uint32_t id :
             {kMasterVolume, kLineInVolume, kMicVolume, kMasterMute, kLineInMute, kMicMute})
            changed += MixerValues(id) != before[i++] ? 1 : 0;
        EXPECT_EQ(changed, 2u) << "one volume and one mute";
        window_->Close();
    }
}

TEST_F(UajPage, TheConnectorsShowWhatTheDriverHoldsAfterARestart) {
    Build(UajBoard());
    Plug("uaj1", "microphone");
    Plug("uaj2", "line-source");
    Start();
    Click(Button(1, "MicIn"));
    Click(Button(2, "Aux"));
    window_->Close();
    // Another start: both read back, in manual mode.
    UajPanel& page = Start();
    EXPECT_TRUE(Button(1, "MicIn")->Checked());
    EXPECT_TRUE(Button(2, "Aux")->Checked());
    EXPECT_TRUE(Control<controls::TepBMPRadioButton>("Manual_epBMPRadioButton")->Checked());
    EXPECT_EQ(Status(1), "Microphone");
    EXPECT_EQ(Status(2), "Line In");
    EXPECT_EQ(page.Function(2), 0);
}

TEST_F(UajPage, AnotherProgramsMixerChangeMovesTheSliderAndMute) {
    Build(UajBoard());
    Plug("uaj1", "headphone");
    Plug("uaj2", "microphone");
    SetItem("G", 7, 1);
    Start();
    CORVANE_NEED_SESSION_BUS();
    ASSERT_EQ(Cvmachine({"mixer", "set", "1", "20000", "30000"}), 0);
    EXPECT_TRUE(SpinUntil([&] { return Slider(1)->Position() == 30000; }));
    ASSERT_EQ(Cvmachine({"mixer", "set", "9", "0"}), 0);
    EXPECT_TRUE(SpinUntil([&] { return !Mute(2)->Checked(); }));
    ASSERT_EQ(Cvmachine({"mixer", "set", "8", "4000"}), 0);
    EXPECT_TRUE(SpinUntil([&] { return Slider(2)->Position() == 4000; }));
    EXPECT_EQ(Slider(1)->Position(), 30000);
}

TEST_F(UajPage, TheOptionDialogKeepsItsTwoPreferences) {
    Build(UajBoard());
    Start();
    Click(Control("Advanced_epBMPCheckBox"));
    speakers::TAdvance_Form* form = Page().AdvanceForm();
    ASSERT_TRUE(form->isVisible());
    auto* popup = form->findChild<controls::TepBMPCheckBox*>("AutoPopup_CheckBox");
    auto* next = form->findChild<controls::TepBMPCheckBox*>("AutoDetectNextTime_CheckBox");
    // Nothing stored yet: pop up, and no detection at the next plug-in.
    EXPECT_TRUE(popup->Checked());
    EXPECT_FALSE(next->Checked());
    EXPECT_TRUE(next->isEnabled()) << "manual mode";
    Click(popup);
    Click(next);
    Click(form->findChild<QWidget*>("OK_Button"));
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(RegistryDword(platform::RootKey::CurrentUser, kUajKey, "AutoPopup"), 0u);
    EXPECT_EQ(RegistryDword(platform::RootKey::CurrentUser, kUajKey, "AutoNextTime"), 1u);
    // Opened again by the caption: what was stored; Cancel stores nothing.
    Click(Control("Advanced_Label"));
    EXPECT_FALSE(popup->Checked());
    EXPECT_TRUE(next->Checked());
    Click(popup);
    Click(form->findChild<QWidget*>("CANCEL_Button"));
    EXPECT_EQ(RegistryDword(platform::RootKey::CurrentUser, kUajKey, "AutoPopup"), 0u);
    // In automatic mode every plug-in is detected anyway: the box cannot be changed.
    Click(Control("Automatic_epBMPRadioButton"));
    ASSERT_TRUE(Settled());
    EXPECT_EQ(RegistryDword(platform::RootKey::CurrentUser, kUajKey, "AutoNextTime"), std::nullopt)
        << "the automatic mode takes the wish's place";
    Click(Control("Advanced_epBMPCheckBox"));
    EXPECT_FALSE(next->isEnabled());
    form->close();
}

TEST_F(UajPage, TheWishForTheNextPlugInTurnsTheAutomaticModeOn) {
    Build(UajBoard());
    Plug("uaj2", "microphone");
    SetItem("G", 7, 2);
    UajPanel& page = Start();
    ASSERT_TRUE(Control<controls::TepBMPRadioButton>("Manual_epBMPRadioButton")->Checked());
    platform::RegistryKey key;
    ASSERT_EQ(platform::RegistryKey::Create(platform::RootKey::CurrentUser, kUajKey, key),
              platform::ERROR_SUCCESS);
    key.SetDword("AutoNextTime", 1);
    // The plug notice, as the tray program sends it.
    window_->Form().WindowProc(pagekit::messages::kUajRedetect, 0, 0);
    EXPECT_EQ(window_->Form().VisiblePage(), static_cast<int>(app::Page::Uaj));
    ASSERT_TRUE(Settled());
    EXPECT_TRUE(Control<controls::TepBMPRadioButton>("Automatic_epBMPRadioButton")->Checked());
    EXPECT_EQ(Item("G", 3), 1);
    EXPECT_EQ(RegistryDword(platform::RootKey::CurrentUser, kUajKey, "AutoNextTime"), std::nullopt);
    EXPECT_EQ(Item("G", 7), 1) << "detected";
    EXPECT_EQ(Status(2), "Microphone");
    EXPECT_EQ(page.Function(2), 1);
    // Without the wish, a notice in manual mode only refreshes the status.
    Click(Control("Manual_epBMPRadioButton"));
    ASSERT_TRUE(Settled());
    Plug("uaj2", "headphone");
    window_->Form().WindowProc(pagekit::messages::kUajRedetect, 0, 0);
    EXPECT_FALSE(page.Busy());
    EXPECT_EQ(Item("G", 7), 1);
    EXPECT_EQ(Status(2), "Microphone");
}

TEST_F(UajPage, LeavingThePageEndsItsWaits) {
    // A slow detection: the page waits for it.
    Build(UajBoard(2500));
    Plug("uaj1", "microphone");
    UajPanel& page = Start();
    Click(Control("Automatic_epBMPRadioButton"));
    ASSERT_TRUE(page.Busy());
    EXPECT_EQ(Control<controls::TepLabel>("InfoTxt_Label")->text(), "Detecting...Please wait.");
    window_->Open(app::Page::SoundEffect);
    EXPECT_FALSE(page.Busy()) << "no poll runs behind another page";
    EXPECT_EQ(Control<controls::TepLabel>("InfoTxt_Label")->text(),
              "Auto-detection will be performed only at next plugging in.");
    // The driver finishes on its own; back on the page it shows.
    EXPECT_TRUE(SpinUntil([] { return Item("G", 16) == 1; }, 20000));
    window_->Open(app::Page::Uaj);
    window_->Form().WindowProc(pagekit::messages::kUajRefresh, 0, 0);
    EXPECT_EQ(Status(1), "Microphone");
}

TEST_F(UajPage, APlugReachesTheOpenPageThroughTheTrayProgram) {
    Build(UajBoard(300));
    SetItem("G", 7, 1);
    UajPanel& page = Start();
    CORVANE_NEED_SESSION_BUS();
    Click(Control("Automatic_epBMPRadioButton"));
    ASSERT_TRUE(Settled());
    window_->Open(app::Page::SoundEffect);
    testing_support::RunningProcess tray(
        testing_support::BinaryFolder() / "corvane-tray", {},
        {"CORVANE_ROOT=" + window_->Root().string(), "QT_QPA_PLATFORM=offscreen"});
    ASSERT_TRUE(SpinUntil([] { return platform::FindWindow("OSSMTrayClass") != 0; }, 15000));
    ASSERT_EQ(Cvmachine({"plug", "uaj2", "line-source"}), 0);
    EXPECT_TRUE(SpinUntil([&] { return Status(2) == "Line In"; }, 20000));
    EXPECT_EQ(window_->Form().VisiblePage(), static_cast<int>(app::Page::Uaj));
    EXPECT_EQ(page.Function(2), 0);
    EXPECT_TRUE(Control(QStringLiteral("UAJ2_StaticText"))->isEnabled());
    ASSERT_EQ(Cvmachine({"plug", "uaj1", "microphone"}), 0);
    EXPECT_TRUE(SpinUntil([&] { return Status(1) == "Microphone"; }, 20000));
    ASSERT_TRUE(Settled());
    // Without the pop-up preference the page is not brought up, and finds the plug later.
    platform::RegistryKey key;
    ASSERT_EQ(platform::RegistryKey::Create(platform::RootKey::CurrentUser, kUajKey, key),
              platform::ERROR_SUCCESS);
    key.SetDword("AutoPopup", 0);
    window_->Open(app::Page::SoundEffect);
    ASSERT_EQ(Cvmachine({"plug", "uaj1", "headphone"}), 0);
    EXPECT_TRUE(SpinUntil([] { return Item("G", 6) == 2; }, 20000)) << "the driver detected it";
    EXPECT_EQ(window_->Form().VisiblePage(), static_cast<int>(app::Page::SoundEffect));
}

// --- What the page does with answers it cannot use --------------------------------------------

TEST_F(UajPage, FunctionsOutsideTheThreeShowAsUnknown) {
    Build(UajBoard());
    Plug("uaj1", "headphone");
    Plug("uaj2", "headphone");
    SetItem("G", 6, 7);
    SetItem("G", 7, 3);
    UajPanel& page = Start();
    for (int n : {1, 2}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(Status(n), "Unknown");
        EXPECT_TRUE(ShowsPicture(Picture(n), 2040));
        EXPECT_FALSE(Slider(n)->isEnabled()) << "no mixer line";
        EXPECT_FALSE(Mute(n)->isEnabled());
    }
    EXPECT_EQ(page.Function(1), 7);
    // Connector #1 checks its headphone button for any value but line in and microphone,
    // connector #2 only for 2 and 3.
    EXPECT_TRUE(Button(1, "Headphone")->Checked());
    EXPECT_TRUE(Button(2, "Headphone")->Checked());
    SetItem("G", 7, -1);
    window_->Close();
    Start();
    for (const char* b : {"Headphone", "Aux", "MicIn"})
        EXPECT_FALSE(Button(2, b)->Checked()) << b;
    EXPECT_EQ(Item("I", 24), 0) << "an unknown function is no headphone output";
    // Choosing a function puts it right.
    Click(Button(1, "Headphone"));
    EXPECT_EQ(Item("G", 6), 2);
    EXPECT_EQ(Item("I", 24), 1);
    EXPECT_TRUE(Slider(1)->isEnabled());
}

TEST_F(UajPage, AMixerWithoutTheNamedLinesLeavesTheirControlsDisabled) {
    nlohmann::json p = UajBoard();
    // The playback destination without its own controls and without the line-in and
    // microphone lines; no system name for the line input either.
    nlohmann::json base;
    std::string error;
    ASSERT_TRUE(vhw::LoadProfileJson("ac97-m9-r20-uaj", base, error)) << error;
    nlohmann::json mixers = base["mixers"];
    auto& playback = mixers[0]["destinations"][0];
    playback["controls"] = nlohmann::json::array();
    nlohmann::json kept = nlohmann::json::array();
    for (const auto& source : playback["sources"])
        if (source["type"] != "SRC_LINE" && source["type"] != "SRC_MICROPHONE")
            kept.push_back(source);
    playback["sources"] = kept;
    // Nor a microphone line to record from.
    auto& recording = mixers[0]["destinations"][1];
    kept = nlohmann::json::array();
    for (const auto& source : recording["sources"])
        if (source["type"] != "SRC_MICROPHONE")
            kept.push_back(source);
    recording["sources"] = kept;
    p["mixers"] = mixers;
    Build(p);
    Plug("uaj1", "headphone");
    Plug("uaj2", "microphone");
    SetItem("G", 7, 1);
    Start();
    for (int n : {1, 2}) {
        EXPECT_FALSE(Slider(n)->isEnabled()) << n;
        EXPECT_FALSE(Mute(n)->isEnabled()) << n;
    }
    EXPECT_EQ(Status(1), "Headphone / Speaker");
    Click(Button(2, "Aux"));
    EXPECT_EQ(Status(2), "Line In");
    EXPECT_FALSE(Slider(2)->isEnabled());
}

TEST_F(UajPage, ADriverWithoutDetectionOrModeLeavesNoWaitRunning) {
    // Item 16 does not answer: the detection run ends at its first poll.
    nlohmann::json p = UajBoard(2000);
    p["driver"]["sets"]["G"]["16"] = nullptr;
    Build(p);
    Plug("uaj1", "microphone");
    UajPanel& page = Start();
    Click(Control("Automatic_epBMPRadioButton"));
    EXPECT_TRUE(Settled());
    EXPECT_EQ(Control<controls::TepLabel>("InfoTxt_Label")->text(),
              "Auto-detection will be performed only at next plugging in.");
    // A plug-in notice polls the same item: over at once too.
    window_->Form().WindowProc(pagekit::messages::kUajRedetect, 0, 0);
    EXPECT_TRUE(Settled());
    EXPECT_EQ(Status(1), page.Function(1) == 1 ? "Microphone" : "Headphone / Speaker");
    window_->Close();

    // Item 3 does not answer: no mode to choose; item 8 does not: the connector counts as
    // plugged.
    p = UajBoard();
    p["driver"]["sets"]["G"]["3"] = nullptr;
    p["driver"]["sets"]["G"]["8"] = nullptr;
    Build(p);
    Start();
    for (const char* name : {"Automatic_epBMPRadioButton", "Manual_epBMPRadioButton"})
        EXPECT_FALSE(Control(name)->isEnabled()) << name;
    EXPECT_FALSE(Button(1, "Aux")->isEnabled());
    EXPECT_TRUE(Control("InfoTxt_Label")->isHidden());
    EXPECT_TRUE(Slider(1)->isEnabled()) << "the mixer still answers";
    EXPECT_TRUE(Control(QStringLiteral("UAJ1_StaticText"))->isEnabled());
    EXPECT_TRUE(ShowsPicture(Picture(1), 2035));
    EXPECT_TRUE(ShowsPicture(Picture(2), 2039));
    window_->Form().WindowProc(pagekit::messages::kUajRedetect, 0, 0);
    EXPECT_FALSE(Page().Busy());
}

// --- The function table -------------------------------------------------------------------------

TEST(UajFunctions, ButtonsChecked) {
    using speakers::UajButton;
    const struct {
        int connector;
        std::int16_t function;
        std::optional<UajButton> checked;
    } cases[] = {
        {1, 0, UajButton::Aux},       {1, 1, UajButton::MicIn},     {1, 2, UajButton::Headphone},
        {1, 3, UajButton::Headphone}, {1, 9, UajButton::Headphone}, {1, -1, UajButton::Headphone},
        {2, 0, UajButton::Aux},       {2, 1, UajButton::MicIn},     {2, 2, UajButton::Headphone},
        {2, 3, UajButton::Headphone}, {2, 4, std::nullopt},         {2, -1, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(speakers::UajCheckedButton(c.connector, c.function), c.checked)
            << c.connector << " " << c.function;
    for (UajButton b : {UajButton::Headphone, UajButton::Aux, UajButton::MicIn})
        EXPECT_EQ(speakers::UajCheckedButton(1, speakers::UajFunctionOfButton(b)), b);
}

} // namespace
