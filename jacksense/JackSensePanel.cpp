/*
 * Builds the jack-sense page: one set of row controls per sensed jack, placed in a back-panel,
 * bracket or front-panel group, with the back panel and one other group sharing a single spot.
 * SetUp loads thresholds, texts and options, and on its first call it may queue a run from the
 * start argument. StartRun takes the shared busy flag, lets ChooseRun pick the universal, measured
 * or reported run, and then judges the results and perhaps opens the guide. A correction moves or
 * resets a row's thresholds, saves them, reclassifies that row and judges again. The shared
 * results and the busy flag live in the ControlCenter and are read by every step.
 */
#include "jacksense/JackSensePanel.h"

#include "controls/ImageControl.h"
#include "controls/TepBMPCheckBox.h"
#include "controls/TepGauge.h"
#include "controls/TepLabel.h"
#include "jacksense/JSCorrectionForm.h"
#include "jacksense/JSEZConnectionForm.h"
#include "jacksense/JSOptionForm.h"
#include "jacksense/JSWarningForm.h"
#include "jacksense/SenseOptions.h"
#include "jacksense/UniversalSense.h"
#include "pagekit/ControlCenter.h"
#include "pagekit/Pictures.h"
#include "pagekit/ProgramMessages.h"
#include "pagekit/text/LanguageFonts.h"
#include "pagekit/text/RefreshOrder.h"
#include "platform/Dialogs.h"
#include "platform/DirectSound.h"
#include "speakers/SpeakerModeAccess.h"

#include <QPainter>
#include <QTimer>

namespace jacksense {
namespace {

using pagekit::CodeField;
namespace m = pagekit::messages;

// All three groups sit at this spot; PlaceGroups and BracketClick keep only one of them visible at
// a time.
constexpr QPoint kGroupPlace(66, 44);
// Three columns of 196 fill the 588-wide group exactly.
constexpr int kGroupWidth = 588, kGroupHeight = 226, kColumn = 196;
constexpr QColor kInk(0x13, 0x20, 0x3a);
constexpr QColor kDeviceInk(0x12, 0x2E, 0x66);

// The "#name" selector styles only the widget with that object name, so the child labels and
// pictures keep their own look.
QWidget* Group(const QString& name, QWidget* parent) {
    auto* group = new QWidget(parent);
    group->setObjectName(name);
    group->setGeometry(QRect(kGroupPlace, QSize(kGroupWidth, kGroupHeight)));
    group->setStyleSheet(
        QStringLiteral("#%1 { background: rgba(255,255,255,90); border: 1px solid #8a9ab8;"
                       " border-radius: 6px; }")
            .arg(name));
    return group;
}

// Columns as the jacks sit on a panel: blue, green, pink; rear, centre, side.
int ColumnOf(SenseRow row) {
    // The default column 2 gives x = 392, the right-hand third of the group.
    switch (row) {
    case SenseRow::LineIn:
    case SenseRow::Rear:
    case SenseRow::FrontHeadphone:
        return 0;
    case SenseRow::LineOut:
    case SenseRow::CenLfe:
    case SenseRow::FrontLineIn:
        return 1;
    default:
        return 2;
    }
}

QImage TextBackdrop(QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x8a, 0x9a, 0xb8), 1));
    p.setBrush(QColor(255, 255, 255, 150));
    // The half-pixel inset keeps the 1-pixel antialiased border inside the image.
    p.drawRoundedRect(QRectF(image.rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    return image;
}

} // namespace

