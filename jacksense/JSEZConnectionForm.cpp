/*
 * Fills a guide dialog drawn on a background picture with two wells. The left well shows each
 * jack's intended connection; the right well shows what sensing found, a verdict mark per row, and
 * a closing sentence. Rebuild reads the sensing record, the universal-jack registry values and the
 * speaker mode in force. It then picks one of three layouts and lays rows out downwards through
 * DrawRow; BuildSentence names every connector flagged wrong. A record must be set through
 * SetRecordAndRebuild, or the dialog just hides. A named mutex taken on show keeps one guide up at
 * a time on the machine.
 */
#include "jacksense/JSEZConnectionForm.h"

#include "controls/ImageControl.h"
#include "controls/TRzBmpButton.h"
#include "controls/TepLabel.h"
#include "pagekit/Pictures.h"
#include "pagekit/text/LanguageState.h"
#include "platform/DirectSound.h"
#include "platform/Registry.h"
#include "speakers/SpeakerModeAccess.h"

#include <QTimer>

namespace jacksense {
namespace {

using pagekit::CodeField;

// Picture resource numbers passed to LoadJpegPicture.
constexpr int kBackground = 2016, kWideBackground = 2059;
constexpr int kConnectorGeneric = 2017, kConnectorAuto = 2018, kConnectorHeadphone = 2019,
              kConnectorRear = 2020, kConnectorCenLfe = 2021, kConnectorLineIn = 2022,
              kConnectorMic = 2023, kConnectorSide = 2024;
constexpr int kMarkUnknown = 2025, kMarkPowerSpeaker = 2029, kMarkNotConnected = 2030,
              kMarkMicrophone = 2031, kMarkLineDevice = 2032, kMarkHeadphone = 2033;
constexpr int kVerdictRight = 2026, kVerdictWrong = 2028;
// The background's parts (tools/picgen draws them): a title band, two wells (the connectors and
// what was found on them) and the sentence strip; OK below the picture.
constexpr int kPictureHeight = 430, kHeight = kPictureHeight + 44;
// Rows start 84 pixels down and step 44. The bracket rows start a further 20 below their heading.
constexpr int kRowTop = 84, kRowStep = 44, kBracketGap = 20;
constexpr QSize kConnectorSize(48, 36), kMarkSize(36, 36);

// Each well is the dialog width less 50 pixels, halved: 600 gives 275 and 760 gives 355.
int WellWidth(int width) {
    return (width - 2 - 48) / 2;
}

// The mark of a code in each scheme.
int OutputMark(int code) {
    // Output codes 0 to 5 index the table. Any other value, negative included, shows the unknown
    // mark.
    constexpr int marks[] = {kMarkUnknown,   kMarkPowerSpeaker, kMarkMicrophone,
                             kMarkHeadphone, kMarkLineDevice,   kMarkNotConnected};
    return code >= 0 && code <= 5 ? marks[code] : kMarkUnknown;
}
// Line-input codes run 0 to 6, and both 2 and 3 show as not connected.
int LineInputMark(int code) {
    // No signal: nothing plays into the jack, as far as the driver can tell.
    constexpr int marks[] = {kMarkUnknown,      kMarkLineDevice, kMarkNotConnected,
                             kMarkNotConnected, kMarkMicrophone, kMarkPowerSpeaker,
                             kMarkHeadphone};
    return code >= 0 && code <= 6 ? marks[code] : kMarkUnknown;
}
// Mic-input codes run 0 to 5. Code 2 is the not-connected value, which Rebuild also treats as an
// empty jack.
int MicInputMark(int code) {
    constexpr int marks[] = {kMarkUnknown,      kMarkMicrophone, kMarkNotConnected,
                             kMarkPowerSpeaker, kMarkHeadphone,  kMarkLineDevice};
    return code >= 0 && code <= 5 ? marks[code] : kMarkUnknown;
}

} // namespace

// The width is 760 with the wide guide picture and 600 otherwise. Right marks show only on
// manual-selection boards.
TJSEZConnectionForm::TJSEZConnectionForm(const pagekit::text::LanguageState& language,
                                         driver::Operations& ops, const Board& board,
                                         QWidget* parent)
    : controls::SkinDialog("TJSEZConnectionForm", parent,
                           QSize(board.traits.wideGuide ? 760 : 600, kHeight)),
      language_(language), ops_(ops), board_(board), showRightMarks_(board.traits.manualSelection),
      boardPicture_(board.traits.manualSelection && board.codecModel != 9 &&
                    board.codecModel != 10) {
    background_ = new controls::ImageControl("epRegionForm_Background_Image", this);
    background_->move(0, 0);
    pagekit::LoadJpegPicture(background_, board.traits.wideGuide ? kWideBackground : kBackground);
    // Lowered so every later control draws over the picture.
    background_->lower();
    const int well = WellWidth(width());
    // The right well starts after a 17-pixel margin, one well and a 16-pixel gap: with a 600-pixel
    // width, 17 + 275 + 16 = 308.
    const int rightWell = 17 + well + 16;
    connectorHeading_ = AddLabel("ConnectorText_Label", QRect(50, 8, 300, 24));
    QFont bold = connectorHeading_->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 1);
    connectorHeading_->setFont(bold);
    connectorHeading_->SetFontColor(Qt::white);
    channelMode_ = AddLabel("ChannelMode_Label", QRect(width() - 264, 8, 240, 24));
    channelMode_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    channelMode_->setFont(bold);
    channelMode_->SetFontColor(Qt::white);
    connectionHeading_ = AddLabel("ConnectionText_Label", QRect(25, 50, well - 16, 22));
    statusHeading_ = AddLabel("CurStatusText_Label", QRect(rightWell + 8, 50, well - 16, 22));
    QFont heading = connectionHeading_->font();
    heading.setBold(true);
    connectionHeading_->setFont(heading);
    statusHeading_->setFont(heading);
    // Its y is set in Rebuild, just above the bracket rows.
    bracketHeading_ = AddLabel("BracketText_Label", QRect(25, 0, well - 16, 20));
    bracketHeading_->setFont(heading);
    struct Names {
        const char *caption, *connector, *mark, *verdict;
    };
    constexpr Names kNames[kRows] = {
        {"LineOutText_Label", "LineOut_Image", "MarkLineOut_Image", "LineOutResult_Image"},
        {"LineInText_Label", "LineIn_Image", "MarkLineIn_Image", "LineInResult_Image"},
        {"MicInText_Label", "MicIn_Image", "MarkMicIn_Image", "MicInResult_Image"},
        {"RearText_Label", "Rear_Image", "MarkRear_Image", "RearResult_Image"},
        {"CenLfeText_Label", "CenLfe_Image", "MarkCenLfe_Image", "CenLfeResult_Image"},
        {"SideText_Label", "Side_Image", "MarkSide_Image", "SideResult_Image"},
    };
    // Each row's controls are made once; DrawRow supplies geometry and pictures later. Each kind
    // label is named after its mark, so MarkLineOut_Image gives MarkLineOutText_Label.
    for (int r = 0; r < kRows; ++r) {
        RowControls& c = rows_[static_cast<std::size_t>(r)];
        c.caption = AddLabel(kNames[r].caption, {});
        c.connector = new controls::ImageControl(kNames[r].connector, this);
        c.connector->SetStretch(true);
        c.connector->setFixedSize(kConnectorSize);
        c.mark = new controls::ImageControl(kNames[r].mark, this);
        c.mark->SetStretch(true);
        c.mark->setFixedSize(kMarkSize);
        c.kind = AddLabel(QString(kNames[r].mark).replace("_Image", "Text_Label"), {});
        c.verdict = new controls::ImageControl(kNames[r].verdict, this);
    }
    // The sentence sits inside the picture's strip, 57 pixels above its bottom edge.
    sentence_ = AddLabel("Result_Label", QRect(29, kPictureHeight - 57, width() - 58, 42));
    sentence_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QFont small = sentence_->font();
    small.setPointSizeF(small.pointSizeF() * 0.9);
    sentence_->setFont(small);
    // OK sits in the 44 pixels added below the picture.
    ok_ = AddButton("OK_Button", QPoint(width() - 112, kPictureHeight + 9));
    connect(ok_, &controls::TRzBmpButton::Click, this, &QDialog::accept);
}

