#pragma once
// The three small modeless dialogs that save, load and delete user presets of the equalizer
// (target 0) and of the light band (target 1). One set serves a window; the page that opens a
// dialog sets its target first and says how a record is taken from the driver and applied.
#include "effects/PresetStore.h"

#include <QDialog>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace pagekit::text {
class LanguageState;
}

namespace effects {

using PresetRecord = std::vector<std::uint8_t>;

struct PresetHandlers {
    PresetTarget target = PresetTarget::Equalizer;
    // The record the driver holds now (save); nothing when it cannot be read.
    std::function<std::optional<PresetRecord>()> capture;
    // A loaded record, to the driver and the page.
    std::function<void(const PresetRecord&)> apply;
    // The caption of the dialogs' message boxes.
    std::function<std::string()> caption;
};

class PresetDialog : public QDialog {
    Q_OBJECT
  public:
    PresetDialog(const QString& name, pagekit::text::LanguageState& language, QWidget* parent);

    void SetHandlers(PresetHandlers handlers) { handlers_ = std::move(handlers); }
    const PresetHandlers& Handlers() const { return handlers_; }
    // Placed with its top-left corner at the mouse cursor unless already showing; then shown,
    // brought to front and made ready (its list reloaded).
    void OpenAtCursor();
    // What activation does: captions, the list.
    virtual void FormActivate() = 0;

    QListWidget* ListBox;
    QPushButton* Btn_Cancel;

  protected:
    void FillList();
    // The selected entry's name; empty when none is selected.
    std::string SelectedName() const;
    QPushButton* AddButton(const QString& name, int left);
    void Message(const std::string& text) const;
    // The language needs the system's default character set.
    void UseLanguageFonts(std::initializer_list<QWidget*> controls);

    pagekit::text::LanguageState& language_;
    PresetHandlers handlers_;

  public:
    void Btn_CancelClick() { close(); }
};

class TSaveEQ : public PresetDialog {
    Q_OBJECT
  public:
    TSaveEQ(pagekit::text::LanguageState& language, QWidget* parent);
    void FormActivate() override;
    void Btn_SaveClick();
    void ListBoxClick();

    QLineEdit* Edit;
    QPushButton* Btn_Save;
};

class TLoadEQ : public PresetDialog {
    Q_OBJECT
  public:
    TLoadEQ(pagekit::text::LanguageState& language, QWidget* parent);
    void FormActivate() override;
    void Btn_LoadClick();

    QPushButton* Btn_Load;
};

class TDeleteEQ : public PresetDialog {
    Q_OBJECT
  public:
    TDeleteEQ(pagekit::text::LanguageState& language, QWidget* parent);
    void FormActivate() override;
    void Btn_DeleteClick();

    QPushButton* Btn_Delete;
};

struct PresetDialogs {
    TSaveEQ* save;
    TLoadEQ* load;
    TDeleteEQ* remove;
};

// The window's three dialogs, made the first time a page of it asks and kept with the window.
PresetDialogs PresetDialogsOf(QWidget* page, pagekit::text::LanguageState& language);

} // namespace effects
