// The environment list and quick buttons of the sound-effect page on each of the three routes:
// what each entry sends to the driver, or to the sound device and the 3D engine's registry.
#include "tests/effects/EffectsFixture.h"

#include "controls/TepBMPButton.h"
#include "controls/TepBMPRadioButton.h"
#include "effects/EnvironmentTables.h"
#include "effects/SoundEffectPanel.h"
#include "platform/Dialogs.h"
#include "platform/DirectSound.h"

#include <QComboBox>

#include <cmath>
#include <limits>

namespace effects_tests {
namespace {

using effects::EnvironmentRoute;
using effects::kEnvironmentPresets;
using platform::RootKey;

// One row of the route table: the machine profile that Build and MakeMachine load, the route the
// panel must pick for it, and how many entries its environment list has before any customized
// entry is added.
struct RouteCase {
    const char* profile;
    EnvironmentRoute route;
    int listLength;
};

// Lets gtest print a parameter in failure messages by its profile name alone, rather than as raw
// bytes.
void PrintTo(const RouteCase& c, std::ostream* os) {
    *os << c.profile;
}

// Runs each test once per RouteCase, and ExpectApplied branches on the case's route, so one test
// body checks the three different places an environment can land.
class EnvironmentRouteTest : public EffectsFixture,
                             public ::testing::WithParamInterface<RouteCase> {
  protected:
    effects::SoundEffectPanel* Panel() const {
        return Page<effects::SoundEffectPanel>(app::Page::SoundEffect);
    }
    // Setting the index alone does not emit activated, which Qt sends only for user choices, so
    // the signal is emitted by hand to take the same path as a pick from the list.
    void Choose(int entry) {
        QComboBox* combo = Panel()->EnvironmentCombo();
        combo->setCurrentIndex(entry);
        emit combo->activated(entry);
    }
    // The record the sound device now holds, as a program asks its property set.
    static effects::ReverbBuffer DeviceReverb() {
        using namespace platform;
        // Uses EXPECT rather than ASSERT throughout, since gtest's ASSERT macros can only be used
        // in functions that return void.
        IDirectSound* ds = nullptr;
        effects::ReverbBuffer out{};
        EXPECT_EQ(DirectSoundCreate(nullptr, &ds, nullptr), DS_OK);
        WAVEFORMATEX f{};
        f.wFormatTag = WAVE_FORMAT_PCM;
        f.nChannels = 2;
        // The format fields agree with each other: 2 channels of 16 bits give nBlockAlign 4, and
        // 11025 samples a second times 4 bytes gives nAvgBytesPerSec 44100.
        f.nSamplesPerSec = 11025;
        f.wBitsPerSample = 16;
        f.nBlockAlign = 4;
        f.nAvgBytesPerSec = 44100;
        DSBUFFERDESC d;
        // The buffer is 3D-capable and only 1024 bytes long, since nothing is played into it and
        // it serves only to reach a property set.
        d.dwFlags = DSBCAPS_CTRL3D;
        d.dwBufferBytes = 1024;
        d.lpwfxFormat = &f;
        IDirectSoundBuffer* b = nullptr;
        EXPECT_EQ(ds->CreateSoundBuffer(&d, &b, nullptr), DS_OK);
        void* props = nullptr;
        EXPECT_EQ(b->QueryInterface(IID_IKsPropertySet, &props), DS_OK);
        auto* set = static_cast<IKsPropertySet*>(props);
        DWORD got = 0;
        // Reads the whole record into out; got receives the byte count the device returned, which
        // is not checked here.
        EXPECT_EQ(set->Get(DSPROPSETID_GlobalReverb, kGlobalReverbProperty, nullptr, 0, &out,
                           sizeof out, &got),
                  DS_OK);
        // Released in reverse order of creation: property set, then buffer, then device.
        set->Release();
        b->Release();
        ds->Release();
        return out;
    }
    // What the route holds now, as the entry it names should have put it.
    void ExpectApplied(int entry) {
        const auto route = GetParam().route;
        // Listener route: the driver gets an on/off environment item and, for preset entries, a
        // listener block; the registry is not looked at.
        if (route == EnvironmentRoute::DriverListener) {
            EXPECT_EQ(Item<std::int32_t>(driver::item::kEnvironmentEffect), entry != 0 ? 1 : 0)
                << entry;
            // "<None>" and the customized listener entry have no environment number to check, so
            // only the on/off item is compared for them.
            if (entry == 0 || entry == effects::kCustomizedListenerEntry)
                return;
            const auto block = Item<driver::EaxListenerBlock>(driver::item::kEaxAllParameters);
            // List entries after "<None>" map to environment numbers starting at 0, so entry 1
            // expects 0 and entry 23 ("Under Water") expects 22.
            EXPECT_EQ(block.environment, static_cast<std::uint32_t>(entry - 1)) << entry;
            EXPECT_EQ(block.flags, 31u) << "flags 31 before the environment";
            return;
        }
        // Presets are indexed by list entry directly, and preset 0 is what "<None>" sends on both
        // reverb routes.
        const driver::ReverbSettings expected = kEnvironmentPresets[entry];
        // Reverb route: the driver's reverb record must match the preset byte for byte, and the on
        // item is 1 for any entry but 0.
        if (route == EnvironmentRoute::DriverReverb) {
            EXPECT_EQ(BytesOf(Item<driver::ReverbSettings>(driver::item::kReverbSettings)),
                      BytesOf(expected))
                << entry;
            EXPECT_EQ(Item<std::uint32_t>(driver::item::kReverbOn), entry != 0 ? 1u : 0u);
            return;
        }
        // DirectSound route: three places must agree, namely the Settings and Enabled values
        // mirrored under the local machine's environment key and the global reverb that a fresh
        // sound buffer reports.
        Bytes settings, enabled;
        ASSERT_TRUE(ReadValue(RootKey::LocalMachine, "Software\\Sensaura\\Environment", "Settings",
                              settings));
        EXPECT_EQ(settings, BytesOf(expected)) << entry;
        ASSERT_TRUE(ReadValue(RootKey::LocalMachine, "Software\\Sensaura\\Environment", "Enabled",
                              enabled));
        // Enabled is stored as a 4-byte unsigned number, so entry 0 expects the bytes of 0 and any
        // other entry the bytes of 1.
        EXPECT_EQ(enabled, BytesOf(std::uint32_t{entry != 0 ? 1u : 0u})) << entry;
        EXPECT_EQ(BytesOf(DeviceReverb().record), BytesOf(expected)) << "the device took it";
    }
};

TEST_P(EnvironmentRouteTest, EveryEntrySendsItsEnvironment) {
    Build(GetParam().profile);
    QComboBox* combo = Panel()->EnvironmentCombo();
    // The profile must select the expected route before anything else is checked, or every later
    // comparison would look in the wrong place.
    ASSERT_EQ(Panel()->Environment().Route(), GetParam().route);
    ASSERT_EQ(combo->count(), GetParam().listLength);
    // Entry 23 reads "Under Water" on all three routes, even though the listener list is three
    // entries longer.
    EXPECT_EQ(combo->itemText(23).toStdString(), "Under Water");
    // The editor button must be enabled exactly when an environment other than "<None>" is chosen.
    auto* editor = Find<controls::TepBMPButton>("SoundEffectPanel_EQEdit_epBMPButton");
    // Every entry, then back to "<None>".
    for (int entry = 1; entry <= combo->count(); ++entry) {
        // The modulo wraps the last pass to 0: with 24 entries, entry runs from 1 to 24 while e
        // runs from 1 to 23 and then 0, so the list ends back on "<None>".
        const int e = entry % combo->count();
        Choose(e);
        ExpectApplied(e);
        // The panel's own state must follow the list index after every choice.
        EXPECT_EQ(Panel()->Environment().State().index, e);
        EXPECT_EQ(editor->isEnabled(), e != 0) << e;
    }
}

TEST_P(EnvironmentRouteTest, QuickButtonsChooseTheirEntries) {
    Build(GetParam().profile);
    // Each quick button is found by its name from kQuickButtons and must move the list to that
    // table's entry and apply it exactly as a list choice would.
    for (const auto& q : effects::kQuickButtons) {
        auto* button = Find<controls::TepBMPRadioButton>(
            QString("SoundEffectPanel_Environment_%1_epBMPRadioButton")
                .arg(QString::fromUtf8(q.name.data(), static_cast<int>(q.name.size()))));
        emit button->Click(); // as a click, after the button checked itself
        EXPECT_EQ(Panel()->EnvironmentCombo()->currentIndex(), q.entry);
        ExpectApplied(q.entry);
        // After each click only the buttons whose entry equals the clicked one may be checked, so
        // the set behaves as one radio group.
        for (const auto& other : effects::kQuickButtons)
            EXPECT_EQ(Find<controls::TepBMPRadioButton>(
                          QString("SoundEffectPanel_Environment_%1_epBMPRadioButton")
                              .arg(QString::fromUtf8(other.name.data(),
                                                     static_cast<int>(other.name.size()))))
                          ->Checked(),
                      other.entry == q.entry);
    }
    // The list's choice checks the quick button of its entry.
    Choose(4);
    EXPECT_TRUE(
        Find<controls::TepBMPRadioButton>("SoundEffectPanel_Environment_BathRoom_epBMPRadioButton")
            ->Checked());
}

// A choice made in the list must come back after Start(): entry 10 restores both the list index
// and the Arena quick button.
TEST_P(EnvironmentRouteTest, TheChoiceIsShownAgainAfterARestart) {
    Build(GetParam().profile);
    Choose(10);
    Start();
    EXPECT_EQ(Panel()->EnvironmentCombo()->currentIndex(), 10);
    EXPECT_TRUE(
        Find<controls::TepBMPRadioButton>("SoundEffectPanel_Environment_Arena_epBMPRadioButton")
            ->Checked());
    // "<None>" is kept across a restart too, and with it the editor button stays disabled.
    Choose(0);
    Start();
    EXPECT_EQ(Panel()->EnvironmentCombo()->currentIndex(), 0);
    EXPECT_FALSE(Find<controls::TepBMPButton>("SoundEffectPanel_EQEdit_epBMPButton")->isEnabled());
}

// Each of the three profiles runs every TEST_P of EnvironmentRouteTest once.
INSTANTIATE_TEST_SUITE_P(
    Routes, EnvironmentRouteTest,
    ::testing::Values(RouteCase{"ac97-m12-ich5", EnvironmentRoute::DriverListener, 27},
                      RouteCase{"ac97-m10-pelor-me", EnvironmentRoute::DriverReverb, 24},
                      RouteCase{"ac97-m11-win98fe", EnvironmentRoute::DirectSound, 24}),
    [](const ::testing::TestParamInfo<RouteCase>& p) {
        // Test names may hold only letters, digits and underscores, so the profile's hyphens
        // become underscores: ac97-m12-ich5 becomes ac97_m12_ich5.
        std::string n = p.param.profile;
        std::replace(n.begin(), n.end(), '-', '_');
        return n;
    });

// A customized environment stored by the editor: the list offers it, and choosing it sends it.
class CustomizedEnvironmentTest : public EnvironmentRouteTest {};

TEST_P(CustomizedEnvironmentTest, TheStoredEnvironmentIsOfferedAndSent) {
    // MakeMachine is used without Start, so the customized record is already in the registry when
    // Start() first brings the page up.
    MakeMachine(GetParam().profile);
    // The listener route keeps its customized environment as a listener block under Custom
    // Properties, while the two reverb routes keep a reverb record under Custom Global Reverb.
    const bool listener = GetParam().route == EnvironmentRoute::DriverListener;
    driver::EaxListenerBlock customListener{};
    // Starting from preset 7 keeps every other field at a preset value, so only decayTime makes
    // the record customized.
    driver::ReverbSettings customReverb = kEnvironmentPresets[7];
    customReverb.decayTime = 3.25f; // matches no preset
    if (listener) {
        // Arbitrary listener values, including environment 9 and flags 0x3F, which the route must
        // send as stored rather than rebuild from a preset.
        customListener.room = -1234;
        customListener.decayTime = 2.5f;
        customListener.environment = 9;
        customListener.environmentSize = 12.0f;
        customListener.flags = 0x3F;
        WriteValue(RootKey::CurrentUser, "Software\\Ostrel\\AC97 Audio", "Custom Properties",
                   platform::REG_BINARY, &customListener, sizeof customListener);
    } else {
        WriteValue(RootKey::CurrentUser, "Software\\Ostrel\\AC97 Audio", "Custom Global Reverb",
                   platform::REG_BINARY, &customReverb, sizeof customReverb);
    }
    Start();
    QComboBox* combo = Panel()->EnvironmentCombo();
    // The stored record adds one entry at the end: 24 + 1 = 25 on the reverb routes, so custom is
    // 24, and 27 + 1 = 28 on the listener route, so custom is 27.
    ASSERT_EQ(combo->count(), GetParam().listLength + 1);
    const int custom = combo->count() - 1;
    EXPECT_EQ(combo->itemText(custom).toStdString(), "<Customized>");
    Choose(custom);
    if (listener) {
        // The listener route sends the stored block whole, byte for byte, and switches the
        // environment item on.
        EXPECT_EQ(BytesOf(Item<driver::EaxListenerBlock>(driver::item::kEaxAllParameters)),
                  BytesOf(customListener));
        EXPECT_EQ(Item<std::int32_t>(driver::item::kEnvironmentEffect), 1);
    } else if (GetParam().route == EnvironmentRoute::DriverReverb) {
        EXPECT_EQ(BytesOf(Item<driver::ReverbSettings>(driver::item::kReverbSettings)),
                  BytesOf(customReverb));
        EXPECT_EQ(Item<std::uint32_t>(driver::item::kReverbOn), 1u);
    } else {
        // DirectSound route: the registry mirror and the device's global reverb both hold the
        // customized record.
        Bytes settings;
        ASSERT_TRUE(ReadValue(RootKey::LocalMachine, "Software\\Sensaura\\Environment", "Settings",
                              settings));
        EXPECT_EQ(settings, BytesOf(customReverb));
        EXPECT_EQ(BytesOf(DeviceReverb().record), BytesOf(customReverb));
    }
    // With the driver holding it, a restart shows the customized entry again.
    Start();
    EXPECT_EQ(Panel()->EnvironmentCombo()->currentIndex(), custom);
}

INSTANTIATE_TEST_SUITE_P(
    Routes, CustomizedEnvironmentTest,
    ::testing::Values(RouteCase{"ac97-m12-ich5", EnvironmentRoute::DriverListener, 27},
                      RouteCase{"ac97-m10-pelor-me", EnvironmentRoute::DriverReverb, 24},
                      RouteCase{"ac97-m11-win98fe", EnvironmentRoute::DirectSound, 24}),
    [](const ::testing::TestParamInfo<RouteCase>& p) {
        // Uses the same naming as the route suite, so both suites' tests carry the same profile
        // suffixes.
        std::string n = p.param.profile;
        std::replace(n.begin(), n.end(), '-', '_');
        return n;
    });

using EnvironmentPageTest = EffectsFixture;

// A stored record that equals a preset after rounding shows as that preset.
TEST_F(EnvironmentPageTest, ACustomRecordEqualToAPresetShowsAsThePreset) {
    // Reverb route, where both the stored customized record and the driver's record are reverb
    // settings and can be compared with the presets.
    MakeMachine("ac97-m10-pelor-me");
    // decayTime is nudged by a millionth and room is changed, yet the page's comparison must still
    // find preset 13.
    driver::ReverbSettings nearly = kEnvironmentPresets[13];
    nearly.decayTime += 0.000001f;
    nearly.room = -5; // not compared
    WriteValue(RootKey::CurrentUser, "Software\\Ostrel\\AC97 Audio", "Custom Global Reverb",
               platform::REG_BINARY, &nearly, sizeof nearly);
    // Exit code 1 for a single byte shows the tool rejects a wrong-sized write, so the write below
    // either carries the full record or fails.
    ASSERT_EQ(Tool({"set", "K", "0", "00"}).exitCode, 1) << "sizes are the driver's";
    {
        std::string hex;
        // Each byte becomes two lowercase hex digits, so 10 becomes "0a"; the 4-byte buffer holds
        // the two digits and the terminating NUL.
        for (std::uint8_t b : BytesOf(nearly)) {
            char two[4];
            std::snprintf(two, sizeof two, "%02x", b);
            hex += two;
        }
        // The driver now holds the same nearly-preset record that the registry stores as
        // customized, and K 1 is set to 01 00 00 00.
        ASSERT_EQ(Tool({"set", "K", "0", hex}).exitCode, 0);
        ASSERT_EQ(Tool({"set", "K", "1", "01000000"}).exitCode, 0);
    }
    Start();
    // Although the driver's record equals the stored customized one, the near match to a preset
    // takes precedence.
    EXPECT_EQ(
        Page<effects::SoundEffectPanel>(app::Page::SoundEffect)->EnvironmentCombo()->currentIndex(),
        13)
        << "Hallway, not <Customized>";
}

// The driver's listener block equal to the stored one shows "<Customized>".
TEST_F(EnvironmentPageTest, TheListenerEqualToTheStoredBlockShowsCustomized) {
    MakeMachine("ac97-m12-ich5");
    // B 0 is set to 01 00 00 00 before the listener block is read back.
    ASSERT_EQ(Tool({"set", "B", "0", "01000000"}).exitCode, 0);
    // ToolGet returns each byte as two hex digits plus a separator, as in "01 00\n", so every
    // third position starts a byte.
    const std::string block = ToolGet("EAX", 1);
    Bytes bytes;
    // The check i + 1 < size makes sure both digits are present; for "01 00\n" i takes 0 and 3,
    // giving bytes 1 and 0.
    for (std::size_t i = 0; i + 1 < block.size(); i += 3)
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(block.substr(i, 2), nullptr, 16)));
    // 56 bytes is the size of the listener block the tool reports.
    ASSERT_EQ(bytes.size(), 56u);
    // Stores the driver's current block as the customized one, so the two are equal when the page
    // starts.
    WriteValue(RootKey::CurrentUser, "Software\\Ostrel\\AC97 Audio", "Custom Properties",
               platform::REG_BINARY, bytes.data(), bytes.size());
    Start();
    auto* panel = Page<effects::SoundEffectPanel>(app::Page::SoundEffect);
    // 27 list entries plus the customized one, whose index 27 is the last.
    EXPECT_EQ(panel->EnvironmentCombo()->count(), 28);
    EXPECT_EQ(panel->EnvironmentCombo()->currentIndex(), 27);
}

