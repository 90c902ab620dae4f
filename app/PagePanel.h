#pragma once
// A content page of the main window: 720 × 410 below the menu, with its background picture.
// Pages of the subsystems derive from it and add their controls.
#include <QString>
#include <QWidget>

namespace controls {
class ImageControl;
class TepLabel;
} // namespace controls

namespace app {

struct ControlCenter;

class PagePanel : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kTop = 130, kWidth = 720, kHeight = 410;

    PagePanel(const QString& name, ControlCenter& state, QWidget* parent,
              unsigned backgroundPicture = 2009);

    // The page's heading, shown at its top left (pages set it from the language file).
    void SetHeading(const QString& text);
    controls::ImageControl* Background() const { return background_; }

  protected:
    ControlCenter& state_;

  private:
    controls::ImageControl* background_;
    controls::TepLabel* heading_;
};

} // namespace app
