#pragma once
// Who the driver is: finding the codec's device, the codec model, the board's subsystem ids,
// the audio controller, the driver version text, and the settings file's identity overrides.
#include "driver/Records.h"

#include <cstdint>
#include <string>

namespace driver {

class Operations;
class Transport;

class DeviceIdentity {
  public:
    DeviceIdentity(Transport& transport, Operations& operations)
        : transport_(transport), operations_(operations) {}

    // Tries the controller table's rows in order; the first whose device answers the identity
    // read is the driver's. 1 when found.
    int DiscoverDevice();
    // Reads codec identity and subsystem, sets the codec model; the codec's name, empty for
    // model 0.
    std::string IdentifyCodec();
    // Identity gathering of the main window's construction: codec, subsystem again (0 on
    // failure), controller ids (0 on failure).
    std::string GatherIdentity();
    std::string GetControllerName() const;
    int GetControllerIds(std::uint16_t& vid, std::uint16_t& did) const;
    std::string GetDriverVersionText();
    // [ID] VID/DID/SVID/SSID of the settings file replace the identity values they name.
    void ApplyIniIdentityOverrides(const std::string& settingsIniPath);

    bool DriverFound() const { return driverFound_; }
    int ControllerIndex() const;
    const CodecIdentity& Codec() const { return codec_; }
    std::uint16_t CodecModel() const { return codecModel_; }
    std::uint16_t SubsystemVendorId() const { return subsystemVendorId_; }
    std::uint16_t SubsystemId() const { return subsystemId_; }
    std::uint16_t ControllerVendorId() const { return controllerVendorId_; }
    std::uint16_t ControllerDeviceId() const { return controllerDeviceId_; }

  private:
    // The subsystem word of the general set into the two ids; false when unanswered.
    bool ReadSubsystem();

    Transport& transport_;
    Operations& operations_;
    bool driverFound_ = false;
    CodecIdentity codec_;
    std::uint16_t codecModel_ = 0;
    std::uint16_t subsystemVendorId_ = 0, subsystemId_ = 0;
    std::uint16_t controllerVendorId_ = 0, controllerDeviceId_ = 0;
};

} // namespace driver
