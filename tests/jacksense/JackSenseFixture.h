/*
 * Builds a temporary machine from a profile, then a control center state, its main form and that
 * form's jack sense page. `ok()` is false if either the machine or the page is missing. `Build`
 * can run again on the same machine to stand in for a restart, and it reads stored settings
 * afresh. Page children are found by the page's object name plus "_" plus the child's name.
 * `OnNextModal` must be armed before the click that opens a modal dialog, because that click
 * returns only after the dialog has closed.
 */
#pragma once
// The real main window on a machine, with its jack sense page at hand: plug devices, run, read
// what the page shows.
#include "app/ControlCenterForm.h"
#include "app/StartUp.h"
#include "jacksense/JackSensePanel.h"
#include "pagekit/ControlCenter.h"
#include "platform/MachineContext.h"
#include "platform/Registry.h"
#include "vhw/Machine.h"

#include "tests/support/CurrentMachine.h"
#include "tests/support/EventLoop.h"
#include "tests/support/FastClock.h"
#include "tests/support/TempMachine.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace jacksense_tests {

// The name of the label that shows what the row's jack holds.
inline const char* DeviceTextName(jacksense::SenseRow row) {
    return jacksense::RowLayout(row).device;
}

class PageOnMachine {
  public:
    // The application must exist before any widget is built. A failed machine skips `Build`, so
    // `page_` stays null.
    template <typename Profile> explicit PageOnMachine(const Profile& profile, int argument = 0) {
        testing_support::EnsureApplication<QApplication>();
        machine_ = std::make_unique<testing_support::TempMachine>(profile);
        if (!machine_->ok())
            return;
        Build(argument);
    }
    void Build(int argument = 0) {
        // The form is destroyed before the state it was built on is replaced.
        form_.reset();
        state_ = std::make_unique<app::ControlCenter>();
        app::DecideStart(*state_, {std::to_string(argument)});
        form_ = std::make_unique<app::ControlCenterForm>(*state_);
        // Null when the form has no jack sense page, which makes `ok()` false.
        page_ = form_->PageAs<jacksense::JackSensePanel>(app::Page::JackSense);
    }
    bool ok() const { return machine_->ok() && page_; }
    const std::string& error() const { return machine_->error(); }

    jacksense::JackSensePanel& Page() { return *page_; }
    app::ControlCenterForm& Form() { return *form_; }
    app::ControlCenter& State() { return *state_; }
    const std::filesystem::path& Root() const { return machine_->root(); }

    bool Plug(const std::string& jack, const std::string& device) {
        std::string error;
        const auto id = vhw::JackByName(jack);
        return id && testing_support::CurrentMachine()->audio()->Plug(*id, device, error);
    }
    bool HasJack(const std::string& jack) {
        const auto id = vhw::JackByName(jack);
        return id && testing_support::CurrentMachine()->audio()->Spec().Jack(*id);
    }
    QString DeviceText(jacksense::SenseRow row) const {
        // A failed lookup gives "<no name>" text, so an assertion shows which label was missing.
        const QString name = page_->objectName() + "_" + DeviceTextName(row);
        const auto* label = page_->findChild<QLabel*>(name);
        return label ? label->text() : QString("<no %1>").arg(name);
    }
    template <typename T> T* Child(const QString& name) const {
        return page_->findChild<T*>(page_->objectName() + "_" + name);
    }

  private:
    // Declared first so it is destroyed last, after the page, form and state that run on it.
    std::unique_ptr<testing_support::TempMachine> machine_;
    std::unique_ptr<app::ControlCenter> state_;
    std::unique_ptr<app::ControlCenterForm> form_;
    jacksense::JackSensePanel* page_ = nullptr;
};

// Runs `act` on the next modal dialog once it shows (the caller then runs what shows it).
inline void OnNextModal(std::function<void(QWidget*)> act) {
    // Has no parent; it polls every 5 ms for an active modal widget, then stops, deletes itself
    // later and calls `act` once. Until a modal widget appears, it keeps polling.
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            timer->stop();
            timer->deleteLater();
            act(dialog);
        }
    });
    timer->start();
}

// A press and release in the middle of a control, as the mouse would.
inline void Click(QWidget* w) {
    // On a null widget the assertion returns from `Click` before any event is sent.
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

template <typename T = QWidget> T* Named(QWidget* parent, const QString& name) {
    // The search covers all descendants and yields null when no child of that type has the name.
    return parent->findChild<T*>(name);
}

// A registry value as the machine holds it.
inline bool SetDword(const char* key, const char* name, std::uint32_t value) {
    platform::RegistryKey k;
    // True only if both the key's creation and the write succeed.
    return platform::RegistryKey::Create(platform::RootKey::LocalMachine, key, k) ==
               platform::ERROR_SUCCESS &&
           k.SetDword(name, value) == platform::ERROR_SUCCESS;
}

} // namespace jacksense_tests
