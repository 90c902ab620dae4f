#pragma once
// The AC'97 page's jack group: the line-out jack's caption, and the line-in and mic-in jacks as
// toggle buttons that turn them into the rear and centre/subwoofer outputs. A button's tag holds
// 1 while its jack is an output.
#include <QWidget>

#include <cstdint>

namespace controls {
class ImageControl;
class TepEfButton;
class TepLabel;
} // namespace controls
namespace pagekit::text {
class LanguageState;
}

namespace speakers {

enum class SharedJack { LineIn, MicIn };

class SharedJackGroup : public QWidget {
    Q_OBJECT
  public:
    SharedJackGroup(const pagekit::text::LanguageState& text, QWidget* parent);

    // "Headphone", "Line Out" or "Front Speaker Out" for a mode.
    void ShowLineOutFor(std::uint32_t mode);
    // The caption of the line-out jack as it is now.
    QString LineOutCaption() const;
    void SetLineOutCaption(const QString& caption);
    // A jack's button captioned and tagged as an output or an input.
    void ShowJack(SharedJack jack, bool output);
    bool IsOutput(SharedJack jack) const;
    controls::TepEfButton* Button(SharedJack jack) const;
    void RefreshCaptions();

  signals:
    // The user clicked a jack's button.
    void Toggled(speakers::SharedJack jack);

  private:
    const pagekit::text::LanguageState& text_;
    controls::TepLabel* lineOut_;
    controls::TepEfButton* lineIn_;
    controls::TepEfButton* micIn_;
    std::uint32_t lineOutMode_ = 0;
};

// The line-out jack's caption for a mode: "Headphone", "Line Out", or "Front Speaker Out" for four
// channels and more.
QString LineOutCaptionOf(std::uint32_t mode, const pagekit::text::LanguageState& text);

} // namespace speakers