JackSensePanel::JackSensePanel(pagekit::ControlCenter& state, const QString& name, QWidget* parent)
    : pagekit::PagePanel(name, state, parent), state_(state) {
    // Both hooks send speaker-mode access through the driver's ops; the apply hook ignores the
    // DirectSound pointer and uses the device GUID.
    engineContext_.querySpeakerMode = [this](platform::IDirectSound* ds, platform::DWORD* mode) {
        return speakers::QuerySpeakerMode(Driver().ops, ds, mode);
    };
    engineContext_.applySpeakerMode = [this](platform::IDirectSound*, const platform::GUID* device,
                                             platform::DWORD mode) {
        return speakers::ApplySpeakerMode(Driver().ops, device, mode);
    };
    const QString prefix = name + "_";
    group1_ = Group(prefix + "Group1_GroupBox", this);
    group2_ = Group(prefix + "Group2_GroupBox", this);
    frontGroup_ = Group(prefix + "KX658_GroupBox", this);
    for (const SenseRowLayout& layout : SenseRows())
        BuildRow(layout);

    // The backdrop, the info text and the gauge overlap in the strip at y 280; the gauge starts
    // hidden, and ShowGauge and ShowInformation switch between them.
    textBackground_ = new controls::ImageControl(prefix + "TextBackground_Image", this);
    textBackground_->setGeometry(66, 280, 588, 30);
    textBackground_->SetPicture(TextBackdrop(QSize(588, 30)));
    info_ = new controls::TepLabel(prefix + "Info_StaticText", this);
    info_->setGeometry(78, 280, 564, 30);
    info_->SetFontColor(kInk);
    gauge_ = new controls::TepGauge(prefix + "SenseProgress_epGauge", this);
    gauge_->setGeometry(66, 284, 588, 22);
    gauge_->hide();

    const auto boxAndLabel = [&](const QString& stem, int left, controls::TepBMPCheckBox*& box,
                                 controls::TepLabel*& label) {
        box = new controls::TepBMPCheckBox(prefix + stem + "_epBMPCheckBox", this);
        box->move(left, 330);
        label = new controls::TepLabel(prefix + stem + "_Label", this);
        // The caption starts 26 pixels right of its box.
        label->setGeometry(left + 26, 328, 140, 22);
        label->SetFontColor(kInk);
        label->setBuddy(box); // read out as the box's caption
    };
    boxAndLabel("Start", 80, start_, startLabel_);
    boxAndLabel("Option", 250, optionBox_, optionLabel_);
    boxAndLabel("Bracket", 420, bracket_, bracketLabel_);
    connect(start_, &controls::TepBMPCheckBox::Click, this, &JackSensePanel::StartClick);
    connect(startLabel_, &controls::TepLabel::Click, this, &JackSensePanel::StartClick);
    // Only the label's click asks OptionClick to check the box and preload the form.
    connect(optionBox_, &controls::TepBMPCheckBox::Click, this, [this] { OptionClick(false); });
    connect(optionLabel_, &controls::TepLabel::Click, this, [this] { OptionClick(true); });
    connect(bracket_, &controls::TepBMPCheckBox::Click, this, &JackSensePanel::BracketClick);
    connect(bracketLabel_, &controls::TepLabel::Click, this, [this] {
        // BracketClick then sets the box again from the view it switched to.
        bracket_->SetChecked(!bracket_->Checked());
        BracketClick();
    });
    // Only the back-panel group shows at first.
    group2_->hide();
    frontGroup_->hide();
}

JackSensePanel::~JackSensePanel() = default;

void JackSensePanel::BuildRow(const SenseRowLayout& layout) {
    const QString prefix = objectName() + "_";
    // Rows of the front group go to frontGroup_, bracket rows to group2_, and the rest to group1_.
    QWidget* parent = layout.group == RowGroup::BackPanel ? group1_
                      : layout.group == RowGroup::Bracket ? group2_
                                                          : frontGroup_;
    const int x = ColumnOf(layout.row) * kColumn;
    RowControls& c = Row(layout.row);
    c.picture = new controls::ImageControl(prefix + layout.picture, parent);
    c.picture->move(x + 8, 8);
    c.picture->LoadBitmap(layout.pictureBitmap);
    c.caption = new controls::TepLabel(prefix + layout.caption, parent);
    // The front panel's pictures are wider.
    const int captionLeft = layout.group == RowGroup::Front ? 86 : 62;
    c.caption->setGeometry(x + captionLeft, 6, kColumn - captionLeft - 6, 40);
    c.caption->setWordWrap(true);
    c.caption->SetFontColor(kInk);
    QFont bold = c.caption->font();
    bold.setBold(true);
    c.caption->setFont(bold);
    c.connectDevice = new controls::TepLabel(prefix + layout.connectDevice, parent);
    c.connectDevice->setGeometry(x + 12, 50, 176, 20);
    c.connectDevice->SetFontColor(kInk);
    c.connector = new controls::ImageControl(prefix + layout.connectorImage, parent);
    c.connector->move(x + 34, 74);
    c.wrong = new controls::ImageControl(prefix + layout.wrong, parent);
    // The wrong mark and the correction box share the line at y 184, with the mark just left of
    // the box.
    c.wrong->move(x + 6, 184);
    c.wrong->LoadBitmap("JS_WRONG");
    c.wrong->hide();
    c.correction = new controls::TepBMPCheckBox(prefix + layout.correction, parent);
    c.correction->move(x + 28, 184);
    c.device = new controls::TepLabel(prefix + layout.device, parent);
    c.device->setGeometry(x + 50, 180, 142, 40);
    c.device->setWordWrap(true);
    c.device->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    c.device->SetFontColor(kDeviceInk);
    const SenseRow row = layout.row;
    connect(c.correction, &controls::TepBMPCheckBox::Click, this,
            [this, row] { CorrectionClick(row); });
    // The side row belongs to the universal-jack codec.
    if (row == SenseRow::Side)
        for (QWidget* w : std::initializer_list<QWidget*>{c.picture, c.caption, c.connectDevice,
                                                          c.connector, c.correction, c.device})
            w->hide();
}

