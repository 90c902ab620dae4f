#pragma once
// What the pages ask of the driver, one named operation per item and direction. Each makes sure
// the interface paths exist, sends once through the transport and returns 1 or 0; a failed GET
// leaves the caller's value untouched.
#include "driver/Items.h"
#include "driver/Records.h"
#include "driver/SizeTables.h"
#include "driver/Transport.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>

namespace driver {

class Operations {
  public:
    explicit Operations(Transport& transport) : transport_(transport) {}

    // The generic form, for callers that step through items named in Items.h. An answer
    // shorter than T replaces only the low-order bytes of `v`; a value longer than T is not
    // asked for.
    template <typename T> int Read(ItemId id, T& v);
    template <typename T> int Write(ItemId id, const T& v);

    // --- EAX 2.0 listener (single properties: the generic form with item::kEax...) ---------
    int ProbeEaxListener(EaxListenerBlock& block) { return GetEaxListener(block); }
    int GetEaxListener(EaxListenerBlock& block) { return Read(item::kEaxAllParameters, block); }
    int SetEaxListener(const EaxListenerBlock& block) {
        return Write(item::kEaxAllParameters, block);
    }
    // Flags 31, the environment, then the whole block read back into `block`.
    void ApplyEaxEnvironment(std::uint32_t environment, EaxListenerBlock& block);

    // --- Sound effects ------------------------------------------------------------------------
    int GetVoiceCancel(std::int32_t& on) { return Read(item::kVoiceCancel, on); }
    int SetVoiceCancel(std::int32_t on) { return Write(item::kVoiceCancel, on); }
    int GetKaraokeKey(std::int32_t& key) { return Read(item::kKaraokeKey, key); }
    int SetKaraokeKey(std::int32_t key) { return Write(item::kKaraokeKey, key); }
    int GetEnvironmentEffect(std::int32_t& on) { return Read(item::kEnvironmentEffect, on); }
    // Also remembers the value written (0 when the write fails) as the environment state.
    int SetEnvironmentEffect(std::int32_t on);
    std::int32_t EnvironmentState() const { return environmentState_; }
    int SetSoundEffectSwitch(std::int32_t v) { return Write(item::kSoundEffectSwitch, v); }

    // --- Equalizer ----------------------------------------------------------------------------
    int GetEqualizer(EqualizerBlock& block) { return Read(item::kEqualizerBlock, block); }
    int SetEqualizer(const EqualizerBlock& block) { return Write(item::kEqualizerBlock, block); }
    int GetBandGain(std::uint32_t band, std::int32_t& gain) {
        return Read(item::EqualizerBandGainItem(band), gain);
    }
    int SetBandGain(std::uint32_t band, std::int32_t gain) {
        return Write(item::EqualizerBandGainItem(band), gain);
    }

    // --- S/PDIF output mode and power management ------------------------------------------
    int GetSpdifOutputMode(std::uint16_t& mode) { return Read(item::kSpdifOutputMode, mode); }
    int SetSpdifOutputMode(std::uint16_t mode) { return Write(item::kSpdifOutputMode, mode); }
    int GetAc97SpdifRate(std::int32_t& v) { return Read(item::kAc97SpdifRate, v); }
    int SetAc97SpdifRate(std::int32_t v) { return Write(item::kAc97SpdifRate, v); }
    int GetPowerManagementOn(std::int32_t& v) { return Read(item::kPowerManagementOn, v); }
    int SetPowerManagementOn(std::int32_t v) { return Write(item::kPowerManagementOn, v); }
    int GetPowerDownWait(std::uint16_t& v) { return Read(item::kPowerDownWait, v); }
    int SetPowerDownWait(std::uint16_t v) { return Write(item::kPowerDownWait, v); }
    int GetExternalAmpPowerDown(std::int32_t& v) { return Read(item::kExternalAmpPowerDown, v); }
    int SetExternalAmpPowerDown(std::int32_t v) { return Write(item::kExternalAmpPowerDown, v); }
    int GetPowerDownOnBatteryOnly(std::int32_t& v) {
        return Read(item::kPowerDownOnBatteryOnly, v);
    }
    int SetPowerDownOnBatteryOnly(std::int32_t v) {
        return Write(item::kPowerDownOnBatteryOnly, v);
    }
    int GetPowerLevel(std::uint16_t& v) { return Read(item::kPowerLevel, v); }
    int SetPowerLevel(std::uint16_t v) { return Write(item::kPowerLevel, v); }

