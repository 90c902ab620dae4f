/*
 * Runs the machine's simulated sound hardware: it builds playback and capture endpoints from the
 * AudioSpec, keeps the analog and digital codecs, power state and universal-jack detection in step
 * with the machine database, and moves audio one period at a time from the device clock. Driver
 * writes and reads arrive through OnSet and OnGet and are routed by item set to speaker
 * configuration, power, digital, jack-switch, general or set-G handling. Each Period renders
 * active playback devices, feeds S/PDIF, monitoring, capture and jack outputs, then advances codec
 * power. All of this runs under mutex_, and callbacks collected during a period run only after it
 * is released.
 */
#include "vhw/AudioSystem.h"

#include "vhw/AlLoopback.h"
#include "vhw/MixerModelTap.h"
#include "vhw/SpeakerNode.h"

#include <algorithm>
#include <bit>
#include <chrono>

namespace vhw {
namespace {

// Counted up by Period and reset to zero by every RefreshDigital call, so the digital side is
// re-read on that period count or sooner.
constexpr std::uint64_t kDigitalRefreshPeriods = 16;
constexpr std::uint32_t kGeneralChannelMask = 1, kGeneralJackSwitching = 10;

// The clock every process of the machine shares (the host's monotonic clock).
std::uint64_t NowMs() {
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                          std::chrono::steady_clock::now().time_since_epoch())
                                          .count());
}

// The jack switches a driver that switches its shared jacks sets for a channel mask: line in
// becomes the rear output for four channels and more, mic in the centre/subwoofer for six.
struct DriverJackSwitches {
    bool rear, center;
};
// Mask 63 sets both switches, 51 or 263 only the rear one, and any other mask neither.
DriverJackSwitches SwitchesForMask(std::uint32_t mask) {
    if (mask == 63)
        return {true, true};
    return {mask == 51 || mask == 263, false};
}

} // namespace

// Members are built in header order, so spec_ exists before codec_ uses it, and clock_ is built
// last with a callback into Period.
AudioSystem::AudioSystem(std::filesystem::path dbFile, const AudioSpec& description,
                         std::vector<MixerDeviceSpec> mixers)
    : dbFile_(std::move(dbFile)), spec_(description), codec_(spec_),
      digital_(dbFile_.parent_path()), uaj_(spec_.uajDetectMs),
      clock_([this] { return Period(); }) {
    for (const auto& r : spec_.render)
        renderNames_.push_back({r.description, r.guid.bytes});
    for (const auto& c : spec_.capture)
        captureNames_.push_back({c.description, c.guid.bytes});
    // Db() and the endpoint set-up touch state that Period reads under this same lock.
    std::lock_guard lock(mutex_);
    // A mixer model exists only with an open database and at least one mixer spec; otherwise
    // mixerTap_ stays empty until SetMixerTap.
    if (MachineDb* db = Db(); db && !mixers.empty())
        mixerTap_ = std::make_shared<MixerModelTap>(std::move(mixers), *db);
    for (std::size_t i = 0; i < spec_.render.size(); ++i)
        render_.push_back(std::make_unique<RenderEndpoint>(spec_.render[i], SpeakerConfig(i)));
    for (const auto& c : spec_.capture)
        capture_.push_back(std::make_unique<CaptureEndpoint>(c));
    if (MachineDb* db = Db()) {
        codec_.Load(*db);
        power_.Load(*db);
        power_.Configure(ReadPowerSettings(*db), OnBattery(*db));
    }
    // Also zeroes the period counter, so the first periodic refresh comes a full interval after
    // construction.
    RefreshDigital();
}

AudioSystem::~AudioSystem() = default;

// Saves only when Configure reports a change, so an unchanged reload writes nothing.
void AudioSystem::ReloadPower() {
    if (MachineDb* db = Db(); db && power_.Configure(ReadPowerSettings(*db), OnBattery(*db)))
        SavePower();
}

void AudioSystem::SavePower() {
    if (MachineDb* db = Db())
        power_.Save(*db);
}

bool AudioSystem::SetOnBattery(bool battery) {
    // A codec held down only on battery wakes at once on mains; a program running the machine
    // counts its idle time under the new supply from its next sound or power setting.
    std::lock_guard lock(mutex_);
    MachineDb* db = Db();
    // The vhw:: qualifier selects the free function that takes the database; unqualified lookup
    // inside the class would find this member instead.
    if (!db || !vhw::SetOnBattery(*db, battery))
        return false;
    ReloadPower();
    return true;
}

// Tries to open the database once. After a failure, dbTried_ prevents retries and every later call
// returns null, so each caller must handle a missing database. Callers hold mutex_.
MachineDb* AudioSystem::Db() {
    if (!dbTried_) {
        dbTried_ = true;
        std::string error;
        db_ = MachineDb::Open(dbFile_, error);
    }
    return db_.get();
}

