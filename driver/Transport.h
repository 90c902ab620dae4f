#pragma once
// How requests reach the codec driver: the codec's device interfaces, one open-request-close per
// request, item sizes from the item table, and the choice between the two general sets.
#include "driver/Items.h"
#include "driver/PropertySets.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace driver {

class Transport {
  public:
    // --- Device interfaces ----------------------------------------------------------------
    // The interface of controller table row `row`: its wave interface, or with
    // UseFrontInterface its front headphone interface (HD rows; AC'97 rows have one wave
    // interface). Remembers the device's instance id. 1 when found.
    int FindDeviceInterface(int row, std::vector<std::uint8_t>& detail);
    // The controller row whose interfaces requests go to (discovery's finding).
    void SetControllerRow(int row) { controllerRow_ = row; }
    int ControllerRow() const { return controllerRow_; }
    // 1 when the wave interface path is known or could be found now; every operation asks.
    int EnsureInterfacePaths();
    std::string WaveInterfacePath() const;
    std::string FrontWaveInterfacePath() const;
    bool UseFrontInterface() const { return useFrontInterface_; }
    void SetUseFrontInterface(bool on) { useFrontInterface_ = on; }
    const std::string& InstanceId() const { return instanceId_; }
    void ReleaseInstanceId() { instanceId_.clear(); }

    // --- The general set ------------------------------------------------------------------
    // The newer driver's set J answered the probe at least once.
    bool AlternateGeneralSet() const { return alternateGeneralSet_; }
    // Construction has ended: the general set chosen last stays in force.
    void SetConstructionComplete() { constructionComplete_ = true; }
    bool ConstructionComplete() const { return constructionComplete_; }

    // --- Sending --------------------------------------------------------------------------
    // One request with the caller's set, item, flags and length.
    int SendProperty(const std::string& path, const GUID& set, std::uint32_t item,
                     std::uint32_t flags, void* buffer, std::uint32_t length);
    // The pin-set form: always the wave interface.
    int SendPinProperty(const GUID& set, std::uint32_t flags, std::uint32_t item, void* buffer,
                        std::uint32_t length);
    // One request for an item of the table, with the table's size for `dir`. Fails unsent when
    // the table lacks the item in that direction or its size exceeds `capacity`; succeeds unsent
    // for the items that take no request.
    int SendItem(const std::string& path, ItemId id, Direction dir, void* buffer,
                 std::size_t capacity);
    // The same on the wave interface, once the interface paths exist.
    int SendItem(ItemId id, Direction dir, void* buffer, std::size_t capacity);
    // A private control code on the wave interface, once the interface paths exist.
    int PrivateCode(std::uint32_t code, void* in, std::uint32_t inSize, void* out,
                    std::uint32_t outSize);

  private:
    void ChooseGeneralSet(const std::string& path);

    int controllerRow_ = 0;
    std::vector<std::uint8_t> waveDetail_, frontDetail_;
    bool useFrontInterface_ = false;
    std::string instanceId_;
    GUID generalSet_{};
    bool alternateGeneralSet_ = false;
    bool constructionComplete_ = false;
};

} // namespace driver
