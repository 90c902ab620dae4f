/*
 * Builds the three preset dialogs on a shared base: the base lays out a list and a Cancel button,
 * and each subclass adds its own action button and, for saving, a name field. OpenAtCursor shows a
 * dialog and calls its FormActivate, which reloads the list from PresetStore for the handlers'
 * current target and translates the captions. The action handlers read the selection, go through
 * PresetStore and the page's capture or apply callbacks, and then close the dialog; only a delete
 * leaves it open. PresetDialogsOf makes the three dialogs once per top-level window and afterwards
 * finds them again by object name.
 */
#include "effects/PresetDialogs.h"

#include "pagekit/text/LanguageFonts.h"
#include "pagekit/text/LanguageState.h"
#include "platform/Dialogs.h"

#include <QCursor>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace effects {
namespace {

// Layout in pixels: the list runs from 12 to 162, the save dialog's edit starts 10 below it at
// 172, and the button row sits at 210. The fixed height adds 40 to that row, giving 250.
constexpr int kWidth = 400, kListTop = 12, kListHeight = 150, kButtonTop = 210;

QString FromName(const std::string& name) {
    return QString::fromStdString(name);
}

} // namespace

// A non-modal tool window. The object name is what PresetDialogsOf searches for, so each subclass
// passes its own class name here.
PresetDialog::PresetDialog(const QString& name, pagekit::text::LanguageState& language,
                           QWidget* parent)
    : QDialog(parent, Qt::Tool), language_(language) {
    setObjectName(name);
    setModal(false);
    setFixedSize(kWidth, kButtonTop + 40);
    ListBox = new QListWidget(this);
    ListBox->setObjectName("ListBox");
    ListBox->setGeometry(12, kListTop, kWidth - 24, kListHeight);
    ListBox->setSelectionMode(QAbstractItemView::SingleSelection);
    // Cancel takes the right half. It starts at 400/2+6 = 206, and AddButton makes every button
    // 400/2-18 = 182 wide, so it ends at 388, 12 from the edge. The action button placed at 12
    // ends at 194.
    Btn_Cancel = AddButton("Btn_Cancel", kWidth / 2 + 6);
    Btn_Cancel->setText("Cancel");
    connect(Btn_Cancel, &QPushButton::clicked, this, [this] { Btn_CancelClick(); });
}

QPushButton* PresetDialog::AddButton(const QString& name, int left) {
    auto* b = new QPushButton(this);
    b->setObjectName(name);
    b->setGeometry(left, kButtonTop, kWidth / 2 - 18, 28);
    return b;
}

// A dialog that is already showing keeps its position. Either way it is raised and FormActivate
// runs again, so the list and captions are reloaded on every open.
void PresetDialog::OpenAtCursor() {
    if (!isVisible()) {
        move(QCursor::pos());
        show();
    }
    raise();
    activateWindow();
    FormActivate();
}

// Lists names for whichever target the handlers hold at this moment, so SetHandlers has to come
// before the dialog opens.
void PresetDialog::FillList() {
    ListBox->clear();
    for (const std::string& name : PresetStore(handlers_.target).Names())
        ListBox->addItem(FromName(name));
}

// A current item can remain after the selection is cleared, hence the isSelected check. Every
// action handler treats the empty result as nothing to do.
std::string PresetDialog::SelectedName() const {
    const QListWidgetItem* item = ListBox->currentItem();
    return item && item->isSelected() ? item->text().toStdString() : std::string();
}

// An empty caption is used when no caption callback was set.
void PresetDialog::Message(const std::string& text) const {
    platform::MessageBox(text, handlers_.caption ? handlers_.caption() : std::string(),
                         platform::MessageBoxKind::Plain);
}

// Does nothing unless the language state asks for Japanese fonts. In that case the dialog itself
// and each given control get the default character set.
void PresetDialog::UseLanguageFonts(std::initializer_list<QWidget*> controls) {
    if (!language_.JapaneseFonts())
        return;
    pagekit::text::UseDefaultCharSet(this);
    for (QWidget* w : controls)
        pagekit::text::UseDefaultCharSet(w);
}

// The name field sits under the list. Clicking an entry copies its name into the field, so saving
// then writes under that existing name.
TSaveEQ::TSaveEQ(pagekit::text::LanguageState& language, QWidget* parent)
    : PresetDialog("TSaveEQ", language, parent) {
    Edit = new QLineEdit(this);
    Edit->setObjectName("Edit");
    Edit->setGeometry(12, kListTop + kListHeight + 10, kWidth - 24, 26);
    Edit->setText("User Preset");
    Btn_Save = AddButton("Btn_Save", 12);
    Btn_Save->setText("Save");
    Btn_Save->setDefault(true);
    setWindowTitle("Save EQ Preset");
    connect(Btn_Save, &QPushButton::clicked, this, [this] { Btn_SaveClick(); });
    connect(ListBox, &QListWidget::itemClicked, this, [this] { ListBoxClick(); });
}

void TSaveEQ::FormActivate() {
    UseLanguageFonts({Btn_Save, Btn_Cancel});
    // FormActivate runs on every open, so a name typed earlier is replaced whenever the language
    // has a JackSense/Default entry. Without that entry the current text is kept.
    Edit->setText(language_.LookupText("JackSense", "Default", Edit->text()));
    FillList();
    Btn_Save->setText(language_.LookupText("EQ", "Save", Btn_Save->text()));
    Btn_Cancel->setText(language_.LookupText("EQ", "Cancel", Btn_Cancel->text()));
    setWindowTitle(language_.LookupText("EQ", "PresetSave", windowTitle()));
}