// Precedence: set-L items on the device's interface when item 0 exists and yields a non-zero
// config (with kWideGeometry when item 1 is absent); then state "ds.speaker.N"; then the profile's
// speakerConfig.
std::uint32_t AudioSystem::SpeakerConfig(std::size_t render) {
    const RenderDeviceSpec& r = spec_.render[render];
    MachineDb* db = Db();
    Bytes mask, geometry;
    if (db && db->GetItem("L", 0, r.interfaceKey, mask)) {
        const auto g = db->GetItem("L", 1, r.interfaceKey, geometry)
                           ? static_cast<std::int32_t>(ReadU32(geometry, 0))
                           : kWideGeometry;
        if (const std::uint32_t config = SpeakerConfigFromNode(ReadU32(mask, 0), g))
            return config;
    }
    if (db)
        if (auto stored = db->GetState("ds.speaker." + std::to_string(render)))
            return ReadU32(*stored, 0);
    return r.speakerConfig;
}

bool AudioSystem::SetSpeakerConfig(std::size_t render, std::uint32_t config) {
    MachineDb* db = Db();
    if (!db)
        return false;
    const RenderDeviceSpec& r = spec_.render[render];
    std::uint32_t mask = 0;
    std::int32_t geometry = 0;
    NodeFromSpeakerConfig(config, mask, geometry);
    // For example, a six-speaker mask on a device with maxChannels 2 is replaced by stereo with
    // wide geometry before anything is stored.
    if (static_cast<std::uint32_t>(std::popcount(mask)) > r.maxChannels) {
        // A device with fewer channels plays the configuration as stereo.
        config = kSpeakerStereo | static_cast<std::uint32_t>(kWideGeometry) << 16;
        NodeFromSpeakerConfig(config, mask, geometry);
    }
    Bytes existing;
    // Existing node items are overwritten, but missing ones are not created; a zero mask or
    // geometry leaves its item alone.
    if (mask && db->GetItem("L", 0, r.interfaceKey, existing))
        db->PutItem("L", 0, r.interfaceKey, LittleEndian(mask, 4));
    if (geometry && db->GetItem("L", 1, r.interfaceKey, existing))
        db->PutItem("L", 1, r.interfaceKey, LittleEndian(static_cast<std::uint32_t>(geometry), 4));
    db->PutState("ds.speaker." + std::to_string(render), LittleEndian(config, 4));
    // Re-reads rather than passing `config`, so the endpoint gets whatever SpeakerConfig resolves,
    // node items first.
    render_[render]->SetSpeakerConfig(SpeakerConfig(render));
    return true;
}

// Of the pair of node items, the value being written replaces the one the driver is changing; the
// other still comes from the database. Devices on other interfaces, or on an interface without
// item 0, are skipped.
void AudioSystem::ApplySpeakerItems(const std::string& iface, std::uint32_t item,
                                    const Bytes& value) {
    // The driver's speaker node changed: the devices on that interface follow.
    MachineDb* db = Db();
    for (std::size_t i = 0; i < render_.size(); ++i) {
        if (spec_.render[i].interfaceKey != iface)
            continue;
        Bytes mask, geometry;
        if (!db || !db->GetItem("L", 0, iface, mask))
            continue;
        db->GetItem("L", 1, iface, geometry);
        if (item == 0)
            mask = value;
        else
            geometry = value;
        const auto g =
            geometry.empty() ? kWideGeometry : static_cast<std::int32_t>(ReadU32(geometry, 0));
        // A zero result from the node items leaves the endpoint's configuration as it was.
        if (const std::uint32_t config = SpeakerConfigFromNode(ReadU32(mask, 0), g))
            render_[i]->SetSpeakerConfig(config);
    }
}

void AudioSystem::RefreshInputs() {
    if (MachineDb* db = Db())
        codec_.Load(*db);
    if (mixerTap_)
        codec_.SetMixer(mixerTap_->Read());
    RefreshDigital();
}

void AudioSystem::RefreshDigital() {
    periodsSinceRefresh_ = 0;
    if (MachineDb* db = Db())
        digital_.Load(*db);
    if (mixerTap_)
        digital_.SetMixer(mixerTap_->Read().digital);
}

void AudioSystem::SetMixerTap(std::shared_ptr<MixerTap> tap) {
    std::lock_guard lock(mutex_);
    mixerTap_ = std::move(tap);
}

bool AudioSystem::Plug(JackId jack, const std::string& device, std::string& error) {
    std::lock_guard lock(mutex_);
    MachineDb* db = Db();
    if (!db) {
        error = "cannot open the machine's state";
        return false;
    }
    if (!codec_.Plug(*db, jack, device, error))
        return false;
    // Only a non-empty plug on a universal-jack connector starts detection timing; unplugging does
    // not reach uaj_.
    if (const auto connector = UajConnectorOf(jack);
        connector && codec_.Plugged(jack).kind != DeviceKind::Nothing)
        uaj_.Plugged(*db, *connector, NowMs());
    return true;
}