void JackSensePanel::CreateDialogs() {
    // Dialogs are made once; SetUp treats a null warning_ as its first call.
    if (warning_)
        return;
    const auto& traits = Flags().board.second.traits.jackSense;
    QWidget* top = window();
    warning_ = new TJS_WARNING(Language(), top);
    option_ = new TJSOptionForm(Language(), Driver().ops, traits, top);
    // Codec model 14 is the same test that makes UniversalSense in SetUp.
    correction_ = new TJSCorrectionForm(Language(), traits.manualSelection,
                                        Driver().identity.CodecModel() == 14, top);
    guide_ = new TJSEZConnectionForm(Language(), Driver().ops,
                                     {traits, Driver().identity.CodecModel()}, top);
}

// A snapshot of the codec and board flags that ChooseRun and the run functions are given.
RunBoard JackSensePanel::Board() const {
    RunBoard b;
    b.codecModel = Driver().identity.CodecModel();
    b.revision = Driver().identity.Codec().revision;
    b.kxFrontPanelSense = Flags().board.second.kxFrontPanelSense;
    b.bracketSettingRead = Flags().board.second.bracket.settingRead;
    b.notConnectedShowsNoSignal = Flags().board.second.traits.notConnectedShowsNoSignal;
    return b;
}

RunParts JackSensePanel::Parts() {
    // Everything a run needs, including this panel, is bundled here.
    return {Driver().ops, Mixer(), engine_, state_.jackSense.results, thresholds_, *this};
}

const pagekit::JackSenseResults& JackSensePanel::Results() const {
    return state_.jackSense.results;
}

void JackSensePanel::SetUp() {
    // Later calls come from the language refresh registered below, so the registration and
    // SenseAtStart happen only once.
    const bool first = !warning_;
    CreateDialogs();
    if (first)
        Language().Refreshes().Add(pagekit::text::RefreshSlot::JackSensePage, this,
                                   [this] { SetUp(); });
    engineContext_.alternateGeneralSet = Driver().transport.AlternateGeneralSet();
    if (Driver().identity.CodecModel() == 14 && !universal_)
        universal_ = std::make_unique<UniversalSense>(*this);
    const auto& traits = Flags().board.second.traits.jackSense;
    // Clearing zeroes lineInAsOutput and micInAsOutput; RefreshCaptions near the end reads them
    // back from the mixer.
    ClearResults();
    wrongMarksEnabled_ = true;
    LoadThresholds();
    Texts();
    if (Flags().kxLayout) {
        Row(SenseRow::LineOut).picture->LoadBitmap("KX_LINEOUT");
        Row(SenseRow::LineIn).picture->LoadBitmap("KX_LINEIN");
        Row(SenseRow::MicIn).picture->LoadBitmap("KX_MICIN");
    }
    // The board's own bracket colours; boards that choose by hand mark nothing wrong.
    Row(SenseRow::Rear)
        .picture->LoadBitmap(
            QString::fromUtf8(traits.surroundPicture.data(), traits.surroundPicture.size()));
    Row(SenseRow::CenLfe)
        .picture->LoadBitmap(
            QString::fromUtf8(traits.cenLfePicture.data(), traits.cenLfePicture.size()));
    // Boards that choose by hand never show wrong marks; ShowWrongPictures gates every mark on
    // this flag.
    wrongMarksEnabled_ = !traits.manualSelection;
    ReadOptions();
    gauge_->SetProgress(0);
    gauge_->hide();
    SetUpBracket();
    state_.jackSense.busy = false;
    RefreshCaptions();
    const std::uint16_t model = Driver().identity.CodecModel();
    const std::uint16_t revision = Driver().identity.Codec().revision;
    // These codecs sense only when the driver or the start argument asks.
    if ((model == 9 && revision < 20) || model == 10) {
        group1_->hide();
        group2_->hide();
        frontGroup_->hide();
        for (QWidget* w :
             std::initializer_list<QWidget*>{start_, startLabel_, optionBox_, optionLabel_})
            w->hide();
        showWarning_ = 0;
    }
    // PlaceGroups shows group1_ and then hides it again for these same codecs, so it must run
    // after the hiding above.
    PlaceGroups();
    if (universal_)
        universal_->SetUp();
    initialised_ = true;
    if (first)
        SenseAtStart();
}

