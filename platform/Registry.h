#pragma once
// The registry of the simulated PC: the HKCU and HKLM hives, keys addressed by backslash paths
// compared without regard to case, typed values.
#include "platform/WinTypes.h"

#include <string>
#include <string_view>

namespace platform {

enum class RootKey { CurrentUser, LocalMachine };

constexpr DWORD REG_NONE = 0, REG_SZ = 1, REG_BINARY = 3, REG_DWORD = 4;

constexpr LONG ERROR_SUCCESS = 0;
constexpr LONG ERROR_FILE_NOT_FOUND = 2;
constexpr LONG ERROR_ACCESS_DENIED = 5;
constexpr LONG ERROR_INVALID_HANDLE = 6;
constexpr LONG ERROR_INVALID_PARAMETER = 87;
constexpr LONG ERROR_MORE_DATA = 234;
constexpr LONG ERROR_NO_MORE_ITEMS = 259;

// An open key. Closed when destroyed; a default-constructed key is not open.
class RegistryKey {
  public:
    RegistryKey() = default;

    // Opens an existing key.
    static LONG Open(RootKey root, std::string_view path, RegistryKey& out);
    // Opens a key, creating it and its parents when missing.
    static LONG Create(RootKey root, std::string_view path, RegistryKey& out);

    bool IsOpen() const { return open_; }
    void Close() { open_ = false; }

    // Reads a value into the caller's buffer of *size bytes. On success *size is the value's
    // length. A value longer than the buffer fails with ERROR_MORE_DATA and leaves the buffer
    // alone; with data == nullptr only the size (and type) is reported. An empty name reads
    // the key's default value.
    LONG QueryValue(std::string_view name, DWORD* type, void* data, DWORD* size) const;
    // True when the value exists (whatever its type and size).
    bool ValueExists(std::string_view name) const;
    LONG SetValue(std::string_view name, DWORD type, const void* data, DWORD size);
    LONG SetDword(std::string_view name, DWORD value) {
        return SetValue(name, REG_DWORD, &value, 4);
    }
    LONG DeleteValue(std::string_view name);
    // The name of value `index` in enumeration order, into a buffer of *nameSize characters
    // (which must hold the terminating zero); *nameSize becomes the name's length.
    LONG EnumValue(DWORD index, char* name, DWORD* nameSize, DWORD* type = nullptr) const;

  private:
    std::string hive_, path_;
    bool open_ = false;
};

} // namespace platform
