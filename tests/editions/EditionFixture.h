#pragma once
// The real main window on a profile in a temporary machine, for the edition pages (the universal
// audio jack page, the KX speaker page, the universal-jack codec's speaker page): click their
// controls by name, and read back what the machine's driver, mixer and registry hold.
#include "app/ControlCenterForm.h"
#include "app/MenuPanel.h"
#include "app/StartUp.h"
#include "controls/ImageControl.h"
#include "controls/TepLabel.h"
#include "pagekit/Pictures.h"
#include "platform/DirectSound.h"
#include "platform/Registry.h"
#include "speakers/SpeakerConfigPanel.h"
#include "vhw/Bytes.h"
#include "vhw/Machine.h"
#include "vhw/MixerModel.h"

#include "tests/support/CurrentMachine.h"
#include "tests/support/EventLoop.h"
#include "tests/support/FastClock.h"
#include "tests/support/TempMachine.h"

#include <QApplication>
#include <QComboBox>
#include <QTest>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace edition_tests {

using app::Page;

class WindowOnMachine {
  public:
    template <typename Profile> explicit WindowOnMachine(const Profile& profile) {
        testing_support::EnsureApplication<QApplication>();
        machine_ = std::make_unique<testing_support::TempMachine>(profile);
    }
    bool ok() const { return machine_->ok(); }
    const std::string& error() const { return machine_->error(); }
    const std::filesystem::path& Root() const { return machine_->root(); }

    // The window, made (again: a restart) on the machine as it is now.
    app::ControlCenterForm& Start() {
        form_.reset();
        state_ = std::make_unique<app::ControlCenter>();
        app::DecideStart(*state_, {});
        form_ = std::make_unique<app::ControlCenterForm>(*state_);
        form_->show(); // pages are left (hidden) as on the screen
        QApplication::processEvents();
        return *form_;
    }
    void Close() {
        if (form_)
            form_->close();
        form_.reset();
        state_.reset();
    }
    app::ControlCenterForm& Form() { return *form_; }
    app::ControlCenter& State() { return *state_; }
    template <typename T> T& PageOf(Page page) { return *form_->PageAs<T>(page); }
    // The menu entry clicked, as the user does.
    void Open(Page page) { emit form_->Menu()->Label(page)->Click(); }

    template <typename T = QWidget> T* Child(const QString& name) const {
        return form_->findChild<T*>(name);
    }

  private:
    std::unique_ptr<testing_support::TempMachine> machine_;
    std::unique_ptr<app::ControlCenter> state_;
    std::unique_ptr<app::ControlCenterForm> form_;
};

// The speaker page of the window on a machine: made (again: a restart) and a mode chosen from its
// list as the user does.
class SpeakerPageTest : public ::testing::Test {
  protected:
    void Build(const nlohmann::json& profile) {
        window_.reset();
        window_ = std::make_unique<WindowOnMachine>(profile);
        ASSERT_TRUE(window_->ok()) << window_->error();
    }
    speakers::SpeakerConfigPanel& Start() {
        window_->Start();
        window_->Open(Page::SpeakerConfig);
        return Speakers();
    }
    speakers::SpeakerConfigPanel& Speakers() {
        return window_->PageOf<speakers::SpeakerConfigPanel>(Page::SpeakerConfig);
    }
    QComboBox* Modes() { return Speakers().ModeCombo(); }
    void Choose(int index) {
        ASSERT_LT(index, Modes()->count());
        Modes()->setCurrentIndex(index);
        emit Modes()->activated(index);
    }

    std::unique_ptr<WindowOnMachine> window_;
};

// What DirectSound reports for the default playback device.
inline platform::DWORD DirectSoundConfig() {
    platform::IDirectSound* ds = nullptr;
    platform::DWORD config = 0;
    if (platform::DirectSoundCreate(nullptr, &ds, nullptr) == platform::DS_OK) {
        ds->GetSpeakerConfig(&config);
        ds->Release();
    }
    return config;
}

// A press and release in the middle of a control, as the mouse would.
inline void Click(QWidget* w) {
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

// --- The machine, read and changed as its own tool would ----------------------------------------

inline std::optional<std::int64_t> Item(const std::string& set, std::uint32_t item) {
    vhw::Bytes value;
    std::string error;
    if (!testing_support::CurrentMachine()->driver().ReadItem(set, item, value, error))
        return std::nullopt;
    if (value.size() == 2)
        return static_cast<std::int16_t>(value[0] | value[1] << 8);
    return static_cast<std::int32_t>(vhw::ReadU32(value, 0));
}

inline void SetItem(const std::string& set, std::uint32_t item, std::int64_t v) {
    vhw::Bytes old;
    std::string error;
    auto& driver = testing_support::CurrentMachine()->driver();
    ASSERT_TRUE(driver.ReadItem(set, item, old, error)) << error;
    ASSERT_TRUE(driver.WriteItem(
        set, item, vhw::LittleEndian(static_cast<std::uint64_t>(v), old.size()), error))
        << error;
}

inline void Plug(const char* jack, const char* device) {
    std::string error;
    ASSERT_TRUE(
        testing_support::CurrentMachine()->audio()->Plug(*vhw::JackByName(jack), device, error))
        << error;
}

// A mixer control's values (one per channel); empty when the machine has no such control.
inline std::vector<std::uint32_t> MixerValues(std::uint32_t id) {
    auto& m = *testing_support::CurrentMachine();
    vhw::MixerModel model(m.profile().mixers, m.db());
    std::vector<std::uint32_t> values;
    model.Read(id, values);
    return values;
}

inline void SetMixer(std::uint32_t id, std::vector<std::uint32_t> values) {
    auto& m = *testing_support::CurrentMachine();
    vhw::MixerModel model(m.profile().mixers, m.db());
    std::string error;
    ASSERT_TRUE(model.Write(id, values, error)) << error;
}

inline std::optional<std::uint32_t> RegistryDword(platform::RootKey root, const char* key,
                                                  const char* name) {
    platform::RegistryKey k;
    std::uint32_t v = 0;
    platform::DWORD type = 0, size = sizeof v;
    if (platform::RegistryKey::Open(root, key, k) != platform::ERROR_SUCCESS ||
        k.QueryValue(name, &type, &v, &size) != platform::ERROR_SUCCESS || size != sizeof v)
        return std::nullopt;
    return v;
}

// Whether a picture control shows the numbered picture `id`.
inline bool ShowsPicture(const controls::ImageControl* image, unsigned id) {
    controls::ImageControl expected("expected");
    return image && pagekit::LoadJpegPicture(&expected, id) &&
           image->Picture() == expected.Picture();
}
// Whether it shows the named bitmap.
inline bool ShowsBitmap(const controls::ImageControl* image, const char* name) {
    controls::ImageControl expected("expected");
    return image && expected.LoadBitmap(name) && image->Picture() == expected.Picture();
}

} // namespace edition_tests