// The form keeps the pointer, not a copy. Rebuild writes universalJackStatus and speakerConfig
// back into the record.
void TJSEZConnectionForm::SetRecordAndRebuild(pagekit::JackSenseResults* record) {
    record_ = record;
    Rebuild();
}

void TJSEZConnectionForm::Rebuild() {
    // Without a record, or with an unfinished run, the dialog hides and nothing else changes.
    showable_ = record_ && record_->runCompleted;
    if (!showable_) {
        hide();
        return;
    }
    pagekit::JackSenseResults& r = *record_;
    // Cleared first, so a missing key, a failed read or a wrong-size value leaves 0.
    r.universalJackStatus = 0;
    if (board_.traits.readsUajState) {
        platform::RegistryKey key;
        std::int32_t status = 0;
        platform::DWORD type = 0, size = sizeof status;
        if (platform::RegistryKey::Open(platform::RootKey::LocalMachine, "Software\\Corvane\\UAJ",
                                        key) == platform::ERROR_SUCCESS &&
            key.QueryValue("UAJStatus", &type, &status, &size) == platform::ERROR_SUCCESS &&
            size == sizeof status)
            r.universalJackStatus = status;
    }
    std::int32_t automatic = 0;
    // Only this codec model reads the automatic flag. On every other model it stays 0, so
    // universal below returns each jack as sensed.
    if (board_.codecModel == 14) {
        platform::RegistryKey key;
        platform::DWORD type = 0, size = sizeof automatic;
        if (platform::RegistryKey::Open(platform::RootKey::LocalMachine, "Software\\Corvane\\UAJ",
                                        key) != platform::ERROR_SUCCESS ||
            key.QueryValue("AutoNextTime", &type, &automatic, &size) != platform::ERROR_SUCCESS ||
            size != sizeof automatic)
            automatic = 0;
    }
    // The mode in force now, which the verdicts are about.
    platform::IDirectSound* ds = nullptr;
    // A default-device object is used for the query only and released at once. If creation or the
    // query fails, speakerConfig keeps its earlier value.
    if (platform::DirectSoundCreate(nullptr, &ds, nullptr) == platform::DS_OK) {
        platform::DWORD mode = 0;
        if (speakers::QuerySpeakerMode(ops_, ds, &mode) == platform::DS_OK)
            r.speakerConfig = mode;
        ds->Release();
    }
    // No bracket means the back panel; a second bracket adds the side row.
    layout_ = !r.useBracket     ? GuideLayout::BackPanel
              : r.secondBracket ? GuideLayout::BracketWithSide
                                : GuideLayout::Bracket;

    const auto& t = language_;
    const bool bracket = layout_ != GuideLayout::BackPanel;
    connectorHeading_->setText(layout_ == GuideLayout::BracketWithSide ? "Back Connector"
                               : bracket                               ? "Connector"
                                                                       : "Audio Connector");
    connectionHeading_->setText("Connection");
    statusHeading_->setText("Current Connection");
    bracketHeading_->setVisible(bracket);
    bracketHeading_->setText(board_.traits.manualSelection
                                 ? t.LookupText("JackSense", "SKIT", "SURROUND-KIT")
                                 : t.LookupText("SpkCfg", "BackP", "Back Panel"));
    // Only the low byte chooses the text, so 0x107 reads as 7, the eight-channel mode. Modes not
    // listed leave the label empty.
    const std::uint32_t mode = r.speakerConfig & 0xFF;
    QString modeText;
    switch (mode) {
    case 1:
        modeText = t.LookupText("JackSense", "HPMode", "Headpone Mode");
        break;
    case 7:
        modeText = t.LookupText("JackSense", "8chMode", "8 Channel Mode");
        break;
    case 6:
        modeText = t.LookupText("JackSense", "6chMode", "6 Channel Mode");
        break;
    case 3:
        modeText = t.LookupText("JackSense", "4chMode", "4 Channel Mode");
        break;
    case 4:
        modeText = t.LookupText("JackSense", "2chMode", "2 Channel Mode");
        break;
    default:
        break;
    }
    channelMode_->setText(modeText);

    const QString frontSpeaker = t.LookupText("SpkCfg", "FrontSpk", "Front Speaker");
    // Mode 1 labels line-out as headphone; modes 3, 6 and 7 label it as front speaker; anything
    // else labels it as line out.
    const QString lineOutCaption = mode == 1 ? t.LookupText("SpkCfg", "Headphone", "Headphone")
                                   : mode == 3 || mode == 6 || mode == 7
                                       ? frontSpeaker
                                       : t.LookupText("SpkCfg", "SpkOut", "Line Out");
    const QString rearSpeaker = t.LookupText("SpkCfg", "RearSpk", "Rear Speaker");
    const QString centreSpeaker = t.LookupText("SpkCfg", "CenLfeSpk", "Center/Subwoofer Speaker");
    const QString lineIn = t.LookupText("SpkCfg", "LineIn", "Line In");
    const QString micIn = t.LookupText("SpkCfg", "MicIn", "Mic In");

    // Everything is hidden first, so rows the current layout skips stay hidden.
    for (RowControls& c : rows_) {
        c.caption->hide();
        c.connector->hide();
        c.mark->hide();
        c.kind->hide();
        c.verdict->hide();
    }
    // A universal jack in automatic mode shows what it became.
    struct Jack {
        Row row;
        QString caption;
        int connector;
        int mark;
        bool wrong, empty;
    };
    // A jack changes only when the automatic flag and its own auto entry are both set. Its output
    // code then replaces the mark, and code 5 makes the row empty. Codes 2 and 4 switch caption
    // and connector to microphone or line-in. Other codes keep the caption and show the automatic
    // connector.
    const auto universal = [&](std::size_t n, Jack j) {
        if (!automatic || !r.uioAuto[n])
            return j;
        const int code = r.uioCode[n];
        j.mark = OutputMark(code);
        j.empty = code == 5;
        if (code == 2) {
            j.caption = t.LookupText("JackSense", "Microphone", "Microphone");
            j.connector = kConnectorMic;
        } else if (code == 4) {
            j.caption = lineIn;
            j.connector = kConnectorLineIn;
        } else {
            j.connector = kConnectorAuto;
        }
        return j;
    };
    // Line-out uses the output marks, and code 5 counts as empty, which suppresses a right mark.
    const Jack lineOut =
        universal(0, {kLineOut, lineOutCaption, mode == 1 ? kConnectorHeadphone : kConnectorGeneric,
                      OutputMark(r.Code(CodeField::LineOut)), r.Wrong(CodeField::LineOut) != 0,
                      r.Code(CodeField::LineOut) == 5});
    // Retasked as output, the line-in jack is drawn as the rear speaker with output codes. As an
    // input, code 3 is its empty value.
    const Jack lineInJack = universal(
        1,
        r.lineInAsOutput
            ? Jack{kLineIn, rearSpeaker, kConnectorRear,
                   OutputMark(r.Code(CodeField::LineInAsOutput)),
                   r.Wrong(CodeField::LineInAsOutput) != 0, r.Code(CodeField::LineInAsOutput) == 5}
            : Jack{kLineIn, lineIn, kConnectorLineIn, LineInputMark(r.Code(CodeField::LineIn)),
                   r.Wrong(CodeField::LineIn) != 0, r.Code(CodeField::LineIn) == 3});
    // Retasked as output, the mic jack is drawn as centre/subwoofer. As an input, code 2 is its
    // empty value.
    const Jack micInJack = universal(
        2, r.micInAsOutput
               ? Jack{kMicIn, centreSpeaker, kConnectorCenLfe,
                      OutputMark(r.Code(CodeField::MicInAsOutput)),
                      r.Wrong(CodeField::MicInAsOutput) != 0, r.Code(CodeField::MicInAsOutput) == 5}
               : Jack{kMicIn, micIn, kConnectorMic, MicInputMark(r.Code(CodeField::MicIn)),
                      r.Wrong(CodeField::MicIn) != 0, r.Code(CodeField::MicIn) == 2});
    // The three back-panel rows always draw, at 84, 128 and 172.
    int y = kRowTop;
    for (const Jack& j : {lineOut, lineInJack, micInJack}) {
        DrawRow(j.row, y, j.caption, j.connector, j.mark, j.wrong, j.empty);
        y += kRowStep;
    }
    if (bracket) {
        // The bracket's jacks under their own heading, in both wells.
        bracketHeading_->move(bracketHeading_->x(), y - 4);
        y += kBracketGap;
        // Bracket rows pass empty as false. On boards with right marks, every one of them shows a
        // verdict.
        DrawRow(kRear, y, rearSpeaker, kConnectorRear, OutputMark(r.Code(CodeField::Rear)),
                r.Wrong(CodeField::Rear) != 0, false);
        DrawRow(kCenLfe, y + kRowStep, centreSpeaker, kConnectorCenLfe,
                OutputMark(r.Code(CodeField::CenLfe)), r.Wrong(CodeField::CenLfe) != 0, false);
        if (layout_ == GuideLayout::BracketWithSide)
            DrawRow(kSide, y + 2 * kRowStep, "Side Speaker", kConnectorSide,
                    OutputMark(r.Code(CodeField::Side)), r.Wrong(CodeField::Side) != 0, false);
    }
    BuildSentence();
    update();
}

