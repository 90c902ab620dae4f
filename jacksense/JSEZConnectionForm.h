#pragma once
// TJSEZConnectionForm, the connection guide: the board's connectors, the device found on each,
// whether it fits the speaker mode, and one sentence that says so. It renders the last run's
// record; the jack sense page decides when it opens. One guide at a time on the machine.
#include "boards/JackSenseTraits.h"
#include "controls/SkinDialog.h"
#include "pagekit/JackSenseResults.h"
#include "platform/NamedMutex.h"

#include <array>
#include <cstdint>

namespace controls {
class ImageControl;
class TRzBmpButton;
class TepLabel;
} // namespace controls
namespace driver {
class Operations;
}
namespace pagekit::text {
class LanguageState;
}

namespace jacksense {

inline constexpr const char* kGuideMutex = "Unique_09843307-0172-0019-0027-00000126";

enum class GuideLayout { BackPanel, Bracket, BracketWithSide };

class TJSEZConnectionForm : public controls::SkinDialog {
    Q_OBJECT
  public:
    struct Board {
        boards::JackSenseTraits traits;
        std::uint16_t codecModel = 0;
    };
    TJSEZConnectionForm(const pagekit::text::LanguageState& language, driver::Operations& ops,
                        const Board& board, QWidget* parent);

    // Keeps the record and rebuilds from it; a record of a run that did not complete hides
    // the guide.
    void SetRecordAndRebuild(pagekit::JackSenseResults* record);
    // False when the record cannot be shown.
    bool HasSomethingToShow() const { return showable_; }

    GuideLayout Layout() const { return layout_; }
    QString Sentence() const;

  protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

  private:
    enum Row { kLineOut, kLineIn, kMicIn, kRear, kCenLfe, kSide, kRows };
    struct RowControls {
        controls::TepLabel* caption;
        controls::ImageControl* connector;
        controls::ImageControl* mark;
        controls::TepLabel* kind; // the mark's words
        controls::ImageControl* verdict;
    };
    void Rebuild();
    void DrawRow(Row row, int y, const QString& caption, int connectorPicture, int markPicture,
                 bool wrong, bool empty);
    void BuildSentence();
    QString KindName(int markPicture) const;

    const pagekit::text::LanguageState& language_;
    driver::Operations& ops_;
    const Board board_;
    const bool showRightMarks_;
    const bool boardPicture_;
    pagekit::JackSenseResults* record_ = nullptr;
    bool showable_ = false;
    GuideLayout layout_ = GuideLayout::BackPanel;
    platform::NamedMutex mutex_;
    controls::ImageControl* background_;
    controls::TepLabel *connectorHeading_, *statusHeading_, *connectionHeading_, *bracketHeading_,
        *channelMode_, *sentence_;
    std::array<RowControls, kRows> rows_{};
    controls::TRzBmpButton* ok_;
};

} // namespace jacksense
