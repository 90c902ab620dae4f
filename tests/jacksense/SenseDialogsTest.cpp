// The jack sense page's dialogs driven as a user drives them: the options persist and reach the
// driver, the warning's box is written at once, a run asked for during a run is refused, the
// connection guide tells right from wrong for the speaker mode, and only one guide is up at a
// time.
#include "tests/jacksense/JackSenseFixture.h"

#include "controls/ImageControl.h"
#include "controls/TepBMPCheckBox.h"
#include "controls/TepBMPRadioButton.h"
#include "jacksense/JSEZConnectionForm.h"
#include "pagekit/Pictures.h"
#include "platform/Dialogs.h"
#include "platform/NamedMutex.h"
#include "speakers/SpeakerModeAccess.h"

namespace {

using jacksense::SenseRow;
using jacksense_tests::Click;
using jacksense_tests::Named;
using jacksense_tests::OnNextModal;
using jacksense_tests::PageOnMachine;
using pagekit::CodeField;

constexpr const char* kSenseKey = "Software\\Corvane\\Jack Sense";

// One registry value as read back: its type and the 4 bytes of its data as a signed integer. The
// defaulted equality lets tests compare type and value in one step.
struct Stored {
    platform::DWORD type = 0;
    std::int32_t value = 0;
    bool operator==(const Stored&) const = default;
};
// size starts at 4 as the buffer's capacity. The result is nullopt when the key cannot be opened,
// the value is missing, or the stored data is not exactly 4 bytes.
std::optional<Stored> Read(const char* name) {
    platform::RegistryKey key;
    Stored s;
    platform::DWORD size = 4;
    if (platform::RegistryKey::Open(platform::RootKey::LocalMachine, kSenseKey, key) !=
            platform::ERROR_SUCCESS ||
        key.QueryValue(name, &s.type, &s.value, &size) != platform::ERROR_SUCCESS || size != 4)
        return std::nullopt;
    return s;
}
// The key is created if absent. The ASSERT inside needs a void function, and a failed create ends
// only this helper, not the calling test.
void Write(const char* name, platform::DWORD type, std::int32_t value) {
    platform::RegistryKey key;
    ASSERT_EQ(platform::RegistryKey::Create(platform::RootKey::LocalMachine, kSenseKey, key),
              platform::ERROR_SUCCESS);
    key.SetValue(name, type, &value, 4);
}

// Looks for a check box first, then a radio button of that name. It returns false when neither
// exists.
bool Checked(QWidget* dialog, const char* name) {
    if (auto* box = Named<controls::TepBMPCheckBox>(dialog, name))
        return box->Checked();
    auto* radio = Named<controls::TepBMPRadioButton>(dialog, name);
    return radio && radio->Checked();
}

// Starts at 0xFFFF, so if the driver call leaves v untouched the result cannot equal the 0
// expected below.
std::uint16_t Item19(PageOnMachine& m) {
    std::uint16_t v = 0xFFFF;
    m.State().driver.ops.GetJackSenseOption(v);
    return v;
}

// The picture a control shows is the numbered picture `id`.
bool ShowsPicture(controls::ImageControl* image, unsigned id) {
    // The reference picture is loaded into a scratch control and compared with what the control
    // shows. A null control or a failed load gives false.
    controls::ImageControl reference("reference");
    return image && pagekit::LoadJpegPicture(&reference, id) &&
           image->Picture() == reference.Picture();
}

// The stored values seed the dialog. AutoType 5 falls back to "plugging in only", and ShowEzc 2
// selects "never".
TEST(SenseOptions, ShownFromTheRegistryWrittenOnOkWithTheDriversItem) {
    PageOnMachine m("ac97-m12-ich5");
    ASSERT_TRUE(m.ok()) << m.error();
    Write("Auto", platform::REG_DWORD, 1);
    Write("AutoType", platform::REG_BINARY, 5); // not a type: plugging in only
    Write("ShowEzc", platform::REG_BINARY, 2);
    Write("ShowAutoSenseWarn", platform::REG_DWORD, 1);
    m.Form().show();
    m.Form().ShowPage(app::Page::JackSense);
    // The callback runs while the dialog is modal. Click on the label opens it and returns only
    // after OK closes it.
    OnNextModal([](QWidget* d) {
        EXPECT_EQ(d->objectName(), "TJSOptionForm");
        EXPECT_TRUE(Checked(d, "JSOptionForm_AutoSense_epBMPCheckBox"));
        EXPECT_TRUE(Checked(d, "JSOptionForm_Plug_epBMPRadioButton"));
        EXPECT_TRUE(Checked(d, "JSOptionForm_EzcNever_epBMPRadioButton"));
        EXPECT_TRUE(Checked(d, "JSOptionForm_Warning_epBMPCheckBox"));
        Click(Named(d, "JSOptionForm_AutoSense_epBMPCheckBox"));
        // Clearing automatic sensing disables the choice of when to sense.
        EXPECT_FALSE(Named(d, "JSOptionForm_PlugUnplug_epBMPRadioButton")->isEnabled());
        Click(Named(d, "JSOptionForm_EzcAlways_epBMPRadioButton"));
        Click(Named(d, "JSOptionForm_Warning_epBMPCheckBox"));
        Click(Named(d, "JSOptionForm_OK_Button"));
    });
    Click(m.Child<QWidget>("Option_Label"));
    EXPECT_EQ(Read("Auto"), (Stored{platform::REG_DWORD, 0}));
    // The disabled plug-only choice is still written, as type 1. ShowEzc 0 is "always", which is
    // why ResultDisplayMode reads 0.
    EXPECT_EQ(Read("AutoType"), (Stored{platform::REG_BINARY, 1}));
    EXPECT_EQ(Read("ShowEzc"), (Stored{platform::REG_BINARY, 0}));
    EXPECT_EQ(Read("ShowAutoSenseWarn"), (Stored{platform::REG_DWORD, 0}));
    EXPECT_EQ(Item19(m), 0u) << "the driver no longer senses by itself";
    EXPECT_EQ(m.Page().ResultDisplayMode(), 0);
    EXPECT_EQ(m.Page().ShowAutoSenseWarn(), 0);
    // The next start reads them back.
    m.Build();
    EXPECT_EQ(m.Page().ResultDisplayMode(), 0);
    EXPECT_EQ(m.Page().ShowAutoSenseWarn(), 0);
}

TEST(SenseOptions, CancelWritesNothingButADriverThatStoppedSensingIsHeardAtOnce) {
    PageOnMachine m("ac97-m12-ich5");
    ASSERT_TRUE(m.ok()) << m.error();
    Write("Auto", platform::REG_DWORD, 1);
    // The driver says it does not sense, while the registry says Auto 1. The dialog follows the
    // driver and rewrites Auto as soon as it is shown.
    ASSERT_TRUE(m.State().driver.ops.SetJackSenseOption(0));
    m.Form().show();
    m.Form().ShowPage(app::Page::JackSense);
    OnNextModal([](QWidget* d) {
        EXPECT_FALSE(Checked(d, "JSOptionForm_AutoSense_epBMPCheckBox"));
        EXPECT_EQ(Read("Auto"), (Stored{platform::REG_DWORD, 0})) << "written when shown";
        Click(Named(d, "JSOptionForm_EzcAlways_epBMPRadioButton"));
        Click(Named(d, "JSOptionForm_Cancel_Button"));
    });
    Click(m.Child<QWidget>("Option_epBMPCheckBox"));
    // Cancel leaves these values unwritten, and the display mode keeps its 1.
    EXPECT_FALSE(Read("ShowEzc"));
    EXPECT_FALSE(Read("AutoType"));
    EXPECT_EQ(m.Page().ResultDisplayMode(), 1);
    EXPECT_FALSE(m.Child<controls::TepBMPCheckBox>("Option_epBMPCheckBox")->Checked());
}

TEST(SenseWarning, NeverShowIsWrittenAtOnceAndARunDuringItIsRefused) {
    PageOnMachine m("ac97-m12-ich5");
    ASSERT_TRUE(m.ok()) << m.error();
    // ShowEzc 2 keeps the connection guide from opening, so the warning is the run's only dialog.
    Write("ShowEzc", platform::REG_BINARY, 2);
    ASSERT_EQ(m.Page().ShowAutoSenseWarn(), 1);
    m.Form().show();
    m.Form().ShowPage(app::Page::JackSense);
    bool refused = false;
    OnNextModal([&](QWidget* d) {
        EXPECT_EQ(d->objectName(), "TJS_WARNING");
        // StartRun is called while the warning is still modal. It returns false, and the run
        // already in progress goes on.
        refused = !m.Page().StartRun();
        Click(Named(d, "JS_WARNING_NeverShow_epBMPCheckBox"));
        // Ticking "never show" writes the registry before OK is pressed.
        EXPECT_EQ(Read("ShowAutoSenseWarn"), (Stored{platform::REG_DWORD, 0}));
        Click(Named(d, "JS_WARNING_OK_Button"));
    });
    Click(m.Child<QWidget>("Start_Label"));
    EXPECT_TRUE(refused) << "a second run while the first asks";
    EXPECT_EQ(m.Page().Results().runCompleted, 1);
    EXPECT_FALSE(m.State().jackSense.busy);
    // Answers any dialog with 0 so a stray one cannot block. It also records dialog names, which
    // must stay empty now that the warning is off and the guide is set to never.
    platform::ScopedModalDialogAnswerer answers(0);
    EXPECT_TRUE(m.Page().StartRun());
    EXPECT_TRUE(answers.DialogNames().empty()) << "no warning, no guide";
}

class GuideTest : public ::testing::Test {
  protected:
    // The warning is turned off before Build, so a run goes straight to sensing and at most the
    // guide can appear.
    void Make(const char* profile) {
        m_ = std::make_unique<PageOnMachine>(profile);
        ASSERT_TRUE(m_->ok()) << m_->error();
        Write("ShowAutoSenseWarn", platform::REG_DWORD, 0);
        m_->Build();
        m_->Form().show();
    }
    // A return of 0 means the driver accepted the speaker mode.
    void Mode(platform::DWORD mode) {
        ASSERT_EQ(speakers::ApplySpeakerMode(m_->State().driver.ops, nullptr, mode), 0);
    }
    // Runs; the guide, if it comes, is read and closed.
    bool RunSeeingGuide(const std::function<void(jacksense::TJSEZConnectionForm&)>& look) {
        // Whatever dialog opens is closed with its OK button. seen reports whether it was the
        // guide, so tests can tell a skipped guide from an opened one.
        bool seen = false;
        OnNextModal([&](QWidget* d) {
            if (auto* guide = qobject_cast<jacksense::TJSEZConnectionForm*>(d)) {
                seen = true;
                look(*guide);
            }
            Click(Named(d, "OK_Button"));
        });
        EXPECT_TRUE(m_->Page().StartRun());
        return seen;
    }
    std::unique_ptr<PageOnMachine> m_;
};

TEST_F(GuideTest, WrongDevicesForTheModeAreNamedAndMarked) {
    Make("ac97-m12-ich5");
    // In mode 6 a microphone on the line-out jack is wrong, so the guide opens without ShowEzc
    // being set.
    Mode(6);
    ASSERT_TRUE(m_->Plug("lineout", "microphone"));
    QString sentence;
    const bool seen = RunSeeingGuide([&](jacksense::TJSEZConnectionForm& g) {
        sentence = g.Sentence();
        EXPECT_EQ(g.Layout(), jacksense::GuideLayout::BackPanel);
        // Both the jack marker and the result image are checked against their numbered pictures,
        // not just their visibility.
        EXPECT_TRUE(ShowsPicture(Named<controls::ImageControl>(&g, "MarkLineOut_Image"), 2031));
        EXPECT_TRUE(ShowsPicture(Named<controls::ImageControl>(&g, "LineOutResult_Image"), 2028));
        EXPECT_TRUE(Named(&g, "LineOutResult_Image")->isVisible());
        EXPECT_FALSE(Named(&g, "MicInResult_Image")->isVisible()) << "right marks not shown here";
        EXPECT_EQ(Named<QLabel>(&g, "ChannelMode_Label")->text(), "6 Channel Mode");
        EXPECT_EQ(Named<QLabel>(&g, "LineOutText_Label")->text(), "Front Speaker");
    });
    ASSERT_TRUE(seen) << "something wrong: the guide opens";
    EXPECT_EQ(sentence.toStdString(),
              "The audio devices may not be connected properly. Please refer to the correct "
              "connection and check below connectors : Front Speaker. ");
    // A microphone on an output jack weighs as an input mistake.
    EXPECT_EQ(m_->Page().LastVerdict(), jacksense::Verdict::InputWrong);
    // The page itself marks the wrong jack too, not only the guide.
    EXPECT_TRUE(m_->Child<QWidget>("LineOut_Wrong_Image")->isVisibleTo(&m_->Page()));
}

TEST_F(GuideTest, ASurroundJackIsWrongOnlyInTheModesThatUseIt) {
    Make("ac97-m12-ich5");
    mixer::MixerAccess& mixer = m_->State().mixer;
    // With the surround switch on, the line-in jack counts as an output, so a microphone there is
    // judged by the speaker mode.
    ASSERT_TRUE(mixer.SetValue(mixer.Records().SurroundJackSwitch, 1));
    ASSERT_TRUE(m_->Plug("linein", "microphone"));
    const struct {
        platform::DWORD mode;
        bool wrong;
    } cases[] = {{6, true}, {3, true}, {4, false}, {1, false}};
    for (const auto& c : cases) {
        Mode(c.mode);
        // A fresh answerer for each mode dismisses any guide the run opens.
        platform::ScopedModalDialogAnswerer answers(0);
        ASSERT_TRUE(m_->Page().StartRun());
        const auto& r = m_->Page().Results();
        ASSERT_EQ(r.lineInAsOutput, 1);
        EXPECT_EQ(r.Code(CodeField::LineInAsOutput), 2);
        // Modes 6 and 3 mark the jack wrong, while modes 4 and 1 leave it right. The result code
        // is 2 in every mode.
        EXPECT_EQ(r.Wrong(CodeField::LineInAsOutput) != 0, c.wrong) << c.mode;
        EXPECT_EQ(m_->Child<QWidget>("LineIn_Wrong_Image")->isVisibleTo(&m_->Page()), c.wrong)
            << c.mode;
    }
}

TEST_F(GuideTest, RightDevicesAreSaidSoWhenAlwaysAskedAndHeadphoneModeReadsSo) {
    Make("ac97-m12-ich5");
    // ShowEzc 0 means "always", so the guide opens even when nothing is wrong. Build and show are
    // repeated so the page reads the new value.
    Write("ShowEzc", platform::REG_BINARY, 0);
    m_->Build();
    m_->Form().show();
    Mode(1);
    ASSERT_TRUE(m_->Plug("lineout", "headphone"));
    ASSERT_TRUE(m_->Plug("linein", "line-source"));
    ASSERT_TRUE(m_->Plug("micin", "microphone"));
    const bool seen = RunSeeingGuide([](jacksense::TJSEZConnectionForm& g) {
        EXPECT_EQ(g.Sentence().toStdString(), "According to the result of sensing, the audio "
                                              "devices have been connected properly.");
        EXPECT_EQ(Named<QLabel>(&g, "ChannelMode_Label")->text(), "Headpone Mode");
        EXPECT_EQ(Named<QLabel>(&g, "LineOutText_Label")->text(), "Headphone");
        EXPECT_TRUE(ShowsPicture(Named<controls::ImageControl>(&g, "MarkLineOut_Image"), 2033));
        EXPECT_TRUE(ShowsPicture(Named<controls::ImageControl>(&g, "MarkLineIn_Image"), 2032));
    });
    EXPECT_TRUE(seen);
    EXPECT_EQ(m_->Page().LastVerdict(), jacksense::Verdict::NothingWrong);
}

TEST_F(GuideTest, OneGuideAtATimeOnTheMachine) {
    Make("ac97-m12-ich5");
    Write("ShowEzc", platform::REG_BINARY, 0);
    m_->Build();
    m_->Form().show();
    {
        // Another guide is up: this one closes as soon as it shows, and the run ends.
        bool existed = false;
        // Holding the named mutex stands for another guide being up. The inner scope releases it
        // before the second half.
        platform::NamedMutex other = platform::NamedMutex::Create(jacksense::kGuideMutex, existed);
        ASSERT_FALSE(existed);
        EXPECT_TRUE(m_->Page().StartRun());
        EXPECT_FALSE(m_->Page().Guide()->isVisible());
        EXPECT_FALSE(m_->State().jackSense.busy);
    }
    // Once it is gone the guide opens again, and holds the machine's guide while it is up.
    bool heldWhileUp = false;
    EXPECT_TRUE(RunSeeingGuide([&](jacksense::TJSEZConnectionForm&) {
        bool existed = false;
        // Made while the guide is modal, this finds the mutex already existing, which proves the
        // guide holds it.
        platform::NamedMutex probe = platform::NamedMutex::Create(jacksense::kGuideMutex, existed);
        heldWhileUp = existed;
    }));
    EXPECT_TRUE(heldWhileUp);
    // Starts true so the check depends on Create clearing it.
    bool existed = true;
    platform::NamedMutex after = platform::NamedMutex::Create(jacksense::kGuideMutex, existed);
    EXPECT_FALSE(existed) << "let go when closed";
}

TEST_F(GuideTest, AnIncompleteRunIsNotShown) {
    Make("ac97-m12-ich5");
    pagekit::JackSenseResults record;
    // Both a run that did not complete and a null record leave the guide with nothing to show.
    record.runCompleted = 0;
    m_->Page().Guide()->SetRecordAndRebuild(&record);
    EXPECT_FALSE(m_->Page().Guide()->HasSomethingToShow());
    m_->Page().Guide()->SetRecordAndRebuild(nullptr);
    EXPECT_FALSE(m_->Page().Guide()->HasSomethingToShow());
}

} // namespace
