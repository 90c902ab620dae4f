#pragma once
// The driver's tray program, found by its window class and told by posted messages whether its
// icon shows; the choice is kept in the registry.
#include "platform/WindowMessages.h"

#include <QObject>

#include <cstdint>

namespace pagekit {

inline constexpr const char* kTrayWindowClass = "OSSMTrayClass";
inline constexpr platform::UINT kTrayShowIcon = platform::WM_USER + 5;
inline constexpr platform::UINT kTrayControlPanel = platform::WM_USER + 12;

platform::HWND FindTrayWindow();

// Whether the tray icon shows: off by default with the KX layout or on a board whose trait says
// so, then the stored choice, and never without a tray program.
bool TrayIconShown(bool kxLayout, bool boardIconOffByDefault);

// Tells the tray program and stores the choice; 0 without a tray program, else 1.
int SetTrayIcon(bool show);

// The one tray-icon state that the General page's switch and the speaker page's check box both
// show: each page follows its signals instead of reaching into the other page.
class TrayState : public QObject {
    Q_OBJECT
  public:
    // What construction found, or what the user just chose.
    void Announce(bool shown);
    // Asks the tray program to show or hide its icon; without one, both controls go away.
    void Request(bool shown);
    bool Shown() const { return shown_; }

  signals:
    void Changed(bool shown);
    // There is no tray program: the pages hide their tray controls.
    void Unavailable();

  private:
    bool shown_ = false;
};

} // namespace pagekit
