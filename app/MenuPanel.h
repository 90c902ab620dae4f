#pragma once
// The menu band at the top of the main window: background, logo, one picture radio button and
// caption per page, the audio-wizard push button, the window buttons and, on the KX edition,
// the master volume.
//
// From the keyboard each entry is one stop, its caption (the lamp beside it only shows which
// page is open); the arrow keys walk the entries as they are read, and Alt+1..Alt+9, Alt+0 open
// the first ten.
#include "app/PageTable.h"

#include <QWidget>

#include <array>

namespace controls {
class ImageControl;
class TepBMPButton;
class TepBMPRadioButton;
class TepBMPSlider;
class TepLabel;
class TRzBmpButton;
} // namespace controls

namespace app {

struct LogoPlacement;

class MenuPanel : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kHeight = 130;
    static constexpr std::uint32_t kNormalColour = 0xFFFF00, kSelectedColour = 0x00FF00; // B-G-R

    explicit MenuPanel(QWidget* parent);

    controls::TepLabel* Label(Page p) const { return labels_[Index(p)]; }
    controls::TepBMPRadioButton* Radio(Page p) const { return radios_[Index(p)]; }
    controls::TRzBmpButton* WizardButton() const { return wizard_; }
    controls::TepBMPSlider* MasterSlider() const { return master_; }
    controls::ImageControl* MasterImage() const { return masterImage_; }
    controls::ImageControl* Logo() const { return logo_; }
    controls::ImageControl* BackgroundImage() const { return background_; }

    void SetLogo(const LogoPlacement& logo);
    // Every entry hidden; LayoutMenu's placements then show the pages that exist.
    void HideAllEntries();
    void PlaceEntry(Page p, int left, int top);
    // Uncheck all and colour every caption as not selected; then mark one as selected.
    void ClearSelection();
    void Select(Page p);

    // The entries shown now (captions and the wizard button), in reading order.
    QList<QWidget*> Entries() const;
    // Names a screen reader reads for the band and the controls that show no caption.
    void SetAccessibleNames(const QString& band, const QString& minimise, const QString& close,
                            const QString& masterVolume);

  signals:
    void EntryClicked(app::Page page);
    void MinimiseClicked();
    void CloseClicked();
    void MasterVolumeChanged(int position);

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    static std::size_t Index(Page p) { return static_cast<std::size_t>(p) - 1; }
    // The shortcut of each entry follows the entries shown.
    void AssignShortcuts();
    void OpenEntry(qsizetype index);

    controls::ImageControl* background_;
    controls::ImageControl* logo_;
    std::array<controls::TepLabel*, kPageCount> labels_{};
    std::array<controls::TepBMPRadioButton*, kPageCount> radios_{};
    controls::TRzBmpButton* wizard_;
    controls::TepBMPButton* minimise_;
    controls::TepBMPButton* close_;
    controls::TepBMPSlider* master_;
    controls::ImageControl* masterImage_;
};

QColor FromColourRef(std::uint32_t bgr);

} // namespace app
