/*
 * Builds the S/PDIF page's group boxes and their controls at fixed designer coordinates, all of
 * them hidden until the page places them. BuildSpdifGroups makes four boxes and the mute-analog
 * switch. BuildOutput fills an output half with mode buttons from kModes, rate buttons from kRates
 * and an automatic-rate box. BuildInput fills an input half with the status rows, the relock
 * button and the monitor switch. Choice and Toggle pair a control with its caption so the page can
 * show, enable or move both at once, and their methods do nothing for a pair that was never built.
 */
#include "spdif/SpdifGroups.h"

#include "controls/ImageControl.h"
#include "controls/TepBMPButton.h"
#include "controls/TepBMPCheckBox.h"
#include "controls/TepBMPRadioButton.h"
#include "controls/TepBMPSwitch.h"
#include "controls/TepLabel.h"

namespace spdif {
namespace {

const QColor kCaptionColour(0x34, 0x40, 0x58);
const QColor kTitleColour(0x12, 0x2E, 0x66);

// Rows of the output half: the four modes, then the rates, the automatic rate and the analog
// mute; the input half beside it: its heading, lock, rate, validity, auto lock and monitor.
constexpr int kFirstRow = 40, kModeRowHeight = 28;
constexpr int kRateRow = 164, kAutoRateRow = 196, kMuteAnalogRow = 232;
constexpr int kRateStep = 100;
constexpr int kInputRows[] = {72, 100, 128}; // lock, rate, validity
constexpr int kAutoLockRow = 164, kMonitorRow = 204;
constexpr int kInOutInputLeft = 330, kOutMonitorLeft = 330;
constexpr int kLeft = 16;

constexpr QSize kInOutSize(580, 276);
constexpr QSize kOutSize(568, 268);
constexpr QSize kInSize(300, 240);
constexpr QSize kKxSize(440, 132);

// Every caption is 22 pixels high. MakeChoice creates its caption at 0,0 and leaves the placing to
// Choice::Move.
controls::TepLabel* Caption(const QString& name, QWidget* parent, int left, int top, int width) {
    auto* label = new controls::TepLabel(name, parent);
    label->setGeometry(left, top, width, 22);
    label->SetFontColor(kCaptionColour);
    return label;
}

// Object names are the prefix plus the stem, so the same stem gives distinct names in each group,
// for example "SPDIFPanel_SPDIFOUT_48KHZ_epBMPRadioButton" in the separate output group.
Choice MakeChoice(const QString& prefix, std::string_view stem, QWidget* parent, int left, int top,
                  int labelWidth) {
    const QString base =
        prefix + QString::fromLatin1(stem.data(), static_cast<qsizetype>(stem.size()));
    Choice c;
    c.button = new controls::TepBMPRadioButton(base + "_epBMPRadioButton", parent);
    c.label = Caption(base + "_epLabel", parent, 0, 0, labelWidth);
    c.Move(left, top);
    return c;
}

// The caption starts 58 pixels right of the switch and 1 pixel lower. Toggle has no Move, so these
// positions are final unless the widgets are moved directly.
Toggle MakeToggle(const QString& name, QWidget* parent, int left, int top, int labelWidth) {
    Toggle t;
    t.control = new controls::TepBMPSwitch(name + "_epBMPSwitch", parent);
    t.control->move(left, top);
    t.label = Caption(name + "_Label", parent, left + 58, top + 1, labelWidth);
    return t;
}

// The vertical position comes from the row order of kModes, while the array slot comes from the
// mode code. DigitalOnly is row 2, so it lands at 40 + 2 * 28 = 96 but is stored in modes[1].
void BuildOutput(OutputControls& o, const QString& prefix, bool withNinetySix) {
    for (std::size_t row = 0; row < kModes.size(); ++row) {
        const ModeRow& m = kModes[row];
        o.modes[static_cast<std::size_t>(m.mode)] = MakeChoice(
            prefix, m.stem, o.box, kLeft, kFirstRow + static_cast<int>(row) * kModeRowHeight, 290);
    }
    // The combined group skips 96 kHz, which leaves that Choice empty, so Exists() is false for
    // it. Each rate sits 100 pixels further right: 44.1 kHz at 16, 48 kHz at 116 and 96 kHz at
    // 216.
    for (std::size_t i = 0; i < kRates.size(); ++i) {
        if (!kRates[i].inBothGroups && !withNinetySix)
            continue;
        o.rates[i] = MakeChoice(prefix, kRates[i].stem, o.box,
                                kLeft + static_cast<int>(i) * kRateStep, kRateRow, 70);
        o.rates[i].label->setText(QString::fromLatin1(kRates[i].caption));
    }
    o.autoRate = new controls::TepBMPCheckBox(prefix + "AutoSampleRate_CheckBox", o.box);
    o.autoRate->move(kLeft, kAutoRateRow);
    o.autoRateLabel =
        Caption(prefix + "AutoSampleRate_Label", o.box, kLeft + 28, kAutoRateRow - 2, 200);
    o.autoRateLabel->setText(QStringLiteral("AUTO")); // the designer's caption
    // The automatic-rate box and its caption stay hidden until the page learns that the driver
    // offers an automatic rate.
    o.autoRate->hide();
    o.autoRateLabel->hide();
}

// Every input row is offset by left, so the same rows sit at x 330 beside the output half of the
// combined group and at x 16 in the separate input group.
void BuildInput(InputControls& in, const QString& prefix, int left) {
    in.heading = Caption(prefix + "Status_Label", in.box, left, kFirstRow - 2, 240);
    QFont f = in.heading->font();
    f.setBold(true);
    in.heading->setFont(f);
    struct Row {
        const char* what;
        controls::TepLabel** label;
        controls::ImageControl **on, **off;
    };
    // The table holds pointers to InputControls members, so one loop can create the caption and
    // the on/off image pair for lock, rate and validity.
    const Row rows[] = {{"Status", &in.lock, &in.lockOn, &in.lockOff},
                        {"SamplingRate", &in.rate, &in.rateOn, &in.rateOff},
                        {"DataValidation", &in.validity, &in.validOn, &in.validOff}};
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const Row& r = rows[i];
        const QString stem = prefix + QString::fromLatin1(r.what);
        // Both images of a row share one position. The page shows at most one of them at a time,
        // so both start hidden.
        for (auto [image, suffix, picture] : {std::tuple{r.on, "On_Image", "SPDIF_STATUS_ON"},
                                              std::tuple{r.off, "Off_Image", "SPDIF_STATUS_OFF"}}) {
            *image = new controls::ImageControl(stem + QString::fromLatin1(suffix), in.box);
            (*image)->LoadBitmap(QString::fromLatin1(picture));
            (*image)->move(left, kInputRows[i]);
            (*image)->hide();
        }
        *r.label = Caption(stem + "_epLabel", in.box, left + 28, kInputRows[i] - 2, 200);
        (*r.label)->setText(QStringLiteral("-----"));
    }
    in.autoLockButton = new controls::TepBMPButton(prefix + "AutoLock_epBMPButton", in.box);
    in.autoLockButton->SetGlyph(QStringLiteral("SPDIF_RELOCK"));
    in.autoLockButton->move(left, kAutoLockRow);
    in.autoLockLabel =
        Caption(prefix + "AutoLock_epLabel", in.box, left + 34, kAutoLockRow + 1, 200);
    // The input group names its monitor switch its own way.
    const QString monitor = prefix == QStringLiteral("SPDIFPanel_")
                                ? QStringLiteral("SPDIFPanel_RealTimeMonitor")
                                : prefix + "RealTime";
    // With the prefix "SPDIFPanel_", this yields "SPDIFPanel_RealTimeMonitor_epBMPSwitch". The
    // separate input group yields "SPDIFPanel_SPDIFIN_RealTime_epBMPSwitch".
    in.monitor = MakeToggle(monitor, in.box, left, kMonitorRow, 200);
}

} // namespace

