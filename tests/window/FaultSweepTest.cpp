// The program started on every shipped profile with each driver item (and private code) in turn
// refused, and again with each read of it answered short: nothing crashes, the window is built
// unless the start-up checks end the program silently, and the only messages are the ones the
// program gives for that refusal.
#include "app/ControlCenterForm.h"
#include "app/StartUp.h"
#include "boards/ExcludedBoards.h"
#include "platform/Dialogs.h"
#include "vhw/DriverModel.h"
#include "vhw/ItemCatalog.h"
#include "vhw/Profile.h"

#include "tests/support/DriverFaults.h"
#include "tests/support/EventLoop.h"
#include "tests/support/TempMachine.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <sstream>

namespace {

using app::Page;
using vhw::DriverFault;

// One thing the driver answers: an item of a set, or a private control code (set empty).
struct Target {
    std::string set;
    std::uint32_t number = 0;
    bool operator<(const Target& o) const {
        return std::tie(set, number) < std::tie(o.set, o.number);
    }
    bool Is(std::string_view s, std::uint32_t n) const { return set == s && number == n; }
};

std::string Describe(const Target& t) {
    std::ostringstream out;
    if (t.set.empty())
        out << "code 0x" << std::hex << t.number;
    else
        out << t.set << " " << t.number;
    return out.str();
}

std::vector<Target> TargetsOf(const vhw::Profile& profile, DriverFault fault) {
    std::set<Target> out;
    for (const auto& it : profile.items) {
        // Only a read can be answered short.
        const auto shape = vhw::ShapeOf(it.set, it.item);
        if (fault == DriverFault::Fail || (shape && shape->get))
            out.insert({it.set, it.item});
    }
    if (profile.privateStatus)
        out.insert({"", vhw::kIoctlPrivateStatus});
    if (profile.dualState) {
        out.insert({"", vhw::kIoctlGetDualState});
        if (fault == DriverFault::Fail)
            out.insert({"", vhw::kIoctlSetDualState});
    }
    return {out.begin(), out.end()};
}

// What a start did: whether the window was built, and the messages shown.
struct Outcome {
    bool window = false;
    bool speakerPage = false;
    std::vector<std::string> messages;
};

Outcome Start(const std::string& profile, const vhw::DriverFaults& faults) {
    testing_support::TempMachine machine(profile);
    EXPECT_TRUE(machine.ok()) << machine.error();
    testing_support::ScopedDriverFaults scoped(faults);
    platform::ScopedMessageBoxAnswerer boxes;
    platform::ScopedModalDialogAnswerer dialogs(0);
    Outcome out;
    app::ControlCenter state;
    if (app::DecideStart(state, {}) == app::StartDecision::ShowWindow) {
        app::ControlCenterForm form(state);
        QApplication::processEvents();
        out.window = form.VisiblePage() != 0;
        out.speakerPage = state.flags.pages[Page::SpeakerConfig] != 0;
    }
    for (const auto& request : boxes.Requests())
        out.messages.push_back(request.text);
    return out;
}

// The general set the driver answers the program in: J when it answers the newer driver's probe.
std::string GeneralSet(const vhw::Profile& profile) {
    for (const auto& it : profile.items)
        if (it.set == "J" && it.item == 19)
            return "J";
    return "I";
}

bool IsHdAudio(const vhw::Profile& profile) {
    return GeneralSet(profile) == "J";
}

// The profile's initial value of a general item, read as `count` little-endian 16-bit words.
std::vector<std::uint16_t> GeneralWords(const vhw::Profile& profile, std::uint32_t item,
                                        std::size_t count) {
    for (const auto& it : profile.items)
        if (it.set == GeneralSet(profile) && it.item == item && it.value.size() >= 2 * count) {
            std::vector<std::uint16_t> words;
            for (std::size_t k = 0; k < count; ++k)
                words.push_back(
                    static_cast<std::uint16_t>(it.value[2 * k] | it.value[2 * k + 1] << 8));
            return words;
        }
    return std::vector<std::uint16_t>(count, 0);
}

// The codec with universal jacks: AC'97 vendor word 0x4F53, device word 0x479x.
bool HasUniversalJacks(const vhw::Profile& profile) {
    const auto codec = GeneralWords(profile, 0, 2);
    return codec[0] == 0x4F53 && (codec[1] & 0xFFF0) == 0x4790;
}

// The HD-audio jack branch of construction reads the jacks on codec VKM41 and on the board
// with six fixed channels, whatever the pages.
bool HasHdJackBranch(const vhw::Profile& profile) {
    const auto codec = GeneralWords(profile, 0, 2);
    const auto subsystem = GeneralWords(profile, 4, 2); // id, then vendor
    return (codec[0] == 0x1F3A && codec[1] == 0x0C41) ||
           (subsystem[1] == 0x1A53 && subsystem[0] == 0x0729);
}

// A board whose own control panel replaces this one: the program ends at start-up unless the
// subsystem read fails (a failed read names no board).
bool ExcludedBoard(const vhw::Profile& profile) {
    const auto subsystem = GeneralWords(profile, 4, 2);
    return boards::IsExcludedBoard({subsystem[1], subsystem[0], {}});
}

// A refused read that the start-up checks need ends the program silently: the driver build (a
// failed read is taken as a driver too new), the codec identity (discovery finds no driver, so
// the build is asked of a controller the machine lacks) and the newer driver's probe (the
// program falls back to set I, which that driver does not answer).
bool EndsTheStart(const vhw::Profile& profile, const Target& t) {
    return t.Is("R", 0) || t.Is(GeneralSet(profile), 0) || (IsHdAudio(profile) && t.Is("J", 19));
}

// The messages construction gives for a refused item.
std::vector<std::string> MessagesFor(const vhw::Profile& profile, const Target& t,
                                     const Outcome& built) {
    if (t.Is("E", 39))
        return {"EQ Initial Fail!!!"};
    // The jack inventory reads the eight pin configuration words, in the HD-audio jack branch
    // and in the set-up of the HD boards' speaker page.
    if (IsHdAudio(profile) && (HasHdJackBranch(profile) || built.speakerPage) && t.set == "H" &&
        t.number >= 32 && t.number <= 39)
        return {"GetAzPinWidgetConfig return Fail"};
    // The universal-jack buttons read the three jacks' presence.
    if (HasUniversalJacks(profile) && t.set == "G" && t.number >= 13 && t.number <= 15)
        return {"GetBack Panel UIO" + std::to_string(t.number - 12) + " Connector Status Fail!"};
    return {};
}

struct SweepCase {
    std::string profile;
    DriverFault fault;
};

void PrintTo(const SweepCase& c, std::ostream* os) {
    *os << c.profile << (c.fault == DriverFault::Fail ? " refused" : " answered short");
}

std::vector<SweepCase> AllCases() {
    std::vector<SweepCase> out;
    for (const auto& name : vhw::ShippedProfileNames())
        for (DriverFault f : {DriverFault::Fail, DriverFault::ShortAnswer})
            out.push_back({name, f});
    return out;
}

class FaultSweepTest : public ::testing::TestWithParam<SweepCase> {};

TEST_P(FaultSweepTest, EachItemInTurn) {
    testing_support::EnsureApplication<QApplication>();
    const SweepCase& c = GetParam();
    vhw::Profile profile;
    std::string error;
    ASSERT_TRUE(vhw::LoadProfile(c.profile, profile, error)) << error;

    // Without faults: the boards the start-up checks turn away end, the others show no message.
    const Outcome plain = Start(c.profile, {});
    EXPECT_TRUE(plain.messages.empty());

    for (const Target& t : TargetsOf(profile, c.fault)) {
        SCOPED_TRACE(Describe(t));
        vhw::DriverFaults faults;
        if (t.set.empty())
            faults.codes[t.number] = c.fault;
        else
            faults.items[{t.set, t.number}] = c.fault;
        const Outcome got = Start(c.profile, faults);
        const bool refused = c.fault == DriverFault::Fail;
        // A board turned away by its subsystem starts when that read fails or comes back cut
        // (no vendor word): either names no board.
        const bool window = plain.window ? !(refused && EndsTheStart(profile, t))
                                         : ExcludedBoard(profile) && t.Is(GeneralSet(profile), 4);
        EXPECT_EQ(got.window, window);
        const auto expected =
            got.window && refused ? MessagesFor(profile, t, got) : std::vector<std::string>{};
        EXPECT_EQ(got.messages, expected);
    }
}

// Row names: the profile and the fault.
std::string CaseName(const ::testing::TestParamInfo<SweepCase>& param) {
    std::string name = param.param.profile;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return name + (param.param.fault == DriverFault::Fail ? "_refused" : "_short");
}

INSTANTIATE_TEST_SUITE_P(Profiles, FaultSweepTest, ::testing::ValuesIn(AllCases()), CaseName);

} // namespace
