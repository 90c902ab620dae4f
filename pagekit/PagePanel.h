#pragma once
// A content page of the main window: 720 × 410 below the menu, with its background picture.
// Every page of the program derives from it and implements the same contract: set-up at its step
// of the window's construction, a refresh that re-reads the driver without writing back, the
// window messages routed to it, and what it keeps when the program closes.
#include "platform/WindowMessages.h"

#include <QString>
#include <QWidget>

#include <optional>

namespace controls {
class ImageControl;
class TepLabel;
} // namespace controls
namespace driver {
struct DriverClient;
}
namespace mixer {
class MixerAccess;
}

namespace pagekit {

struct ControlCenter;
struct ProgramFlags;
class TrayState;
namespace text {
class LanguageState;
}

class PagePanel : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kTop = 130, kWidth = 720, kHeight = 410;

    // `name` is the panel's object name from the page table; child controls are named after it.
    PagePanel(const QString& name, ControlCenter& state, QWidget* parent,
              unsigned backgroundPicture = 2009);

    // The page's own initialisation, run by the window's construction when the page exists.
    virtual void SetUp() {}
    // Re-reads what the page shows; the controls' signals are blocked meanwhile, so showing a
    // value never writes it back.
    void Refresh();
    // A window message the page table routes to this page; a result when the page handled it.
    virtual std::optional<platform::LRESULT>
    HandleMessage(platform::UINT message, platform::WPARAM wParam, platform::LPARAM lParam);
    // Runs while the window closes, before the mixers are let go.
    virtual void SaveAtExit() {}

    // The page's heading, shown at its top left (pages set it from the language file).
    void SetHeading(const QString& text);
    controls::ImageControl* Background() const { return background_; }

  protected:
    // What Refresh re-reads; pages override it.
    virtual void ReadState() {}

    // What construction decided; pages read it and never change it.
    const ProgramFlags& Flags() const;
    driver::DriverClient& Driver() const;
    mixer::MixerAccess& Mixer() const;
    text::LanguageState& Language() const;
    TrayState& Tray() const;

  private:
    ControlCenter& state_;
    controls::ImageControl* background_;
    controls::TepLabel* heading_;
};

} // namespace pagekit
