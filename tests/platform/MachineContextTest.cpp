// Switching the process from one machine to another (tests and tools do): whoever still holds
// the machine before keeps all of it, handles made on it stay tied to it, and a switch that
// fails changes nothing.
#include "platform/MachineContext.h"
#include "platform/DirectSound.h"
#include "platform/Mixer.h"
#include "platform/Paths.h"
#include "platform/Registry.h"

#include "tests/support/TempMachine.h"

#include <gtest/gtest.h>

namespace {

using namespace platform;
using testing_support::TempMachine;

// Written on the first machine only, so opening it after a switch shows which registry answers.
constexpr const char* kKey = "Software\\Corvane\\Switch";

TEST(MachineContext, AHeldMachineStaysWholeAcrossASwitch) {
    // Constructing a TempMachine makes it the current machine, so the second one below switches
    // the process away from this one.
    TempMachine first("hd-m16-intel-e204");
    ASSERT_TRUE(first.ok()) << first.error();
    RegistryKey key;
    ASSERT_EQ(RegistryKey::Create(RootKey::CurrentUser, kKey, key), ERROR_SUCCESS);
    ASSERT_EQ(key.SetDword("Which", 1), ERROR_SUCCESS);
    // Taken before the switch; every later check through held must still reach the first machine.
    const auto held = CurrentBackend();
    ASSERT_TRUE(held);
    const auto sound = held->sound();

    TempMachine second(testing_support::MinimalAc97Profile());
    ASSERT_TRUE(second.ok()) << second.error();
    ASSERT_TRUE(CurrentBackend());
    EXPECT_EQ(CurrentBackend()->Root(), second.root());
    EXPECT_EQ(MachineRootPath(), second.root());
    // The new machine's registry lacks the key written on the first.
    EXPECT_EQ(RegistryKey::Open(RootKey::CurrentUser, kKey, key), ERROR_FILE_NOT_FOUND);

    // The holder's machine answers as before.
    EXPECT_EQ(held->Root(), first.root());
    const auto value = held->registry().GetValue("HKCU", kKey, "Which");
    ASSERT_TRUE(value);
    // The DWORD 1 comes back as its four bytes, low byte first.
    EXPECT_EQ(value->data, (std::vector<std::uint8_t>{1, 0, 0, 0}));
    EXPECT_FALSE(held->mixers().Devices().empty());
    EXPECT_TRUE(held->drive().Resolve(held->drive().StandardFolders().windows));
    // The holder gets back the same sound object it saw before the switch, and it still lists
    // render devices.
    EXPECT_EQ(held->sound(), sound);
    EXPECT_FALSE(sound->RenderNames().empty());
}

TEST(MachineContext, AFailedSwitchKeepsTheMachineBefore) {
    TempMachine machine(testing_support::MinimalAc97Profile());
    ASSERT_TRUE(machine.ok()) << machine.error();
    std::string error;
    // A folder with no machine in it must fail with a message and leave the current machine as it
    // was.
    EXPECT_FALSE(UseMachineRoot(machine.root() / "no-machine-here", &error));
    EXPECT_FALSE(error.empty());
    ASSERT_TRUE(CurrentBackend());
    EXPECT_EQ(CurrentBackend()->Root(), machine.root());
}

TEST(MachineContext, AMixerHandleAnswersOnlyOnTheMachineItWasOpenedOn) {
    TempMachine first("hd-m16-intel-e204");
    ASSERT_TRUE(first.ok()) << first.error();
    HMIXER mixer = 0;
    ASSERT_EQ(MixerOpen(&mixer, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR);
    MixerLine line;
    EXPECT_EQ(MixerGetLineInfo(mixer, &line, MIXER_GETLINEINFOF_DESTINATION), MMSYSERR_NOERROR);

    TempMachine second("ac97-m12-ich5");
    ASSERT_TRUE(second.ok()) << second.error();
    // While another machine is current the handle is refused; switching back with UseMachineRoot
    // makes it answer again.
    EXPECT_EQ(MixerGetLineInfo(mixer, &line, MIXER_GETLINEINFOF_DESTINATION), MMSYSERR_INVALHANDLE);

    ASSERT_TRUE(UseMachineRoot(first.root()));
    EXPECT_EQ(MixerGetLineInfo(mixer, &line, MIXER_GETLINEINFOF_DESTINATION), MMSYSERR_NOERROR);
    EXPECT_EQ(MixerClose(mixer), MMSYSERR_NOERROR);
}

TEST(MachineContext, ASoundDeviceOutlivesTheSwitchAwayFromItsMachine) {
    TempMachine first("hd-m16-intel-e204");
    ASSERT_TRUE(first.ok()) << first.error();
    IDirectSound* device = nullptr;
    // Created on the first machine; after the switch it must still answer with the same speaker
    // configuration.
    ASSERT_EQ(DirectSoundCreate(nullptr, &device, nullptr), DS_OK);
    DWORD before = 0;
    ASSERT_EQ(device->GetSpeakerConfig(&before), DS_OK);

    TempMachine second(testing_support::MinimalAc97Profile());
    ASSERT_TRUE(second.ok()) << second.error();
    DWORD after = 0;
    EXPECT_EQ(device->GetSpeakerConfig(&after), DS_OK);
    EXPECT_EQ(after, before);
    // Release returning zero shows no reference to the device is left.
    EXPECT_EQ(device->Release(), 0u);
}

} // namespace