// A Choice without a button, such as the 96 kHz slot of the combined group, is ignored. Whenever
// the button exists, the label is taken to exist too.
void Choice::SetVisible(bool visible) const {
    if (!button)
        return;
    button->setVisible(visible);
    label->setVisible(visible);
}

void Choice::SetEnabled(bool enabled) const {
    if (!button)
        return;
    button->setEnabled(enabled);
    label->setEnabled(enabled);
}

void Choice::Move(int left, int top) const {
    if (!button)
        return;
    button->move(left, top);
    label->move(left + 28, top - 2);
}

// Returns 0 for a choice that was never built.
int Choice::Top() const {
    return button ? button->y() : 0;
}

void Toggle::SetVisible(bool visible) const {
    if (!control)
        return;
    control->setVisible(visible);
    label->setVisible(visible);
}

void Toggle::SetEnabled(bool enabled) const {
    if (!control)
        return;
    control->setEnabled(enabled);
    label->setEnabled(enabled);
}

// The style sheet selects by object name, so the frame and background apply to the box itself and
// not to its children. WA_StyledBackground lets a plain QWidget paint that background. The title
// is bold and one point larger than the default font. The box starts hidden.
QWidget* MakeGroupBox(const QString& name, const QString& title, QWidget* parent, QSize size) {
    auto* box = new QWidget(parent);
    box->setObjectName(name);
    box->resize(size);
    box->setAttribute(Qt::WA_StyledBackground);
    box->setStyleSheet(QStringLiteral("#%1 { background: rgba(255,255,255,110); border: 1px solid "
                                      "#8a9ab8; border-radius: 6px; }")
                           .arg(name));
    auto* caption = new controls::TepLabel(name + "_Title_Label", box, title);
    caption->setGeometry(kLeft, 8, size.width() - 2 * kLeft, 22);
    caption->SetFontColor(kTitleColour);
    QFont f = caption->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 1);
    caption->setFont(f);
    box->hide();
    return box;
}

