#pragma once
// The jack sense page on the codec with universal jacks: its own set-up, captions, run and
// corrections. Each universal jack is measured three ways and classified by a decision tree;
// in automatic mode what it holds retasks it.
#include "jacksense/SenseRows.h"
#include "jacksense/UioThresholds.h"

#include <array>
#include <cstdint>

namespace jacksense {

class JackSensePanel;

class UniversalSense {
  public:
    explicit UniversalSense(JackSensePanel& page) : page_(page) {}

    // What the page's set-up does differently on this codec.
    void SetUp();
    // The run; true when it completed.
    bool Run();
    void RefreshCaptions();

    // The kind the correction dialog starts from, and whether the jack retasks itself.
    int PassedKind(SenseRow row) const;
    bool Automatic(SenseRow row) const;
    // The dialog's answer: kApply with the chosen kind, or kReset.
    void Correct(SenseRow row, int result, int passed, int chosen);

    UioThresholds& Thresholds() { return thresholds_; }
    // "AutoNextTime": the universal jacks retask themselves.
    bool AutoMode() const { return autoMode_ != 0; }

  private:
    // The universal jack (0..2) a row stands for, or -1 for the fixed jacks.
    static int JackOf(SenseRow row);
    static UioRow ThresholdRowOf(SenseRow row);
    // Classifies universal jack n from its three levels, shows it and keeps its code; with
    // `retask`, an automatic jack takes the type of what it holds.
    void ClassifyUniversal(int n, bool retask);
    void ClassifyFixed(SenseRow row);
    bool MeasureUniversal(int n);
    bool MeasureFixed(SenseRow row);
    void ReadAutoMode();
    void WriteType(int n, std::int16_t type);

    JackSensePanel& page_;
    UioThresholds thresholds_;
    std::int32_t autoMode_ = 0;
    bool retaskAsksUioMode_ = false;
    bool failed_ = false;
};

} // namespace jacksense