void JackSensePanel::ClearResults() {
    pagekit::JackSenseResults& r = state_.jackSense.results;
    // The front-panel wrong fields are cleared only on boards that sense the front panel.
    r.runCompleted = 0;
    r.useBracket = 0;
    r.lineInAsOutput = 0;
    r.micInAsOutput = 0;
    using pagekit::SensedJack;
    for (SensedJack j : {SensedJack::LineOut, SensedJack::Rear, SensedJack::CenLfe,
                         SensedJack::LineIn, SensedJack::MicIn})
        r.Sensed(j) = 0;
    for (CodeField f :
         {CodeField::LineOut, CodeField::LineIn, CodeField::LineInAsOutput, CodeField::MicIn,
          CodeField::MicInAsOutput, CodeField::Rear, CodeField::CenLfe})
        r.Wrong(f) = 0;
    if (Flags().board.second.kxFrontPanelSense)
        for (CodeField f :
             {CodeField::FrontHeadphone, CodeField::FrontLineIn, CodeField::FrontMicIn})
            r.Wrong(f) = 0;
}

void JackSensePanel::LoadThresholds() {
    const std::uint16_t model = Driver().identity.CodecModel();
    const std::uint16_t revision = Driver().identity.Codec().revision;
    const std::string& ini = Flags().settingsIniPath;
    // The false flag loads the row as stored; CorrectionClick's reset passes true.
    for (ThresholdRow row : {ThresholdRow::Front, ThresholdRow::Rear, ThresholdRow::CenLfe,
                             ThresholdRow::SRear, ThresholdRow::SCenLfe})
        LoadThresholdRow(thresholds_, row, false, model, revision, ini);
    if (Flags().board.second.kxFrontPanelSense)
        for (ThresholdRow row :
             {ThresholdRow::SFrontLineOut, ThresholdRow::SFrontLineIn, ThresholdRow::SFrontMicIn})
            LoadThresholdRow(thresholds_, row, false, model, revision, ini);
}

QString JackSensePanel::Text(const KindText& t) const {
    // An empty key means no text at all, as for every kind but the headphone in SecondTextOf.
    if (t.key.empty())
        return {};
    const auto view = [](std::string_view s) {
        return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
    };
    return Language().LookupText(t.section, t.key, view(t.text));
}

void JackSensePanel::SetCaption(SenseRow row, const char* key, const char* fallback) {
    Row(row).caption->setText(Language().LookupText("JackSense", key, fallback));
}

void JackSensePanel::Texts() {
    const auto& t = Language();
    const auto& traits = Flags().board.second.traits.jackSense;
    optionLabel_->setText(t.LookupText("UAJ", "Option", "Option"));
    startLabel_->setText(t.LookupText("JackSense", "Start", "Start"));
    const bool front = Flags().board.second.kxFrontPanelSense;
    const QString hint = traits.manualSelection
                             ? t.LookupText("JackSense", "ManualSel", "Manual Selection")
                             : t.LookupText("JackSense", "Correction", "Correction...");
    const QString connected = t.LookupText("JackSense", "ConDev", "Connected Device :");
    const QString unknown = t.LookupText("JackSense", "Unknow", "Unknown");
    for (const SenseRowLayout& layout : SenseRows()) {
        // A front-sensing board replaces the bracket group with the front group, so only one of
        // the two sets of rows gets texts.
        if (layout.group == RowGroup::Front && !front)
            continue;
        if (layout.group == RowGroup::Bracket && front)
            continue;
        RowControls& c = Row(layout.row);
        SetCaption(layout.row, layout.captionKey, layout.captionDefault);
        c.correction->setToolTip(hint);
        // The accessible name is built from the caption just set, so it must follow SetCaption.
        c.correction->setAccessibleName(c.caption->text() + QStringLiteral(": ") + hint);
        c.connectDevice->setText(connected);
        c.device->setText(unknown);
        // 2040 is the Unknown kind's picture in the kind table.
        pagekit::LoadJpegPicture(c.connector, 2040); // the unknown device until a run
    }
    info_->setText(t.LookupText("JackSense", "BSInfo",
                                "Please stop other audio applications before starting."));
    // A language with its own script: every caption of the page also draws with the system font.
    if (t.JapaneseFonts())
        for (QLabel* label : findChildren<QLabel*>())
            pagekit::text::UseDefaultCharSet(label);
}

