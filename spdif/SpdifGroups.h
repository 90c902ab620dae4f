#pragma once
// The S/PDIF page's groups and their controls. The page has three alternatives: one group for
// output and input together (SPDIFPanel_InOut_GroupBox, controls without a prefix), the output
// and input groups apart (SPDIFPanel_Out_GroupBox with SPDIFPanel_SPDIFOUT_ controls,
// SPDIFPanel_In_GroupBox with SPDIFPanel_SPDIFIN_ controls), and the KX AC'97 edition's output
// group (SPDIFPanel_KX_Out_GroupBox). Every group is built hidden; the page shows the ones the
// board flags choose.
#include "spdif/SpdifModes.h"

#include <QString>
#include <QWidget>

#include <array>

namespace controls {
class ImageControl;
class TepBMPButton;
class TepBMPCheckBox;
class TepBMPRadioButton;
class TepBMPSwitch;
class TepLabel;
} // namespace controls

namespace spdif {

// A picture radio button and its caption.
struct Choice {
    controls::TepBMPRadioButton* button = nullptr;
    controls::TepLabel* label = nullptr;

    void SetVisible(bool visible) const;
    void SetEnabled(bool enabled) const;
    void Move(int left, int top) const;
    int Top() const;
    bool Exists() const { return button != nullptr; }
};

// A switch and its caption.
struct Toggle {
    controls::TepBMPSwitch* control = nullptr;
    controls::TepLabel* label = nullptr;

    void SetVisible(bool visible) const;
    void SetEnabled(bool enabled) const;
    bool Exists() const { return control != nullptr; }
};

struct OutputControls {
    QWidget* box = nullptr;
    std::array<Choice, kModeCount> modes;         // by mode code
    std::array<Choice, kRates.size()> rates;      // as kRates; 96 kHz only in the output group
    controls::TepBMPCheckBox* autoRate = nullptr; // automatic sample rate
    controls::TepLabel* autoRateLabel = nullptr;
    Toggle monitor; // SPDIFPanel_Out_RealTime_epBMPSwitch: the output group only

    Choice& Mode(OutputMode m) { return modes[static_cast<std::size_t>(m)]; }
    const Choice& Mode(OutputMode m) const { return modes[static_cast<std::size_t>(m)]; }
};

struct InputControls {
    QWidget* box = nullptr;
    controls::TepLabel* heading = nullptr; // "Status"
    controls::TepLabel* lock = nullptr;
    controls::TepLabel* rate = nullptr;
    controls::TepLabel* validity = nullptr;
    controls::ImageControl *lockOn = nullptr, *lockOff = nullptr;
    controls::ImageControl *rateOn = nullptr, *rateOff = nullptr;
    controls::ImageControl *validOn = nullptr, *validOff = nullptr;
    controls::TepLabel* autoLockLabel = nullptr;
    controls::TepBMPButton* autoLockButton = nullptr;
    Toggle monitor;
};

struct KxOutputControls {
    QWidget* box = nullptr;
    controls::TepBMPCheckBox* enable = nullptr;
    controls::TepLabel* enableLabel = nullptr;
    Choice digitalOnly, digitalAnalog;
};

struct SpdifGroups {
    QWidget* inOutBox = nullptr;
    OutputControls inOutOutput; // the output half of SPDIFPanel_InOut_GroupBox
    InputControls inOutInput;   // its input half
    OutputControls out;
    InputControls in;
    KxOutputControls kx;
    Toggle muteAnalog; // placed in the visible output group
};

// Builds every group, hidden, as children of the page.
SpdifGroups BuildSpdifGroups(QWidget* page);

// A group box: a framed area with its title.
QWidget* MakeGroupBox(const QString& name, const QString& title, QWidget* parent, QSize size);

} // namespace spdif
