#pragma once
// Everything the program asks of the codec driver: finding the device, identifying codec and
// board, the property transport, and the named operations the pages call. Every operation opens
// the device interface, sends one request and closes it again; each returns 1 or 0.
#include "driver/PropertySets.h"
#include "driver/SizeTables.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace driver {

struct CodecIdentity {
    std::uint16_t vendor = 0, device = 0, revision = 0;
};

using DualStateBlock = std::array<std::uint8_t, 16>;

class DriverClient {
  public:
    // --- Discovery and identification ---------------------------------------------------
    int DiscoverDevice();
    int EnsureInterfacePaths();
    // Reads identity and subsystem, sets the codec model; the codec's name, empty for model 0.
    std::string IdentifyCodec();
    // Identity gathering of the main window's construction: codec, subsystem again (0 on
    // failure), controller ids (0 on failure).
    std::string GatherIdentity();
    std::string GetControllerName() const;
    int GetControllerIds(std::uint16_t& vid, std::uint16_t& did) const;
    std::string GetDriverVersionText();
    // [ID] VID/DID/SVID/SSID of the settings file replace the identity values they name.
    void ApplyIniIdentityOverrides(const std::string& settingsIniPath);
    void ReleaseInstanceId() { instanceId_.clear(); }
    const std::string& InstanceId() const { return instanceId_; }

    bool DriverFound() const { return driverFound_; }
    int ControllerIndex() const { return controllerIndex_; }
    const CodecIdentity& Identity() const { return identity_; }
    std::uint16_t CodecModel() const { return codecModel_; }
    std::uint16_t SubsystemVendorId() const { return subsystemVendorId_; }
    std::uint16_t SubsystemId() const { return subsystemId_; }
    std::uint16_t ControllerVendorId() const { return controllerVendorId_; }
    std::uint16_t ControllerDeviceId() const { return controllerDeviceId_; }
    std::string WaveInterfacePath() const;
    std::string FrontWaveInterfacePath() const;
    bool UseFrontInterface() const { return useFrontInterface_; }
    void SetUseFrontInterface(bool on) { useFrontInterface_ = on; }

    // --- Transport ---------------------------------------------------------------------
    bool AlternateGeneralSet() const { return alternateGeneralSet_; }
    // Construction has ended: the general set chosen last stays in force.
    void SetConstructionComplete() { constructionComplete_ = true; }
    bool ConstructionComplete() const { return constructionComplete_; }

    int SendProperty(const std::string& path, const GUID& set, std::uint32_t item,
                     std::uint32_t flags, void* buffer, std::uint32_t length);
    // The pin-set form: always the main wave interface.
    int SendPinProperty(const GUID& set, std::uint32_t flags, std::uint32_t item, void* buffer,
                        std::uint32_t length);
    int GetTable(TableSet set, const std::string& path, std::uint32_t item, void* buffer) {
        return SendTable(set, Direction::Get, path, item, buffer);
    }
    int SetTable(TableSet set, const std::string& path, std::uint32_t item, void* buffer) {
        return SendTable(set, Direction::Set, path, item, buffer);
    }

    // --- Listener environment (EAX 2.0 listener set) ------------------------------------
    int ProbeEaxListener(void* block56);
    int GetEaxListener(std::uint32_t item, void* buffer);
    int SetEaxListener(std::uint32_t item, const void* buffer);
    void ApplyEaxEnvironment(std::uint32_t environment, void* block56);

    // --- Sets A, B, C, E, F ------------------------------------------------------------
    int GetPropA0(std::int32_t& v) { return Get4(TableSet::A, 0, v); }
    int SetPropA0(std::int32_t v) { return Set4(TableSet::A, 0, v); }
    int GetPropA1(std::int32_t& v) { return Get4(TableSet::A, 1, v); }
    int SetPropA1(std::int32_t v) { return Set4(TableSet::A, 1, v); }
    int GetPropB0(std::int32_t& v) { return Get4(TableSet::B, 0, v); }
    int SetPropB0(std::int32_t v);
    std::int32_t EnvironmentState() const { return environmentState_; }
    int SetPropC0(std::int32_t v) { return Set4(TableSet::C, 0, v); }
    int GetEqualizer(std::uint32_t item, void* buffer);
    int SetEqualizer(std::uint32_t item, const void* buffer);
    int GetPropF(std::uint32_t item, std::int32_t& v); // 2-byte items are read into the low half
    int SetPropF(std::uint32_t item, std::int32_t v);

    // --- Set G: jacks and universal jacks -----------------------------------------------
    int GetPropG(std::uint32_t item, std::uint16_t& v);
    int SetPropG(std::uint32_t item, std::uint16_t v);
    int GetPropG3() { return GetG(3) != 0; }
    int SetPropG3(bool on) { return SetPropG(3, on ? 1 : 0); }
    int SetPropG4or5(int which);
    int GetPropG8() { return GetG(8) != 0; }
    int GetPropG9() { return GetG(9) != 0; }
    int SetPropG11() { return SetPropG(11, 1); }
    int GetPropGMapped(int jack, std::uint16_t& v);
    int GetPropG16() { return GetG(16) != 0; }
    int GetPropG18() { return GetG(18) == 1; }