std::vector<std::uint32_t> AudioSystem::TakeMixerChanges() {
    std::lock_guard lock(mutex_);
    // Hands over the queued ids and leaves the queue empty, so each change is reported once.
    return std::exchange(mixerChanges_, {});
}

// Acts only with a mixer tap and when the same set's jack-switching item reads 1. Changed control
// ids are queued for TakeMixerChanges, and the codec re-reads the mixer.
void AudioSystem::SwitchJacksForMask(MachineDb& db, const std::string& set, std::uint32_t mask) {
    Bytes switching;
    if (!mixerTap_ || !db.GetItem(set, kGeneralJackSwitching, "", switching) ||
        ReadU32(switching, 0) != 1)
        return;
    const DriverJackSwitches s = SwitchesForMask(mask);
    for (std::uint32_t id : mixerTap_->SetJackSwitches(s.rear, s.center))
        mixerChanges_.push_back(id);
    codec_.SetMixer(mixerTap_->Read());
}

void AudioSystem::LoseBuffers() {
    std::lock_guard lock(mutex_);
    for (auto& r : render_)
        r->LoseAll();
}

void AudioSystem::SetOutputTap(OutputTap tap) {
    std::lock_guard lock(mutex_);
    tap_ = std::move(tap);
}

void AudioSystem::SetJackTap(JackTap tap) {
    std::lock_guard lock(mutex_);
    jackTap_ = std::move(tap);
}

void AudioSystem::SetSpdifTap(SpdifTap tap) {
    std::lock_guard lock(mutex_);
    spdifTap_ = std::move(tap);
}

bool AudioSystem::OnSet(const std::string& set, std::uint32_t item, const std::string& iface,
                        const Bytes& value) {
    std::lock_guard lock(mutex_);
    // Handled even without a database; ApplySpeakerItems then skips every device.
    if (set == "L" && item <= 1) {
        ApplySpeakerItems(iface, item, value);
        return true;
    }
    MachineDb* db = Db();
    // WithItem merges the incoming value into the stored settings, so the new item counts now. The
    // clock is woken so that an idle countdown keeps advancing.
    if (set == "F" && item >= 2 && item <= 6 && db) {
        // The driver applies its power settings at once; the idle time counts from here.
        power_.Configure(WithItem(ReadPowerSettings(*db), item, value), OnBattery(*db));
        SavePower(); // the amplifier may follow a codec that stays down
        if (power_.Counting())
            clock_.Wake();
        return true;
    }
    if (db)
        digital_.OnSet(*db, set, item, value);
    if (set == "H")
        codec_.OnJackSwitchSet(item, value);
    if ((set == "I" || set == "J") && db) {
        codec_.OnGeneralSet(*db, item, value);
        if (item == kGeneralChannelMask)
            SwitchJacksForMask(*db, set, ReadU32(value, 0));
    }
    if (set != "G")
        return true;
    // Items kUajDetectFirstItem and the next one start detection for connector 0 and 1
    // respectively.
    if (db && (item == kUajDetectFirstItem || item == kUajDetectFirstItem + 1))
        uaj_.Start(*db, item - kUajDetectFirstItem, NowMs());
    // Without a database a set-G write is accepted unchecked.
    return !db || codec_.OnSet(*db, item, value);
}

// Only set-G reads are answered. Each one reloads plugs and the mixer first, then advances any
// pending universal-jack detection before the codec fills the value.
void AudioSystem::OnGet(const std::string& set, std::uint32_t item, const std::string&,
                        Bytes& value) {
    if (set != "G")
        return;
    std::lock_guard lock(mutex_);
    RefreshInputs(); // another program may have plugged something in
    // The caller's requested length is kept: a longer answer is cut back, and a shorter one is
    // padded with zeros.
    const std::size_t size = value.size();
    if (MachineDb* db = Db();
        db &&
        uaj_.Advance(*db, {codec_.Plugged(JackId::Uaj1).kind, codec_.Plugged(JackId::Uaj2).kind},
                     NowMs())) {
        // The detection that finished just now changed these.
        Bytes current;
        // Only the done item and the two function items are taken from the database; any other
        // item is left to codec_.OnGet.
        if ((item == kUajDoneItem || item == kUajFunctionFirstItem ||
             item == kUajFunctionFirstItem + 1) &&
            db->GetItem("G", item, "", current))
            value = current;
        codec_.Load(*db);
    }
    codec_.OnGet(item, value);
    value.resize(size, 0);
}

