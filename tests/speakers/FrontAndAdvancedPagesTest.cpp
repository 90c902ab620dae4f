// The front speaker page plays its tests in the front jacks and changes the front device's mode
// only; the advanced page keeps the preferred devices and restarts the machine (never the host)
// for the dual-device mode; the PCM slider writes both attenuation bytes; the front-device notice
// can be turned off.
#include "tests/speakers/SpeakerPageFixture.h"

#include "controls/ImageControl.h"
#include "controls/TepBMPCheckBox.h"
#include "controls/TepBMPSlider.h"
#include "driver/Operations.h"
#include "platform/Dialogs.h"
#include "platform/Registry.h"
#include "platform/Shutdown.h"
#include "speakers/AdvancePanel.h"
#include "speakers/AzSpkWarningForm.h"
#include "speakers/FrontSpeakerPanel.h"
#include "speakers/PcmVolumePanel.h"
#include "vhw/AudioSystem.h"

#include <QTimer>

#include <mutex>
#include <set>

namespace {

using namespace speaker_tests;

// Dereferences the page lookup directly, so every caller relies on the form having a front speaker
// page.
speakers::FrontSpeakerPanel& FrontPage(SpeakerWindow& w) {
    return *w.Form().PageAs<speakers::FrontSpeakerPanel>(Page::FrontSpeaker);
}

// Records which jack sides carry sound while a test plays. It runs start, waits up to 30 seconds
// for done, and returns names such as "fronthp.L".
std::set<std::string> PlayAndListen(const std::function<void()>& start,
                                    const std::function<bool()>& done) {
    // The tap can be called while the test thread is still waiting, so the tap and the final copy
    // of heard both take this lock.
    std::mutex mutex;
    std::set<std::string> heard;
    auto audio = testing_support::CurrentMachine()->audio();
    audio->SetJackTap([&](const vhw::JackSignals& jacks) {
        std::lock_guard lock(mutex);
        for (std::size_t j = 0; j < jacks.size(); ++j)
            for (std::size_t side = 0; side < 2; ++side) {
                double e = 0;
                // Samples are interleaved left, right, left, right, so side 0 sums even indices
                // and side 1 odd ones. For example, 200 left samples of 0.1 give e = 2, which is
                // above the 1e-3 threshold, so the jack's ".L" name is recorded.
                for (std::size_t i = side; i < jacks[j].size(); i += 2)
                    e += double{jacks[j][i]} * jacks[j][i];
                if (e > 1e-3)
                    heard.insert(std::string(vhw::JackName(static_cast<vhw::JackId>(j))) +
                                 (side ? ".R" : ".L"));
            }
    });
    start();
    EXPECT_TRUE(testing_support::SpinUntil(done, 30000));
    // The tap captures mutex and heard by reference. It must be cleared before this function
    // returns, or later audio would reach destroyed locals.
    audio->SetJackTap(nullptr);
    std::lock_guard lock(mutex);
    return heard;
}

TEST(FrontSpeakerPage, ClicksPlayInTheFrontJackAndTheRearModeStays) {
    testing_support::TempMachine machine("hd-m16-intel-e204");
    ASSERT_TRUE(machine.ok()) << machine.error();
    SpeakerWindow w;
    ASSERT_TRUE(w.Choose(speakers::kTagSix));
    auto& front = FrontPage(w);
    // Stereo on the front device writes the front interface's node only.
    front.ModeCombo()->setCurrentIndex(1);
    // Emitting activated is what applies the choice; setCurrentIndex only moves the list, as it
    // does in the other tests.
    emit front.ModeCombo()->activated(1);
    EXPECT_EQ(MachineInt("L", 0), 63) << "the rear node keeps six channels";
    EXPECT_FALSE(front.Image(true, false, false)->isHidden());
    // Left is clicked first, then right. Each click must reach only its own side of the front
    // headphone jack, and the mode list must be usable again once the test ends.
    for (const bool right : {false, true}) {
        const auto heard = PlayAndListen([&] { emit front.Image(true, right, false)->Click(); },
                                         [&] { return !front.TestRunning(); });
        EXPECT_EQ(heard, (std::set<std::string>{right ? "fronthp.R" : "fronthp.L"}));
        EXPECT_TRUE(front.ModeCombo()->isEnabled());
    }
    // The rear page reads its own mode again, not the front one.
    w.Page().Refresh();
    // Refreshing after the front-device change proves the rear page reloads its own stored mode,
    // which is still six channels.
    EXPECT_EQ(w.SelectedTag(), speakers::kTagSix);
    // Headphone on the front device.
    front.ModeCombo()->setCurrentIndex(0);
    emit front.ModeCombo()->activated(0);
    EXPECT_FALSE(front.Image(false, true, false)->isHidden());
    w.Page().Refresh();
    EXPECT_EQ(w.SelectedTag(), speakers::kTagSix);
    // Node "L" item 1 is read after both front mode changes, so any front write that also touched
    // the rear geometry would show up here.
    EXPECT_EQ(MachineInt("L", 1), 20) << "the rear geometry is untouched";
}

TEST(FrontSpeakerPage, AutomaticTestPlaysLeftThenRight) {
    testing_support::TempMachine machine("hd-m16-intel-e204");
    ASSERT_TRUE(machine.ok()) << machine.error();
    SpeakerWindow w;
    auto& front = FrontPage(w);
    auto* box =
        front.findChild<controls::TepBMPCheckBox*>("AzFrontSpkPanel_AutoTest_epBMPCheckBox");
    ASSERT_NE(box, nullptr);
    // Checking the box and then emitting Click mimics a user click. The wait ends only when the
    // automatic test has unchecked the box itself and no test is running.
    const auto heard = PlayAndListen(
        [&] {
            box->SetChecked(true);
            emit box->Click();
        },
        [&] { return !box->Checked() && !front.TestRunning(); });
    EXPECT_EQ(heard, (std::set<std::string>{"fronthp.L", "fronthp.R"}));
    EXPECT_TRUE(front.ModeCombo()->isEnabled());
    // The transport's front-interface flag must be off after the automatic test, so later writes
    // go to the rear interface again.
    EXPECT_FALSE(w.State().driver.transport.UseFrontInterface()) << "the front flag is cleared";
}

TEST(PcmVolumePage, TheSliderWritesBothAttenuationBytes) {
    testing_support::TempMachine machine("hd-m16-intel-e204");
    ASSERT_TRUE(machine.ok()) << machine.error();
    SpeakerWindow w;
    auto* slider = w.Form().PageAs<speakers::PcmVolumePanel>(Page::PcmVolume)->Slider();
    ASSERT_TRUE(slider->isEnabled());
    // The slider position is 26 minus the per-channel attenuation byte. The driver starts at
    // 0x0C0C, so the position is 26 - 12 = 14.
    EXPECT_EQ(slider->Position(), 26 - 0x0C) << "the driver's 0x0C0C";
    // Position 18 gives 26 - 18 = 8, written to both bytes as 0x0808. Position 8 below gives 18 =
    // 0x12, written as 0x1212.
    slider->SetPosition(18);
    EXPECT_EQ(MachineInt("J", 16), 0x0808);
    slider->SetPosition(8);
    EXPECT_EQ(MachineInt("J", 16), 0x1212);
}

std::string RegistryText(const char* name) {
    platform::RegistryKey key;
    if (platform::RegistryKey::Open(platform::RootKey::CurrentUser, speakers::kSoundMapperKey,
                                    key) != platform::ERROR_SUCCESS)
        return "<none>";
    char buffer[64] = {};
    platform::DWORD size = sizeof buffer, type = 0;
    if (key.QueryValue(name, &type, buffer, &size) != platform::ERROR_SUCCESS)
        return "<none>";
    return std::to_string(type) + ":" + std::to_string(size) + ":" + std::string(buffer);
}

TEST(AdvancedPage, PreferredDevicesAreKeptAsFortyEightBytes) {
    testing_support::TempMachine machine("hd-m16-lumo-81a0");
    ASSERT_TRUE(machine.ok()) << machine.error();
    // A stored name too long for its buffer selects nothing and breaks nothing.
    {
        platform::RegistryKey key;
        ASSERT_EQ(platform::RegistryKey::Create(platform::RootKey::CurrentUser,
                                                speakers::kSoundMapperKey, key),
                  platform::ERROR_SUCCESS);
        // The 600-character Playback name is longer than the page's buffer, so it must match no
        // device. The Record value is stored as binary without a terminator.
        const std::string huge(600, 'x');
        key.SetValue("Playback", platform::REG_SZ, huge.data(),
                     static_cast<platform::DWORD>(huge.size()));
        key.SetValue("Record", platform::REG_BINARY, "Corvane HD", 10); // no terminating zero
    }
    SpeakerWindow w;
    auto& page = *w.Form().PageAs<speakers::AdvancePanel>(Page::Advance);
    QComboBox* playback = page.PlaybackCombo();
    QComboBox* record = page.RecordCombo();
    ASSERT_EQ(playback->count(), 2) << "the maker's two HD playback devices";
    EXPECT_EQ(playback->currentIndex(), -1);
    EXPECT_EQ(record->currentIndex(), 0) << "a name without its zero still matches";
    const int rear = playback->findText("Corvane HD Audio rear output");
    ASSERT_GE(rear, 0);
    playback->setCurrentIndex(rear);
    emit playback->activated(rear);
    // The choice is stored as type 1 (REG_SZ) with a size of 48 whatever the name's length, which
    // is the fixed width this test's name states.
    EXPECT_EQ(RegistryText("Playback"), "1:48:Corvane HD Audio rear output");
    page.Refresh();
    EXPECT_EQ(playback->currentIndex(), rear);
}

TEST(AdvancedPage, DualDeviceYesRestartsTheMachineAndEndsTheProgram) {
    testing_support::TempMachine machine("hd-m16-lumo-81a0");
    ASSERT_TRUE(machine.ok()) << machine.error();
    SpeakerWindow w;
    auto& page = *w.Form().PageAs<speakers::AdvancePanel>(Page::Advance);
    const unsigned boots = platform::BootCount();
    // "No": the flag is stored, nothing restarts.
    {
        // Answering "No" must still store the flag in the driver data file, which then holds one
        // 8-byte record, but must not add a boot.
        platform::ScopedMessageBoxAnswerer answers(platform::IDNO);
        page.DualCheckBox()->SetChecked(true);
        page.DualClicked();
        ASSERT_EQ(answers.Requests().size(), 1u);
        EXPECT_EQ(answers.Requests()[0].kind, platform::MessageBoxKind::WarningYesNo);
    }
    EXPECT_EQ(platform::BootCount(), boots);
    const auto file = testing_support::CurrentMachine()->Resolve(driver::DriverDataFilePath());
    ASSERT_TRUE(file && std::filesystem::exists(*file));
    EXPECT_EQ(std::filesystem::file_size(*file), 8u) << "one record, appended";
    // "Yes": the machine records a boot and the program's loop ends.
    platform::ScopedMessageBoxAnswerer answers(platform::IDYES);
    bool stopped = false;
    // The click is queued so it runs inside the event loop that exec starts below. Answering "Yes"
    // must restart the machine and end that loop with 0.
    QTimer::singleShot(0, [&] {
        page.DualCheckBox()->SetChecked(false);
        page.DualClicked();
    });
    // If the program never ends the loop, this timer exits it with 1 after 20 seconds, so the test
    // fails instead of hanging.
    QTimer safety;
    safety.setSingleShot(true);
    QObject::connect(&safety, &QTimer::timeout, [&] { QApplication::exit(1); });
    safety.start(20000);
    stopped = QApplication::exec() == 0;
    EXPECT_TRUE(stopped) << "the program ends";
    EXPECT_EQ(platform::BootCount(), boots + 1);
    // The second write keeps the file at 8 bytes, so the record is replaced, not appended.
    EXPECT_EQ(std::filesystem::file_size(*file), 8u) << "the record is overwritten in place";
    // The page shows the flag the file holds.
    page.Refresh();
    EXPECT_FALSE(page.DualCheckBox()->Checked());
}

TEST(FrontDeviceNotice, ShowsOnTheFrontDeviceUntilTurnedOff) {
    testing_support::TempMachine machine("hd-m16-lumo-81a0");
    ASSERT_TRUE(machine.ok()) << machine.error();
    SpeakerWindow w;
    // The key exists (the page stored settings), the value does not: the notice is due.
    ASSERT_TRUE(speakers::TAzSpkWarning_Form::Wanted());
    {
        // Leaving the speaker configuration page and coming back must raise exactly one dialog,
        // the front-device notice, which the answerer closes.
        platform::ScopedModalDialogAnswerer answers(1);
        w.Form().ShowPage(Page::Hrtf);
        w.Form().ShowPage(Page::SpeakerConfig);
        ASSERT_EQ(answers.DialogNames(), std::vector<std::string>{"TAzSpkWarning_Form"});
    }
    // A separate instance of the notice is enough: checking its box and pressing OK stores the
    // opt-out, after which Wanted reports false.
    speakers::TAzSpkWarning_Form form(w.State().language, nullptr);
    form.CheckBox()->SetChecked(true);
    form.OKClick();
    EXPECT_FALSE(speakers::TAzSpkWarning_Form::Wanted());
    platform::ScopedModalDialogAnswerer answers(1);
    w.Form().ShowPage(Page::Hrtf);
    w.Form().ShowPage(Page::SpeakerConfig);
    // With the opt-out stored, the same page switch opens no dialog at all.
    EXPECT_TRUE(answers.DialogNames().empty());
}

} // namespace