    // --- General set (I or J as chosen) --------------------------------------------------
    int GetGeneral0(CodecIdentity& id);
    int GetGeneral(std::uint32_t item, std::int32_t& v); // 2-byte items into the low half
    int SetGeneral(std::uint32_t item, std::int32_t v);
    // The write of item 13 reaches the driver on set I only; on set J pass-through is switched
    // elsewhere and nothing is sent.
    int SetGeneral13(std::int32_t v);

    // --- Fixed set I and set J ------------------------------------------------------------
    int GetGeneralI17(std::uint16_t& v);
    int SetGeneralI17(std::uint16_t v);
    int GetGeneralI18();
    int SetGeneralI18(bool on);
    int GetGeneralJ(std::uint32_t item, std::uint32_t& v); // 20, 21, 23, 24, 25
    int SetGeneralJ(std::uint32_t item, std::uint32_t v);  // 20
    int GetGeneralJ26(std::array<std::uint32_t, 3>& v);
    int SetGeneralJ26(const std::array<std::uint32_t, 3>& v);
    int GetGeneralJ28(std::uint16_t& v);

    // --- Pin set H ------------------------------------------------------------------------
    int GetPinWord(std::uint32_t item);
    int SetPinWord(std::uint32_t item, std::uint16_t v);
    int GetPinEnable(std::uint32_t item);
    int GetPinRecord(std::uint32_t pin, std::array<std::uint32_t, 5>& record);
    int SetPinRecord(std::uint32_t pin, const std::array<std::uint32_t, 5>& record);
    int GetPinConfig(std::uint32_t item, std::int32_t& v);
    int SetPin65(std::uint16_t v);

    // --- Other private sets ---------------------------------------------------------------
    int ProbeGlobalReverb();
    int GetGlobalReverb0(void* record48);
    int SetGlobalReverb0(const void* record48);
    int GetGlobalReverb1(std::uint32_t& v);
    int SetGlobalReverb1(std::uint32_t v);
    int GetPropL(std::uint32_t item, std::uint32_t& v); // front interface while UseFrontInterface
    int SetPropL(std::uint32_t item, std::uint32_t v);
    int GetMicEffect(std::uint32_t item, std::uint32_t& v);
    int SetMicEffect(std::uint32_t item, std::uint32_t v);
    int GetPropN0(std::uint16_t& v);
    int SetPropN0(std::uint16_t v);
    int GetPropO0(std::uint32_t& v);
    int SetPropO0(std::uint32_t v);
    int GetPropP(std::uint32_t item, std::uint32_t& v); // 0, 1, 6
    int SetPropP(std::uint32_t item, std::uint32_t v);  // 1, 6
    int GetPropQ(std::uint32_t item, std::uint32_t& v); // 0..9, 11..13
    int SetPropQ(std::uint32_t item, std::uint32_t v);  // 0..9 (4 bytes), 11..13 (2 bytes)
    int GetDriverInfo0(std::uint32_t& build);
    int GetDriverInfo(std::uint32_t item, std::string& text); // 1, 2

    // --- Private control codes and the driver data file ---------------------------------
    int GetPrivateStatus(int index, std::uint32_t& v);
    int GetDualState();
    int SetDualState();
    DualStateBlock& DualState() { return dualState_; }
    int LoadDualStateFromFile(bool advancePageEnabled);
    int SaveDualStateToFile();

  private:
    int SendTable(TableSet set, Direction dir, const std::string& path, std::uint32_t item,
                  void* buffer);
    // One explicit-size GET into `v`, left untouched on failure; one SET of `v`.
    template <typename T> int GetExplicit(const GUID& set, std::uint32_t item, T& v);
    template <typename T> int SetExplicit(const GUID& set, std::uint32_t item, T v);
    int Get4(TableSet set, std::uint32_t item, std::int32_t& v);
    int Set4(TableSet set, std::uint32_t item, std::int32_t v);
    int GetG(std::uint32_t item);
    int Explicit(const GUID& set, std::uint32_t item, std::uint32_t flags, void* buffer,
                 std::uint32_t length);
    int PrivateCode(std::uint32_t code, void* in, std::uint32_t inSize, void* out,
                    std::uint32_t outSize);
    void ChooseGeneralSet(const std::string& path);
    int FindDeviceInterface(int row, std::vector<std::uint8_t>& detail);

    int controllerIndex_ = 0;
    bool driverFound_ = false;
    std::vector<std::uint8_t> waveDetail_, frontDetail_;
    bool useFrontInterface_ = false;
    std::string instanceId_;
    CodecIdentity identity_;
    std::uint16_t codecModel_ = 0;
    std::uint16_t subsystemVendorId_ = 0, subsystemId_ = 0;
    std::uint16_t controllerVendorId_ = 0, controllerDeviceId_ = 0;
    GUID generalSet_{};
    bool alternateGeneralSet_ = false;
    bool constructionComplete_ = false;
    std::int32_t environmentState_ = 0;
    DualStateBlock dualState_{};
};

// Path of the driver data file below the system folder.
std::string DriverDataFilePath();

} // namespace driver
