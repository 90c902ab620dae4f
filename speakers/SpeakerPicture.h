#pragma once
// The speakers around the listener on the speaker page: an "off" and an "on" picture for each
// speaker position, the ones of the current mode shown, the one under test lit. Clicking any of
// them names its position.
#include <QString>
#include <QWidget>

#include <array>
#include <cstdint>
#include <span>

namespace controls {
class ImageControl;
}

namespace speakers {

enum class SpeakerPosition : std::uint8_t {
    LeftFront,
    RightFront,
    LeftBack,
    RightBack,
    Center,
    SubWoofer,
    LeftSide,
    RightSide,
    LeftHeadPhone,
    RightHeadPhone,
    DolbyLeftSurround,
    DolbyRightSurround,
};
inline constexpr std::size_t kSpeakerPositions = 12;

// The speaker bit a position's test plays (headphone sides play the front pair's bits; the Dolby
// pictures stand for back or side speakers, which the caller decides).
std::uint32_t ChannelOfPosition(SpeakerPosition position);
// The object name part of a position, e.g. "LeftFrontSpeaker" or "Dolby_LeftSurSpeaker".
const char* PositionName(SpeakerPosition position);

// The speakers a mode uses, in picture order; empty for a mode the page does not know. With
// Dolby pictures the back (quad, 5.1) or side (7.1) pair is drawn as the Dolby surround pair.
std::span<const SpeakerPosition> SpeakersOfMode(std::uint32_t mode, bool dolbyPictures);
// The automatic test's order for a mode (the first speaker plays when the test starts).
std::span<const SpeakerPosition> AutoTestOrder(std::uint32_t mode);

class SpeakerPicture : public QWidget {
    Q_OBJECT
  public:
    // `prefix` names the images ("<prefix><Position>On_Image"); the room picture is behind them.
    SpeakerPicture(const QString& prefix, QWidget* parent);

    // Hides every speaker, then shows the "off" pictures of the mode's speakers.
    void ShowMode(std::uint32_t mode, bool dolbyPictures);
    void HideAll();
    // Lights a position (its "on" picture instead of "off") or puts it out.
    void SetLit(SpeakerPosition position, bool lit);
    // Puts every shown speaker out.
    void AllOut();
    bool IsShown(SpeakerPosition position) const;
    bool IsLit(SpeakerPosition position) const;
    controls::ImageControl* OnImage(SpeakerPosition p) const;
    controls::ImageControl* OffImage(SpeakerPosition p) const;
    controls::ImageControl* HeadPhoneImage() const { return headphone_; }

  signals:
    void Clicked(speakers::SpeakerPosition position);

  private:
    struct Pair {
        controls::ImageControl* on = nullptr;
        controls::ImageControl* off = nullptr;
    };
    std::array<Pair, kSpeakerPositions> pairs_{};
    controls::ImageControl* room_ = nullptr;
    controls::ImageControl* headphone_ = nullptr;
};

} // namespace speakers