// A damaged customized record makes the sound device refuse it: the message, and the engine's
// mirror keeps what it had.
TEST_F(EnvironmentPageTest, TheSoundDeviceRefusingTheRecordSaysSo) {
    MakeMachine("ac97-m11-win98fe");
    driver::ReverbSettings damaged = kEnvironmentPresets[4];
    damaged.room = 500; // above the limit of 0
    damaged.decayTime = std::numeric_limits<float>::quiet_NaN();
    WriteValue(RootKey::CurrentUser, "Software\\Ostrel\\AC97 Audio", "Custom Global Reverb",
               platform::REG_BINARY, &damaged, sizeof damaged);
    Start();
    auto* panel = Page<effects::SoundEffectPanel>(app::Page::SoundEffect);
    QComboBox* combo = panel->EnvironmentCombo();
    // Bathroom is chosen before the answerer is created, so the mirror holds preset 4 and only
    // messages from the next choice are collected.
    combo->setCurrentIndex(4);
    emit combo->activated(4);
    platform::ScopedMessageBoxAnswerer answers;
    // Entry 24 is the customized entry added after the 24 presets, and it carries the damaged
    // record.
    combo->setCurrentIndex(24);
    emit combo->activated(24);
    ASSERT_EQ(answers.Requests().size(), 1u);
    EXPECT_EQ(answers.Requests()[0].text, "Could not Set Global Reverb in Set Global Reverb Call");
    EXPECT_EQ(answers.Requests()[0].caption, "CorVane Sound Manager");
    // When the device refuses, the registry mirror is not overwritten.
    Bytes settings;
    ASSERT_TRUE(
        ReadValue(RootKey::LocalMachine, "Software\\Sensaura\\Environment", "Settings", settings));
    EXPECT_EQ(settings, BytesOf(kEnvironmentPresets[4])) << "the mirror keeps Bathroom";
}

