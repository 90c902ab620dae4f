#pragma once
// The one table of the main window's pages: menu name, panel name, how the panel is made and the
// window messages routed to it. Construction, object names and message dispatch all read it.
#include "pagekit/Pages.h"
#include "platform/WindowMessages.h"

#include <QString>

#include <array>
#include <span>
#include <string_view>

class QWidget;

namespace pagekit {
struct ControlCenter;
class PagePanel;
} // namespace pagekit
namespace speakers {
struct SpeakerTestPlayers;
}

namespace app {

using pagekit::kPageCount;
using pagekit::Page;
using pagekit::PageFlags;

// What the factories hand to the pages they make.
struct PageEnvironment {
    pagekit::ControlCenter& state;
    speakers::SpeakerTestPlayers& speakerTests;
};

using PageFactory = pagekit::PagePanel* (*)(const PageEnvironment& env, const QString& name,
                                            QWidget* parent);

// A window message routed to a page: a fixed number, or a message registered by name.
struct RoutedMessage {
    platform::UINT number = 0;
    const char* registeredName = nullptr;
    // Handled even when wParam is 9, which the window otherwise ignores.
    bool beforeWParam9Check = false;
};

struct PageRow {
    Page page;
    std::string_view menuName; // MenuPanel_<menuName>_epLabel / _epBMPRadioButton
    std::string_view panel;    // content panel object name; empty for the wizard
    PageFactory make;          // null for the wizard, which has no panel
    std::span<const RoutedMessage> messages;
};

extern const std::array<PageRow, kPageCount> kPages;

inline const PageRow& RowOf(Page p) {
    return kPages[static_cast<std::size_t>(p) - 1];
}

} // namespace app
