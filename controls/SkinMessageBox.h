#pragma once
// The program's own message box: its caption on a navy band like the main window's menu, the
// text on the silver page skin, skinned push buttons. It moves by its band, as the main window
// does, and answers as the message-box runner expects.
#include "platform/Dialogs.h"

#include <QDialog>

namespace controls {

class SkinMessageBox : public QDialog {
    Q_OBJECT
  public:
    explicit SkinMessageBox(const platform::MessageBoxRequest& request, QWidget* parent = nullptr);

    // The button chosen: IDOK, IDYES or IDNO. Closing the box otherwise (Escape) answers IDOK,
    // or IDNO when it asks Yes or No.
    int Answer() const { return answer_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void AddButton(const char* name, const QString& caption, int answer);

    platform::MessageBoxKind kind_;
    int answer_;
    QWidget* buttons_;
};

// Shows the box modally over `parent` (the active window when null) and returns its answer.
int ShowSkinMessageBox(const platform::MessageBoxRequest& request, QWidget* parent = nullptr);

} // namespace controls
