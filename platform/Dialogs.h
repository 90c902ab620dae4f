#pragma once
// Message boxes and modal dialogs all run through here, so the program installs the one presenter
// that shows them and tests answer them without any window.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

inline constexpr int IDOK = 1;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

enum class MessageBoxKind {
    Plain,        // an OK button
    Error,        // an OK button and the error icon
    WarningYesNo, // Yes and No buttons and the warning icon
};

struct MessageBoxRequest {
    std::string text;
    std::string caption;
    MessageBoxKind kind = MessageBoxKind::Plain;
};

using MessageBoxPresenter = std::function<int(const MessageBoxRequest&)>;

// Installed by the program once it can show windows; an empty function removes it.
void SetMessageBoxPresenter(MessageBoxPresenter presenter);

// Shows the box and returns the button chosen. A test answerer, if any, answers first. Without
// either the box is only logged and answered IDOK, or IDNO when it asks Yes or No.
int MessageBox(std::string_view text, std::string_view caption, MessageBoxKind kind);

// Runs a modal dialog: showModal shows it and returns its result. A test answerer, if any, answers
// in its place and the dialog is not shown. 0 when showModal is empty.
int RunModalDialog(std::string_view dialogName, const std::function<int()>& showModal);

// Answers every message box while it exists and records each request. Plain and error boxes are
// answered IDOK whatever the configured answer, as their only button would be. Answerers nest: the
// newest one answers.
class ScopedMessageBoxAnswerer {
  public:
    explicit ScopedMessageBoxAnswerer(int yesNoAnswer = IDYES);
    ~ScopedMessageBoxAnswerer();
    ScopedMessageBoxAnswerer(const ScopedMessageBoxAnswerer&) = delete;
    ScopedMessageBoxAnswerer& operator=(const ScopedMessageBoxAnswerer&) = delete;

    void SetYesNoAnswer(int answer) { yesNoAnswer_ = answer; }
    const std::vector<MessageBoxRequest>& Requests() const { return requests_; }

  private:
    friend int MessageBox(std::string_view, std::string_view, MessageBoxKind);

    ScopedMessageBoxAnswerer* previous_;
    int yesNoAnswer_;
    std::vector<MessageBoxRequest> requests_;
};

// Answers every modal dialog with a fixed result while it exists and records the dialogs' names.
class ScopedModalDialogAnswerer {
  public:
    explicit ScopedModalDialogAnswerer(int result);
    ~ScopedModalDialogAnswerer();
    ScopedModalDialogAnswerer(const ScopedModalDialogAnswerer&) = delete;
    ScopedModalDialogAnswerer& operator=(const ScopedModalDialogAnswerer&) = delete;

    const std::vector<std::string>& DialogNames() const { return names_; }

  private:
    friend int RunModalDialog(std::string_view, const std::function<int()>&);

    ScopedModalDialogAnswerer* previous_;
    int result_;
    std::vector<std::string> names_;
};

} // namespace platform