void JackSensePanel::ReadOptions() {
    const SenseOptions o =
        ReadSenseOptions(DefaultSenseOptions(Flags().board.second.traits.jackSense));
    displayMode_ = o.displayMode;
    showWarning_ = o.showWarning;
}

void JackSensePanel::SetUpBracket() {
    const auto& traits = Flags().board.second.traits.jackSense;
    const bool front = Flags().board.second.kxFrontPanelSense;
    const bool option = Flags().board.second.bracket.option;
    // The box and label are shown and enabled only when the board has the bracket option.
    bracket_->setVisible(option);
    bracketLabel_->setVisible(option);
    bracket_->setEnabled(option);
    bracketLabel_->setEnabled(option);
    if (!option)
        return;
    if (front)
        bracketLabel_->setText("Back Panel");
    else if (traits.bracketNameLookedUp)
        bracketLabel_->setText(Language().LookupText("JackSense", "SKIT", "SURROUND-KIT"));
    else
        bracketLabel_->setText(
            QString::fromUtf8(traits.bracketName.data(), traits.bracketName.size()));
}

void JackSensePanel::PlaceGroups() {
    for (const SenseRowLayout& layout : SenseRows())
        Row(layout.row).correction->setEnabled(false);
    group1_->move(kGroupPlace);
    QWidget* second = Flags().board.second.kxFrontPanelSense ? frontGroup_ : group2_;
    second->move(kGroupPlace);
    second->hide();
    group1_->show();
    // The page always returns to the back-panel view, with the bracket box unchecked.
    frontView_ = false;
    bracket_->SetChecked(false);
    const std::uint16_t model = Driver().identity.CodecModel();
    if ((model == 9 && Driver().identity.Codec().revision < 20) || model == 10)
        group1_->hide();
}

void JackSensePanel::SenseAtStart() {
    // Arguments 7 to 10 come from the driver's own start of the program on a plug event; the
    // run waits until the window is up.
    const std::int32_t arg = state_.startArgument;
    const bool front = Flags().board.second.kxFrontPanelSense;
    // Arguments 9 and 10 count only on front-sensing boards, and argumentRunQueued_ lets just one
    // run be queued.
    if (!(arg == 7 || arg == 8 || ((arg == 9 || arg == 10) && front)) || argumentRunQueued_)
        return;
    argumentRunQueued_ = true;
    // The zero-delay timer runs the lambda from the event loop, after SetUp has returned.
    QTimer::singleShot(0, this, [this] {
        StartRun();
        RefreshCaptions();
    });
}

void JackSensePanel::ReadState() {
    // Captions are not refreshed while a run holds the busy flag.
    if (initialised_ && !state_.jackSense.busy)
        RefreshCaptions();
}

void JackSensePanel::RefreshCaptions() {
    if (universal_) {
        universal_->RefreshCaptions();
        return;
    }
    platform::IDirectSound* ds = nullptr;
    // Without DirectSound the line-out row keeps the plain line-out caption.
    if (platform::DirectSoundCreate(nullptr, &ds, nullptr) != platform::DS_OK) {
        SetCaption(SenseRow::LineOut, "LineOut", "Line Out Connector");
    } else {
        platform::DWORD mode = 0;
        speakers::QuerySpeakerMode(Driver().ops, ds, &mode);
        ds->Release();
        // Only the low byte picks the caption: a mode of 0x0106 has low byte 6 and shows the
        // front-speaker caption.
        switch (mode & 0xFF) {
        case 1:
            SetCaption(SenseRow::LineOut, "Headphone", "Headphone Connector");
            break;
        case 3:
        case 6:
            SetCaption(SenseRow::LineOut, "Front", "Front Speaker Connector");
            break;
        default:
            SetCaption(SenseRow::LineOut, "LineOut", "Line Out Connector");
            break;
        }
    }
    pagekit::JackSenseResults& r = state_.jackSense.results;
    platform::DWORD on = 0;
    // If the mixer read fails, lineInAsOutput and the caption keep their previous values; the same
    // holds for the mic switch below.
    if (Mixer().GetValue(Mixer().Records().SurroundJackSwitch, on)) {
        r.lineInAsOutput = on ? 1 : 0;
        if (on)
            SetCaption(SenseRow::LineIn, "Rear", "Rear Speaker Connector");
        else
            SetCaption(SenseRow::LineIn, "LineIn", "Line In Connector");
    }
    if (Mixer().GetValue(Mixer().Records().CenterLfeJackSwitch, on)) {
        r.micInAsOutput = on ? 1 : 0;
        if (on)
            SetCaption(SenseRow::MicIn, "CenLfe", "Center/Subwoofer Connector");
        else
            SetCaption(SenseRow::MicIn, "MicIn", "Mic In Connector");
    }
}

