#pragma once
// The main window: the menu band and the content pages, built by one fixed construction
// sequence from the machine's identity and driver answers; the window procedure for messages
// from the program's threads and other programs.
#include "app/ControlCenter.h"
#include "app/EditionLook.h"
#include "app/Pages.h"
#include "platform/WindowMessages.h"

#include <QWidget>

#include <array>
#include <memory>

namespace sysinfo {
class GeneralPanel;
class THWINFO_Form;
} // namespace sysinfo
namespace speakers {
struct JackRecord;
class SpeakerConfigPanel;
} // namespace speakers

namespace app {

class MenuPanel;
class PagePanel;

inline constexpr const char* kMainWindowClass = "TControlCenterForm";

class ControlCenterForm : public QWidget {
    Q_OBJECT
  public:
    explicit ControlCenterForm(ControlCenter& state, QWidget* parent = nullptr);
    ~ControlCenterForm() override;

    // The dialogs that live from construction to the end, hidden until a page shows them.
    void CreateDialogs();
    sysinfo::THWINFO_Form* HardwareInfo() const { return hardwareInfo_; }

    void ShowPage(Page page);
    // Loads the colour picture of a jack of the HD-audio codec into its picture control.
    void ShowPinColourPicture(speakers::JackRecord& jack);
    platform::HWND Handle() const { return window_ ? window_->Handle() : 0; }
    platform::LRESULT WindowProc(platform::UINT message, platform::WPARAM wParam,
                                 platform::LPARAM lParam);

    MenuPanel* Menu() const { return menu_; }
    PagePanel* Panel(Page page) const;
    const EditionLook& Look() const { return look_; }
    // The page whose panel is showing (0 when none).
    int VisiblePage() const;

  signals:
    void FirstFramePainted();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void Construct();
    void GatherIdentity();
    void DecideFlags();
    void RefreshMenuCaptions();
    void DecideSpeakerPage();
    void HdJackBranch();
    void ApplyLook();
    void LayoutMenuEntries();
    void OpenFirstPage();
    void MenuEntryClicked(Page page);
    void StartAudioWizard();
    void TraySwitchChanged(int state);
    void TrayCheckBoxClicked();
    void HideTraySwitches();
    speakers::SpeakerConfigPanel* SpeakerPage() const;
    void FormActivate();
    void CloseProgram();
    void RefreshMasterVolume();
    void MasterVolumeChanged(int position);

    ControlCenter& state_;
    MenuPanel* menu_ = nullptr;
    std::array<PagePanel*, kPageCount> panels_{};
    sysinfo::GeneralPanel* general_ = nullptr;
    sysinfo::THWINFO_Form* hardwareInfo_ = nullptr;
    EditionLook look_;
    std::unique_ptr<platform::MessageWindow> window_;
    platform::HWND spdifStatusWindow_ = 0;
    platform::LPARAM spdifStatusOptions_ = 0;
    std::uint32_t lastMixerControl_ = 0;
    bool painted_ = false;
};

} // namespace app