// Without a device that takes the reverb property the environment cannot be used at all.
TEST_F(EnvironmentPageTest, NoReverbDeviceDisablesTheEnvironment) {
    // The noreverb profile has no device that takes the reverb property, so the panel reports the
    // environment as unavailable.
    Build("ac97-m11-win98fe-noreverb");
    auto* panel = Page<effects::SoundEffectPanel>(app::Page::SoundEffect);
    EXPECT_FALSE(panel->Environment().State().available);
    EXPECT_FALSE(panel->EnvironmentCombo()->isEnabled());
    EXPECT_FALSE(Find<controls::TepBMPButton>("SoundEffectPanel_EQEdit_epBMPButton")->isEnabled());
    // All five quick buttons are disabled along with the list and the editor button.
    for (const char* q : {"UnderWater", "Musenm", "BathRoom", "Sewer", "Arena"})
        EXPECT_FALSE(Find<controls::TepBMPRadioButton>(
                         QString("SoundEffectPanel_Environment_%1_epBMPRadioButton").arg(q))
                         ->isEnabled());
}

// The start-up check marks the codec's device in the sound registry, by the route Windows 4.x
// takes through the device's "Driver" value.
TEST_F(EnvironmentPageTest, TheSoundRegistryLearnsTheDevice) {
    Build("ac97-m11-win98fe");
    Bytes value;
    // The class key where the device's DirectSound marks are expected, with Device Presence and
    // Mixer Defaults subkeys.
    const std::string base = "System\\CurrentControlSet\\Services\\Class\\MEDIA\\0001\\DirectSound";
    ASSERT_TRUE(ReadValue(RootKey::LocalMachine, base + "\\Device Presence", "VxD", value));
    EXPECT_EQ(value, BytesOf(std::uint32_t{1}));
    // The WDM value only has to exist; its contents are not checked.
    ASSERT_TRUE(ReadValue(RootKey::LocalMachine, base + "\\Device Presence", "WDM", value));
    ASSERT_TRUE(ReadValue(RootKey::LocalMachine, base + "\\Mixer Defaults", "Acceleration", value));
    EXPECT_EQ(value, BytesOf(std::uint32_t{0}));
}

