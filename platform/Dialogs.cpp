/*
 * Routes every message box and modal dialog. The newest scoped test answerer answers and records
 * each one. Otherwise the installed presenter, or the dialog's own show function, runs. Without a
 * presenter a box is logged with a default answer. One mutex guards the presenter and both
 * answerer stacks, which nest through previous_.
 */
#include "platform/Dialogs.h"

#include <QLoggingCategory>
#include <QString>

#include <mutex>

namespace platform {
namespace {

Q_LOGGING_CATEGORY(lcDialogs, "corvane.dialogs")

// Boxes come from the UI thread, but the presenter may be installed while workers run; the lock
// only covers the bookkeeping, never a shown box, since a presenter may itself show boxes.
std::mutex& DialogLock() {
    static std::mutex lock;
    return lock;
}

MessageBoxPresenter& Presenter() {
    static MessageBoxPresenter presenter;
    return presenter;
}

ScopedMessageBoxAnswerer*& CurrentMessageBoxAnswerer() {
    static ScopedMessageBoxAnswerer* current = nullptr;
    return current;
}

ScopedModalDialogAnswerer*& CurrentModalDialogAnswerer() {
    static ScopedModalDialogAnswerer* current = nullptr;
    return current;
}

QString ToQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

void SetMessageBoxPresenter(MessageBoxPresenter presenter) {
    std::lock_guard guard(DialogLock());
    Presenter() = std::move(presenter);
}

int MessageBox(std::string_view text, std::string_view caption, MessageBoxKind kind) {
    // The texts are copied here because an answerer keeps the request, and a presenter receives it
    // after the lock is released.
    MessageBoxRequest request{std::string(text), std::string(caption), kind};
    MessageBoxPresenter presenter;
    {
        std::lock_guard guard(DialogLock());
        if (ScopedMessageBoxAnswerer* answerer = CurrentMessageBoxAnswerer()) {
            const int answer = kind == MessageBoxKind::WarningYesNo ? answerer->yesNoAnswer_ : IDOK;
            answerer->requests_.push_back(std::move(request));
            return answer;
        }
        // A copy, so the presenter can be replaced while this box is shown without destroying the
        // function being run.
        presenter = Presenter();
    }
    if (presenter)
        return presenter(request);

    // Example: a WarningYesNo box with no presenter logs "message box [caption] text -> 7" and
    // returns IDNO.
    const int answer = kind == MessageBoxKind::WarningYesNo ? IDNO : IDOK;
    qCInfo(lcDialogs).noquote() << QStringLiteral("message box [%1] %2 -> %3")
                                       .arg(ToQString(caption), ToQString(text))
                                       .arg(answer);
    return answer;
}

int RunModalDialog(std::string_view dialogName, const std::function<int()>& showModal) {
    {
        std::lock_guard guard(DialogLock());
        if (ScopedModalDialogAnswerer* answerer = CurrentModalDialogAnswerer()) {
            answerer->names_.emplace_back(dialogName);
            // The dialog's own function is never called while an answerer exists.
            return answerer->result_;
        }
    }
    // Called outside the lock, since the dialog may itself show message boxes.
    return showModal ? showModal() : 0;
}

ScopedMessageBoxAnswerer::ScopedMessageBoxAnswerer(int yesNoAnswer) : yesNoAnswer_(yesNoAnswer) {
    std::lock_guard guard(DialogLock());
    previous_ = CurrentMessageBoxAnswerer();
    CurrentMessageBoxAnswerer() = this;
}

ScopedMessageBoxAnswerer::~ScopedMessageBoxAnswerer() {
    std::lock_guard guard(DialogLock());
    // Ending restores the previous answerer, so an inner answerer hands control back to the outer
    // one.
    CurrentMessageBoxAnswerer() = previous_;
}

ScopedModalDialogAnswerer::ScopedModalDialogAnswerer(int result) : result_(result) {
    std::lock_guard guard(DialogLock());
    previous_ = CurrentModalDialogAnswerer();
    CurrentModalDialogAnswerer() = this;
}

ScopedModalDialogAnswerer::~ScopedModalDialogAnswerer() {
    std::lock_guard guard(DialogLock());
    CurrentModalDialogAnswerer() = previous_;
}

} // namespace platform
