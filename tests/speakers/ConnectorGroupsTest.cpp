// The HD jacks on the speaker page: retasking the rear line-in and microphone jacks by their
// captions, marking jacks not connected, the front jacks' functions with their broadcasts to
// other programs, unreadable pins, and the layouts of the boards.
#include "tests/speakers/SpeakerPageFixture.h"

#include "controls/ImageControl.h"
#include "controls/TepLabel.h"
#include "platform/Dialogs.h"
#include "platform/Registry.h"
#include "platform/WindowMessages.h"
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