// A Driver value under the device's Enum key holding ".." segments must not lead the start-up
// check outside the class key.
TEST_F(EnvironmentPageTest, ADriverValueNamingAnotherKeyIsRefused) {
    MakeMachine("ac97-m11-win98fe");
    // sizeof includes the terminating NUL, which a REG_SZ value stores.
    const char evil[] = "..\\..\\SAM";
    WriteValue(RootKey::LocalMachine,
               "Enum\\PCI\\VEN_1106&DEV_3059&SUBSYS_47671A58&REV_50\\BUS_00&DEV_11&FUNC_05",
               "Driver", platform::REG_SZ, evil, sizeof evil);
    Start();
    Bytes value;
    // Neither the path as joined textually nor a top-level SAM key may receive the Device Presence
    // mark.
    EXPECT_FALSE(ReadValue(RootKey::LocalMachine,
                           "System\\CurrentControlSet\\Services\\Class\\..\\..\\SAM\\DirectSound\\"
                           "Device Presence",
                           "VxD", value));
    EXPECT_FALSE(
        ReadValue(RootKey::LocalMachine, "SAM\\DirectSound\\Device Presence", "VxD", value));
}

// Windows 5 and later: the device's hardware-profile key.
TEST_F(EnvironmentPageTest, NewerWindowsMarkTheHardwareProfileKey) {
    Build("ac97-m12-ich5");
    Bytes value;
    // Under Windows 5 the mark goes under the current hardware profile's copy of the device's Enum
    // key, and WDM must be 1.
    ASSERT_TRUE(ReadValue(RootKey::LocalMachine,
                          "System\\CurrentControlSet\\Hardware Profiles\\Current\\System\\"
                          "CurrentControlSet\\Enum\\PCI\\VEN_8086&DEV_24D5&SUBSYS_C0A01A4C&REV_02\\"
                          "3&61AAA01&0&FD\\DirectSound\\Device Presence",
                          "WDM", value));
    EXPECT_EQ(value, BytesOf(std::uint32_t{1}));
}