std::optional<platform::LRESULT>
JackSensePanel::HandleMessage(platform::UINT message, platform::WPARAM, platform::LPARAM lParam) {
    if (message == platform::MM_MIXM_CONTROL_CHANGE) {
        const auto& rec = Mixer().Records();
        const auto id = static_cast<platform::DWORD>(lParam);
        // The refresh happens only on the current page, after setup, outside a run, and for one of
        // the two jack switches.
        if (Flags().IsCurrent(pagekit::Page::JackSense) && initialised_ && !state_.jackSense.busy &&
            (id == rec.SurroundJackSwitch.controlId || id == rec.CenterLfeJackSwitch.controlId))
            RefreshCaptions();
        // The mixer notice gets no result here; the plug notices below are answered with 0.
        return std::nullopt;
    }
    if (message == m::kJackPlugged || message == m::kUajRedetect || message == m::kUajRefreshIf ||
        message == m::kUajRefresh) {
        // The driver's plug notice: the jacks are sensed again.
        if (initialised_) {
            // StartRun itself refuses while another run is busy.
            StartRun();
            RefreshCaptions();
        }
        return 0;
    }
    return std::nullopt;
}

bool JackSensePanel::StartRun() {
    pagekit::JackSenseState& shared = state_.jackSense;
    if (shared.busy || !initialised_)
        return false;
    // Busy before the warning: a notice arriving while it is up finds the run taken.
    shared.busy = true;
    if (showWarning_ == 1 && warning_) {
        platform::RunModalDialog("TJS_WARNING", [this] { return warning_->exec(); });
        // ShowAgain's answer replaces showWarning_, so turning the warning off in the dialog stops
        // it for later runs.
        showWarning_ = warning_->ShowAgain();
    }
    start_->SetChecked(true);
    bool ran = true;
    bool completed = false;
    RunParts parts = Parts();
    const RunBoard board = Board();
    switch (ChooseRun(board)) {
    case RunKind::Universal:
        // Without a UniversalSense object the universal run counts as not completed.
        completed = universal_ && universal_->Run();
        break;
    case RunKind::MeasuredFrontPanel:
    case RunKind::MeasuredSharedJack:
        completed = MeasuredRun(parts, board);
        break;
    case RunKind::ReportedWithPresence:
        completed = ReportedRun(parts, board, true);
        break;
    case RunKind::Reported:
        completed = ReportedRun(parts, board, false);
        break;
    // No run happens here: AfterRun is skipped and StartRun returns false.
    case RunKind::None:
        ran = false;
        break;
    }
    if (ran)
        AfterRun(completed);
    start_->SetChecked(false);
    shared.busy = false;
    return ran;
}

void JackSensePanel::AfterRun(bool completed) {
    // An incomplete run leaves the marks and the verdict as they were.
    if (!completed)
        return;
    const bool nothingWrong = Judge();
    const auto when = static_cast<GuideWhen>(displayMode_);
    // With GuideWhen taken from displayMode_, a wrong result opens the guide unless the mode is
    // Never; a right one opens it only when the mode is Always.
    OpenGuide((nothingWrong && when == GuideWhen::Always) ||
              (!nothingWrong && when != GuideWhen::Never));
}

bool JackSensePanel::Judge() {
    pagekit::JackSenseResults& r = state_.jackSense.results;
    // The universal-jack codec is judged by its own rules.
    const Judgement j = universal_ ? JudgeUniversal(r) : jacksense::Judge(r, Flags().kxLayout);
    verdict_ = j.verdict;
    ShowWrongPictures();
    return j.nothingWrong;
}

