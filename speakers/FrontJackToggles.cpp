#include "speakers/FrontJackToggles.h"

#include "controls/TepEfButton.h"
#include "driver/Operations.h"
#include "pagekit/text/LanguageState.h"

#include <QWidget>

namespace speakers {
namespace {

constexpr std::uint32_t kHeadphonePosition = 7, kMicPosition = 5;

controls::TepEfButton* Toggle(const char* name, QWidget* group, int x) {
    auto* button = new controls::TepEfButton(name, group);
    QFont f = button->font();
    f.setPointSize(8);
    button->setFont(f);
    // Two lines for "HeadPhone Speaker Out".
    button->SetWordWrap(true);
    button->setGeometry(x, 62, 112, 34);
    button->hide();
    return button;
}

} // namespace

FrontJackToggles::FrontJackToggles(QWidget* frontGroup, driver::Operations& ops,
                                   pagekit::text::LanguageState& text)
    : QObject(frontGroup), ops_(ops), text_(text) {
    // In the places of the two jacks' captions, under their pictures.
    micIn_ = Toggle("SpeakerConfigPanel_Azalia_FrontMICIN_epEfButton", frontGroup, 4);
    headphone_ = Toggle("SpeakerConfigPanel_Azalia_FrontHeadPhone_epEfButton", frontGroup, 120);
    connect(headphone_, &controls::TepEfButton::Click, this, [this] { Toggled(true); });
    connect(micIn_, &controls::TepEfButton::Click, this, [this] { Toggled(false); });
}

void FrontJackToggles::SetUp(bool headphoneButton) {
    shown_ = true;
    micIn_->show();
    headphone_->setVisible(headphoneButton);
    Refresh();
}

void FrontJackToggles::Refresh() {
    if (!shown_)
        return;
    const QString output = QStringLiteral("HeadPhone Speaker Out");
    // An unreadable headphone switch counts as an output, an unreadable microphone switch as an
    // input: what the jacks are made for.
    std::int16_t value = 1;
    const bool headphoneOut =
        ops_.Read(driver::item::PinOutputSwitch(kHeadphonePosition), value) != 1 || value == 1;
    const bool micOut = ops_.PinIsOutput(kMicPosition) == 1;
    headphone_->SetTag(headphoneOut ? 1 : 0);
    headphone_->SetCaption(headphoneOut ? output : text_.LookupText("SpkCfg", "LineIn", "Line In"));
    micIn_->SetTag(micOut ? 1 : 0);
    micIn_->SetCaption(micOut ? output : text_.LookupText("SpkCfg", "MicIn", "Mic In"));
}

void FrontJackToggles::Toggled(bool headphoneJack) {
    controls::TepEfButton* button = headphoneJack ? headphone_ : micIn_;
    ops_.SetPinOutput(headphoneJack ? kHeadphonePosition : kMicPosition,
                      button->Tag() == 1 ? 0 : 1);
    // The caption says what the driver kept.
    Refresh();
}

} // namespace speakers