void TSaveEQ::ListBoxClick() {
    if (const std::string name = SelectedName(); !name.empty())
        Edit->setText(FromName(name));
}

void TSaveEQ::Btn_SaveClick() {
    const std::string name = Edit->text().toStdString();
    // The length is counted in bytes of the UTF-8 text. A name with multibyte characters can
    // therefore be refused even when it has fewer than 33 characters.
    if (name.size() > kMaxPresetNameBytes) {
        // It could be stored but never listed again, so it is not stored.
        Message("A preset name can be at most " + std::to_string(kMaxPresetNameBytes) +
                " characters long.");
        return;
    }
    // An empty name, or a capture that yields nothing, closes the dialog without storing anything.
    if (!name.empty() && handlers_.capture)
        if (const auto record = handlers_.capture())
            PresetStore(handlers_.target).Write(name, *record);
    close();
}

// Double-clicking an entry loads it, just as the Load button does.
TLoadEQ::TLoadEQ(pagekit::text::LanguageState& language, QWidget* parent)
    : PresetDialog("TLoadEQ", language, parent) {
    Btn_Load = AddButton("Btn_Load", 12);
    Btn_Load->setText("Load");
    Btn_Load->setDefault(true);
    setWindowTitle("Load EQ Preset");
    connect(Btn_Load, &QPushButton::clicked, this, [this] { Btn_LoadClick(); });
    connect(ListBox, &QListWidget::itemDoubleClicked, this, [this] { Btn_LoadClick(); });
}

void TLoadEQ::FormActivate() {
    UseLanguageFonts({Btn_Load, Btn_Cancel});
    FillList();
    // With no presets, both the list and Load are disabled. Otherwise the first row is
    // preselected, so Load works without a click.
    const bool any = ListBox->count() > 0;
    if (any)
        ListBox->setCurrentRow(0);
    ListBox->setEnabled(any);
    Btn_Load->setEnabled(any);
    Btn_Load->setText(language_.LookupText("EQ", "Load", Btn_Load->text()));
    Btn_Cancel->setText(language_.LookupText("EQ", "Cancel", Btn_Cancel->text()));
    setWindowTitle(language_.LookupText("EQ", "PresetLoad", windowTitle()));
}

void TLoadEQ::Btn_LoadClick() {
    const std::string name = SelectedName();
    if (name.empty())
        return;
    PresetRecord record;
    // Missing means the key or the value is gone, and the dialog closes silently. Damaged means a
    // value of the wrong type or size, and it gets a message. Only Ok reaches the apply callback.
    switch (PresetStore(handlers_.target).Read(name, record)) {
    case PresetRead::Ok:
        if (handlers_.apply)
            handlers_.apply(record);
        break;
    case PresetRead::Damaged:
        Message("The preset \"" + name +
                "\" is not a preset of this equalizer and was not loaded.");
        break;
    case PresetRead::Missing:
        break;
    }
    close();
}

TDeleteEQ::TDeleteEQ(pagekit::text::LanguageState& language, QWidget* parent)
    : PresetDialog("TDeleteEQ", language, parent) {
    Btn_Delete = AddButton("Btn_Delete", 12);
    Btn_Delete->setText("Delete");
    setWindowTitle("Delete EQ Preset");
    connect(Btn_Delete, &QPushButton::clicked, this, [this] { Btn_DeleteClick(); });
}

void TDeleteEQ::FormActivate() {
    UseLanguageFonts({Btn_Delete, Btn_Cancel});
    FillList();
    const bool any = ListBox->count() > 0;
    if (any)
        ListBox->setCurrentRow(0);
    ListBox->setEnabled(any);
    Btn_Delete->setEnabled(any);
    Btn_Delete->setText(language_.LookupText("EQ", "Delete", Btn_Delete->text()));
    Btn_Cancel->setText(language_.LookupText("EQ", "Cancel", Btn_Cancel->text()));
    setWindowTitle(language_.LookupText("EQ", "PresetDelete", windowTitle()));
}

void TDeleteEQ::Btn_DeleteClick() {
    const std::string name = SelectedName();
    // Stops when nothing is selected or the registry delete fails. On success the row is removed
    // from the list instead of refilling it, the first remaining row is selected, and the dialog
    // stays open for further deletions.
    if (name.empty() || !PresetStore(handlers_.target).Delete(name))
        return;
    delete ListBox->takeItem(ListBox->currentRow());
    const bool any = ListBox->count() > 0;
    if (any)
        ListBox->setCurrentRow(0);
    ListBox->setEnabled(any);
    Btn_Delete->setEnabled(any);
}

PresetDialogs PresetDialogsOf(QWidget* page, pagekit::text::LanguageState& language) {
    // Searches only among the direct children of the page's top-level window. The save dialog
    // stands for all three because this function always makes the three together.
    QWidget* window = page->window();
    auto* save = window->findChild<TSaveEQ*>("TSaveEQ", Qt::FindDirectChildrenOnly);
    if (!save) {
        save = new TSaveEQ(language, window);
        new TLoadEQ(language, window);
        new TDeleteEQ(language, window);
    }
    return {save, window->findChild<TLoadEQ*>("TLoadEQ", Qt::FindDirectChildrenOnly),
            window->findChild<TDeleteEQ*>("TDeleteEQ", Qt::FindDirectChildrenOnly)};
}

} // namespace effects
