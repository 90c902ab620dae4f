#pragma once
// The Intel boards' front-panel options on the speaker page: the "Retain Jack Setting" box, which
// keeps the front jacks as the user chose them across starts, and three lists under the back
// panel's jacks that show (and choose) whether the line-in and microphone jacks are inputs or the
// rear and centre/subwoofer outputs; the line out is always the front speakers.
#include <QObject>

class QComboBox;
class QWidget;

namespace controls {
class TepBMPCheckBox;
class TepLabel;
} // namespace controls
namespace pagekit::text {
class LanguageState;
}

namespace speakers {

class IntelJackOptions : public QObject {
    Q_OBJECT
  public:
    // The box on the page, the lists in the back-panel group.
    IntelJackOptions(QWidget* page, QWidget* backGroup, pagekit::text::LanguageState& text);

    // Shows the box (its stored state, written as off when missing) and, with `lists`, the lists.
    void SetUp(bool lists);
    bool Shown() const { return shown_; }
    // The box as stored: the front jacks are set again at start-up.
    bool RetainJacks() const;
    // The lists show what the two jacks are now.
    void ShowJacks(bool lineInOutput, bool micOutput);
    void RefreshCaptions();

    controls::TepBMPCheckBox* RetainBox() const { return retain_; }
    QComboBox* LineInList() const { return lineIn_; }
    QComboBox* LineOutList() const { return lineOut_; }
    QComboBox* MicInList() const { return micIn_; }

  signals:
    // The user chose what a jack is.
    void LineInChosen(bool output);
    void MicInChosen(bool output);

  private:
    pagekit::text::LanguageState& text_;
    controls::TepBMPCheckBox* retain_;
    controls::TepLabel* retainLabel_;
    QComboBox* lineIn_;
    QComboBox* lineOut_;
    QComboBox* micIn_;
    bool shown_ = false;
};

} // namespace speakers
