#pragma once
// The real main window on a profile in a temporary machine, with its speaker page at hand, and
// what the machine holds read back.
#include "app/ControlCenterForm.h"
#include "app/StartUp.h"
#include "mixer/MixerAccess.h"
#include "platform/DirectSound.h"
#include "platform/MachineContext.h"
#include "speakers/SpeakerConfigPanel.h"
#include "speakers/SpeakerModeAccess.h"
#include "tests/support/CurrentMachine.h"
#include "tests/support/EventLoop.h"
#include "tests/support/FastClock.h"
#include "tests/support/TempMachine.h"
#include "vhw/Bytes.h"
#include "vhw/Machine.h"

#include <QApplication>
#include <QComboBox>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace speaker_tests {

using app::Page;

class SpeakerWindow {
  public:
    // A window on a machine that already exists (the same machine again: a restart).
    SpeakerWindow() {
        testing_support::EnsureApplication<QApplication>();
        EXPECT_EQ(app::DecideStart(state_, {}), app::StartDecision::ShowWindow);
        form_ = std::make_unique<app::ControlCenterForm>(state_);
    }
    app::ControlCenterForm& Form() { return *form_; }
    app::ControlCenter& State() { return state_; }
    speakers::SpeakerConfigPanel& Page() {
        return *form_->PageAs<speakers::SpeakerConfigPanel>(app::Page::SpeakerConfig);
    }
    // Chooses the list item of a tag as the user does; false when the list lacks it.
    bool Choose(std::uint32_t tag) {
        QComboBox* combo = Page().ModeCombo();
        const int i = combo->findData(tag);
        if (i < 0)
            return false;
        combo->setCurrentIndex(i);
        emit combo->activated(i);
        return true;
    }
    std::uint32_t SelectedTag() {
        QComboBox* combo = Page().ModeCombo();
        return combo->currentIndex() < 0 ? 0 : combo->currentData().toUInt();
    }
    std::vector<std::uint32_t> ListedTags() {
        std::vector<std::uint32_t> tags;
        QComboBox* combo = Page().ModeCombo();
        for (int i = 0; i < combo->count(); ++i)
            tags.push_back(combo->itemData(i).toUInt());
        return tags;
    }

  private:
    app::ControlCenter state_;
    std::unique_ptr<app::ControlCenterForm> form_;
};

// An item of the machine's driver, as its bytes; nothing when it does not answer.
inline std::optional<vhw::Bytes> MachineItem(const std::string& set, std::uint32_t item) {
    vhw::Bytes value;
    std::string error;
    if (!testing_support::CurrentMachine()->driver().ReadItem(set, item, value, error))
        return std::nullopt;
    return value;
}

inline std::optional<std::int64_t> MachineInt(const std::string& set, std::uint32_t item) {
    const auto bytes = MachineItem(set, item);
    if (!bytes)
        return std::nullopt;
    if (bytes->size() == 2)
        return static_cast<std::int16_t>((*bytes)[0] | (*bytes)[1] << 8);
    return static_cast<std::int32_t>(vhw::ReadU32(*bytes, 0));
}

// What DirectSound reports for the codec's rear (or only) playback device.
inline platform::DWORD DirectSoundConfig(bool hdAudio) {
    const auto device = speakers::FindCodecPlaybackDevice(hdAudio, "rear");
    platform::IDirectSound* ds = nullptr;
    platform::DWORD config = 0;
    if (platform::DirectSoundCreate(device ? &*device : nullptr, &ds, nullptr) == platform::DS_OK) {
        ds->GetSpeakerConfig(&config);
        ds->Release();
    }
    return config;
}

// A shared-jack switch of the AC'97 mixer ("Rear" or "Center"); nothing without one.
inline std::optional<bool> MixerSwitch(const char* name) {
    mixer::MixerAccess access;
    if (!access.OpenMixers(0, false))
        return std::nullopt;
    mixer::MixerControlRecord record;
    platform::DWORD value = 0;
    if (access.FindPlaybackSwitchByName(name, record) != 1 || access.GetValue(record, value) != 1)
        return std::nullopt;
    return value != 0;
}

} // namespace speaker_tests
