/*
 * Draws the back, front and digital-output jack groups of the speaker page and keeps their
 * pictures and captions in step with the driver's pin records. SetUp reads the jack inventory,
 * hides every slot, then takes one layout path: one of two RCA variants, a per-board layout row, a
 * fixed rear count, or a generic layout built from the pins. Each path places jacks through
 * PlaceSlots, which records in drawn_ what is shown; captions are then filled from pin functions
 * and copied into drawnCaptions_. Caption clicks are passed on through CaptionClicked, while a
 * context-menu request toggles a pin's not-connected mark in the driver and in the stored
 * ConnectedPin bitmask. Retask switches the rear line-in and mic pins between input and output and
 * relabels them.
 */
#include "speakers/ConnectorGroups.h"

#include "controls/ImageControl.h"
#include "controls/TepBMPCheckBox.h"
#include "controls/TepLabel.h"
#include "driver/DriverClient.h"
#include "pagekit/ProgramFlags.h"
#include "pagekit/ProgramMessages.h"
#include "pagekit/text/LanguageState.h"
#include "platform/Dialogs.h"
#include "platform/WindowMessages.h"
#include "speakers/FrontJackToggles.h"
#include "speakers/IntelJackOptions.h"
#include "speakers/SharedJackGroup.h"
#include "speakers/SpeakerModes.h"
#include "speakers/SpeakerRegistry.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace speakers {
namespace {

using boards::ConnectorSlot;
namespace lf = boards::layout_flags;

constexpr QColor kCaptionColour(0x12, 0x2E, 0x66);

// Makes a hidden, framed container. The style sheet selects by object name, so the frame and
// background apply to the group itself and not to its child widgets.
QWidget* Group(const QString& name, QWidget* parent, const QRect& geometry) {
    auto* group = new QWidget(parent);
    group->setObjectName(name);
    group->setGeometry(geometry);
    group->setStyleSheet(QStringLiteral("#%1 { background: rgba(255,255,255,110);"
                                        " border: 1px solid #8a9ab8; border-radius: 6px; }")
                             .arg(name));
    group->hide();
    return group;
}

// Places a bold 8-point title along the group's top edge, 8 pixels in from each side, so the group
// must already have its final width when this runs.
controls::TepLabel* Title(const QString& name, QWidget* group) {
    auto* title = new controls::TepLabel(name, group);
    title->setGeometry(8, 2, group->width() - 16, 16);
    QFont f = title->font();
    f.setBold(true);
    f.setPointSize(8);
    title->setFont(f);
    title->SetFontColor(kCaptionColour);
    return title;
}

// The connector pictures by the pin's colour field: rear jacks as connectors, front jacks as
// 40-pixel sockets.
const char* RearPicture(std::uint8_t colour) {
    // Codes 0 and 7, codes 0xA to 0xD and anything above 0xE have no rear picture;
    // DrawGenericLayout draws those grey.
    switch (colour) {
    case 1:
        return "CONNECTOR_BLACK";
    case 2:
        return "CONNECTOR_GRAY";
    case 3:
        return "CONNECTOR_BLUE";
    case 4:
        return "CONNECTOR_GREEN";
    case 5:
        return "CONNECTOR_RED";
    case 6:
        return "CONNECTOR_ORANGE";
    case 8:
        return "CONNECTOR_PURPLE";
    case 9:
        return "CONNECTOR_PINK";
    case 0xE:
        return "CONNECTOR_WHITE";
    default:
        return nullptr;
    }
}

const char* FrontPicture(std::uint8_t colour) {
    static constexpr const char* kNames[] = {
        nullptr,    "40X40BLACK",  "40X40GRAY",   "40X40BLUE",   "40X40GREEN",
        "40X40RED", "40X40ORANGE", "40X40YELLOW", "40X40PURPLE", "40X40PINK"};
    // Only codes 1 to 9 map; 0 and higher codes return null. For example, 0xE (white) has a rear
    // picture but no front one.
    return colour >= 1 && colour <= 9 ? kNames[colour] : nullptr;
}

// The fixed layouts by rear jack count: which rear slots show.
constexpr ConnectorSlot kThreeRear[] = {ConnectorSlot::LineIn, ConnectorSlot::LineOut,
                                        ConnectorSlot::MicIn};
constexpr ConnectorSlot kFourRear[] = {ConnectorSlot::LineIn, ConnectorSlot::LineOut,
                                       ConnectorSlot::MicIn, ConnectorSlot::Rear};
constexpr ConnectorSlot kFiveRear[] = {ConnectorSlot::LineIn, ConnectorSlot::LineOut,
                                       ConnectorSlot::MicIn, ConnectorSlot::Rear,
                                       ConnectorSlot::CenterLfe};
constexpr ConnectorSlot kSixRear[] = {ConnectorSlot::LineIn,    ConnectorSlot::LineOut,
                                      ConnectorSlot::MicIn,     ConnectorSlot::Rear,
                                      ConnectorSlot::CenterLfe, ConnectorSlot::Side};
constexpr ConnectorSlot kFixedFront[] = {ConnectorSlot::FrontHeadphone, ConnectorSlot::FrontMicIn};

} // namespace

