/*
 * Lays out the wizard's three pages in a QStackedWidget and moves between them with Back, Next and
 * Cancel. The pages are added in the order of the Step enum, so a page index and a Step are used
 * interchangeably. Choosing a mode sets chosen_. Next on the first page applies that mode, builds
 * one button per speaker and opens the test player once. PlaySpeaker starts a channel and records
 * it in playing_. When the player's end message reaches the private message window, TestEnded
 * either plays the next speaker (when sequence_ is set) or prompts the user. Back, Next and the
 * destructor stop the player.
 */
#include "tools/wizard/WizardWindow.h"

#include "controls/TRzBmpButton.h"
#include "controls/TepBMPButton.h"
#include "controls/TepBMPRadioButton.h"
#include "controls/TepLabel.h"
#include "controls/WindowDrag.h"
#include "resources/pictures/SkinPalette.h"

#include <QApplication>
#include <QPainter>
#include <QStackedWidget>

namespace wizard {
namespace {

// Window size and title-band height; every mode radio is created in group kModeGroup.
constexpr int kWidth = 520, kHeight = 380, kBandHeight = 40;
constexpr int kModeGroup = 1;

QColor Rgb(pictures::Rgb rgb) {
    return QColor::fromRgb(static_cast<QRgb>(rgb));
}

// Body text is a 480-pixel-wide label, 40 pixels tall so it can wrap to two lines. Headings are 26
// pixels tall, bold, 12 point and navy.
controls::TepLabel* Text(const QString& name, QWidget* parent, const QString& text, int top,
                         bool heading = false) {
    auto* label = new controls::TepLabel(name, parent, text);
    label->setWordWrap(true);
    label->setGeometry(0, top, 480, heading ? 26 : 40);
    QFont f = label->font();
    if (heading) {
        f.setBold(true);
        f.setPointSize(12);
    }
    label->setFont(f);
    label->SetFontColor(Rgb(heading ? pictures::kNavy : pictures::kInk));
    return label;
}

// Every button is a fixed 96 by 26 at the given position.
controls::TRzBmpButton* Button(const char* name, QWidget* parent, const QString& caption, int left,
                               int top) {
    auto* button = new controls::TRzBmpButton(QString::fromLatin1(name), parent, caption);
    button->setGeometry(left, top, 96, 26);
    return button;
}

} // namespace

// Order matters here. modes_ must be filled before BuildModeStep makes one radio per mode. The
// pages must be added in Step order. back_, next_ and cancel_ must exist before ChooseModeAt and
// GoTo touch them at the end.
WizardWindow::WizardWindow(SpeakerSetup& setup, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), setup_(setup) {
    setObjectName(kWizardWindowClass);
    setWindowTitle(QStringLiteral("Audio Wizard"));
    setFixedSize(kWidth, kHeight);
    // The test context is filled here, before Next first opens the player.
    testContext_.hdAudio = setup.HdAudio();
    testContext_.playbackDevicesNamedOutput = setup.PlaybackDevicesNamedOutput();
    modes_ = OfferedModes(setup.OutputChannels());

    auto* title = new controls::TepLabel("AudioWizard_Title_Label", this, windowTitle());
    QFont f = title->font();
    f.setBold(true);
    f.setPointSize(13);
    title->setFont(f);
    title->SetFontColor(Rgb(pictures::kGlow));
    title->setGeometry(18, 0, 300, kBandHeight);
    auto* close = new controls::TepBMPButton("AudioWizard_Close_epBMPButton", this);
    close->SetGlyph(QStringLiteral("BTN_CLOSE"));
    close->move(kWidth - 32, 10);
    connect(close, &controls::TepBMPButton::Click, this, &QWidget::close);

    steps_ = new QStackedWidget(this);
    steps_->setGeometry(20, kBandHeight + 16, 480, 256);
    steps_->addWidget(BuildModeStep());
    steps_->addWidget(BuildTestStep());
    steps_->addWidget(BuildDoneStep());

    back_ = Button("AudioWizard_Back_Button", this, QStringLiteral("< Back"), 190, 334);
    next_ = Button("AudioWizard_Next_Button", this, QStringLiteral("Next >"), 298, 334);
    cancel_ = Button("AudioWizard_Cancel_Button", this, QStringLiteral("Cancel"), 406, 334);
    connect(back_, &controls::TRzBmpButton::Click, this, &WizardWindow::Back);
    connect(next_, &controls::TRzBmpButton::Click, this, &WizardWindow::Next);
    connect(cancel_, &controls::TRzBmpButton::Click, this, &QWidget::close);

    // Other programs find the wizard by this class name. Its procedure forwards to WindowProc, and
    // its handle is the one Next gives the player.
    window_ = std::make_unique<platform::MessageWindow>(
        kWizardWindowClass, [this](platform::UINT m, platform::WPARAM w, platform::LPARAM l) {
            return WindowProc(m, w, l);
        });
    // No title bar: the band and the background move the window.
    new controls::WindowDrag(*this);
    // Preselects the mode in force. When no offered mode has its code, the index is -1, so no
    // radio is checked and Next stays disabled.
    ChooseModeAt(IndexOfMode(modes_, setup_.CurrentMode()));
    GoTo(ChooseMode);
}

// Stops any sound before closing the player.
WizardWindow::~WizardWindow() {
    player_.Stop();
    player_.Close();
}

QWidget* WizardWindow::BuildModeStep() {
    auto* step = new QWidget;
    step->setObjectName("AudioWizard_Mode_Step");
    Text("AudioWizard_ModeHeading_Label", step, QStringLiteral("Step 1 of 3: Your speakers"), 0,
         true);
    Text("AudioWizard_ModeHint_Label", step,
         QStringLiteral("How are your speakers connected? Choose the arrangement that matches "
                        "the jacks you use."),
         32);
    // Rows are 28 pixels apart from 84 down, so the fourth mode (i = 3) sits at 168. Clicking the
    // radio or its caption both choose the row's index, which each lambda captures by value.
    for (std::size_t i = 0; i < modes_.size(); ++i) {
        const int top = 84 + static_cast<int>(i) * 28;
        const QString name = QStringLiteral("AudioWizard_Mode%1").arg(i);
        auto* radio = new controls::TepBMPRadioButton(name + "_epBMPRadioButton", step, kModeGroup);
        radio->move(12, top + 2);
        auto* caption = new controls::TepLabel(name + "_epLabel", step,
                                               QString::fromStdString(modes_[i].caption));
        caption->setGeometry(40, top, 300, 22);
        caption->SetFontColor(Rgb(pictures::kInk));
        const int index = static_cast<int>(i);
        connect(radio, &controls::TepBMPRadioButton::Click, this,
                [this, index] { ChooseModeAt(index); });
        connect(caption, &controls::TepLabel::Click, this, [this, index] { ChooseModeAt(index); });
        modeRadios_.push_back(radio);
    }
    return step;
}

QWidget* WizardWindow::BuildTestStep() {
    auto* step = new QWidget;
    step->setObjectName("AudioWizard_Test_Step");
    Text("AudioWizard_TestHeading_Label", step, QStringLiteral("Step 2 of 3: Test each speaker"), 0,
         true);
    Text("AudioWizard_TestHint_Label", step,
         QStringLiteral("Click a speaker to hear it, or test them all in turn. The sound should "
                        "come from the speaker named."),
         32);
    // Holds the per-speaker buttons that FillSpeakerButtons rebuilds each time a mode is applied.
    speakerBox_ = new QWidget(step);
    speakerBox_->setGeometry(0, 80, 480, 110);
    auto* all = Button("AudioWizard_TestAll_Button", step, QStringLiteral("Test All"), 0, 196);
    // Test All starts at the first speaker in sequence mode; with no speakers it does nothing.
    connect(all, &controls::TRzBmpButton::Click, this, [this] {
        if (!speakers_.empty())
            PlaySpeaker(0, true);
    });
    status_ = Text("AudioWizard_Status_Label", step, QString(), 228);
    return step;
}

QWidget* WizardWindow::BuildDoneStep() {
    auto* step = new QWidget;
    step->setObjectName("AudioWizard_Done_Step");
    Text("AudioWizard_DoneHeading_Label", step, QStringLiteral("Step 3 of 3: Done"), 0, true);
    summary_ = Text("AudioWizard_Summary_Label", step, QString(), 32);
    // Made taller than ordinary body text, 80 pixels, so the longer summary sentence fits.
    summary_->setGeometry(0, 32, 480, 80);
    return step;
}

// Valid because the pages were added in Step order.
WizardWindow::Step WizardWindow::CurrentStep() const {
    return static_cast<Step>(steps_->currentIndex());
}

// Any out-of-range index becomes -1. The radios are checked by hand to match, so -1 unchecks them
// all, and Next is enabled only when a mode is chosen.
void WizardWindow::ChooseModeAt(int index) {
    chosen_ = index >= 0 && index < static_cast<int>(modes_.size()) ? index : -1;
    for (std::size_t i = 0; i < modeRadios_.size(); ++i)
        modeRadios_[i]->SetChecked(static_cast<int>(i) == chosen_);
    next_->setEnabled(chosen_ >= 0);
}

// Back is only available on the test page. The Done page shows Finish in place of Next and hides
// Cancel. On the mode page, Next needs a chosen mode.
void WizardWindow::GoTo(Step step) {
    steps_->setCurrentIndex(step);
    back_->setEnabled(step == TestSpeakers);
    next_->SetCaption(step == Done ? QStringLiteral("Finish") : QStringLiteral("Next >"));
    next_->setEnabled(step != ChooseMode || chosen_ >= 0);
    cancel_->setVisible(step != Done);
}

void WizardWindow::Next() {
    switch (CurrentStep()) {
    // The Apply result is not checked. The player is opened only the first time through and stays
    // open across Back and Next. A return of 1 counts as open, and anything else leaves a note on
    // the status line.
    case ChooseMode: {
        if (chosen_ < 0)
            return;
        const ModeChoice& choice = modes_[static_cast<std::size_t>(chosen_)];
        setup_.Apply(choice.mode);
        speakers_ = SpeakersOf(choice.mode);
        FillSpeakerButtons();
        if (!playerOpen_)
            playerOpen_ = player_.Open(Handle(), "ossndmgr.wav", 0) == 1;
        status_->setText(playerOpen_ ? QString()
                                     : QStringLiteral("The speaker test cannot play on this "
                                                      "machine."));
        GoTo(TestSpeakers);
        return;
    }
    // sequence_ and playing_ are cleared before stopping, so a test-ended message that still
    // arrives finds nothing playing and does not start the next speaker.
    case TestSpeakers:
        sequence_ = false;
        playing_.reset();
        player_.Stop();
        summary_->setText(
            QStringLiteral("Your speakers are set up as %1. You can change this at any time in "
                           "the Sound Manager's speaker page.")
                .arg(QString::fromStdString(modes_[static_cast<std::size_t>(chosen_)].caption)));
        GoTo(Done);
        return;
    case Done:
        close();
        return;
    }
}

// Does nothing except on the test page, and silences the test the same way Next does before going
// back.
void WizardWindow::Back() {
    if (CurrentStep() != TestSpeakers)
        return;
    sequence_ = false;
    playing_.reset();
    player_.Stop();
    GoTo(ChooseMode);
}

// The old buttons are deleted before new ones are built. Each name carries its mask, for example
// Left Side becomes AudioWizard_Speaker512_Button. Four buttons go to a row, so index 5 lands in
// column 1, row 1, at (120, 36).
void WizardWindow::FillSpeakerButtons() {
    for (controls::TRzBmpButton* b : speakerButtons_)
        delete b;
    speakerButtons_.clear();
    for (std::size_t i = 0; i < speakers_.size(); ++i) {
        const int column = static_cast<int>(i % 4), row = static_cast<int>(i / 4);
        auto* button = new controls::TRzBmpButton(
            QStringLiteral("AudioWizard_Speaker%1_Button").arg(speakers_[i].mask), speakerBox_,
            QString::fromLatin1(speakers_[i].name));
        button->setGeometry(column * 120, row * 36, 112, 28);
        // A child added after its parent has been shown stays hidden unless it is shown
        // explicitly.
        button->show();
        connect(button, &controls::TRzBmpButton::Click, this, [this, i] { PlaySpeaker(i, false); });
        speakerButtons_.push_back(button);
    }
}

// Ignored when the player did not open or the index is past the list. chosen_ is valid here
// because the test page is reached only through Next with a mode chosen. sequence_ is set before
// playing. On failure playing_ is cleared, so no end message can advance a sequence from here.
void WizardWindow::PlaySpeaker(std::size_t index, bool sequence) {
    if (!playerOpen_ || index >= speakers_.size())
        return;
    const ModeChoice& choice = modes_[static_cast<std::size_t>(chosen_)];
    sequence_ = sequence;
    if (player_.PlayChannel(speakers_[index].mask, speakers::kTestChannels) != 1) {
        playing_.reset();
        status_->setText(QStringLiteral("The %1 speaker cannot play.").arg(speakers_[index].name));
        return;
    }
    playing_ = index;
    status_->setText(QStringLiteral("Playing: %1 (%2)")
                         .arg(QString::fromLatin1(speakers_[index].name),
                              QString::fromStdString(choice.caption)));
    emit SpeakerPlaying(speakers_[index].mask);
}

// Always stops the player. With nothing recorded as playing, it does nothing more. In a sequence
// of 6 speakers, the end of index 5 gives next = 6, which is not below 6, so the prompt follows.
// Single clicks, with sequence_ false, go straight to the prompt.
void WizardWindow::TestEnded() {
    player_.Stop();
    if (!playing_)
        return;
    const std::size_t next = *playing_ + 1;
    playing_.reset();
    if (sequence_ && next < speakers_.size()) {
        PlaySpeaker(next, true);
        return;
    }
    sequence_ = false;
    status_->setText(QStringLiteral("Did each speaker sound from where it is named? Then click "
                                    "Next; otherwise check the jacks and test again."));
    emit TestsFinished();
}

// Handles the player's end message and lets other programs close the wizard with WM_CLOSE; every
// message returns 0.
platform::LRESULT WizardWindow::WindowProc(platform::UINT message, platform::WPARAM,
                                           platform::LPARAM) {
    if (message == speakers::kSpeakerTestEnded)
        TestEnded();
    else if (message == platform::WM_CLOSE)
        close();
    return 0;
}

// Draws a silver gradient for the page below the band, a navy gradient band at the top, a 2-pixel
// accent line at y 40 to 41, and a 2-pixel navy border inset by 1.
void WizardWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QLinearGradient page(0, kBandHeight, 0, kHeight);
    page.setColorAt(0, Rgb(pictures::kSilverLight));
    page.setColorAt(1, Rgb(pictures::kSilver));
    p.fillRect(rect(), page);
    QLinearGradient band(0, 0, 0, kBandHeight);
    band.setColorAt(0, Rgb(pictures::kNavy));
    band.setColorAt(1, Rgb(pictures::kNavyDeep));
    p.fillRect(QRect(0, 0, kWidth, kBandHeight), band);
    p.fillRect(QRect(0, kBandHeight, kWidth, 2), Rgb(pictures::kAccent));
    p.setPen(QPen(Rgb(pictures::kNavyDeep), 2));
    p.drawRect(rect().adjusted(1, 1, -1, -1));
}

} // namespace wizard