    // --- Jack sensing -------------------------------------------------------------------------
    // The driver's sense code of jack 0 line out, 1 line in, 2 mic in.
    int GetSenseCode(std::uint32_t jack, std::uint16_t& code) {
        return Read(item::SenseCode(jack), code);
    }
    int SetSenseStart(std::uint16_t v) { return Write(item::kSenseStart, v); }
    int EndSensing() { return Write(item::kSenseEnd, std::uint16_t{1}); }
    // The jack whose signal goes to the sensing path.
    int SetSenseSource(std::uint16_t jack) { return Write(item::kSenseSource, jack); }
    int SetLineInAsOutput(std::uint16_t on) { return Write(item::kLineInAsOutput, on); }
    int SetMicInAsOutput(std::uint16_t on) { return Write(item::kMicInAsOutput, on); }
    int SetSenseRunMark(std::uint16_t v) { return Write(item::kSenseRunMark, v); }
    int GetSenseMute(std::uint16_t& v) { return Read(item::kSenseMute, v); }
    int SetSenseMute(std::uint16_t v) { return Write(item::kSenseMute, v); }
    // Presence of jack 0 line out, 1 line in, 2 mic in, 3 front headphone, 4 front line in,
    // 5 front mic in; any other jack fails unsent.
    int GetJackPresence(int jack, std::uint16_t& v);
    int GetJackSenseSupport(std::uint16_t& v) { return Read(item::kJackSenseSupport, v); }
    int JackSenseSupported() { return ReadWord(item::kJackSenseSupport) == 1; }
    int GetJackSenseOption(std::uint16_t& v) { return Read(item::kJackSenseOption, v); }
    int SetJackSenseOption(std::uint16_t v) { return Write(item::kJackSenseOption, v); }
    int GetJackSensing(JackSensingRecord& r) { return Read(item::kJackSensing, r); }
    int SetJackSensing(const JackSensingRecord& r) { return Write(item::kJackSensing, r); }

    // --- Universal audio jack (connectors #1 and #2) -------------------------------------------
    int GetUajSupport(std::uint16_t& v) { return Read(item::kUajSupport, v); }
    int UajAutoModeOn() { return ReadWord(item::kUajAutoMode) != 0; }
    int GetUajAutoMode(std::uint16_t& on) { return Read(item::kUajAutoMode, on); }
    int GetUajDetectionDone(std::uint16_t& done) { return Read(item::kUajDetectionDone, done); }
    int GetUajConnectorPlugged(std::uint32_t connector, std::uint16_t& v) {
        return Read(item::ConnectorPlugged(Connector(connector)), v);
    }
    int SetUajAutoMode(bool on) { return Write(item::kUajAutoMode, std::uint16_t{on}); }
    // Connector 1 or 2; any other connector sends nothing and succeeds.
    int StartUajDetection(std::uint32_t connector);
    int UajDetectionDone() { return ReadWord(item::kUajDetectionDone) != 0; }
    int UajConnectorPlugged(std::uint32_t connector) {
        return ReadWord(item::ConnectorPlugged(Connector(connector))) != 0;
    }
    int GetUajConnectorFunction(std::uint32_t connector, std::uint16_t& v) {
        return Read(item::UajConnectorFunction(Connector(connector)), v);
    }
    int SetUajConnectorFunction(std::uint32_t connector, std::uint16_t v) {
        return Write(item::UajConnectorFunction(Connector(connector)), v);
    }
    int SetUajConnectorOutput(std::uint32_t connector, std::uint16_t on) {
        return Write(item::UajConnectorOutput(Connector(connector)), on);
    }

    // --- Universal I/O jacks 1..3 ------------------------------------------------------------
    int GetUioType(std::uint32_t jack, std::uint16_t& type) {
        return Read(item::UioType(Connector(jack)), type);
    }
    int SetUioType(std::uint32_t jack, std::uint16_t type) {
        return Write(item::UioType(Connector(jack)), type);
    }
    int SetUioCorrection(std::uint32_t jack, std::uint16_t v) {
        return Write(item::UioCorrection(Connector(jack)), v);
    }
    int SetUioMode(std::uint16_t v) { return Write(item::kUioMode, v); }