SpdifGroups BuildSpdifGroups(QWidget* page) {
    SpdifGroups g;
    // Designer titles of the groups; the language file has no keys for them.
    g.inOutBox =
        MakeGroupBox("SPDIFPanel_InOut_GroupBox", QStringLiteral("S/PDIF"), page, kInOutSize);
    // The combined group's output and input halves share one box. Its output half has no 96 kHz
    // button and no monitor switch of its own.
    g.inOutOutput.box = g.inOutBox;
    BuildOutput(g.inOutOutput, QStringLiteral("SPDIFPanel_"), false);
    g.inOutInput.box = g.inOutBox;
    BuildInput(g.inOutInput, QStringLiteral("SPDIFPanel_"), kInOutInputLeft);

    g.out.box =
        MakeGroupBox("SPDIFPanel_Out_GroupBox", QStringLiteral("S/PDIF Out"), page, kOutSize);
    BuildOutput(g.out, QStringLiteral("SPDIFPanel_SPDIFOUT_"), true);
    // Only the separate output group has a switch in its own box, at its top right. The page makes
    // it visible only when the monitor program is in use.
    g.out.monitor = MakeToggle(QStringLiteral("SPDIFPanel_Out_RealTime"), g.out.box,
                               kOutMonitorLeft, kFirstRow, 200);
    g.out.monitor.SetVisible(false);

    g.in.box = MakeGroupBox("SPDIFPanel_In_GroupBox", QStringLiteral("S/PDIF In"), page, kInSize);
    BuildInput(g.in, QStringLiteral("SPDIFPanel_SPDIFIN_"), kLeft);

    g.kx.box = MakeGroupBox("SPDIFPanel_KX_Out_GroupBox", QStringLiteral("Digital Audio Out"), page,
                            kKxSize);
    g.kx.enable = new controls::TepBMPCheckBox("SPDIFPanel_KX_Enable_CheckBox", g.kx.box);
    g.kx.enable->move(kLeft, kFirstRow);
    g.kx.enableLabel =
        Caption("SPDIFPanel_KX_Enable_Label", g.kx.box, kLeft + 28, kFirstRow - 2, 380);
    // The KX mode choices are indented beneath the enable box, 30 and 58 pixels below the first
    // row.
    g.kx.digitalOnly = MakeChoice("SPDIFPanel_KX_", "OutputDigitalOnly", g.kx.box, kLeft + 28,
                                  kFirstRow + 30, 340);
    g.kx.digitalAnalog = MakeChoice("SPDIFPanel_KX_", "OutputDigitalAnalog", g.kx.box, kLeft + 28,
                                    kFirstRow + 58, 340);

    // The switch is first a child of the page. SetUpMuteAnalog later moves it into the first shown
    // output group and keeps its coordinates, so row 232 refers to that box.
    g.muteAnalog =
        MakeToggle(QStringLiteral("SPDIFPanel_MuteAnalog"), page, kLeft, kMuteAnalogRow, 220);
    g.muteAnalog.SetVisible(false);
    return g;
}

} // namespace spdif
