// The HD jacks on the speaker page: retasking the rear line-in and microphone jacks by their
// captions, marking jacks not connected, the front jacks' functions with their broadcasts to
// other programs, unreadable pins, and the layouts of the boards.
#include "tests/speakers/SpeakerPageFixture.h"

#include "controls/ImageControl.h"
#include "controls/SkinPictures.h"
#include "controls/TepBMPCheckBox.h"
#include "controls/TepEfButton.h"
#include "controls/TepLabel.h"
#include "platform/Dialogs.h"
#include "platform/Registry.h"
#include "platform/WindowMessages.h"
#include "speakers/FrontJackToggles.h"
#include "speakers/IntelJackOptions.h"
#include "speakers/SpeakerModes.h"
#include "tests/support/Process.h"
#include "tests/support/SessionBus.h"

#include <fstream>
#include <sstream>

namespace {

using namespace speaker_tests;
using boards::ConnectorSlot;

QString CaptionText(SpeakerWindow& w, ConnectorSlot slot) {
    return w.Page().Connectors()->Caption(slot)->text();
}

void ClickCaption(SpeakerWindow& w, ConnectorSlot slot) {
    emit w.Page().Connectors()->Caption(slot)->Click();
}

// The other mouse button on a caption.
void MarkCaption(SpeakerWindow& w, ConnectorSlot slot) {
    emit w.Page().Connectors()->Caption(slot)->customContextMenuRequested({1, 1});
}

std::optional<std::uint32_t> FunctionField(std::uint32_t position, std::size_t field) {
    const auto bytes = MachineItem("H", 16 + position);
    if (!bytes)
        return std::nullopt;
    return vhw::ReadU32(*bytes, 4 * field);
}

std::int32_t InitAp(const char* name) {
    platform::RegistryKey key;
    std::int32_t value = -1;
    platform::DWORD size = 4;
    if (platform::RegistryKey::Open(platform::RootKey::CurrentUser, "Software\\Corvane\\InitAp",
                                    key) == platform::ERROR_SUCCESS)
        key.QueryValue(name, nullptr, &value, &size);
    return value;
}

TEST(ConnectorGroups, LineInAndMicCaptionsRetaskByMode) {
    testing_support::TempMachine machine("hd-m16-intel-e204");
    ASSERT_TRUE(machine.ok()) << machine.error();
    SpeakerWindow w;
    ASSERT_TRUE(w.Page().Connectors()->RearRetasking()) << "three rear jacks";
    // Two channels: the line-in caption does nothing.
    ASSERT_TRUE(w.Choose(speakers::kTagTwo));
    EXPECT_EQ(CaptionText(w, ConnectorSlot::LineIn), "Line In");
    ClickCaption(w, ConnectorSlot::LineIn);
    EXPECT_EQ(MachineInt("H", 6), 0);
    EXPECT_EQ(CaptionText(w, ConnectorSlot::LineIn), "Line In");
    // Four channels: line in is the rear output, and a click makes it an input and back.
    ASSERT_TRUE(w.Choose(speakers::kTagFour));
    EXPECT_EQ(MachineInt("H", 6), 1);
    EXPECT_EQ(CaptionText(w, ConnectorSlot::LineIn), "Rear Speaker Out");
    ClickCaption(w, ConnectorSlot::LineIn);
    EXPECT_EQ(MachineInt("H", 6), 0);
    EXPECT_EQ(CaptionText(w, ConnectorSlot::LineIn), "Line In");
    ClickCaption(w, ConnectorSlot::LineIn);
    EXPECT_EQ(MachineInt("H", 6), 1);
    EXPECT_EQ(CaptionText(w, ConnectorSlot::LineIn), "Rear Speaker Out");
    // The microphone caption retasks only after the four-channel item.
    ClickCaption(w, ConnectorSlot::MicIn);
    EXPECT_EQ(MachineInt("H", 4), 0);
    ASSERT_TRUE(w.Choose(speakers::kTagSix));
    EXPECT_EQ(CaptionText(w, ConnectorSlot::MicIn), "Center/Subwoofer Speaker Out");
    ClickCaption(w, ConnectorSlot::MicIn);
    EXPECT_EQ(MachineInt("H", 4), 0);
    EXPECT_EQ(CaptionText(w, ConnectorSlot::MicIn), "Mic In");
    // The function records keep saying what the jacks are made for.
    EXPECT_EQ(FunctionField(6, 2), 8u);
    EXPECT_EQ(FunctionField(4, 2), 10u);
}

// Each HD board: the line-in jack becomes the rear output with four channels, and its caption
// switches it back and forth, only where the back panel retasks (three rear jacks, or a layout
// row that says so).
TEST(ConnectorGroups, RetaskingOnEachHdBoard) {
    struct Case {
        const char* base;
        const char* board; // another board's identity, or null
        bool retasks;
        bool fourChannelsApply = true; // codec 17 lists the item but its setter does nothing
    } cases[] = {
        {"hd-m16-intel-e204", nullptr, true},
        {"hd-m16-lumo-81a0", nullptr, false},
        {"hd-m16-kx-2a0f", nullptr, false},
        {"hd-m16-kx-2a2d", nullptr, false},
        {"hd-m22-fixedsix", nullptr, false},
        {"hd-m17-fixedconn", nullptr, false},
        {"hd-m17-fixedconn", "0x1A56800A", true, false},
    };
    for (const Case& c : cases) {
        nlohmann::json p = {{"base", c.base}, {"name", "retask"}};
        if (c.board)
            p["driver"] = {{"sets", {{"J", {{"4", c.board}}}}}};
        SCOPED_TRACE(p.dump());
        testing_support::TempMachine machine(p);
        ASSERT_TRUE(machine.ok()) << machine.error();
        SpeakerWindow w;
        EXPECT_EQ(w.Page().Connectors()->RearRetasking(), c.retasks);
        const auto before = MachineInt("H", 6);
        const auto function = FunctionField(6, 2);
        if (!w.Choose(speakers::kTagFour)) {
            EXPECT_FALSE(c.retasks) << "a board without four channels has nothing to retask";
            continue;
        }
        const auto fourChannels = MachineInt("H", 6);
        EXPECT_EQ(fourChannels, c.retasks && c.fourChannelsApply ? 1 : before);
        ClickCaption(w, ConnectorSlot::LineIn);
        EXPECT_EQ(MachineInt("H", 6), c.retasks ? 1 - *fourChannels : *fourChannels);
        // The function record keeps what the jack is made for.
        EXPECT_EQ(FunctionField(6, 2), function);
    }
}

TEST(ConnectorGroups, MarkingTwiceRestoresTheCaptionAndTheConnectedBit) {
    testing_support::TempMachine machine("hd-m16-intel-e204");
    ASSERT_TRUE(machine.ok()) << machine.error();
    SpeakerWindow w;
    ASSERT_TRUE(w.Choose(speakers::kTagTwo));
    const QString before = CaptionText(w, ConnectorSlot::LineIn);
    MarkCaption(w, ConnectorSlot::LineIn);
    EXPECT_EQ(CaptionText(w, ConnectorSlot::LineIn), "Not connected");
    EXPECT_EQ(FunctionField(6, 4), 1u);
    EXPECT_EQ(InitAp("ConnectedPin") & (1 << 6), 0);
    EXPECT_EQ(InitAp("ConnectedPin") | (1 << 6), -1) << "only the jack's bit is cleared";
    // A refresh (the window coming to the front) keeps the mark.
    w.Page().Refresh();
    EXPECT_EQ(CaptionText(w, ConnectorSlot::LineIn), "Not connected");
    MarkCaption(w, ConnectorSlot::LineIn);
    EXPECT_EQ(CaptionText(w, ConnectorSlot::LineIn), before);
    EXPECT_EQ(FunctionField(6, 4), 0u);
    EXPECT_EQ(InitAp("ConnectedPin"), -1);
    // A jack the board does not have cannot be marked.
    MarkCaption(w, ConnectorSlot::Side);
    EXPECT_EQ(FunctionField(3, 4), 0u);
    EXPECT_EQ(FunctionField(3, 1), 0u) << "the program cannot make a jack exist";
}

TEST(ConnectorGroups, UnreadablePinsAreReportedOnceEach) {
    nlohmann::json p = {{"base", "hd-m16-intel-e204"},
                        {"name", "pins-refused"},
                        {"driver", {{"sets", {{"H", {{"33", nullptr}, {"35", nullptr}}}}}}}};
    testing_support::TempMachine machine(p);
    ASSERT_TRUE(machine.ok()) << machine.error();
    platform::ScopedMessageBoxAnswerer boxes;
    SpeakerWindow w;
    ASSERT_EQ(boxes.Requests().size(), 2u);
    EXPECT_EQ(boxes.Requests()[0].text, "GetAzPinWidgetConfig return Fail");
    // The driver asks for the jacks to be learnt again: no new boxes for the same pins.
    platform::SendMessage(w.Form().Handle(), platform::WM_USER + 150, 0, 0);
    EXPECT_EQ(boxes.Requests().size(), 2u);
    EXPECT_FALSE(w.Page().Connectors()->Picture(ConnectorSlot::LineOut)->isHidden());
}

TEST(ConnectorGroups, PinWordsOutsideTheirRangeAreNotJacks) {
    // A word with the top bits set (no physical connection and reserved fields) is ignored.
    nlohmann::json p = {
        {"base", "hd-m16-intel-e204"},
        {"name", "pins-odd"},
        {"driver", {{"sets", {{"H", {{"38", "0x7FFFFFFF"}, {"32", "0x01F1F010"}}}}}}}};
    testing_support::TempMachine machine(p);
    ASSERT_TRUE(machine.ok()) << machine.error();
    platform::ScopedMessageBoxAnswerer boxes;
    SpeakerWindow w;
    EXPECT_TRUE(boxes.Requests().empty());
    EXPECT_TRUE(w.Page().Connectors()->Picture(ConnectorSlot::LineIn)->isHidden());
    EXPECT_EQ(w.Page().Jacks().rearJacks, 2);
    EXPECT_FALSE(w.Page().Connectors()->RearRetasking());
    // The mode still applies without the line-in jack.
    ASSERT_TRUE(w.Choose(speakers::kTagSix));
    EXPECT_EQ(MachineInt("H", 6), 0);
}

TEST(ConnectorGroups, PinWordsWithReservedFieldsAreDrawnGrey) {
    // In range, but with a reserved location, device and colour (the line out) and a reserved
    // colour on a front jack (the front microphone).
    nlohmann::json p = {
        {"base", "hd-m16-intel-e204"},
        {"name", "pins-reserved"},
        {"driver", {{"sets", {{"H", {{"32", "0x0BD1C010"}, {"37", "0x02A1A040"}}}}}}}};
    testing_support::TempMachine machine(p);
    ASSERT_TRUE(machine.ok()) << machine.error();
    platform::ScopedMessageBoxAnswerer boxes;
    SpeakerWindow w;
    EXPECT_TRUE(boxes.Requests().empty());
    speakers::ConnectorGroups& c = *w.Page().Connectors();
    EXPECT_FALSE(c.Picture(ConnectorSlot::LineOut)->isHidden()) << "still a jack of the panel";
    EXPECT_EQ(c.Picture(ConnectorSlot::LineOut)->Picture(),
              controls::SkinBitmap("CONNECTOR_GRAY").toImage());
    EXPECT_EQ(c.Picture(ConnectorSlot::FrontMicIn)->Picture(),
              controls::SkinBitmap("40X40GRAY").toImage());
    EXPECT_EQ(w.Page().Jacks().rearJacks, 2) << "a jack of no known place is not a rear jack";
    EXPECT_FALSE(c.RearRetasking());
    EXPECT_FALSE(c.FrontGroup()->isHidden());
    ASSERT_TRUE(w.Choose(speakers::kTagSix));
    EXPECT_EQ(MachineInt("L", 0), 63);
    EXPECT_EQ(CaptionText(w, ConnectorSlot::LineOut), "Front Speaker Out");
}

TEST(ConnectorGroups, LayoutsOfTheBoards) {
    struct Case {
        const char* profile;
        std::vector<ConnectorSlot> shown;
        bool digital;
    } cases[] = {
        {"hd-m16-intel-e204",
         {ConnectorSlot::LineOut, ConnectorSlot::MicIn, ConnectorSlot::FrontMicIn,
          ConnectorSlot::LineIn, ConnectorSlot::FrontHeadphone},
         true},
        {"hd-m22-fixedsix",
         {ConnectorSlot::LineOut, ConnectorSlot::Rear, ConnectorSlot::CenterLfe,
          ConnectorSlot::Side, ConnectorSlot::MicIn, ConnectorSlot::LineIn},
         true},
        // The fixed layout row of this board: line out and mic in, the front pair.
        {"hd-m17-fixedconn",
         {ConnectorSlot::LineOut, ConnectorSlot::MicIn, ConnectorSlot::FrontMicIn,
          ConnectorSlot::FrontHeadphone},
         true},
        // The RCA-colour board draws socket pairs and carries its digital output among them.
        {"hd-m16-kx-2a0f", {ConnectorSlot::FrontMicIn, ConnectorSlot::FrontHeadphone}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.profile);
        testing_support::TempMachine machine(c.profile);
        ASSERT_TRUE(machine.ok()) << machine.error();
        SpeakerWindow w;
        std::vector<ConnectorSlot> shown;
        for (std::size_t i = 0; i < boards::kCaptionedSlots; ++i)
            if (!w.Page().Connectors()->Picture(static_cast<ConnectorSlot>(i))->isHidden())
                shown.push_back(static_cast<ConnectorSlot>(i));
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(!w.Page().Connectors()->DigitalGroup()->isHidden(), c.digital);
    }
}

TEST(ConnectorGroups, TheLayoutRowOffersItsModes) {
    testing_support::TempMachine machine("hd-m17-fixedconn");
    ASSERT_TRUE(machine.ok()) << machine.error();
    SpeakerWindow w;
    EXPECT_EQ(w.ListedTags(), (std::vector<std::uint32_t>{3000, 3001, 3005}));
    EXPECT_EQ(CaptionText(w, ConnectorSlot::LineOut), "Line Out");
    MarkCaption(w, ConnectorSlot::MicIn);
    EXPECT_EQ(CaptionText(w, ConnectorSlot::MicIn), "Mic In") << "this row does not mark jacks";
    ASSERT_TRUE(w.Choose(speakers::kTagDolbyDigital51));
    EXPECT_EQ(MachineInt("J", 20), 2) << "codec 17 counts two channels";
    EXPECT_EQ(MachineInt("N", 0), 1);
    ASSERT_TRUE(w.Choose(speakers::kTagHeadphone));
    EXPECT_EQ(MachineInt("N", 0), 0);
    EXPECT_EQ(MachineInt("L", 1), -1);
}

TEST(ConnectorGroups, AFixedLayoutKeepsNotConnectedAcrossModes) {
    // The same series' three-jack model: its row lets captions retask and mark.
    nlohmann::json p = {{"base", "hd-m17-fixedconn"},
                        {"name", "fixedconn-800a"},
                        {"driver", {{"sets", {{"J", {{"4", "0x1A56800A"}}}}}}}};
    testing_support::TempMachine machine(p);
    ASSERT_TRUE(machine.ok()) << machine.error();
    SpeakerWindow w;
    EXPECT_EQ(w.ListedTags(), (std::vector<std::uint32_t>{3001, 3002, 3003, 3006}));
    MarkCaption(w, ConnectorSlot::LineOut);
    ASSERT_EQ(CaptionText(w, ConnectorSlot::LineOut), "Not connected");
    for (const std::uint32_t tag :
         {speakers::kTagSix, speakers::kTagTwo, speakers::kTagDigitalPcm}) {
        ASSERT_TRUE(w.Choose(tag));
        EXPECT_EQ(CaptionText(w, ConnectorSlot::LineOut), "Not connected") << tag;
    }
    MarkCaption(w, ConnectorSlot::LineOut);
    EXPECT_EQ(CaptionText(w, ConnectorSlot::LineOut), "Front Speaker Out") << "the row's caption";
}

// Another program of the machine that records what it is sent.
class Listener {
  public:
    explicit Listener(const std::filesystem::path& root)
        : file_(root / "listener.log"),
          process_(testing_support::BinaryFolder() / "corvane_test_helper",
                   {"listen", "TestListenerClass", file_.string()},
                   {"CORVANE_ROOT=" + root.string()}) {
        testing_support::SpinUntil([&] { return Log().find("ready") != std::string::npos; });
    }
    std::string Log() const {
        std::ifstream in(file_);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    bool Got(std::string_view name, std::uint64_t wParam, std::int64_t lParam) {
        const std::string line = std::to_string(platform::RegisterWindowMessage(name)) + " " +
                                 std::to_string(wParam) + " " + std::to_string(lParam);
        return testing_support::SpinUntil([&] { return Log().find(line) != std::string::npos; },
                                          10000);
    }

  private:
    std::filesystem::path file_;
    testing_support::RunningProcess process_;
};

TEST(ConnectorGroups, FrontJackFunctionsAreWrittenAndBroadcast) {
    testing_support::EnsureApplication<QApplication>();
    CORVANE_NEED_SESSION_BUS();
    testing_support::TempMachine machine("hd-m16-intel-e204");
    ASSERT_TRUE(machine.ok()) << machine.error();
    Listener other(machine.root());
    SpeakerWindow w;
    QComboBox* headphone = w.Page().Connectors()->FrontHeadphoneCombo();
    ASSERT_FALSE(headphone->isHidden());
    EXPECT_EQ(headphone->currentIndex(), 0) << "the front jack is a headphone jack";
    const int lineIn = headphone->findData(2);
    ASSERT_GE(lineIn, 0);
    headphone->setCurrentIndex(lineIn);
    emit headphone->activated(lineIn);
    EXPECT_EQ(FunctionField(7, 2), 8u);
    EXPECT_EQ(MachineInt("H", 7), 0) << "a line input listens";
    EXPECT_EQ(InitAp("FrontHeadPhone"), 8);
    EXPECT_TRUE(other.Got("Corvane_SyncMsg", 1, 8 * 65536 + 2));
    EXPECT_TRUE(other.Got("Corvane_CPL", 0, 0x07)) << "position 7, line in";
    QComboBox* mic = w.Page().Connectors()->FrontMicCombo();
    const int headphoneItem = mic->findData(5);
    mic->setCurrentIndex(headphoneItem);
    emit mic->activated(headphoneItem);
    EXPECT_EQ(FunctionField(5, 2), 2u);
    EXPECT_EQ(MachineInt("H", 5), 1);
    EXPECT_TRUE(other.Got("Corvane_SyncMsg", 1, 2 * 65536 + 258));
    EXPECT_TRUE(other.Got("Corvane_CPL", 0, 0x25));
}

} // namespace

namespace {

vhw::Bytes FunctionRecord(std::initializer_list<std::uint32_t> fields) {
    vhw::Bytes bytes;
    for (const std::uint32_t field : fields) {
        const vhw::Bytes one = vhw::LittleEndian(field, 4);
        bytes.insert(bytes.end(), one.begin(), one.end());
    }
    return bytes;
}

// The Intel boards' lists show what the line-in and microphone jacks are and retask them; the
// line out stays the front speakers.
TEST(IntelJackOptions, ListsShowAndChooseWhatTheJacksAre) {
    testing_support::TempMachine machine("hd-m16-intel-e204");
    ASSERT_TRUE(machine.ok()) << machine.error();
    SpeakerWindow w;
    speakers::IntelJackOptions* intel = w.Page().Connectors()->IntelOptions();
    QComboBox* lineIn = intel->LineInList();
    QComboBox* micIn = intel->MicInList();
    ASSERT_FALSE(lineIn->isHidden());
    EXPECT_EQ(intel->LineOutList()->currentText(), "Front Speaker Out");
    ASSERT_TRUE(w.Choose(speakers::kTagTwo));
    EXPECT_EQ(lineIn->currentText(), "Line In");
    ASSERT_TRUE(w.Choose(speakers::kTagSix));
    EXPECT_EQ(lineIn->currentText(), "Rear Speaker Out");
    EXPECT_EQ(micIn->currentText(), "Center/Subwoofer Speaker Out");
    struct Step {
        QComboBox* list;
        int item;
        std::uint32_t position;
        ConnectorSlot slot;
        const char* caption;
    } steps[] = {
        {lineIn, 0, 6, ConnectorSlot::LineIn, "Line In"},
        {micIn, 0, 4, ConnectorSlot::MicIn, "Mic In"},
        {lineIn, 1, 6, ConnectorSlot::LineIn, "Rear Speaker Out"},
        {micIn, 1, 4, ConnectorSlot::MicIn, "Center/Subwoofer Speaker Out"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.caption);
        s.list->setCurrentIndex(s.item);
        emit s.list->activated(s.item);
        EXPECT_EQ(MachineInt("H", s.position), s.item);
        EXPECT_EQ(CaptionText(w, s.slot), s.caption);
        EXPECT_EQ(s.list->currentIndex(), s.item);
    }
}

// "Retain Jack Setting": stored when clicked (off when never stored); with it on, the next start
// makes the front jacks what the user chose last, whatever the driver came up with, and tells
// other programs.
TEST(IntelJackOptions, RetainedFrontJacksComeBackAtTheNextStart) {
    testing_support::EnsureApplication<QApplication>();
    CORVANE_NEED_SESSION_BUS();
    struct Case {
        const char* name;
        nlohmann::json profile;
        bool retain;
        std::uint32_t headphoneFunction; // what the front headphone jack is after the restart
        std::int64_t headphoneSwitch;
    } cases[] = {
        {"retained", {{"base", "hd-m16-intel-e204"}, {"name", "retain-on"}}, true, 8, 0},
        {"not retained", {{"base", "hd-m16-intel-e204"}, {"name", "retain-off"}}, false, 2, 1},
        // Without driver-side front switching only the headphone jack's switch follows.
        {"switch only",
         {{"base", "hd-m16-intel-e204"},
          {"name", "retain-e309"},
          {"driver", {{"sets", {{"J", {{"4", "0x1A52E309"}}}}}}}},
         true,
         2,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TempMachine machine(c.profile);
        ASSERT_TRUE(machine.ok()) << machine.error();
        {
            SpeakerWindow w;
            auto* box = w.Page().Connectors()->IntelOptions()->RetainBox();
            ASSERT_FALSE(box->isHidden());
            EXPECT_FALSE(box->Checked());
            EXPECT_EQ(InitAp("RetainJackSetting"), 0) << "written as off when missing";
            box->SetChecked(c.retain);
            emit box->Click();
            EXPECT_EQ(InitAp("RetainJackSetting"), c.retain ? 1 : 0);
            // The user makes the front headphone jack a line input.
            QComboBox* headphone = w.Page().Connectors()->FrontHeadphoneCombo();
            const int lineIn = headphone->findData(2);
            headphone->setCurrentIndex(lineIn);
            emit headphone->activated(lineIn);
            ASSERT_EQ(InitAp("FrontHeadPhone"), 8);
        }
        // The driver starts again with its own jack functions and switches.
        std::string error;
        auto& model = testing_support::CurrentMachine()->driver();
        ASSERT_TRUE(model.WriteItem("H", 23, FunctionRecord({1, 1, 2, 1, 0}), error)) << error;
        ASSERT_TRUE(model.WriteItem("H", 7, vhw::LittleEndian(1, 2), error)) << error;
        Listener other(machine.root());
        SpeakerWindow w;
        EXPECT_EQ(w.Page().Connectors()->IntelOptions()->RetainBox()->Checked(), c.retain);
        EXPECT_EQ(FunctionField(7, 2), c.headphoneFunction);
        EXPECT_EQ(MachineInt("H", 7), c.headphoneSwitch);
        QComboBox* headphone = w.Page().Connectors()->FrontHeadphoneCombo();
        if (c.retain) {
            EXPECT_EQ(headphone->currentData().toInt(), 2) << "the line-in item";
            EXPECT_TRUE(other.Got("Corvane_SyncMsg", 1, 8 * 65536 + 2));
            EXPECT_TRUE(other.Got("Corvane_SyncMsg", 1, 10 * 65536 + 258)) << "the microphone";
        } else {
            EXPECT_EQ(headphone->currentData().toInt(), 5) << "the headphone item";
        }
        // A mode change shows the jacks as they are.
        ASSERT_TRUE(w.Choose(speakers::kTagFour));
        EXPECT_EQ(headphone->currentData().toInt(), c.retain ? 2 : 5);
    }
}

} // namespace

namespace {

// The Lumo notebooks switch their front jacks by buttons: each says what its jack is, from the
// jack's output switch, and a click makes it the other; the front-hole notebooks keep their list
// for the headphone jack.
TEST(FrontJackToggles, ButtonsSwitchTheFrontJacks) {
    struct Case {
        nlohmann::json profile;
        bool headphoneButton;
        bool micAnswers;
    } cases[] = {
        {{{"base", "hd-m16-lumo-81a9"}, {"name", "lumo-rca"}}, true, true},
        {{{"base", "hd-m16-lumo-81a0"}, {"name", "lumo-front-hole"}}, false, true},
        // A driver without the microphone jack's switch: the button stays an input.
        {{{"base", "hd-m16-lumo-81a9"},
          {"name", "lumo-no-mic-switch"},
          {"driver", {{"sets", {{"H", {{"5", nullptr}}}}}}}},
         true,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.profile.dump());
        testing_support::TempMachine machine(c.profile);
        ASSERT_TRUE(machine.ok()) << machine.error();
        SpeakerWindow w;
        speakers::FrontJackToggles* toggles = w.Page().Connectors()->FrontToggles();
        controls::TepEfButton* mic = toggles->MicInButton();
        controls::TepEfButton* headphone = toggles->HeadphoneButton();
        ASSERT_FALSE(mic->isHidden());
        EXPECT_TRUE(w.Page().Connectors()->Caption(ConnectorSlot::FrontMicIn)->isHidden());
        EXPECT_EQ(headphone->isHidden(), !c.headphoneButton);
        EXPECT_EQ(w.Page().Connectors()->FrontHeadphoneCombo()->isHidden(), c.headphoneButton);

        EXPECT_EQ(mic->Caption(), "Mic In");
        emit mic->Click();
        EXPECT_EQ(mic->Caption(), c.micAnswers ? "HeadPhone Speaker Out" : "Mic In");
        EXPECT_EQ(mic->Tag(), c.micAnswers ? 1 : 0);
        if (c.micAnswers) {
            EXPECT_EQ(MachineInt("H", 5), 1);
            emit mic->Click();
            EXPECT_EQ(MachineInt("H", 5), 0);
            EXPECT_EQ(mic->Caption(), "Mic In");
        }
        if (!c.headphoneButton)
            continue;
        EXPECT_EQ(headphone->Caption(), "HeadPhone Speaker Out");
        emit headphone->Click();
        EXPECT_EQ(MachineInt("H", 7), 0);
        EXPECT_EQ(headphone->Caption(), "Line In");
        // Another program switched it back: the page shows it when it comes to the front.
        std::string error;
        ASSERT_TRUE(testing_support::CurrentMachine()->driver().WriteItem(
            "H", 7, vhw::LittleEndian(1, 2), error))
            << error;
        w.Page().Refresh();
        EXPECT_EQ(headphone->Caption(), "HeadPhone Speaker Out");
        EXPECT_EQ(headphone->Tag(), 1);
    }
}

} // namespace

namespace {

// The KX HD edition draws its own connector pictures; on the board with the headphone jack
// alone in front it stands in the microphone's place and the digital group shows the KX S/PDIF
// picture; each mode shows only the connectors it uses, and Dolby Digital 5.1 no captions.
TEST(KxHdEditionConnectors, PicturesAndTheConnectorsOfEachMode) {
    testing_support::TempMachine machine("hd-m16-kx-2a2d");
    ASSERT_TRUE(machine.ok()) << machine.error();
    SpeakerWindow w;
    speakers::ConnectorGroups& c = *w.Page().Connectors();
    const std::pair<ConnectorSlot, const char*> pictures[] = {
        {ConnectorSlot::LineOut, "KX_GREEN"},
        {ConnectorSlot::Rear, "KX_BLACK"},
        {ConnectorSlot::CenterLfe, "KX_ORANGE"},
        {ConnectorSlot::Side, "KX_GRAY"},
        {ConnectorSlot::MicIn, "KX_PINK"},
        {ConnectorSlot::LineIn, "KX_BLUE"},
        {ConnectorSlot::FrontHeadphone, "KX_FRONT_GREEN"},
    };
    for (const auto& [slot, name] : pictures)
        EXPECT_EQ(c.Picture(slot)->Picture(), controls::SkinBitmap(name).toImage()) << name;
    EXPECT_TRUE(c.Picture(ConnectorSlot::FrontMicIn)->isHidden());
    EXPECT_EQ(c.Caption(ConnectorSlot::FrontHeadphone)->x(), 4) << "in the microphone's place";
    auto* kxSpdif = c.DigitalGroup()->findChild<controls::ImageControl*>(
        "SpeakerConfigPanel_KX_SPDIF_Out_Image");
    ASSERT_NE(kxSpdif, nullptr);
    EXPECT_FALSE(kxSpdif->isHidden());
    EXPECT_EQ(kxSpdif->Picture(), controls::SkinBitmap("KX_SPDIF_OUT").toImage());
    EXPECT_EQ(c.Caption(ConnectorSlot::DigitalOut)->text(), "Digital Audio") << "the group";
    auto* out = c.DigitalGroup()->findChild<controls::TepLabel*>(
        "SpeakerConfigPanel_Azalia_SPDIF_Out_Label");
    ASSERT_NE(out, nullptr);
    EXPECT_FALSE(out->isHidden());
    EXPECT_EQ(out->text(), "Out") << "English says it short";

    using S = ConnectorSlot;
    struct Case {
        std::uint32_t tag;
        std::vector<S> pictures;
        bool captions;
    } cases[] = {
        {speakers::kTagTwo, {S::LineOut, S::MicIn, S::LineIn}, true},
        {speakers::kTagFour, {S::LineOut, S::Rear, S::MicIn, S::LineIn}, true},
        {speakers::kTagSix, {S::LineOut, S::Rear, S::CenterLfe, S::MicIn, S::LineIn}, true},
        {speakers::kTagEight,
         {S::LineOut, S::Rear, S::CenterLfe, S::Side, S::MicIn, S::LineIn},
         true},
        {speakers::kTagDolbyDigital51,
         {S::LineOut, S::Rear, S::CenterLfe, S::MicIn, S::LineIn},
         false},
        {speakers::kTagHeadphone, {S::LineOut, S::MicIn, S::LineIn}, true},
    };
    for (const Case& m : cases) {
        SCOPED_TRACE(m.tag);
        ASSERT_TRUE(w.Choose(m.tag));
        std::vector<S> shown;
        for (const S slot : {S::LineOut, S::Rear, S::CenterLfe, S::Side, S::MicIn, S::LineIn}) {
            if (!c.Picture(slot)->isHidden())
                shown.push_back(slot);
            EXPECT_EQ(!c.Caption(slot)->isHidden(), m.captions && !c.Picture(slot)->isHidden())
                << static_cast<int>(slot);
        }
        EXPECT_EQ(shown, m.pictures);
        EXPECT_EQ(c.Caption(S::FrontHeadphone)->isHidden(), !m.captions);
        // The window coming to the front shows the same.
        w.Page().Refresh();
        EXPECT_EQ(c.Caption(S::LineOut)->isHidden(), !m.captions);
    }
}

TEST(KxHdEditionConnectors, DolbyDigitalHidesCaptionsOnlyInTheEdition) {
    struct Case {
        const char* profile;
        const char* caption; // an object that carries a connector caption there
        bool hiddenForDolby;
    } cases[] = {
        {"hd-m16-kx-2a0f", "SpeakerConfigPanel_RCA_Socket1_Label", true},
        {"hd-m16-kx-2a0f", "SpeakerConfigPanel_Azalia_FrontHeadPhone_StaticText", true},
        {"hd-m16-intel-e204", "SpeakerConfigPanel_AzLineOutConnector_StaticText", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.profile) + " " + c.caption);
        testing_support::TempMachine machine(c.profile);
        ASSERT_TRUE(machine.ok()) << machine.error();
        SpeakerWindow w;
        auto* caption = w.Page().findChild<QWidget*>(c.caption);
        ASSERT_NE(caption, nullptr);
        ASSERT_TRUE(w.Choose(speakers::kTagTwo));
        EXPECT_FALSE(caption->isHidden());
        ASSERT_TRUE(w.Choose(speakers::kTagDolbyDigital51));
        EXPECT_EQ(caption->isHidden(), c.hiddenForDolby);
        ASSERT_TRUE(w.Choose(speakers::kTagSix));
        EXPECT_FALSE(caption->isHidden());
    }
}

} // namespace
