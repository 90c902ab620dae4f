/*
 * Implements RegistryKey over the current machine's registry store. Open and Create check or make
 * the normalised key path under HKCU or HKLM, then record hive and path in the key. The value
 * methods look these up again in the store on each call and return Windows error codes. A key
 * holds no reference to the store, so each method fetches the current backend afresh; when there
 * is none, the call returns ERROR_INVALID_HANDLE.
 */
#include "platform/Registry.h"

#include "platform/MachineContext.h"

#include <cstring>

namespace platform {
namespace {

const char* HiveName(RootKey root) {
    return root == RootKey::CurrentUser ? "HKCU" : "HKLM";
}

// The current machine's registry, kept for the length of one call.
struct Store {
    // Holding the shared pointer keeps the backend alive until the call returns. operator-> may be
    // used only after the bool check has passed.
    std::shared_ptr<backend::Backend> machine = CurrentBackend();
    backend::RegistryStore* operator->() const { return &machine->registry(); }
    explicit operator bool() const { return machine != nullptr; }
};

} // namespace

LONG RegistryKey::Open(RootKey root, std::string_view path, RegistryKey& out) {
    // Reset first, so that on any failure the key is left closed.
    out = RegistryKey{};
    const Store db;
    const std::string key = backend::NormaliseKeyPath(path);
    if (!db)
        return ERROR_INVALID_HANDLE;
    // An empty path is the hive root, which opens without asking the store.
    if (!key.empty() && !db->KeyExists(HiveName(root), key))
        return ERROR_FILE_NOT_FOUND;
    out.hive_ = HiveName(root);
    out.path_ = key;
    out.open_ = true;
    return ERROR_SUCCESS;
}

LONG RegistryKey::Create(RootKey root, std::string_view path, RegistryKey& out) {
    out = RegistryKey{};
    const Store db;
    const std::string key = backend::NormaliseKeyPath(path);
    if (!db)
        return ERROR_INVALID_HANDLE;
    // The hive root cannot be created, and a refused creation is reported as access denied.
    if (key.empty() || !db->CreateKey(HiveName(root), key))
        return ERROR_ACCESS_DENIED;
    out.hive_ = HiveName(root);
    out.path_ = key;
    out.open_ = true;
    return ERROR_SUCCESS;
}

LONG RegistryKey::QueryValue(std::string_view name, DWORD* type, void* data, DWORD* size) const {
    const Store db;
    if (!open_ || !db)
        return ERROR_INVALID_HANDLE;
    // Data without a size is refused. A size without data asks for the length only.
    if (data && !size)
        return ERROR_INVALID_PARAMETER;
    auto v = db->GetValue(hive_, path_, std::string(name));
    if (!v)
        return ERROR_FILE_NOT_FOUND;
    if (type)
        *type = v->type;
    const auto length = static_cast<DWORD>(v->data.size());
    // On a short buffer the needed length is reported and nothing is copied: 10 bytes of data with
    // a size of 8 sets size to 10.
    if (data && length > *size) {
        *size = length;
        return ERROR_MORE_DATA;
    }
    if (data && length)
        std::memcpy(data, v->data.data(), length);
    if (size)
        *size = length;
    return ERROR_SUCCESS;
}

bool RegistryKey::ValueExists(std::string_view name) const {
    // Asks for neither type nor data, so only the result of the lookup counts.
    return QueryValue(name, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
}

LONG RegistryKey::SetValue(std::string_view name, DWORD type, const void* data, DWORD size) {
    const Store db;
    if (!open_ || !db)
        return ERROR_INVALID_HANDLE;
    if (size && !data)
        return ERROR_INVALID_PARAMETER;
    // A REG_DWORD value must be exactly four bytes.
    if (type == REG_DWORD && size != 4)
        return ERROR_INVALID_PARAMETER;
    const auto* p = static_cast<const std::uint8_t*>(data);
    backend::RegistryValue v{std::string(name), type, std::vector<std::uint8_t>(p, p + size)};
    // The key may have been created by Open of the root path or deleted meanwhile.
    if (!db->KeyExists(hive_, path_) && !db->CreateKey(hive_, path_))
        return ERROR_ACCESS_DENIED;
    return db->SetValue(hive_, path_, v) ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
}

LONG RegistryKey::DeleteValue(std::string_view name) {
    const Store db;
    if (!open_ || !db)
        return ERROR_INVALID_HANDLE;
    // The store's result 1 means deleted, 0 means not found, and anything else is a failure.
    switch (db->DeleteValue(hive_, path_, std::string(name))) {
    case 1:
        return ERROR_SUCCESS;
    case 0:
        return ERROR_FILE_NOT_FOUND;
    default:
        return ERROR_ACCESS_DENIED;
    }
}

LONG RegistryKey::EnumValue(DWORD index, char* name, DWORD* nameSize, DWORD* type) const {
    const Store db;
    if (!open_ || !db)
        return ERROR_INVALID_HANDLE;
    if (!name || !nameSize)
        return ERROR_INVALID_PARAMETER;
    const auto values = db->ListValueNames(hive_, path_);
    // The names are listed afresh on each call, so indexes shift if values are added or removed
    // between calls.
    if (index >= values.size())
        return ERROR_NO_MORE_ITEMS;
    const auto& v = values[index];
    // The buffer must hold the name and its terminator. On success nameSize gives the length
    // without the terminator: "Volume" needs 7 and reports 6.
    if (v.name.size() + 1 > *nameSize)
        return ERROR_MORE_DATA;
    std::memcpy(name, v.name.c_str(), v.name.size() + 1);
    *nameSize = static_cast<DWORD>(v.name.size());
    if (type)
        *type = v.type;
    return ERROR_SUCCESS;
}

} // namespace platform