// The caption goes in the left well, with the connector picture right-aligned 12 pixels inside
// that well's edge. The mark, kind text and verdict go in the right well. The kind text is looked
// up from the mark picture, so the two always agree.
void TJSEZConnectionForm::DrawRow(Row row, int y, const QString& caption, int connectorPicture,
                                  int markPicture, bool wrong, bool empty) {
    RowControls& c = rows_[static_cast<std::size_t>(row)];
    const int well = WellWidth(width());
    const int rightWell = 17 + well + 16;
    c.caption->setGeometry(27, y, well - 80, kConnectorSize.height());
    c.caption->setText(caption);
    c.caption->show();
    c.connector->move(17 + well - kConnectorSize.width() - 12, y);
    pagekit::LoadJpegPicture(c.connector, static_cast<unsigned>(connectorPicture));
    c.connector->show();
    c.mark->move(rightWell + 10, y);
    pagekit::LoadJpegPicture(c.mark, static_cast<unsigned>(markPicture));
    c.mark->show();
    c.kind->setGeometry(rightWell + 54, y, well - 100, kMarkSize.height());
    c.kind->setText(KindName(markPicture));
    c.kind->show();
    c.verdict->move(rightWell + well - 36, y + 6);
    // Right marks only where the board shows them, and none on an empty jack.
    const bool verdict = wrong || (showRightMarks_ && !empty);
    // A wrong mark shows on any board; with right marks off, a correct row shows no verdict.
    if (verdict)
        pagekit::LoadJpegPicture(c.verdict, wrong ? kVerdictWrong : kVerdictRight);
    c.verdict->setVisible(verdict);
    (void)boardPicture_;
}

