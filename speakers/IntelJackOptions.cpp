/*
 * Builds the retain-jack box and its label on the page, and three jack lists in the back-panel
 * group; all stay hidden until SetUp. The box's state lives in a stored value for the current
 * user: SetUp writes 0 when the value is missing and puts the stored value on the box, and each
 * click writes the new state. The user's choices in the line-in and microphone lists go out as
 * signals, index 1 meaning the output item. ShowJacks sets the lists from the jacks without
 * emitting those signals, and RefreshCaptions refills them in the current language while keeping
 * each choice.
 */
#include "speakers/IntelJackOptions.h"

#include "controls/TepBMPCheckBox.h"
#include "controls/TepLabel.h"
#include "pagekit/text/LanguageState.h"
#include "speakers/SpeakerRegistry.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QSignalBlocker>

#include <algorithm>

namespace speakers {
namespace {

// These name the key and value under the current user where the box's state is kept.
constexpr std::string_view kInitApKeyName = "Software\\Corvane\\InitAP";
constexpr std::string_view kRetainValue = "RetainJackSetting";
constexpr QColor kCaptionColour(0x34, 0x40, 0x58);

// Each list is built hidden with an 8-point font; SetUp decides whether it is shown.
QComboBox* List(const char* name, QWidget* group, const QRect& geometry) {
    auto* list = new QComboBox(group);
    list->setObjectName(name);
    list->setGeometry(geometry);
    QFont f = list->font();
    f.setPointSize(8);
    list->setFont(f);
    // The closed list may cut a long caption; the open one shows it whole.
    list->view()->setMinimumWidth(200);
    list->hide();
    return list;
}

} // namespace

IntelJackOptions::IntelJackOptions(QWidget* page, QWidget* backGroup,
                                   pagekit::text::LanguageState& text)
    : QObject(page), text_(text) {
    retain_ = new controls::TepBMPCheckBox("SpeakerConfigPanel_Intel_RetainJack_CheckBox", page);
    retain_->move(356, 384);
    retain_->hide();
    retainLabel_ = new controls::TepLabel("SpeakerConfigPanel_Intel_RetainJack_Label", page);
    retainLabel_->setGeometry(380, 381, 328, 24);
    retainLabel_->SetFontColor(kCaptionColour);
    retainLabel_->setBuddy(retain_);
    retainLabel_->hide();
    connect(retain_, &controls::TepBMPCheckBox::Click, this, [this] {
        // Every click stores the box's new state as 1 or 0.
        WriteStoredValue(platform::RootKey::CurrentUser, kInitApKeyName, kRetainValue,
                         retain_->Checked() ? 1 : 0);
    });

    // The three jacks take the group's first two rows and a half: the line-in list stands
    // beside its jack, the others share the last row, the microphone's with room for its
    // longest caption.
    lineIn_ = List("SpeakerConfigPanel_Intel_LineIn_ComboBox", backGroup, {180, 74, 164, 24});
    lineOut_ = List("SpeakerConfigPanel_Intel_LineOut_ComboBox", backGroup, {8, 122, 132, 24});
    micIn_ = List("SpeakerConfigPanel_Intel_MicIn_ComboBox", backGroup, {144, 122, 200, 24});
    // Index 0 is the input item and index 1 the output item. The line-out list has only one item
    // and emits nothing.
    connect(lineIn_, &QComboBox::activated, this,
            [this](int index) { emit LineInChosen(index == 1); });
    connect(micIn_, &QComboBox::activated, this,
            [this](int index) { emit MicInChosen(index == 1); });
}

void IntelJackOptions::SetUp(bool lists) {
    shown_ = true;
    // A missing value is written as 0, so RetainJacks reads it as off.
    if (!StoredValueExists(platform::RootKey::CurrentUser, kInitApKeyName, kRetainValue))
        WriteStoredValue(platform::RootKey::CurrentUser, kInitApKeyName, kRetainValue, 0);
    {
        // Signals are blocked while the stored state is put on the box, so no Click handler writes
        // it back.
        const QSignalBlocker quiet(retain_);
        retain_->SetChecked(RetainJacks());
    }
    retain_->show();
    retainLabel_->show();
    RefreshCaptions();
    for (QComboBox* list : {lineIn_, lineOut_, micIn_})
        list->setVisible(lists);
}

bool IntelJackOptions::RetainJacks() const {
    // A missing value reads as 0, and any nonzero value counts as retained.
    return ReadStoredValue(platform::RootKey::CurrentUser, kInitApKeyName, kRetainValue, 0) != 0;
}

void IntelJackOptions::ShowJacks(bool lineInOutput, bool micOutput) {
    const QSignalBlocker quietLine(lineIn_);
    const QSignalBlocker quietMic(micIn_);
    lineIn_->setCurrentIndex(lineInOutput ? 1 : 0);
    // The line-out list holds a single item, so its index is always 0.
    lineOut_->setCurrentIndex(0);
    micIn_->setCurrentIndex(micOutput ? 1 : 0);
}

void IntelJackOptions::RefreshCaptions() {
    const auto& t = text_;
    retainLabel_->setText(t.LookupText("SpkCfg", "RetainJack", "Retain Jack Setting"));
    const struct {
        QComboBox* list;
        QStringList items;
    } lists[] = {
        {lineIn_,
         {t.LookupText("SpkCfg", "LineIn", "Line In"),
          t.LookupText("SpkCfg", "Surround", "Rear Speaker Out")}},
        {lineOut_, {t.LookupText("SpkCfg", "Front", "Front Speaker Out")}},
        {micIn_,
         {t.LookupText("SpkCfg", "MicIn", "Mic In"),
          t.LookupText("SpkCfg", "CenLfe", "Center/Subwoofer Speaker Out")}},
    };
    // Each list keeps its index across the refill. An empty list's -1 becomes 0; for example, a
    // microphone list at 1 stays at 1.
    for (const auto& [list, items] : lists) {
        const QSignalBlocker quiet(list);
        const int index = list->currentIndex();
        list->clear();
        list->addItems(items);
        list->setCurrentIndex(std::max(index, 0));
        // Read out by the input the jack is made for.
        list->setAccessibleName(items.front());
    }
}

} // namespace speakers