// A driver whose record is not a number anywhere shows no environment, and choosing still works.
TEST_F(EnvironmentPageTest, ANonsenseRecordFromTheDriverIsShownAsNone) {
    MakeMachine("ac97-m10-pelor-me");
    // 96 hex digits of f fill the whole 48-byte record with 0xFF bytes.
    ASSERT_EQ(Tool({"set", "K", "0", std::string(96, 'f')}).exitCode, 0); // NaNs and -1s
    ASSERT_EQ(Tool({"set", "K", "1", "01000000"}).exitCode, 0);
    Start();
    auto* panel = Page<effects::SoundEffectPanel>(app::Page::SoundEffect);
    // No preset matches the unreadable record, so the list shows "<None>".
    EXPECT_EQ(panel->EnvironmentCombo()->currentIndex(), 0);
    // Choosing afterwards still replaces the driver's record with preset 9.
    panel->EnvironmentCombo()->setCurrentIndex(9);
    emit panel->EnvironmentCombo()->activated(9);
    EXPECT_EQ(BytesOf(Item<driver::ReverbSettings>(driver::item::kReverbSettings)),
              BytesOf(kEnvironmentPresets[9]));
}

// The KX boards' editor button switches the environment off.
TEST_F(EnvironmentPageTest, TheKxEditorButtonSwitchesTheEnvironmentOff) {
    Build("hd-m16-kx-2a0f");
    auto* panel = Page<effects::SoundEffectPanel>(app::Page::SoundEffect);
    // Entry 5 turns the reverb on first, so the button's effect can be seen.
    panel->EnvironmentCombo()->setCurrentIndex(5);
    emit panel->EnvironmentCombo()->activated(5);
    ASSERT_EQ(Item<std::uint32_t>(driver::item::kReverbOn), 1u);
    // On this board the editor button resets the list to "<None>", turns the reverb off and sends
    // preset 0.
    emit Find<controls::TepBMPButton>("SoundEffectPanel_EQEdit_epBMPButton")->Click();
    EXPECT_EQ(panel->EnvironmentCombo()->currentIndex(), 0);
    EXPECT_EQ(Item<std::uint32_t>(driver::item::kReverbOn), 0u);
    EXPECT_EQ(BytesOf(Item<driver::ReverbSettings>(driver::item::kReverbSettings)),
              BytesOf(kEnvironmentPresets[0]));
}

} // namespace
} // namespace effects_tests
