#pragma once
// The maker's codec driver as the virtual machine plays it: answers kernel-streaming property
// requests (24-byte header + caller's data buffer) and three private control codes on the
// device interfaces of the profile, with the exact sizes the driver takes, only for the items
// the profile offers, keeping its state in machine.db.
#include "vhw/DriverHook.h"
#include "vhw/MachineDb.h"
#include "vhw/Profile.h"

#include <map>
#include <mutex>

namespace vhw {

constexpr std::uint32_t kIoctlKsProperty = 0x2F0003;
constexpr std::uint32_t kIoctlPrivateStatus = 0x1DDC90;
constexpr std::uint32_t kIoctlGetDualState = 0x1DDC94;
constexpr std::uint32_t kIoctlSetDualState = 0x1DDC98;
constexpr std::uint32_t kKsGet = 1, kKsSet = 2, kKsBasicSupport = 0x200;
constexpr std::size_t kKsPropertyHeaderSize = 24;

class DriverModel {
  public:
    DriverModel(const Profile& profile, MachineDb& db) : profile_(profile), db_(db) {}

    // The interface a path names (compared without regard to case), or nullptr.
    const DeviceInterfaceSpec* FindInterface(std::string_view path,
                                             const DeviceSpec** device = nullptr) const;

    // One DeviceIoControl on an opened interface. `out` is the caller's output buffer: the data
    // of a property GET, or the value of a property SET.
    bool IoControl(const DeviceInterfaceSpec& itf, std::uint32_t code, const std::uint8_t* in,
                   std::uint32_t inSize, std::uint8_t* out, std::uint32_t outSize,
                   std::uint32_t* returned);

    // The machine's side (its own tool): read or replace an item's stored value, whatever
    // direction the driver offers; the item must exist in the profile and sizes must match.
    bool ReadItem(const std::string& set, std::uint32_t item, Bytes& value, std::string& error);
    bool WriteItem(const std::string& set, std::uint32_t item, const Bytes& value,
                   std::string& error);

    // The rest of the machine's hardware, consulted on every SET and GET (may be null).
    void SetHook(DriverHook* hook) { hook_ = hook; }

    // Fills machine.db with the profile's initial driver state.
    static bool Seed(const Profile& profile, MachineDb& db, std::string& error);

  private:
    bool Property(const DeviceInterfaceSpec& itf, std::string_view set, std::uint32_t item,
                  std::uint32_t flags, std::uint8_t* data, std::uint32_t size);
    bool Get(const std::string& set, std::uint32_t item, const std::string& iface,
             std::uint8_t* data, std::uint32_t size);
    bool Set(const std::string& set, std::uint32_t item, const std::string& iface,
             const std::uint8_t* data, std::uint32_t size);
    bool EaxGet(std::uint32_t item, std::uint8_t* data, std::uint32_t size);
    bool EaxSet(std::uint32_t item, const Bytes& value);
    // What is wrong with an item whose stored value has another size than it takes; "" when
    // nothing is.
    std::string DamageOf(const std::string& set, std::uint32_t item, const std::string& iface);
    const ItemSpec* SpecOf(const std::string& set, std::uint32_t item) const;

    const Profile& profile_;
    MachineDb& db_;
    std::mutex mutex_;
    std::map<std::pair<std::string, std::uint32_t>, std::size_t> sequencePos_;
    DriverHook* hook_ = nullptr;
};

std::string InterfaceKey(const std::string& set, InterfaceRole role);

} // namespace vhw
