// Every jack-sensing board, every jack its run senses, every kind of device plugged into it:
// Start runs the board's own run through the real window, and the page shows (and the results
// keep) what the device is.
#include "tests/jacksense/JackSenseFixture.h"

#include "platform/Dialogs.h"

#include <optional>
#include <vector>

namespace {

using jacksense::SenseRow;
using jacksense_tests::PageOnMachine;
using pagekit::CodeField;

// Expect branches on these forms: the two reported forms keep their own fixed codes, and Universal
// changes the line-input and fixed-jack results.
enum class Form { SharedJack, FrontPanel, Reported, ReportedWithPresence, Universal };

// One board under test: its machine profile, its form and the jacks its run senses, in the order
// the test plugs them and checks their rows.
struct Board {
    const char* profile;
    Form form;
    std::vector<const char*> jacks;
};

// Eight boards; the suite names each instance after its profile.
const Board kBoards[] = {
    {"ac97-m12-ich5", Form::SharedJack, {"lineout", "linein", "micin", "rear", "clfe"}},
    {"ac97-m13-pelor5", Form::SharedJack, {"lineout", "linein", "micin", "rear", "clfe"}},
    {"ac97-m13-kx-front",
     Form::FrontPanel,
     {"lineout", "linein", "micin", "fronthp", "frontlinein", "frontmic"}},
    {"ac97-m9-r20-uaj", Form::ReportedWithPresence, {"lineout", "linein", "micin"}},
    {"ac97-m10-pelor-me", Form::Reported, {"lineout", "linein", "micin"}},
    {"ac97-m14-nerid-8ch", Form::Universal, {"lineout", "linein", "micin", "rear", "clfe", "side"}},
    {"ac97-m14-nvidia-4473",
     Form::Universal,
     {"lineout", "linein", "micin", "rear", "clfe", "side"}},
    {"ac97-m14-tavimax-lb",
     Form::Universal,
     {"lineout", "linein", "micin", "rear", "clfe", "side"}},
};

// Each pass plugs one of these devices into every jack of the board at once; "nothing" leaves all
// the jacks empty.
const char* const kDevices[] = {"power-speaker", "headphone", "microphone", "line-source",
                                "nothing"};

// The exact texts the page must show on a row; they are compared as std::string.
const QString kPower = "Power Speaker", kHeadphone = "Stereo Headphone / Passive Speaker",
              kMic = "Microphone", kLine = "Stereo Line In", kEmpty = "Not connected.",
              kNoSignal = "No signal", kUnknown = "Unknown";

// One row's expectation: the text the page shows on row, and the code that the results keep in
// field.
struct Expected {
    SenseRow row;
    QString text;
    CodeField field;
    int code;
};

// What a measured level says in each scheme: output code, line-input code, mic-input code.
struct Kind {
    QString text;
    int output, lineInput, micInput;
};
// Gives the code the device's level reads as in each scheme; Expect picks the scheme from the
// jack. Example: a microphone reads 2 on an output, 4 on a line input and 1 on a mic input.
Kind Measured(const std::string& device) {
    if (device == "power-speaker")
        return {kPower, 1, 5, 3};
    if (device == "headphone")
        return {kHeadphone, 3, 6, 4};
    if (device == "microphone")
        return {kMic, 2, 4, 1};
    if (device == "line-source")
        return {kLine, 4, 1, 5};
    return {kPower, 1, 5, 3}; // an open jack loads nothing: it reads like an amplifier
}

// Maps a jack name to its page row; an unknown name falls back to LineOut, and every jack named in
// kBoards is in the table.
SenseRow RowOf(const std::string& jack) {
    static const std::pair<const char*, SenseRow> rows[] = {{"lineout", SenseRow::LineOut},
                                                            {"linein", SenseRow::LineIn},
                                                            {"micin", SenseRow::MicIn},
                                                            {"rear", SenseRow::Rear},
                                                            {"clfe", SenseRow::CenLfe},
                                                            {"side", SenseRow::Side},
                                                            {"fronthp", SenseRow::FrontHeadphone},
                                                            {"frontlinein", SenseRow::FrontLineIn},
                                                            {"frontmic", SenseRow::FrontMicIn}};
    for (const auto& [name, row] : rows)
        if (jack == name)
            return row;
    return SenseRow::LineOut;
}

// presenceItem says whether the machine wires a presence item to the jack. With one, an empty jack
// reads "Not connected."; without one it reads like a power speaker. Example: "nothing" in lineout
// with no presence item gives code 1, and when RowLayout gives the row a presence jack the text
// becomes "Power Speaker / Not connected.".
Expected Expect(Form form, const std::string& jack, const std::string& device, bool presenceItem) {
    const SenseRow row = RowOf(jack);
    const bool nothing = device == "nothing";
    Kind k = Measured(device);
    // A row whose presence cannot be read says so next to a high level.
    if (k.output == 1 && !presenceItem && jacksense::RowLayout(row).presenceJack >= 0)
        k.text += " / Not connected.";
    // Reported boards ignore Measured's codes: on line out any device other than a speaker or
    // headphone reads Unknown with code 0, on line in anything but a source reads No signal with
    // code 2, and only the presence form can report an empty jack.
    if (form == Form::Reported || form == Form::ReportedWithPresence) {
        const bool absent = form == Form::ReportedWithPresence && nothing;
        if (jack == "lineout") {
            if (absent)
                return {row, kEmpty, CodeField::LineOut, 5};
            if (device == "power-speaker")
                return {row, kPower, CodeField::LineOut, 1};
            if (device == "headphone")
                return {row, kHeadphone, CodeField::LineOut, 3};
            return {row, kUnknown, CodeField::LineOut, 0};
        }
        if (jack == "linein") {
            if (absent)
                return {row, kEmpty, CodeField::LineIn, 3};
            return device == "line-source" ? Expected{row, kLine, CodeField::LineIn, 1}
                                           : Expected{row, kNoSignal, CodeField::LineIn, 2};
        }
        // On reported boards the mic row ignores presence: anything but a microphone reads "Not
        // connected." with code 2.
        return device == "microphone" ? Expected{row, kMic, CodeField::MicIn, 1}
                                      : Expected{row, kEmpty, CodeField::MicIn, 2};
    }
    // The fixed output jacks always use the output scheme, so a microphone here gives code 2, not
    // 1.
    if (jack == "rear" || jack == "clfe" || jack == "side") {
        const CodeField f = jack == "rear"   ? CodeField::Rear
                            : jack == "clfe" ? CodeField::CenLfe
                                             : CodeField::Side;
        // The universal codec's fixed jacks have no band for a source.
        if (form == Form::Universal && device == "line-source")
            return {row, kHeadphone, f, 3};
        return {row, k.text, f, k.output};
    }
    // An empty jack reads as empty only where a presence item exists; otherwise it reads through
    // Measured like any device.
    const bool absent = nothing && presenceItem;
    if (jack == "lineout" || jack == "fronthp") {
        const CodeField f = jack == "lineout" ? CodeField::LineOut : CodeField::FrontHeadphone;
        return absent ? Expected{row, kEmpty, f, 5} : Expected{row, k.text, f, k.output};
    }
    if (jack == "linein" || jack == "frontlinein") {
        const CodeField f = jack == "linein" ? CodeField::LineIn : CodeField::FrontLineIn;
        if (absent)
            return {row, kEmpty, f, 3};
        // On the universal codec a line input names only a source; every other device, including
        // an empty jack without a presence item, reads No signal with code 2.
        if (form == Form::Universal && device != "line-source")
            return {row, kNoSignal, f, 2};
        return {row, k.text, f, k.lineInput};
    }
    // The remaining jacks are micin and frontmic, both read in the mic scheme.
    const CodeField f = jack == "micin" ? CodeField::MicIn : CodeField::FrontMicIn;
    return absent ? Expected{row, kEmpty, f, 2} : Expected{row, k.text, f, k.micInput};
}

void PrintTo(const Board& b, std::ostream* os) {
    *os << b.profile;
}

class SenseRunTable : public ::testing::TestWithParam<Board> {};

// Each pass plugs one device into all of the board's jacks, working out each row's expectation
// while plugging, then runs once and checks every row against it.
TEST_P(SenseRunTable, EveryDeviceInEveryJackShowsAsWhatItIs) {
    const Board& board = GetParam();
    PageOnMachine m(board.profile);
    ASSERT_TRUE(m.ok()) << m.error();
    ASSERT_TRUE(m.Page().Initialised());
    // Every modal during every run is answered with 0 for the whole test.
    platform::ScopedModalDialogAnswerer dialogs(0);
    for (const char* device : kDevices) {
        std::vector<Expected> expected;
        for (const char* jack : board.jacks) {
            ASSERT_TRUE(m.HasJack(jack)) << board.profile << " " << jack;
            ASSERT_TRUE(m.Plug(jack, device));
            // The jack's wiring comes from the current machine's audio spec, to learn whether it
            // has a presence item.
            const auto wired =
                testing_support::CurrentMachine()->audio()->Spec().Jack(*vhw::JackByName(jack));
            expected.push_back(Expect(board.form, jack, device, wired->presenceItem.has_value()));
        }
        // A fresh answerer for each pass, so a box is blamed on the device whose run showed it;
        // any box fails the pass, and the first one's text is printed.
        platform::ScopedMessageBoxAnswerer boxes;
        ASSERT_TRUE(m.Page().StartRun()) << device;
        EXPECT_TRUE(boxes.Requests().empty())
            << device << ": " << (boxes.Requests().empty() ? "" : boxes.Requests()[0].text);
        const pagekit::JackSenseResults& r = m.Page().Results();
        // The same value is expected after every pass, so each run must leave runCompleted at 1.
        EXPECT_EQ(r.runCompleted, 1) << device;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const Expected& e = expected[i];
            SCOPED_TRACE(::testing::Message()
                         << board.profile << " " << board.jacks[i] << " " << device);
            EXPECT_EQ(m.DeviceText(e.row).toStdString(), e.text.toStdString());
            EXPECT_EQ(r.Code(e.field), e.code);
        }
        // The page must not be left busy, or the next pass's StartRun would start from a run still
        // in progress.
        EXPECT_FALSE(m.State().jackSense.busy);
    }
}

// Names instances after their profile with '-' replaced by '_', since gtest names allow only
// letters, digits and underscores; ac97-m12-ich5 becomes ac97_m12_ich5.
INSTANTIATE_TEST_SUITE_P(Boards, SenseRunTable, ::testing::ValuesIn(kBoards),
                         [](const auto& param) {
                             std::string name = param.param.profile;
                             for (char& c : name)
                                 if (c == '-')
                                     c = '_';
                             return name;
                         });

} // namespace