void JackSensePanel::ShowWrongPictures() {
    const pagekit::JackSenseResults& r = state_.jackSense.results;
    const auto& bracket = Flags().board.second.bracket;
    const bool marks = wrongMarksEnabled_;
    const auto show = [&](SenseRow row, bool wrong) { Row(row).wrong->setVisible(marks && wrong); };
    show(SenseRow::LineOut, r.Wrong(CodeField::LineOut) != 0);
    // The line-in and mic-in rows read the wrong field that matches the jack's current mode.
    show(SenseRow::LineIn, r.lineInAsOutput ? r.Wrong(CodeField::LineInAsOutput) != 0
                                            : r.Wrong(CodeField::LineIn) != 0);
    show(SenseRow::MicIn,
         r.micInAsOutput ? r.Wrong(CodeField::MicInAsOutput) != 0 : r.Wrong(CodeField::MicIn) != 0);
    // Bracket marks appear only for jacks the board's bracket has; the side mark needs the
    // universal codec and a second bracket.
    show(SenseRow::Rear, bracket.rearJack && r.Wrong(CodeField::Rear) != 0);
    show(SenseRow::CenLfe, bracket.centerJack && r.Wrong(CodeField::CenLfe) != 0);
    show(SenseRow::Side, universal_ && r.secondBracket && r.Wrong(CodeField::Side) != 0);
    if (Flags().board.second.kxFrontPanelSense) {
        show(SenseRow::FrontHeadphone, r.Wrong(CodeField::FrontHeadphone) != 0);
        show(SenseRow::FrontLineIn, r.Wrong(CodeField::FrontLineIn) != 0);
        show(SenseRow::FrontMicIn, r.Wrong(CodeField::FrontMicIn) != 0);
    }
}

void JackSensePanel::OpenGuide(bool show) {
    // No guide until construction is complete, and none when the form is missing.
    if (!show || !Flags().constructionComplete || !guide_)
        return;
    // The record is handed over before HasSomethingToShow, which judges the rebuilt content.
    guide_->SetRecordAndRebuild(&state_.jackSense.results);
    if (!guide_->HasSomethingToShow())
        return;
    if (guide_->isVisible()) {
        guide_->update();
    } else {
        platform::RunModalDialog("TJSEZConnectionForm", [this] { return guide_->exec(); });
    }
    guide_->raise();
}

void JackSensePanel::StartClick() {
    // The box is unchecked first; StartRun checks it for the run's length and unchecks it after.
    start_->SetChecked(false);
    StartRun();
}

void JackSensePanel::OptionClick(bool fromLabel) {
    if (!option_)
        return;
    if (fromLabel) {
        // Only the label path checks the box and loads the current display mode into the form.
        optionBox_->SetChecked(true);
        option_->SetDisplayMode(displayMode_);
    }
    platform::RunModalDialog("TJSOptionForm", [this] { return option_->exec(); });
    optionBox_->SetChecked(false);
    // Only an OK result, flag 1, takes the form's options.
    if (option_->OkFlag() == 1) {
        displayMode_ = option_->Options().displayMode;
        showWarning_ = option_->Options().showWarning;
    }
}

void JackSensePanel::BracketClick() {
    const bool front = Flags().board.second.kxFrontPanelSense;
    QWidget* second = front ? frontGroup_ : group2_;
    if (frontView_) {
        group1_->show();
        second->hide();
        frontView_ = false;
        // On front-sensing boards the label names the view now shown, matching the "Back Panel"
        // text SetUpBracket starts with.
        if (front)
            bracketLabel_->setText("Back Panel");
    } else {
        group1_->hide();
        second->show();
        frontView_ = true;
        if (front)
            bracketLabel_->setText("Front Panel");
    }
    bracket_->SetChecked(frontView_);
}