// The socket pairs a mode drives on the RCA-colour boards: bit 0 front, 1 centre/subwoofer,
// 2 rear, 3 side.
std::uint32_t RcaSocketMask(std::uint32_t mode) {
    // Only the low byte selects the mode. For example, quad gives 0b0101, which lights the front
    // and rear pairs, and any unlisted mode lights only the front pair.
    switch (mode & 0xFF) {
    case kModeQuad:
        return 0b0101;
    case kModeFivePointOne:
        return 0b0111;
    case kModeSevenPointOne:
        return 0b1111;
    default:
        return 0b0001;
    }
}

namespace {
// Driver pin positions of the rear line in and the rear mic, the two jacks that Retask and
// RefreshCaptions treat as retaskable.
constexpr std::uint32_t kLineInPosition = 6, kRearMicPosition = 4;

} // namespace

// Every widget is created hidden, and SetUp decides what shows. Each picture and caption is
// created in the front or back group, as its pair specifies.
ConnectorGroups::ConnectorGroups(QWidget* page, const ConnectorContext& context)
    : QObject(page), context_(context), page_(page) {
    back_ = Group("SpeakerConfigPanel_Azalia_BackPanel_GroupBox", page, {356, 36, 352, 160});
    front_ = Group("SpeakerConfigPanel_FrontPanel_Azalia_GroupBox", page, {356, 200, 236, 98});
    digital_ = Group("SpeakerConfigPanel_SPDIF_Azalia_GroupBox", page, {598, 200, 110, 98});
    backTitle_ = Title("SpeakerConfigPanel_Azalia_BackPanel_Label", back_);
    frontTitle_ = Title("SpeakerConfigPanel_Azalia_FrontPanel_Label", front_);
    digitalTitle_ = Title("SpeakerConfigPanel_Azalia_SPDIF_Label", digital_);
    digitalPicture_ =
        new controls::ImageControl("SpeakerConfigPanel_Azalia_SPDIF_Out_Image", digital_);
    digitalPicture_->move(7, 26);
    kxDigitalPicture_ =
        new controls::ImageControl("SpeakerConfigPanel_KX_SPDIF_Out_Image", digital_);
    kxDigitalPicture_->hide();
    digitalCaption_ = new controls::TepLabel("SpeakerConfigPanel_Azalia_SPDIF_Out_Label", digital_);
    digitalCaption_->setGeometry(4, 60, 102, 34);
    digitalCaption_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    digitalCaption_->setWordWrap(true);
    digitalCaption_->SetFontColor(kCaptionColour);
    digitalCaption_->hide();
    for (const ConnectorPair& pair : kConnectorPairs) {
        // A slot's number indexes both pictures_ and captions_, so both arrays follow the
        // kConnectorPairs slots.
        const auto i = static_cast<std::size_t>(pair.slot);
        QWidget* group = pair.front ? front_ : back_;
        pictures_[i] = new controls::ImageControl(pair.picture, group);
        pictures_[i]->hide();
        captions_[i] = new controls::TepLabel(pair.caption, group);
        captions_[i]->setWordWrap(true);
        QFont f = captions_[i]->font();
        f.setPointSize(8);
        captions_[i]->setFont(f);
        captions_[i]->SetFontColor(kCaptionColour);
        // This policy is needed for customContextMenuRequested to be emitted, and the handler
        // below relies on that signal.
        captions_[i]->setContextMenuPolicy(Qt::CustomContextMenu);
        captions_[i]->hide();
        connect(captions_[i], &controls::TepLabel::Click, this,
                [this, slot = pair.slot] { emit CaptionClicked(slot); });
        // The other mouse button marks the jack as not connected, or takes the mark off.
        connect(captions_[i], &QWidget::customContextMenuRequested, this,
                [this, slot = pair.slot] { ToggleConnected(slot); });
    }
    for (std::size_t i = 0; i < rca_.size(); ++i) {
        static constexpr const char* kNames[] = {"SpeakerConfigPanel_RCA_LFRF_Image",
                                                 "SpeakerConfigPanel_RCA_LBRB_Image",
                                                 "SpeakerConfigPanel_RCA_CFSUB_Image"};
        rca_[i] = new controls::ImageControl(kNames[i], back_);
        // Places the three RCA pictures side by side, 112 pixels apart, at x = 12, 124 and 236.
        rca_[i]->move(12 + static_cast<int>(i) * 112, 60);
        rca_[i]->hide();
    }
    for (std::size_t i = 0; i < sockets_.size(); ++i) {
        // Names are numbered from 1, so the first socket's image is Socket1_Image.
        sockets_[i] = new controls::ImageControl(
            QStringLiteral("SpeakerConfigPanel_RCA_Socket%1_Image").arg(i + 1), back_);
        sockets_[i]->hide();
    }
    for (std::size_t i = 0; i < socketCaptions_.size(); ++i) {
        socketCaptions_[i] = new controls::TepLabel(
            QStringLiteral("SpeakerConfigPanel_RCA_Socket%1_Label").arg(i + 1), back_);
        socketCaptions_[i]->setWordWrap(true);
        socketCaptions_[i]->SetFontColor(kCaptionColour);
        socketCaptions_[i]->hide();
    }
    rcaCaption_ = new controls::TepLabel("SpeakerConfigPanel_AudioOutput_Label", back_);
    rcaCaption_->setGeometry(12, 30, 320, 20);
    rcaCaption_->SetFontColor(kCaptionColour);
    rcaCaption_->hide();

    frontHeadphone_ = new QComboBox(front_);
    frontHeadphone_->setObjectName("SpeakerConfigPanel_Azalia_FrontHeadPhone_ComboBox");
    frontHeadphone_->hide();
    frontMic_ = new QComboBox(front_);
    frontMic_->setObjectName("SpeakerConfigPanel_Azalia_FrontMicIn_ComboBox");
    frontMic_->hide();
    connect(frontHeadphone_, &QComboBox::activated, this, [this] { FrontComboChosen(true); });
    connect(frontMic_, &QComboBox::activated, this, [this] { FrontComboChosen(false); });

    wizard_ = new controls::TepBMPCheckBox("SpeakerConfigPanel_Azalia_ShowWizard_CheckBox", page);
    wizard_->move(356, 384);
    wizard_->hide();
    wizardLabel_ = new controls::TepLabel("SpeakerConfigPanel_Azalia_ShowWizard_Label", page);
    wizardLabel_->setGeometry(380, 381, 328, 24);
    wizardLabel_->setWordWrap(true);
    wizardLabel_->SetFontColor(kCaptionColour);
    wizardLabel_->hide();
    connect(wizard_, &controls::TepBMPCheckBox::Click, this, [this] {
        // Other programs read the option again when told.
        WriteStoredValue(platform::RootKey::CurrentUser, "Software\\Corvane\\InitAP", "ShowWizard",
                         wizard_->Checked() ? 1 : 0);
        // Broadcasts the registered wizard message with zero parameters after the value is stored,
        // so a program reacting to it reads the new setting.
        platform::BroadcastMessage(
            platform::RegisterWindowMessage(pagekit::messages::kWizardMessage), 0, 0);
    });

    toggles_ = new FrontJackToggles(front_, context_.driver.ops, context_.text);
    intel_ = new IntelJackOptions(page, back_, context_.text);
    // After a list choice the pin is retasked first, and then every caption is rewritten, because
    // retasking changes what RefreshCaptions reads from the driver.
    connect(intel_, &IntelJackOptions::LineInChosen, this, [this](bool output) {
        RetaskLineIn(output);
        RefreshCaptions();
    });
    connect(intel_, &IntelJackOptions::MicInChosen, this, [this](bool output) {
        RetaskRearMic(output);
        RefreshCaptions();
    });
}