// The unknown mark, and any number not listed, gives Unknown.
QString TJSEZConnectionForm::KindName(int markPicture) const {
    const auto& t = language_;
    switch (markPicture) {
    case kMarkPowerSpeaker:
        return t.LookupText("JackSense", "Aspeaker", "Power Speaker");
    case kMarkMicrophone:
        return t.LookupText("JackSense", "Microphone", "Microphone");
    case kMarkHeadphone:
        return t.LookupText("JackSense", "SHeadphone", "Stereo Headphone") + " / " +
               t.LookupText("JackSense", "Pspeaker", "Passive Speaker");
    case kMarkLineDevice:
        return t.LookupText("JackSense", "SLineIn", "Stereo Line In");
    case kMarkNotConnected:
        return t.LookupText("UAJ", "NoConnect", "Not connected.");
    default:
        return t.LookupText("JackSense", "Unknow", "Unknown");
    }
}

// Lists every field whose wrong flag is set, in the fixed order of names, including the
// front-panel jacks that have no row. With none set the success text is shown. Otherwise the error
// text is followed by the names joined with commas, e.g. "Rear Speaker, Front Mic. ".
void TJSEZConnectionForm::BuildSentence() {
    const pagekit::JackSenseResults& r = *record_;
    const auto& t = language_;
    struct Name {
        CodeField field;
        QString text;
    };
    const QString front = t.LookupText("SpkCfg", "FrontSpk", "Front Speaker");
    const QString rear = t.LookupText("SpkCfg", "RearSpk", "Rear Speaker");
    const QString centre = t.LookupText("SpkCfg", "CenLfeSpk", "Center/Subwoofer Speaker");
    const Name names[] = {
        {CodeField::LineOut, front},
        {CodeField::LineInAsOutput, rear},
        {CodeField::MicInAsOutput, centre},
        {CodeField::LineIn, t.LookupText("JackSense", "LineIn", "Line In Connector")},
        {CodeField::MicIn, t.LookupText("JackSense", "MicIn", "Mic In Connector")},
        {CodeField::Rear, rear},
        {CodeField::CenLfe, centre},
        {CodeField::Side, "Side Speaker"},
        {CodeField::FrontHeadphone, "Front HeadPhone"},
        {CodeField::FrontLineIn, "Front LineIn"},
        {CodeField::FrontMicIn, "Front Mic"},
    };
    QStringList marked;
    for (const Name& n : names)
        if (r.Wrong(n.field))
            marked << n.text;
    if (marked.isEmpty()) {
        sentence_->setText(t.LookupText("JackSense", "CntRight",
                                        "According to the result of sensing, the audio devices "
                                        "have been connected properly."));
        return;
    }
    sentence_->setText(t.LookupText("JackSense", "CntError",
                                    "The audio devices may not be connected properly. Please "
                                    "refer to the correct connection and check below connectors "
                                    ": ") +
                       marked.join(", ") + ". ");
}

QString TJSEZConnectionForm::Sentence() const {
    return sentence_->text();
}

// The title copies the connector heading Rebuild set. If the mutex is already held, no second one
// is taken on a later showing.
void TJSEZConnectionForm::showEvent(QShowEvent* event) {
    setWindowTitle(connectorHeading_->text());
    ok_->SetCaption(language_.LookupText("JackSense", "OK", "OK"));
    controls::SkinDialog::showEvent(event);
    if (mutex_.IsHeld())
        return;
    bool existed = false;
    // existed reports whether the name was already taken. The rejection is queued to the event
    // loop, so it runs after this show has finished.
    mutex_ = platform::NamedMutex::Create(kGuideMutex, existed);
    // Another guide is up on this machine: this one goes at once.
    if (existed)
        QTimer::singleShot(0, this, &QDialog::reject);
}

// accept and reject both end here, including the queued rejection, so the mutex is given up either
// way.
void TJSEZConnectionForm::done(int result) {
    // Held only while shown, so the next showing can take it again.
    mutex_ = platform::NamedMutex();
    controls::SkinDialog::done(result);
}

} // namespace jacksense