    // --- Speakers and channels ----------------------------------------------------------------
    int GetSpeakerChannelMask(std::int32_t& mask) { return Read(item::kSpeakerChannelMask, mask); }
    int SetSpeakerChannelMask(std::int32_t mask) { return Write(item::kSpeakerChannelMask, mask); }
    int GetCenterSubwooferSwap(std::int32_t& on) { return Read(item::kCenterSubwooferSwap, on); }
    int SetCenterSubwooferSwap(std::int32_t on) { return Write(item::kCenterSubwooferSwap, on); }
    int GetMaxChannels(std::int32_t& channels) { return Read(item::kMaxChannels, channels); }
    int GetStereoGeometry(std::int32_t& v) { return Read(item::kStereoGeometry, v); }
    int SetStereoGeometry(std::int32_t v) { return Write(item::kStereoGeometry, v); }
    int GetAutoJackSwitching(std::int32_t& v) { return Read(item::kAutoJackSwitching, v); }
    int SetAutoJackSwitching(std::int32_t v) { return Write(item::kAutoJackSwitching, v); }
    int SetAc97ChannelCount(std::uint16_t count) { return Write(item::kAc97ChannelCount, count); }
    int GetHdChannelCount(std::uint32_t& count) { return Read(item::kHdChannelCount, count); }
    int SetHdChannelCount(std::uint32_t count) { return Write(item::kHdChannelCount, count); }
    int GetOutputArrangement(std::uint32_t& v) { return Read(item::kOutputArrangement, v); }
    int GetPcmOutputLevel(std::uint16_t& v) { return Read(item::kPcmOutputLevel, v); }
    int SetPcmOutputLevel(std::uint16_t v) { return Write(item::kPcmOutputLevel, v); }
    int GetLoudnessLevel(std::uint16_t& v) { return Read(item::kLoudnessLevel, v); }
    int SetLoudnessLevel(std::uint16_t v) { return Write(item::kLoudnessLevel, v); }
    int LoudnessOn() { return ReadWord(item::kLoudnessSwitch) == 1; }
    int SetLoudnessOn(bool on) { return Write(item::kLoudnessSwitch, std::uint16_t{on}); }
    // The speaker node goes to the front headphone interface while the transport's
    // UseFrontInterface is on; without a front interface it then fails unsent.
    int GetSpeakerNodeChannels(std::uint32_t& v) {
        return ReadSpeakerNode(item::kSpeakerNodeChannels, v);
    }
    int SetSpeakerNodeChannels(std::uint32_t v) {
        return WriteSpeakerNode(item::kSpeakerNodeChannels, v);
    }
    int GetSpeakerNodeGeometry(std::uint32_t& v) {
        return ReadSpeakerNode(item::kSpeakerNodeGeometry, v);
    }
    int SetSpeakerNodeGeometry(std::uint32_t v) {
        return WriteSpeakerNode(item::kSpeakerNodeGeometry, v);
    }
    int GetDolbyDigitalOutput(std::uint16_t& on) { return Read(item::kDolbyDigitalOutput, on); }
    int SetDolbyDigitalOutput(std::uint16_t on) { return Write(item::kDolbyDigitalOutput, on); }
    int SetDolbyDigitalListed(std::uint16_t on) { return Write(item::kDolbyDigitalListed, on); }

    // --- Pin widgets, by jack position 0..15 --------------------------------------------------
    int PinIsOutput(std::uint32_t position) {
        return ReadWord(item::PinOutputSwitch(position)) == 1;
    }
    int SetPinOutput(std::uint32_t position, std::uint16_t on) {
        return Write(item::PinOutputSwitch(position), on);
    }
    int PinEnabled(std::uint32_t position);
    int GetPinFunction(std::uint32_t position, PinFunctionRecord& record) {
        return Read(item::PinFunctionRecord(position), record);
    }
    // Writes the record, then the position's output switch from its function code.
    int SetPinFunction(std::uint32_t position, const PinFunctionRecord& record);
    // The configuration default word of pin complex n (0..7).
    int GetPinConfig(std::uint32_t n, std::int32_t& word) { return Read(item::PinConfig(n), word); }

    // --- S/PDIF -------------------------------------------------------------------------------
    // Any value re-locks.
    int RelockSpdifInput(std::int32_t v) { return Write(item::kSpdifInputRelock, v); }
    int GetSpdifInputStatus(std::int32_t& v) { return Read(item::kSpdifInputStatus, v); }
    int GetAc97SpdifPassThrough(std::int32_t& on) { return Read(item::kAc97SpdifPassThrough, on); }
    // Sent on set I only; set-J drivers switch pass-through with HdSpdifPassThrough.
    int SetAc97SpdifPassThrough(std::int32_t on);
    int GetHdSpdifPassThrough(std::uint32_t& on) { return Read(item::kHdSpdifPassThrough, on); }
    int SetHdSpdifPassThrough(std::uint32_t on) { return Write(item::kHdSpdifPassThrough, on); }
    int GetSpdifRatesOffered(std::uint32_t& bits) { return Read(item::kSpdifRatesOffered, bits); }
    int GetSpdifRate(std::uint32_t& hz) { return Read(item::kSpdifRate, hz); }
    int SetSpdifRate(std::uint32_t hz) { return Write(item::kSpdifRate, hz); }
    int GetAutoSpdifRate(std::uint32_t& on) { return Read(item::kAutoSpdifRate, on); }
    int SetAutoSpdifRate(std::uint32_t on) { return Write(item::kAutoSpdifRate, on); }
    int GetAutoSpdifRateOffered(std::uint32_t& v) { return Read(item::kAutoSpdifRateOffered, v); }

