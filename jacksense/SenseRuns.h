#pragma once
// The jack-sense runs: which procedure a codec takes, and the measured and driver-reported runs
// that route each jack, measure it, restore the jacks and keep the results. The universal-jack
// codec's run is UniversalRun.h.
#include "jacksense/JackKinds.h"
#include "jacksense/JackThresholds.h"
#include "jacksense/SenseRows.h"
#include "pagekit/JackSenseResults.h"

#include <cstdint>
#include <string_view>

namespace driver {
class Operations;
}
namespace mixer {
class MixerAccess;
}

namespace jacksense {

class CFDSense;

// A device as a row shows it: its picture and its text, two texts joined by " / ".
struct DeviceShown {
    int picture = 0;
    KindText first, second;
};
// How a kind shows, with the board's picture for an empty jack.
DeviceShown ShownOf(JackKind kind, bool notConnectedShowsNoSignal);

// What a run shows and asks of the page it runs on.
class RunPage {
  public:
    virtual ~RunPage() = default;
    virtual void SetProgress(int percent) = 0;
    virtual void ShowGauge(bool shown) = 0;
    // The information text and its background.
    virtual void ShowInformation(bool shown) = 0;
    virtual void ShowDevice(SenseRow row, const DeviceShown& shown) = 0;
    virtual void EnableCorrection(SenseRow row, bool enabled) = 0;
    // A plain message box.
    virtual void Message(std::string_view text) = 0;
};

struct RunParts {
    driver::Operations& ops;
    mixer::MixerAccess& mixer;
    CFDSense& engine;
    pagekit::JackSenseResults& results;
    JackThresholds& thresholds;
    RunPage& page;
};

struct RunBoard {
    std::uint16_t codecModel = 0, revision = 0;
    bool kxFrontPanelSense = false;
    bool bracketSettingRead = false; // "UseBracket" is read after a run
    bool notConnectedShowsNoSignal = false;
};

enum class RunKind {
    None,
    Universal,
    MeasuredFrontPanel,
    MeasuredSharedJack,
    ReportedWithPresence,
    Reported
};
RunKind ChooseRun(const RunBoard& board);

// The level the engine reports, raised by what the codec's sensing path takes away (dB).
double LevelOffset(std::uint16_t codecModel, std::uint16_t revision);

// Each returns whether the run completed (no jack step failed). A run that could not start
// shows why and restores what it changed.
bool MeasuredRun(RunParts& parts, const RunBoard& board);
bool ReportedRun(RunParts& parts, const RunBoard& board, bool presenceCheck);

// "UseBracket" under HKLM "Software\Ostrel\AC97 Audio": 0 when missing.
std::int32_t ReadUseBracket();

// Classifies a row's level with its thresholds and shows it: the code goes to the row's field
// in `scheme`, the sensed flag is set and the correction box follows (off for an empty jack).
void ClassifyRow(RunParts& parts, const RunBoard& board, SenseRow row, CodeScheme scheme,
                 pagekit::CodeField field);

} // namespace jacksense