void AudioSystem::PlayOnHost() {
    // A person at the host hears every output jack folded into stereo: the front jacks as they
    // are, the others 3 dB down so that a speaker test is heard wherever it plays.
    front_.assign(kPeriodFrames * 2, 0.0f);
    for (std::size_t j = 0; j < kJackCount; ++j) {
        const std::vector<float>& jack = drive_[j];
        // Only jacks carrying exactly one stereo period are mixed. For example, 0.5 on line out
        // and 0.5 on rear give 0.5 + 0.354 = 0.854.
        if (jack.size() != front_.size())
            continue;
        const auto id = static_cast<JackId>(j);
        const float gain = id == JackId::LineOut || id == JackId::FrontHeadphone ? 1.0f : 0.708f;
        for (std::size_t i = 0; i < front_.size(); ++i)
            front_[i] += jack[i] * gain;
    }
    host_->Play(front_.data(), kPeriodFrames);
}

// One device-clock tick. All work is done under the lock, and the returned callbacks are run after
// it is released. Returns whether anything still needs the clock and whether any callback fired.
DeviceClock::Outcome AudioSystem::Period() {
    Callbacks fired;
    bool active = false;
    {
        std::lock_guard lock(mutex_);
        // About six times a second: what other programs changed on the digital side.
        if (++periodsSinceRefresh_ >= kDigitalRefreshPeriods)
            RefreshDigital();
        // One buffer per playback device; inactive ones get silence, so capture and jack output
        // always see full buffers.
        outputs_.resize(render_.size());
        const bool capturing = std::any_of(capture_.begin(), capture_.end(),
                                           [](const auto& c) { return c->Active(); });
        const bool monitoring = digital_.Monitoring() && !outputs_.empty();
        bool playing = false;
        for (std::size_t i = 0; i < render_.size(); ++i) {
            if (render_[i]->Active()) {
                playing = true;
                render_[i]->RenderPeriod(outputs_[i], fired);
                if (tap_)
                    tap_(i, outputs_[i]);
            } else {
                outputs_[i].assign(kPeriodFrames * kCodecChannels, 0.0f);
            }
        }
        // S/PDIF carries only playback device 0 and is built before AddMonitor, so it never
        // contains the monitor mix.
        if (!outputs_.empty() && spdifTap_ && (playing || monitoring)) {
            digital_.OutputPeriod(outputs_[0], kPeriodFrames, kCodecChannels, codec_.WaveGain(),
                                  spdifOut_);
            spdifTap_(spdifOut_);
        }
        // Monitoring mixes into device 0's buffer, so it needs at least one playback device and
        // counts as playing.
        if (monitoring) {
            digital_.AddMonitor(outputs_[0], kPeriodFrames, kCodecChannels);
            playing = true;
        }
        if (capturing) {
            input_.resize(kPeriodFrames * 2);
            // The digital input is used only while the codec is not sensing; otherwise capture
            // comes from the analog path, fed by the period's outputs including any monitor mix.
            if (!codec_.Sensing() && digital_.RecordingSpdif())
                digital_.CaptureInput(input_.data(), kPeriodFrames);
            else
                codec_.CaptureInput(outputs_, kPeriodFrames, input_.data());
            for (auto& c : capture_)
                c->CapturePeriod(input_.data(), kPeriodFrames, fired);
        }
        // The host device is opened at most once. If opening fails, host_ stays null and real-time
        // playback is not sent to the host.
        if (playing && clock_.RealTime() && !hostTried_) {
            hostTried_ = true;
            host_ = HostOutput::Open();
        }
        const bool toHost = playing && clock_.RealTime() && host_;
        if (playing && (jackTap_ || toHost)) {
            codec_.JackOutputs(outputs_, kPeriodFrames, toHost ? &drive_ : nullptr,
                               jackTap_ ? &atDevice_ : nullptr);
            if (jackTap_)
                jackTap_(atDevice_);
            if (toHost)
                PlayOnHost();
        }
        if (playing)
            AlLoopback::ClearCurrent();
        // The codec counts idle time towards its power-down and wakes for the next sound.
        const bool busy = playing || capturing;
        // On the step from busy to idle, power settings are re-read in case another program
        // changed them while sound ran.
        if (!busy && wasBusy_)
            ReloadPower();
        wasBusy_ = busy;
        if (power_.Advance(busy, kPeriodFrames))
            SavePower();
        // A power countdown in progress keeps the clock running even when nothing plays or
        // captures.
        active = playing || capturing || power_.Counting() ||
                 std::any_of(render_.begin(), render_.end(),
                             [](const auto& r) { return r->Active(); }) ||
                 std::any_of(capture_.begin(), capture_.end(),
                             [](const auto& c) { return c->Active(); });
    }
    // Runs outside the locked block; a callback that calls Lock() would otherwise block on the
    // non-recursive mutex_.
    for (auto& f : fired)
        f();
    return {active, !fired.empty()};
}

} // namespace vhw