controls::ImageControl* ConnectorGroups::Picture(ConnectorSlot slot) const {
    // A slot number past the end of the array, such as the digital output, maps to the digital
    // group's picture.
    return static_cast<std::size_t>(slot) < pictures_.size()
               ? pictures_[static_cast<std::size_t>(slot)]
               : digitalPicture_;
}

controls::TepLabel* ConnectorGroups::Caption(ConnectorSlot slot) const {
    // Like Picture, an out-of-range slot gets the digital group's title label.
    return static_cast<std::size_t>(slot) < captions_.size()
               ? captions_[static_cast<std::size_t>(slot)]
               : digitalTitle_;
}

std::vector<QObject*> ConnectorGroups::CaptionObjects() const {
    return {captions_.begin(), captions_.end()};
}

QString ConnectorGroups::NotConnectedText() const {
    QString text = context_.text.LookupText("UAJ", "NoConnect", "Not connected.");
    // Drops one trailing period, so "Not connected." becomes "Not connected"; NotConnectedCaptions
    // compares captions against this same shortened text.
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

QString ConnectorGroups::Text(JackCaption caption) const {
    const auto& t = context_.text;
    switch (caption) {
    case JackCaption::Speaker:
        return t.LookupText("SpkCfg", "SpkMode", "Speaker");
    case JackCaption::Headphone:
        return t.LookupText("SpkCfg", "Headphone", "Headphone");
    case JackCaption::LineIn:
        return t.LookupText("SpkCfg", "LineIn", "Line In");
    case JackCaption::MicIn:
        return t.LookupText("SpkCfg", "MicIn", "Mic In");
    case JackCaption::NotConnected:
        return NotConnectedText();
    case JackCaption::RearOut:
        return t.LookupText("SpkCfg", "Surround", "Rear Speaker Out");
    case JackCaption::CenterLfeOut:
        return t.LookupText("SpkCfg", "CenLfe", "Center/Subwoofer Speaker Out");
    case JackCaption::SideOut:
        return t.LookupText("SpkCfg", "Side", "Side Speaker Out");
    }
    // Reached only for a value outside the listed enumerators, which gives an empty caption.
    return {};
}

std::optional<boards::ConnectorText> ConnectorGroups::LayoutText(ConnectorSlot slot) const {
    if (!layout_)
        return std::nullopt;
    // Back jacks are searched before front ones, and the first jack with the slot wins; without a
    // layout row there is never any text of the row's own.
    for (const auto& list : {layout_->back, layout_->front})
        for (const boards::LayoutJack& j : list)
            if (j.slot == slot)
                return j.text;
    return std::nullopt;
}

QString ConnectorGroups::LayoutCaption(boards::ConnectorText text) const {
    const auto& t = context_.text;
    switch (text) {
    case boards::ConnectorText::FrontSpeakerOut:
        return t.LookupText("SpkCfg", "Front", "Front Speaker Out");
    case boards::ConnectorText::RearSpeakerOut:
        return t.LookupText("SpkCfg", "Surround", "Rear Speaker Out");
    case boards::ConnectorText::CenterLfeOut:
        return t.LookupText("SpkCfg", "CenLfe", "Center/Subwoofer Speaker Out");
    case boards::ConnectorText::SideSpeakerOut:
        return t.LookupText("SpkCfg", "Side", "Side Speaker Out");
    case boards::ConnectorText::MicIn:
        return t.LookupText("SpkCfg", "MicIn", "Mic In");
    case boards::ConnectorText::LineIn:
        return t.LookupText("SpkCfg", "LineIn", "Line In");
    case boards::ConnectorText::Headphone:
        return t.LookupText("SpkCfg", "Headphone", "Headphone");
    case boards::ConnectorText::LineOut:
        return t.LookupText("SpkCfg", "SpkOut", "Line Out");
    }
    return {};
}

bool ConnectorGroups::CaptionClicksRetask() const {
    // With a layout row, the row must also carry the retask flag; without one, rear retasking
    // alone decides.
    return rearRetasking_ && (!layout_ || layout_->Has(lf::kCaptionClicksRetask));
}

bool ConnectorGroups::SetUp() {
    const pagekit::ProgramFlags& flags = context_.flags;
    const auto& traits = flags.board.second.traits;
    driver::Operations& ops = context_.driver.ops;
    // The traits below can force retasking and front-panel presence on even when the pins do not
    // report them. A failed pin is reported only when insert adds it, so calling SetUp again
    // repeats no message.
    jacks_ = ReadJackInventory(ops, traits.fixedFrontHeadphoneWord);
    // Each pin that cannot be read is reported once, also when the jacks are read again.
    for (const std::uint32_t item : jacks_.failedItems)
        if (reportedPins_.insert(item).second)
            platform::MessageBox("GetAzPinWidgetConfig return Fail", flags.windowTitle,
                                 platform::MessageBoxKind::Plain);
    if (traits.threeJackBackPanel)
        jacks_.rearRetasking = true;
    if (traits.frontPanelFitted)
        jacks_.frontPanelPresent = true;
    rearRetasking_ = jacks_.rearRetasking;
    // Colour swaps are applied to the records here, before any layout draws from them.
    for (JackRecord& jack : jacks_.jacks)
        ShowPinColourPicture(jack);

    // Reset before drawing, because only DrawLayoutRow sets it again, and every later check of
    // layout_ depends on that.
    layout_ = nullptr;
    HideAllSlots();
    // Only one branch draws, and the RCA checks come first, so a board with an RCA flag and also a
    // layout row is drawn as RCA.
    if (flags.board.first.lumoRcaBoard) {
        DrawRcaLayout();
    } else if (flags.board.first.rcaColourBoard) {
        DrawRcaColourLayout();
    } else if (const boards::ConnectorLayout* row = flags.board.first.connectorLayout) {
        DrawLayoutRow(*row);
    } else if (traits.fixedRearLayout != boards::FixedRearLayout::None) {
        // A board that always has three jacks uses three whatever the pins report; otherwise the
        // counted rear jacks choose the list, so a count of 5 gives kFiveRear.
        DrawFixedRearLayout(traits.fixedRearLayout == boards::FixedRearLayout::AlwaysThreeJacks
                                ? 3
                                : jacks_.rearJacks);
    } else {
        DrawGenericLayout();
    }
    if (KxHdEdition())
        ApplyKxHdEdition();
    back_->show();
    // The RCA-colour boards carry their digital output among the sockets.
    digital_->setVisible(!flags.board.first.rcaColourBoard);
    front_->setVisible(jacks_.frontPanelPresent);
    lumoFrontHole_ = traits.lumoFrontHole;
    // The notebook front hole and the front combos exclude each other: with the hole, its own list
    // is used instead.
    frontCombos_ = !lumoFrontHole_ &&
                   (flags.board.first.intelFrontPanelOptions || traits.frontJackFunctionFeature);
    SetFrontCombosVisible(frontCombos_ && jacks_.frontPanelPresent);
    if (lumoFrontHole_ && jacks_.frontPanelPresent) {
        // The notebook's front hole: headphone, speaker or line in, in place of its caption.
        Caption(ConnectorSlot::FrontHeadphone)->hide();
        frontHeadphone_->setGeometry(120, 64, 110, 24);
        frontHeadphone_->show();
    }
    if (traits.lumoFrontToggles && jacks_.frontPanelPresent) {
        // The buttons stand for the captions, under the pictures; the front hole keeps its list.
        Caption(ConnectorSlot::FrontMicIn)->hide();
        Picture(ConnectorSlot::FrontMicIn)->move(41, 20);
        Picture(ConnectorSlot::FrontHeadphone)->move(155, 20);
        if (!lumoFrontHole_)
            Caption(ConnectorSlot::FrontHeadphone)->hide();
        toggles_->SetUp(!lumoFrontHole_);
    }
    const bool wizard = traits.lumoFrontHole;
    wizard_->setVisible(wizard);
    wizardLabel_->setVisible(wizard);
    // The lists stand under the three jacks that retask; the box shows on every such board.
    if (flags.board.first.intelFrontPanelOptions)
        intel_->SetUp(rearRetasking_);
    RefreshGroupCaptions();
    RefreshCaptions();
    for (std::size_t i = 0; i < captions_.size(); ++i)
        drawnCaptions_[i] = captions_[i]->text();
    RefreshFrontCombos();
    RefreshWizardOption();
    // Front jacks are retained only on the first SetUp, because setUp_ is set just after.
    if (!setUp_ && intel_->Shown() && intel_->RetainJacks())
        RetainFrontJacks();
    setUp_ = true;
    // Tells the caller whether a front panel is present and shown.
    return jacks_.frontPanelPresent;
}

void ConnectorGroups::ShowPinColourPicture(JackRecord& jack) {
    // Some boards' black and orange jacks are wired the other way round; the record keeps the
    // swap so later drawing sees the same colour.
    if (context_.flags.board.second.traits.blackOrangeJacksSwapped) {
        // Colour 1 becomes 6 and 6 becomes 1; every other code stays as it is.
        if (jack.colour == 1)
            jack.colour = 6;
        else if (jack.colour == 6)
            jack.colour = 1;
    }
    const char* name = FrontPicture(jack.colour);
    if (!name)
        return;
    // Every pair at this pin gets the 40-pixel picture, and a layout drawn later can load another
    // picture over it.
    for (const ConnectorPair& pair : kConnectorPairs)
        if (PinItemOf(pair.position) == jack.pinItem)
            pictures_[static_cast<std::size_t>(pair.slot)]->LoadBitmap(name);
}

void ConnectorGroups::HideAllSlots() {
    // drawn_ is cleared here and set again only by PlaceSlots.
    drawn_.fill(false);
    for (auto* p : pictures_)
        p->hide();
    for (auto* c : captions_)
        c->hide();
    for (auto* r : rca_)
        r->hide();
    for (auto* socket : sockets_)
        socket->hide();
    for (auto* caption : socketCaptions_)
        caption->hide();
    rcaCaption_->hide();
}

void ConnectorGroups::PlaceSlots(std::span<const ConnectorSlot> back,
                                 std::span<const ConnectorSlot> front) {
    // The KX HD edition draws its back panel compact, except around the RCA sockets.
    const bool compactBack = (layout_ && layout_->Has(lf::kBackCompact)) ||
                             (KxHdEdition() && !context_.flags.board.first.rcaColourBoard);
    const bool compactFront = layout_ && layout_->Has(lf::kFrontCompact);
    const bool noBorder = layout_ && layout_->Has(lf::kCaptionsWithoutBorder);
    int cell = 0;
    for (ConnectorSlot slot : back) {
        const auto i = static_cast<std::size_t>(slot);
        const int column = cell % 2, row = cell / 2;
        // Back jacks fill two columns 172 pixels apart. For example, the fourth jack (cell 3) goes
        // to column 1, row 1: x 180 and y 66, or y 62 when compact.
        const int x = 8 + column * 172, y = 20 + row * (compactBack ? 42 : 46);
        pictures_[i]->move(x, y);
        // The caption sits 52 pixels to the right of its picture and is 116 pixels wide and 40
        // high.
        captions_[i]->setGeometry(x + 52, y, 116, 40);
        captions_[i]->setAlignment(
            (layout_ && layout_->Has(lf::kBackCaptionsLeft) ? Qt::AlignLeft : Qt::AlignHCenter) |
            Qt::AlignVCenter);
        captions_[i]->setFrameShape(noBorder ? QFrame::NoFrame : QFrame::StyledPanel);
        pictures_[i]->show();
        captions_[i]->show();
        drawn_[i] = true;
        ++cell;
    }
    cell = 0;
    for (ConnectorSlot slot : front) {
        const auto i = static_cast<std::size_t>(slot);
        // Front jacks go in one row. For example, cell 2 is at x 156 (144 when compact), with its
        // picture 16 pixels further right and its caption below at y 62.
        const int x = 4 + cell * (compactFront ? 70 : 76);
        pictures_[i]->move(x + 16, 20);
        captions_[i]->setGeometry(x, 62, 72, 34);
        captions_[i]->setAlignment(
            (layout_ && layout_->Has(lf::kFrontCaptionsLeft) ? Qt::AlignLeft : Qt::AlignHCenter) |
            Qt::AlignTop);
        captions_[i]->setFrameShape(noBorder ? QFrame::NoFrame : QFrame::StyledPanel);
        pictures_[i]->show();
        captions_[i]->show();
        drawn_[i] = true;
        ++cell;
    }
}

// When rearJacks is false only the front jacks are collected; the RCA layouts call it that way
// because they draw their own back panel.
void ConnectorGroups::DrawGenericLayout(bool rearJacks) {
    std::vector<ConnectorSlot> back, front;
    for (const ConnectorPair& pair : kConnectorPairs) {
        const JackRecord* jack = FindJack(jacks_, PinItemOf(pair.position));
        // A jack without a physical connection is not drawn.
        if (!jack || jack->connectivity == 1)
            continue;
        // A board with a front line-in caption shows the front line in and not the front
        // headphone; every other board shows the headphone and not the line in.
        if (pair.slot == ConnectorSlot::FrontLineIn &&
            !context_.flags.board.second.traits.frontLineInCaption)
            continue;
        if (pair.slot == ConnectorSlot::FrontHeadphone &&
            context_.flags.board.second.traits.frontLineInCaption)
            continue;
        // A colour without a picture (unknown, other or a reserved code) is drawn grey.
        if (jack->location == kLocationFront) {
            const char* name = FrontPicture(jack->colour);
            pictures_[static_cast<std::size_t>(pair.slot)]->LoadBitmap(name ? name : "40X40GRAY");
            // Slots are collected in kConnectorPairs order, and that order sets their cells in
            // each group.
            front.push_back(pair.slot);
        } else if (rearJacks) {
            const char* name = RearPicture(jack->colour);
            pictures_[static_cast<std::size_t>(pair.slot)]->LoadBitmap(name ? name
                                                                            : "CONNECTOR_GRAY");
            back.push_back(pair.slot);
        }
    }
    PlaceSlots(back, front);
    // The digital picture is loaded even when the digital group stays hidden.
    digitalPicture_->LoadBitmap("SPDIF_BLACK_GREEN");
}

void ConnectorGroups::DrawLayoutRow(const boards::ConnectorLayout& row) {
    layout_ = &row;
    // The row decides retasking, replacing the value SetUp took from the inventory.
    rearRetasking_ = row.Has(lf::kRearRetasking);
    std::vector<ConnectorSlot> back, front;
    // The side jack is drawn only when the driver reports more than seven channels.
    const bool side = context_.flags.maxChannelsReported > 7;
    for (const boards::LayoutJack& j : row.back)
        if (j.slot != ConnectorSlot::Side || side)
            back.push_back(j.slot);
    for (const boards::LayoutJack& j : row.front)
        front.push_back(j.slot);
    // Picture names arrive as Latin-1 byte spans with an explicit length, not as zero-terminated
    // strings.
    for (const boards::LayoutPicture& p : row.pictures)
        Picture(p.slot)->LoadBitmap(
            QString::fromLatin1(p.bitmap.data(), static_cast<qsizetype>(p.bitmap.size())));
    PlaceSlots(back, front);
}

void ConnectorGroups::DrawFixedRearLayout(int rearJacks) {
    // Counts other than 4, 5 or 6 draw three jacks; a count of 6 draws the side jack only with
    // more than seven channels, and otherwise draws five.
    std::span<const ConnectorSlot> back = kThreeRear;
    if (rearJacks == 4)
        back = kFourRear;
    else if (rearJacks == 5)
        back = kFiveRear;
    else if (rearJacks == 6)
        back = context_.flags.maxChannelsReported > 7 ? std::span<const ConnectorSlot>(kSixRear)
                                                      : kFiveRear;
    static constexpr std::pair<ConnectorSlot, const char*> kPictures[] = {
        {ConnectorSlot::LineIn, "CONNECTOR_BLUE"},      {ConnectorSlot::LineOut, "CONNECTOR_GREEN"},
        {ConnectorSlot::MicIn, "CONNECTOR_PINK"},       {ConnectorSlot::Rear, "CONNECTOR_BLACK"},
        {ConnectorSlot::CenterLfe, "CONNECTOR_ORANGE"}, {ConnectorSlot::Side, "CONNECTOR_GRAY"}};
    // All six pictures are loaded even when fewer slots are placed; the slots not placed stay
    // hidden.
    for (const auto& [slot, name] : kPictures)
        Picture(slot)->LoadBitmap(name);
    PlaceSlots(back, kFixedFront);
    digitalPicture_->LoadBitmap("SPDIF_B_R");
}

void ConnectorGroups::DrawRcaLayout() {
    rcaCaption_->show();
    for (auto* r : rca_)
        r->show();
    ShowModeSockets(kStereoWide);
    // The front panel is drawn from the pins as usual.
    DrawGenericLayout(false);
}

void ConnectorGroups::DrawRcaColourLayout() {
    static constexpr const char* kCaptions[][3] = {
        {"SpkCfg", "FrontSpk", "Front Speaker"},
        {"SpkCfg", "CenLfeSpk", "Center/Subwoofer Speaker"},
        {"SpkCfg", "RearSpk", "Rear Speaker"},
        {"SpkCfg", "Side", "Side Speaker Out"},
    };
    // Lays out four pairs in two columns 172 pixels apart and rows 66 apart. For example, pair 3
    // (side) sits at x 180, y 88, with its sockets at 180 and 222 and its caption at 268; sockets_
    // holds two sockets per caption.
    for (std::size_t pair = 0; pair < socketCaptions_.size(); ++pair) {
        const int x = 8 + static_cast<int>(pair % 2) * 172,
                  y = 22 + static_cast<int>(pair / 2) * 66;
        sockets_[2 * pair]->move(x, y);
        sockets_[2 * pair + 1]->move(x + 42, y);
        socketCaptions_[pair]->setGeometry(x + 88, y, 80, 40);
        socketCaptions_[pair]->setText(
            context_.text.LookupText(kCaptions[pair][0], kCaptions[pair][1], kCaptions[pair][2]));
        socketCaptions_[pair]->show();
    }
    for (auto* socket : sockets_)
        socket->show();
    ShowModeSockets(kStereoWide);
    // The front panel is drawn from the pins as usual.
    DrawGenericLayout(false);
}

void ConnectorGroups::ShowModeSockets(std::uint32_t mode) {
    if (context_.flags.board.first.rcaColourBoard) {
        // Each socket pair lights up when the mode drives it.
        static constexpr const char* kLit[][2] = {{"RCA_CON_WHITE", "RCA_CON_RED"},
                                                  {"RCA_CON_GREEN", "RCA_CON_PINK"},
                                                  {"RCA_CON_BLUE", "RCA_CON_GRAY"},
                                                  {"RCA_CON_BROWN", "RCA_CON_SKIN"}};
        // Bit n of the mask lights pair n, in the caption order front, centre/subwoofer, rear,
        // side; unlit sockets get the disabled picture.
        const std::uint32_t used = RcaSocketMask(mode);
        for (std::size_t pair = 0; pair < 4; ++pair)
            for (std::size_t side = 0; side < 2; ++side)
                sockets_[2 * pair + side]->LoadBitmap(used >> pair & 1 ? kLit[pair][side]
                                                                       : "RCA_CON_DISABLE");
        return;
    }
    if (!context_.flags.board.first.lumoRcaBoard)
        return;
    const SpeakerMode* m = ModeOfDirectSound(mode);
    // An unknown mode counts as two channels. Six channels light all three RCA pictures, while
    // four leave the centre/subwoofer picture grey.
    const std::uint32_t channels = m ? m->channels : 2;
    rca_[0]->LoadBitmap("RCA_LFRF");
    rca_[1]->LoadBitmap(channels >= 4 ? "RCA_LBRB" : "RCA_LBRB_GRAY");
    rca_[2]->LoadBitmap(channels >= 6 ? "RCA_CFSUB" : "RCA_CFSUB_GRAY");
}

void ConnectorGroups::RefreshGroupCaptions() {
    const auto& t = context_.text;
    const bool frontCaption = !(layout_ && layout_->Has(lf::kFrontWithoutCaption));
    backTitle_->setText(t.LookupText("SpkCfg", "BackP", "Back Panel"));
    // A row flagged as having no front caption leaves the front title empty.
    frontTitle_->setText(frontCaption ? t.LookupText("SpkCfg", "FrontP", "Front Panel")
                                      : QString());
    QString digital = t.LookupText("S-Bracket", "Bracket3", "SPDIF Out");
    // Everything from the first '(' on is dropped, so "SPDIF Out (coax)" becomes "SPDIF Out".
    if (const auto cut = digital.indexOf(QLatin1Char('(')); cut >= 0)
        digital = digital.left(cut).trimmed();
    digitalTitle_->setText(digital);
    rcaCaption_->setText(t.LookupText("SpkCfg", "AudioOutput", "AUDIO OUTPUT"));
    wizardLabel_->setText(t.LookupText("SpkCfg", "ShowWizard",
                                       "Show audio wizard when headphone or line in is inserted."));
    if (intel_->Shown())
        intel_->RefreshCaptions();
    if (KxHdEdition())
        RefreshKxCaptions();
}

void ConnectorGroups::RefreshCaptions() {
    driver::Operations& ops = context_.driver.ops;
    for (const ConnectorPair& pair : kConnectorPairs) {
        controls::TepLabel* caption = captions_[static_cast<std::size_t>(pair.slot)];
        driver::PinFunctionRecord record;
        // A pin whose record cannot be read keeps its current caption.
        if (!ops.GetPinFunction(pair.position, record))
            continue;
        std::optional<bool> output;
        // Only on retasking boards is the direction of the two retaskable pins read and passed on;
        // on other boards it stays unset.
        if (rearRetasking_ &&
            (pair.position == kLineInPosition || pair.position == kRearMicPosition))
            output = ops.PinIsOutput(pair.position) == 1;
        const std::optional<JackCaption> text = CaptionOfRecord(pair.position, record, output);
        // A pin with no caption for its record leaves the label as it is.
        if (!text)
            continue;
        // A layout row writes its own captions; the line out shows the mode.
        if (*text != JackCaption::NotConnected) {
            if (const std::optional<boards::ConnectorText> own = LayoutText(pair.slot)) {
                caption->setText(LayoutCaption(*own));
                continue;
            }
            // Position 0 is the line out. A zero mode falls through to the plain caption for the
            // record.
            if (pair.position == 0 && lineOutMode_) {
                caption->setText(LineOutCaptionOf(lineOutMode_, context_.text));
                continue;
            }
        }
        caption->setText(Text(*text));
    }
    if (intel_->Shown())
        intel_->ShowJacks(LineInIsOutput(), RearMicIsOutput());
    // The front toggles are refreshed as well, even when no caption changed.
    toggles_->Refresh();
}

void ConnectorGroups::ShowLineOutCaption(std::uint32_t mode) {
    // The mode is stored even when the caption is left alone, so a later RefreshCaptions uses it
    // once the not-connected mark is taken off.
    lineOutMode_ = mode;
    driver::PinFunctionRecord record;
    // A line out marked not connected keeps that caption.
    if (context_.driver.ops.GetPinFunction(0, record) && record.marked == 1)
        return;
    Caption(ConnectorSlot::LineOut)->setText(LineOutCaptionOf(mode, context_.text));
}

void ConnectorGroups::EnableCaptionsForMode(std::uint32_t channels) {
    // For example, 6 channels enable the rear and centre/subwoofer captions and disable the side
    // one.
    if (!context_.flags.board.second.traits.captionsFollowMode)
        return;
    Caption(ConnectorSlot::Rear)->setEnabled(channels >= 4);
    Caption(ConnectorSlot::CenterLfe)->setEnabled(channels >= 6);
    Caption(ConnectorSlot::Side)->setEnabled(channels >= 8);
}

std::optional<std::uint32_t> ConnectorGroups::PositionOfSlot(ConnectorSlot slot) const {
    // Slots without a pair, such as the digital output, have no position.
    if (static_cast<std::size_t>(slot) >= kConnectorPairs.size())
        return std::nullopt;
    // One maker's boards carry the rear and side jacks in each other's place.
    if (context_.flags.board.second.traits.rearSideCaptionsSwapped) {
        if (slot == ConnectorSlot::Rear)
            return PairOf(ConnectorSlot::Side).position;
        if (slot == ConnectorSlot::Side)
            return PairOf(ConnectorSlot::Rear).position;
    }
    return PairOf(slot).position;
}

void ConnectorGroups::Retask(std::uint32_t position, bool output) {
    // Does nothing on boards without rear retasking, so the lists cannot change a pin there.
    if (!rearRetasking_)
        return;
    const auto& traits = context_.flags.board.second.traits;
    driver::Operations& ops = context_.driver.ops;
    const bool mic = position == kRearMicPosition;
    if (mic && traits.rearMicNeverRetasked)
        return;
    // Some boards also need the pin's function record rewritten: headphone for output, and
    // otherwise microphone or line in, depending on the pin.
    if (traits.retaskWritesFunctionRecord) {
        driver::PinFunctionRecord record;
        if (ops.GetPinFunction(position, record)) {
            record.function =
                output ? kFunctionHeadphone : (mic ? kFunctionMicrophone : kFunctionLineIn);
            ops.SetPinFunction(position, record);
        }
    }
    // The caption shows output only if the driver accepted the write by returning 1; a failed
    // switch to output shows the input caption.
    const bool written = ops.SetPinOutput(position, output ? 1 : 0) == 1;
    const bool isOutput = written && output;
    const ConnectorSlot slot = mic ? ConnectorSlot::MicIn : ConnectorSlot::LineIn;
    // A layout row keeps its own captions. Without one, a rear line in set to output reads as the
    // rear speaker output, and a rear mic set to output reads as the centre/subwoofer output.
    if (!layout_)
        Caption(slot)->setText(Text(isOutput
                                        ? (mic ? JackCaption::CenterLfeOut : JackCaption::RearOut)
                                        : (mic ? JackCaption::MicIn : JackCaption::LineIn)));
    // On boards with a front stereo mic jack, the front line-in caption copies the rear line-in
    // caption.
    if (!mic && traits.frontStereoMicJack)
        Caption(ConnectorSlot::FrontLineIn)->setText(Caption(ConnectorSlot::LineIn)->text());
}

void ConnectorGroups::RetaskLineIn(bool output) {
    Retask(kLineInPosition, output);
}

void ConnectorGroups::RetaskRearMic(bool output) {
    Retask(kRearMicPosition, output);
}

// A result of 1 from the driver means output; any other value counts as input.
bool ConnectorGroups::LineInIsOutput() const {
    return context_.driver.ops.PinIsOutput(kLineInPosition) == 1;
}

bool ConnectorGroups::RearMicIsOutput() const {
    return context_.driver.ops.PinIsOutput(kRearMicPosition) == 1;
}

std::array<bool, boards::kCaptionedSlots> ConnectorGroups::NotConnectedCaptions() const {
    std::array<bool, boards::kCaptionedSlots> marks{};
    const QString text = NotConnectedText();
    // Compares each caption with the shortened not-connected text, so the marks can be put back by
    // RestoreNotConnected after the captions are rewritten.
    for (std::size_t i = 0; i < captions_.size(); ++i)
        marks[i] = captions_[i]->text() == text;
    return marks;
}

void ConnectorGroups::RestoreNotConnected(const std::array<bool, boards::kCaptionedSlots>& marks) {
    const QString text = NotConnectedText();
    for (std::size_t i = 0; i < captions_.size(); ++i)
        if (marks[i])
            captions_[i]->setText(text);
}

void ConnectorGroups::ToggleConnected(ConnectorSlot slot) {
    // A layout row without the retask flag ignores the toggle; without a row, the checks below
    // decide.
    if (layout_ && !layout_->Has(lf::kCaptionClicksRetask))
        return;
    const std::optional<std::uint32_t> position = PositionOfSlot(slot);
    if (!position)
        return;
    driver::Operations& ops = context_.driver.ops;
    driver::PinFunctionRecord record;
    // The pin must exist and be markable, and a failed write leaves both the caption and the
    // stored mask unchanged.
    if (!ops.GetPinFunction(*position, record) || record.exists == 0 || record.markable == 0)
        return;
    record.marked = record.marked == 1 ? 0 : 1;
    if (!ops.SetPinFunction(*position, record))
        return;
    const auto i = static_cast<std::size_t>(slot);
    // Taking the mark off restores the caption saved at the end of SetUp.
    captions_[i]->setText(record.marked == 1 ? NotConnectedText() : drawnCaptions_[i]);
    // A missing value reads as -1, which has every bit set; marking pin 4 clears bit 0x10, and
    // unmarking it sets that bit again.
    auto pins = static_cast<std::uint32_t>(ReadInitAp("ConnectedPin", -1));
    if (record.marked == 1)
        pins &= ~(1u << *position);
    else
        pins |= 1u << *position;
    WriteInitAp("ConnectedPin", static_cast<std::int32_t>(pins));
}

} // namespace speakers