    // --- Pages the driver allows --------------------------------------------------------------
    int GetSpdifPageAllowed(std::uint32_t& v) { return Read(item::kSpdifPageAllowed, v); }
    int GetAudioWizardAllowed(std::uint32_t& v) { return Read(item::kAudioWizardAllowed, v); }
    int GetPageSuppression(std::uint16_t& bits) { return Read(item::kPageSuppression, bits); }

    // --- Global reverb, microphone effects, light band ------------------------------------------
    // The reverb item's property description says it can be set.
    int ProbeGlobalReverb();
    int GetReverbSettings(ReverbSettings& r) { return Read(item::kReverbSettings, r); }
    int SetReverbSettings(const ReverbSettings& r) { return Write(item::kReverbSettings, r); }
    int GetReverbOn(std::uint32_t& on) { return Read(item::kReverbOn, on); }
    int SetReverbOn(std::uint32_t on) { return Write(item::kReverbOn, on); }
    int GetNoiseSuppression(std::uint32_t& on) { return Read(item::kNoiseSuppression, on); }
    int SetNoiseSuppression(std::uint32_t on) { return Write(item::kNoiseSuppression, on); }
    int GetBeamForming(std::uint32_t& on) { return Read(item::kBeamForming, on); }
    int SetBeamForming(std::uint32_t on) { return Write(item::kBeamForming, on); }
    int GetEchoCancellation(std::uint32_t& on) { return Read(item::kEchoCancellation, on); }
    int SetEchoCancellation(std::uint32_t on) { return Write(item::kEchoCancellation, on); }
    // Band values 0..9 and settings 0..2 (a setting reads back as 4 bytes, is written as 2).
    int GetLightBand(std::uint32_t band, std::uint32_t& v) {
        return Read(item::LightBand(band), v);
    }
    int SetLightBand(std::uint32_t band, std::uint32_t v) {
        return Write(item::LightBand(band), v);
    }
    int GetLightBandSetting(std::uint32_t n, std::uint32_t& v) {
        return Read(item::LightBandSetting(n), v);
    }
    int SetLightBandSetting(std::uint32_t n, std::uint32_t v) {
        return Write(item::LightBandSetting(n), v);
    }

    // --- Identity and driver information --------------------------------------------------------
    int GetCodecIdentity(CodecIdentity& id) { return Read(item::kCodecIdentity, id); }
    // High word the subsystem vendor, low word the subsystem id.
    int GetSubsystem(std::int32_t& v) { return Read(item::kSubsystem, v); }
    int GetDriverBuild(std::uint32_t& build) { return Read(item::kDriverBuild, build); }
    // Driver text 1 or 2.
    int GetDriverText(std::uint32_t n, std::string& text);

    // --- Private control codes and the driver data file -----------------------------------------
    int GetPrivateStatus(int index, std::uint32_t& v);
    int GetDualState();
    int SetDualState();
    DualStateBlock& DualState() { return dualState_; }
    int LoadDualStateFromFile(bool advancePageEnabled);
    int SaveDualStateToFile();

  private:
    // A 16-bit item's value, 0 when unanswered.
    std::uint16_t ReadWord(ItemId id) {
        std::uint16_t v = 0;
        return Read(id, v) ? v : 0;
    }
    // Connector or jack n (from 1) as the index of its run; 0 names none.
    static std::uint32_t Connector(std::uint32_t n) { return n >= 1 ? n - 1 : item::kNoItem; }
    std::string SpeakerNodePath() const;
    int ReadSpeakerNode(ItemId id, std::uint32_t& v);
    int WriteSpeakerNode(ItemId id, std::uint32_t v);

    Transport& transport_;
    std::int32_t environmentState_ = 0;
    DualStateBlock dualState_{};
};

// Path of the driver data file below the system folder.
std::string DriverDataFilePath();

template <typename T> int Operations::Read(ItemId id, T& v) {
    static_assert(std::is_trivially_copyable_v<T>);
    std::array<unsigned char, sizeof(T)> buffer{};
    if (!transport_.SendItem(id, Direction::Get, buffer.data(), buffer.size()))
        return 0;
    const std::size_t answered = TableItemSize(id, Direction::Get)->bytes;
    std::memcpy(&v, buffer.data(), std::min(answered, sizeof(T)));
    return 1;
}

template <typename T> int Operations::Write(ItemId id, const T& v) {
    static_assert(std::is_trivially_copyable_v<T>);
    T copy = v;
    return transport_.SendItem(id, Direction::Set, &copy, sizeof copy);
}

} // namespace driver
