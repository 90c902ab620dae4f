#pragma once
// The Lumo notebooks' front jacks on the speaker page: two buttons that switch the front
// headphone jack between "Line In" and "HeadPhone Speaker Out" and the front microphone jack
// between "Mic In" and "HeadPhone Speaker Out", each captioned by the jack's output switch. On
// the notebooks with a front hole the headphone jack has its list instead of a button.
#include <QObject>

class QWidget;

namespace controls {
class TepEfButton;
}
namespace driver {
class Operations;
}
namespace pagekit::text {
class LanguageState;
}

namespace speakers {

class FrontJackToggles : public QObject {
    Q_OBJECT
  public:
    FrontJackToggles(QWidget* frontGroup, driver::Operations& ops,
                     pagekit::text::LanguageState& text);

    // Shows the microphone jack's button and, with `headphoneButton`, the headphone jack's.
    void SetUp(bool headphoneButton);
    bool Shown() const { return shown_; }
    // The captions from the output switches.
    void Refresh();

    controls::TepEfButton* HeadphoneButton() const { return headphone_; }
    controls::TepEfButton* MicInButton() const { return micIn_; }

  private:
    void Toggled(bool headphoneJack);

    driver::Operations& ops_;
    pagekit::text::LanguageState& text_;
    controls::TepEfButton* headphone_;
    controls::TepEfButton* micIn_;
    bool shown_ = false;
};

} // namespace speakers