void JackSensePanel::CorrectionClick(SenseRow row) {
    // No correction while a run is busy.
    if (!correction_ || state_.jackSense.busy)
        return;
    const SenseRowLayout& layout = RowLayout(row);
    // One box checked at a time in its group.
    for (const SenseRowLayout& other : SenseRows())
        if (other.group == layout.group)
            Row(other.row).correction->SetChecked(other.row == row);
    pagekit::JackSenseResults& r = state_.jackSense.results;
    int passed = 0;
    if (universal_) {
        passed = universal_->PassedKind(row);
        correction_->SetAutomatic(universal_->Automatic(row));
    } else {
        // The passed kind is in output numbering: the line-in row always uses its as-output code,
        // and input codes are converted, so mic code 3 becomes kind 1.
        switch (row) {
        case SenseRow::LineIn:
            passed = r.Code(CodeField::LineInAsOutput);
            break;
        case SenseRow::MicIn:
            passed = r.micInAsOutput ? r.Code(CodeField::MicInAsOutput)
                                     : MicInputToKind(r.Code(CodeField::MicIn));
            break;
        case SenseRow::FrontLineIn:
            passed = LineInputToKind(r.Code(CodeField::FrontLineIn));
            break;
        case SenseRow::FrontMicIn:
            passed = MicInputToKind(r.Code(CodeField::FrontMicIn));
            break;
        default:
            passed = r.Code(layout.code);
            break;
        }
    }
    // The form opens with the passed kind selected.
    correction_->SetChosenKind(static_cast<std::uint8_t>(passed));
    const int answer =
        platform::RunModalDialog("TJSCorrectionForm", [this] { return correction_->exec(); });
    correction_->raise();
    Row(row).correction->SetChecked(false);
    // Anything but OK leaves the row as it was.
    if (answer == QDialog::Accepted) {
        const int chosen = correction_->ChosenKind();
        if (universal_) {
            universal_->Correct(row, correction_->Result(), passed, chosen);
        } else if (correction_->Result() == TJSCorrectionForm::kReset) {
            // The reset reloads the row's stored defaults (the true flag) and reclassifies the
            // row, without saving.
            LoadThresholdRow(thresholds_, layout.thresholds, true, Driver().identity.CodecModel(),
                             Driver().identity.Codec().revision, Flags().settingsIniPath);
            Reclassify(row);
        } else if (correction_->Result() == TJSCorrectionForm::kApply && chosen != passed) {
            const double level = r.Level(layout.sensed)[0];
            ThresholdTriple& t = thresholds_[layout.thresholds];
            if (layout.group == RowGroup::Front)
                CorrectFrontThresholds(t, level, passed, chosen, row != SenseRow::FrontLineIn);
            else
                CorrectThresholds(t, level, passed, chosen);
            // The moved triple is saved before Reclassify reads it.
            SaveThresholdRow(thresholds_, layout.thresholds);
            Reclassify(row);
        }
    }
    // Every close, even a cancel, judges again so that the marks follow the current codes.
    Judge();
}

void JackSensePanel::Reclassify(SenseRow row) {
    RunParts parts = Parts();
    const RunBoard board = Board();
    pagekit::JackSenseResults& r = state_.jackSense.results;
    switch (row) {
    case SenseRow::LineIn:
        // The line-in jack is measured through its output path in either mode; its output code
        // stays the last classification.
        ClassifyRow(parts, board, row, CodeScheme::Output, CodeField::LineInAsOutput);
        // Outside output mode the line-input code is derived from the output code: output 4 (line
        // in) becomes line-input code 1.
        if (!r.lineInAsOutput)
            r.Code(CodeField::LineIn) =
                static_cast<std::int16_t>(OutputToLineInputCode(r.Code(CodeField::LineInAsOutput)));
        break;
    case SenseRow::MicIn:
        if (r.micInAsOutput)
            ClassifyRow(parts, board, row, CodeScheme::Output, CodeField::MicInAsOutput);
        else
            ClassifyRow(parts, board, row, CodeScheme::MicInput, CodeField::MicIn);
        break;
    case SenseRow::FrontLineIn:
        ClassifyRow(parts, board, row, CodeScheme::LineInput, CodeField::FrontLineIn);
        break;
    case SenseRow::FrontMicIn:
        ClassifyRow(parts, board, row, CodeScheme::MicInput, CodeField::FrontMicIn);
        break;
    default:
        ClassifyRow(parts, board, row, CodeScheme::Output, RowLayout(row).code);
        break;
    }
}

// --- What a run shows -----------------------------------------------------------------------

void JackSensePanel::SetProgress(int percent) {
    gauge_->SetProgress(percent);
}

void JackSensePanel::ShowGauge(bool shown) {
    gauge_->setVisible(shown);
    // repaint paints at once, where update would wait for the event loop.
    if (shown)
        gauge_->repaint();
}

void JackSensePanel::ShowInformation(bool shown) {
    info_->setVisible(shown);
    textBackground_->setVisible(shown);
}

void JackSensePanel::ShowDevice(SenseRow row, const DeviceShown& shown) {
    RowControls& c = Row(row);
    pagekit::LoadJpegPicture(c.connector, static_cast<unsigned>(shown.picture));
    QString text = Text(shown.first);
    // The second text is appended only when it has a key, so only headphone rows read "A / B".
    if (!shown.second.key.empty())
        text += " / " + Text(shown.second);
    c.device->setText(text);
}

void JackSensePanel::EnableCorrection(SenseRow row, bool enabled) {
    Row(row).correction->setEnabled(enabled);
}

void JackSensePanel::Message(std::string_view text) {
    // A plain message box carrying the program's window title.
    platform::MessageBox(text, Flags().windowTitle, platform::MessageBoxKind::Plain);
}

} // namespace jacksense
