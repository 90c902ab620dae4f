#pragma once
// The main window: the menu band and the content pages, built by one fixed construction
// sequence from the machine's identity and driver answers; the window procedure for messages
// from the program's threads and other programs.
#include "app/EditionLook.h"
#include "app/PageTable.h"
#include "pagekit/ControlCenter.h"
#include "platform/WindowMessages.h"
#include "speakers/SpkTest.h"

#include <QWidget>

#include <array>
#include <memory>
#include <optional>

namespace pagekit {
class PagePanel;
}
namespace sysinfo {
class THWINFO_Form;
}

namespace app {

using pagekit::ControlCenter;
using pagekit::PagePanel;
using pagekit::ProgramFlags;

class MenuPanel;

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
    platform::HWND Handle() const { return window_ ? window_->Handle() : 0; }
    platform::LRESULT WindowProc(platform::UINT message, platform::WPARAM wParam,
                                 platform::LPARAM lParam);

    MenuPanel* Menu() const { return menu_; }
    PagePanel* Panel(Page page) const;
    // A page as its own class, for the construction steps that run its particular set-ups.
    template <class T> T* PageAs(Page page) const { return static_cast<T*>(Panel(page)); }
    const EditionLook& Look() const { return look_; }
    // The page whose panel is showing (0 when none).
    int VisiblePage() const;

  signals:
    void FirstFramePainted();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    // Tab walks the menu band, then the shown page, as they are read.
    bool focusNextPrevChild(bool next) override;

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
    void FormActivate();
    void CloseProgram();
    // Each page keeps what it must, once, while the window closes.
    void ClosePages();
    // Offers a message to the pages the page table routes it to; the first result wins.
    std::optional<platform::LRESULT> RouteToPages(platform::UINT message, platform::WPARAM wParam,
                                                  platform::LPARAM lParam, bool beforeWParam9Check);
    void RefreshMasterVolume();
    void MasterVolumeChanged(int position);

    ControlCenter& state_;
    // For the life of the window; the pages that play tests are deleted before it.
    speakers::SpeakerTestPlayers speakerTests_;
    MenuPanel* menu_ = nullptr;
    std::array<PagePanel*, kPageCount> panels_{};
    sysinfo::THWINFO_Form* hardwareInfo_ = nullptr;
    EditionLook look_;
    std::unique_ptr<platform::MessageWindow> window_;
    std::uint32_t lastMixerControl_ = 0;
    bool painted_ = false;
    bool pagesClosed_ = false;
};

} // namespace app
