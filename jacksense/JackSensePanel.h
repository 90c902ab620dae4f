#pragma once
// The jack sensing page: for each jack of the board its picture, caption, the device found and a
// correction box; Start, Option and the bracket view; the runs, the judgement and the hand-over
// to the connection guide. A plug notice or the start argument starts a run too.
#include "jacksense/FDSense.h"
#include "jacksense/JackJudge.h"
#include "jacksense/JackThresholds.h"
#include "jacksense/SenseRows.h"
#include "jacksense/SenseRuns.h"
#include "pagekit/PagePanel.h"

#include <array>
#include <memory>

namespace controls {
class ImageControl;
class TepBMPCheckBox;
class TepGauge;
class TepLabel;
} // namespace controls
namespace pagekit {
struct ControlCenter;
}

namespace jacksense {

class TJSCorrectionForm;
class TJSEZConnectionForm;
class TJSOptionForm;
class TJS_WARNING;
class UniversalSense;

class JackSensePanel : public pagekit::PagePanel, private RunPage {
    Q_OBJECT
  public:
    JackSensePanel(pagekit::ControlCenter& state, const QString& name, QWidget* parent);
    ~JackSensePanel() override;

    // The page's initialisation (construction, and again after a language change).
    void SetUp() override;
    std::optional<platform::LRESULT> HandleMessage(platform::UINT message, platform::WPARAM wParam,
                                                   platform::LPARAM lParam) override;

    // The dispatcher. False when it did not run: a run is going on already, or the codec senses
    // nothing.
    bool StartRun();
    void RefreshCaptions();
    // Marks the rows holding a wrong device; true when nothing is wrong.
    bool Judge();
    // Hands the results to the connection guide and shows it (only when `show`).
    void OpenGuide(bool show);

    bool Initialised() const { return initialised_; }
    Verdict LastVerdict() const { return verdict_; }
    JackThresholds& Thresholds() { return thresholds_; }
    const pagekit::JackSenseResults& Results() const;
    std::int32_t ResultDisplayMode() const { return displayMode_; }
    std::int32_t ShowAutoSenseWarn() const { return showWarning_; }
    TJSEZConnectionForm* Guide() const { return guide_; }
    TJSOptionForm* OptionForm() const { return option_; }
    TJSCorrectionForm* CorrectionForm() const { return correction_; }
    TJS_WARNING* WarningForm() const { return warning_; }
    UniversalSense* Universal() const { return universal_.get(); }

  protected:
    void ReadState() override;

  private:
    friend class UniversalSense;
    struct RowControls {
        controls::ImageControl* picture = nullptr;
        controls::TepLabel* caption = nullptr;
        controls::TepLabel* connectDevice = nullptr;
        controls::ImageControl* connector = nullptr;
        controls::ImageControl* wrong = nullptr;
        controls::TepBMPCheckBox* correction = nullptr;
        controls::TepLabel* device = nullptr;
    };

    // RunPage
    void SetProgress(int percent) override;
    void ShowGauge(bool shown) override;
    void ShowInformation(bool shown) override;
    void ShowDevice(SenseRow row, const DeviceShown& shown) override;
    void EnableCorrection(SenseRow row, bool enabled) override;
    void Message(std::string_view text) override;

    void BuildRow(const SenseRowLayout& layout);
    void CreateDialogs();
    void Texts();
    void ClearResults();
    void LoadThresholds();
    void ReadOptions();
    void SetUpBracket();
    void PlaceGroups();
    void SenseAtStart();
    void AfterRun(bool completed);
    void ShowWrongPictures();
    void CorrectionClick(SenseRow row);
    void OptionClick(bool fromLabel);
    void BracketClick();
    void StartClick();
    // Classifies a row again from its stored level (after a correction).
    void Reclassify(SenseRow row);
    RunBoard Board() const;
    RunParts Parts();
    RowControls& Row(SenseRow row) { return rows_[static_cast<std::size_t>(row)]; }
    QString Text(const KindText& t) const;
    void SetCaption(SenseRow row, const char* key, const char* fallback);

    pagekit::ControlCenter& state_;
    EngineContext engineContext_;
    CFDSense engine_{engineContext_};
    JackThresholds thresholds_;
    std::unique_ptr<UniversalSense> universal_;
    bool initialised_ = false;
    bool frontView_ = false;
    bool wrongMarksEnabled_ = true;
    bool argumentRunQueued_ = false;
    std::int32_t displayMode_ = 1;
    std::int32_t showWarning_ = 1;
    Verdict verdict_ = Verdict::NothingWrong;

    std::array<RowControls, kSenseRows> rows_{};
    QWidget* group1_;
    QWidget* group2_;
    QWidget* frontGroup_;
    controls::ImageControl* textBackground_;
    controls::TepLabel* info_;
    controls::TepGauge* gauge_;
    controls::TepBMPCheckBox *start_, *optionBox_, *bracket_;
    controls::TepLabel *startLabel_, *optionLabel_, *bracketLabel_;

    TJS_WARNING* warning_ = nullptr;
    TJSOptionForm* option_ = nullptr;
    TJSCorrectionForm* correction_ = nullptr;
    TJSEZConnectionForm* guide_ = nullptr;
};

} // namespace jacksense
