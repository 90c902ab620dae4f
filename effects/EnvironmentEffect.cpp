/*
 * Keeps the environment effect's state in step with its route: the driver's listener, the driver's
 * reverb record, or a sound device whose record is mirrored in a registry key. ReadState loads the
 * current settings and the stored customized ones, EntryOfCurrentState turns them into a list
 * entry, and Choose applies an entry. AfterEditorSave or AfterEditorCancel then reconcile the
 * state after the editor has changed the live settings. Customized settings are binary values
 * under the current user's key; the mirror lives under the local machine's key.
 */
#include "effects/EnvironmentEffect.h"

#include "effects/EnvironmentTables.h"
#include "platform/Dialogs.h"
#include "platform/Registry.h"
#include "platform/SystemInfo.h"

#include <cstring>
#include <vector>

namespace effects {
namespace {

using platform::RegistryKey;
using platform::RootKey;

// A binary value of exactly the record's size; anything else counts as not stored.
template <typename T> bool ReadRecord(const RegistryKey& key, std::string_view name, T& out) {
    // out is written only after the call succeeds and the type and size match, so a failed read
    // leaves the caller's record as it was.
    T value{};
    platform::DWORD type = 0, size = sizeof value;
    if (key.QueryValue(name, &type, &value, &size) != platform::ERROR_SUCCESS ||
        type != platform::REG_BINARY || size != sizeof value)
        return false;
    out = value;
    return true;
}

// Open fails on a missing key, unlike Create, and the read goes into a scratch buffer. So data
// changes only when a binary value of exactly size bytes was found.
bool ReadCustom(std::string_view name, void* data, std::size_t size) {
    RegistryKey key;
    if (RegistryKey::Open(RootKey::CurrentUser, kEffectKey, key) != platform::ERROR_SUCCESS)
        return false;
    std::vector<std::uint8_t> buffer(size);
    platform::DWORD type = 0, got = static_cast<platform::DWORD>(size);
    if (key.QueryValue(name, &type, buffer.data(), &got) != platform::ERROR_SUCCESS ||
        type != platform::REG_BINARY || got != size)
        return false;
    std::memcpy(data, buffer.data(), size);
    return true;
}

void WriteCustom(std::string_view name, const void* data, std::size_t size) {
    RegistryKey key;
    // A failed Create writes nothing, and the result of SetValue is not checked.
    if (RegistryKey::Create(RootKey::CurrentUser, kEffectKey, key) == platform::ERROR_SUCCESS)
        key.SetValue(name, platform::REG_BINARY, data, static_cast<platform::DWORD>(size));
}

} // namespace

void EnvironmentEffect::StartUpCheck(std::string_view instanceId) {
    platform::OsVersionInfo os;
    platform::GetVersionEx(os);
    DirectSoundRegistrySetUp(instanceId, os.majorVersion);
    // DirectSoundRegistrySetUp runs on every route. Only the sound-buffer route opens a probe
    // device, and a failed open clears available, which Usable then reports.
    if (route_ != EnvironmentRoute::DirectSound)
        return;
    CDSnd probe;
    if (!probe.Open(services_.soundDevice, services_.alternateGeneralSet))
        state_.available = false;
}

void EnvironmentEffect::ReadState() {
    driver::Operations& d = services_.driver;
    if (route_ == EnvironmentRoute::DriverListener) {
        // Zeroed first, so without a stored value customListener is all zero. enabled is on only
        // when the query succeeds and reports nonzero.
        state_.customListener = {};
        state_.customStored =
            ReadCustom(kCustomListenerValue, &state_.customListener, sizeof state_.customListener);
        std::int32_t on = 0;
        state_.enabled = d.GetEnvironmentEffect(on) && on != 0;
        d.GetEaxListener(state_.currentListener);
        return;
    }
    // Seeded with preset row 0, so a missing or wrongly sized stored value leaves that record in
    // place.
    state_.customReverb.record = kEnvironmentPresets[0];
    state_.customStored = ReadCustom(kCustomReverbValue, &state_.customReverb.record,
                                     sizeof state_.customReverb.record);
    if (route_ == EnvironmentRoute::DriverReverb) {
        d.GetReverbSettings(state_.currentReverb.record);
        std::uint32_t on = 0;
        state_.enabled = d.GetReverbOn(on) && on != 0;
        return;
    }
    ReadEngineMirror();
}

void EnvironmentEffect::ReadEngineMirror() {
    RegistryKey key;
    // Create makes the key if it is missing; if even that fails, enabled and the current record
    // keep their old values.
    if (RegistryKey::Create(RootKey::LocalMachine, kEngineKey, key) != platform::ERROR_SUCCESS)
        return;
    // "Enabled" counts only as the DWORD it is written as; missing, it is 0.
    platform::DWORD enabled = 0, type = 0, size = sizeof enabled;
    if (key.QueryValue(kEngineEnabledValue, &type, &enabled, &size) != platform::ERROR_SUCCESS ||
        type != platform::REG_DWORD || size != sizeof enabled)
        enabled = 0;
    state_.enabled = enabled != 0;
    // A missing or wrongly sized Settings value leaves the current record unchanged.
    ReadRecord(key, kEngineSettingsValue, state_.currentReverb.record);
}

int EnvironmentEffect::ListLength() const {
    if (route_ == EnvironmentRoute::DriverListener)
        return state_.customStored ? 28 : 27;
    return kReverbPresetCount;
}

int EnvironmentEffect::MatchingPreset() const {
    // Starts at row 1, so row 0 is never reported as a match, and the first matching row wins.
    for (int row = 1; row < kReverbPresetCount; ++row)
        if (ReverbRecordsMatch(state_.currentReverb.record, kEnvironmentPresets[row]))
            return row;
    return 0;
}

int EnvironmentEffect::EntryOfCurrentState() {
    if (route_ == EnvironmentRoute::DriverListener) {
        // Precedence on the listener route: off gives 0, and a block byte-equal to the customized
        // one gives the customized entry. Otherwise environment n below 26 gives entry n+1, so
        // environment 0 is entry 1.
        if (!state_.enabled)
            state_.index = 0;
        else if (std::memcmp(&state_.currentListener, &state_.customListener,
                             sizeof state_.currentListener) == 0)
            state_.index = kCustomizedListenerEntry;
        else if (state_.currentListener.environment < 26)
            state_.index = static_cast<int>(state_.currentListener.environment) + 1;
        else // the driver names no environment of the list
            state_.index = 0;
        return state_.index;
    }
    // On the reverb routes a preset match outranks the customized entry, and a disabled effect
    // gives 0 whatever matched. A record equal both to the stored custom one and to preset 5
    // yields 5 while enabled.
    state_.index = 0;
    if (state_.customStored &&
        std::memcmp(&state_.currentReverb.record, &state_.customReverb.record,
                    sizeof state_.currentReverb.record) == 0)
        state_.index = kCustomizedReverbEntry;
    if (state_.enabled) {
        if (const int row = MatchingPreset())
            state_.index = row;
    } else {
        state_.index = 0;
    }
    return state_.index;
}

driver::ReverbSettings EnvironmentEffect::RecordFor(int entry) const {
    // Entry 0 maps to preset row 0 and each preset row to itself. Any other entry, whether
    // negative or past the presets, maps to the customized record.
    return entry >= 0 && entry < kReverbPresetCount ? kEnvironmentPresets[entry]
                                                    : state_.customReverb.record;
}

void EnvironmentEffect::Choose(int entry) {
    // index is set before the route is applied, because ApplyDirectSoundReverb takes its record
    // from index, not from entry.
    state_.index = entry;
    driver::Operations& d = services_.driver;
    switch (route_) {
    case EnvironmentRoute::DriverListener:
        if (entry == 0) {
            state_.enabled = false;
            d.SetEnvironmentEffect(0);
        } else if (entry == kCustomizedListenerEntry) {
            state_.enabled = true;
            d.SetEnvironmentEffect(1);
            d.SetEaxListener(state_.customListener);
        } else {
            state_.enabled = true;
            d.SetEnvironmentEffect(1);
            d.ApplyEaxEnvironment(static_cast<std::uint32_t>(entry - 1), state_.currentListener);
        }
        // Read back after every branch, so currentListener holds what the driver now uses.
        d.GetEaxListener(state_.currentListener);
        return;
    case EnvironmentRoute::DriverReverb:
        // Entry 0 still sends preset row 0's record before the reverb is switched off.
        state_.currentReverb.record = RecordFor(entry);
        d.SetReverbSettings(state_.currentReverb.record);
        state_.enabled = entry != 0;
        d.SetReverbOn(state_.enabled ? 1 : 0);
        return;
    case EnvironmentRoute::DirectSound:
        ApplyDirectSoundReverb(entry);
        return;
    }
}

bool EnvironmentEffect::ApplyDirectSoundReverb(int entry) {
    CDSnd sound;
    // A device that will not open gives false with no message and leaves the state as it was.
    if (!sound.Open(services_.soundDevice, services_.alternateGeneralSet))
        return false;
    state_.currentReverb.record = RecordFor(state_.index);
    state_.currentReverb.trailing = 0;
    // On refusal, enabled and the registry mirror stay as they were. Only after success is the
    // mirror rewritten, for ReadEngineMirror to read later.
    if (sound.SetGlobalReverb(state_.currentReverb) != platform::DS_OK) {
        platform::MessageBox(kReverbSetFailed, services_.caption ? services_.caption() : "",
                             platform::MessageBoxKind::Plain);
        return false;
    }
    state_.enabled = entry != 0;
    RegistryKey key;
    if (RegistryKey::Create(RootKey::LocalMachine, kEngineKey, key) == platform::ERROR_SUCCESS) {
        key.SetValue(kEngineSettingsValue, platform::REG_BINARY, &state_.currentReverb.record,
                     sizeof state_.currentReverb.record);
        key.SetDword(kEngineEnabledValue, state_.enabled ? 1 : 0);
    }
    return true;
}

EnvironmentEffect::SaveOutcome EnvironmentEffect::AfterEditorSave() {
    driver::Operations& d = services_.driver;
    SaveOutcome out;
    // On the listener route, the live block the editor left becomes both the current and the
    // customized one and is stored. The entry stays at index, and the outcome asks for no list
    // change.
    if (route_ == EnvironmentRoute::DriverListener) {
        d.GetEaxListener(state_.currentListener);
        d.GetEaxListener(state_.customListener);
        WriteCustom(kCustomListenerValue, &state_.customListener, sizeof state_.customListener);
        state_.customStored = true;
        out.entry = state_.index;
        return out;
    }
    // The reverb routes reread the live record and then classify it as off, a preset, or
    // customized.
    if (route_ == EnvironmentRoute::DriverReverb)
        d.GetReverbSettings(state_.currentReverb.record);
    else
        ReadEngineMirror();
    if (!state_.enabled) {
        state_.index = 0;
        out.selectEntry = true;
        return out;
    }
    if (const int row = MatchingPreset()) {
        state_.index = row; // the list's selection stays as it was
        out.entry = row;
        return out;
    }
    // A record matching no preset becomes the customized one; the whole buffer is copied, then
    // stored, appended and selected.
    state_.index = kCustomizedReverbEntry;
    state_.customStored = true;
    state_.customReverb = state_.currentReverb;
    WriteCustom(kCustomReverbValue, &state_.customReverb.record, sizeof state_.customReverb.record);
    out.entry = kCustomizedReverbEntry;
    out.appendCustomized = true;
    out.selectEntry = true;
    return out;
}

void EnvironmentEffect::AfterEditorCancel() {
    driver::Operations& d = services_.driver;
    // The listener route sends back currentListener, last read by ReadState, Choose or a save. The
    // reverb route resends the chosen entry's record without touching the on switch. The
    // sound-buffer route reapplies index, which also recomputes enabled from it.
    switch (route_) {
    case EnvironmentRoute::DriverListener:
        d.SetEaxListener(state_.currentListener);
        return;
    case EnvironmentRoute::DriverReverb:
        state_.currentReverb.record = RecordFor(state_.index);
        d.SetReverbSettings(state_.currentReverb.record);
        return;
    case EnvironmentRoute::DirectSound:
        ApplyDirectSoundReverb(state_.index);
        return;
    }
}

} // namespace effects
