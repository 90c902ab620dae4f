/*
 * Reads machine profiles. A name or path is resolved to a Qt resource or a file on disk, and
 * LoadJson merges it onto the chain of profiles its "base" key names. ParseProfile then checks the
 * merged JSON section by section and fills a Profile. Each Parser method checks one section and
 * records the first problem as "field: what" in a shared error string, returning false so every
 * caller stops at once. Value turns the profile's value grammar into bytes for driver items and
 * fixed-size driver blobs. The audio and mixer parts go to ParseAudioProfile and ParseMixers,
 * which write into the same error string.
 */
#include "vhw/Profile.h"

#include "backend/VersionImage.h"
#include "vhw/DrivePath.h"
#include "vhw/ItemCatalog.h"
#include "vhw/JsonFile.h"
#include "vhw/NumberText.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <climits>
#include <cstring>
#include <filesystem>

namespace vhw {
namespace {

using nlohmann::json;

// Joined into every interface path that MakeInterfacePath builds.
constexpr std::string_view kAudioClassGuid = "{6994ad04-93ef-11d0-a3cc-00a0c9223196}";

// Holds only a reference to the caller's error string. Every check returns false right after Fail,
// so the first failure ends parsing.
struct Parser {
    std::string& error;

    bool Fail(const std::string& field, const std::string& what) {
        error = field + ": " + what;
        return false;
    }

    // Integers may be written as JSON numbers or as "0x..." text.
    bool Integer(const json& j, const std::string& field, std::int64_t& out) {
        // JSON integers pass as they are. Text may start with one minus sign, followed by decimal
        // or "0x" digits, so "-0x10" gives -16. The magnitude may not exceed INT64_MAX. Floats,
        // booleans and other types fail.
        if (j.is_number_integer()) {
            out = j.get<std::int64_t>();
            return true;
        }
        if (j.is_string()) {
            std::string_view s = j.get_ref<const std::string&>();
            const bool negative = !s.empty() && s[0] == '-';
            if (negative)
                s.remove_prefix(1);
            std::uint64_t v = 0;
            if (ParseUnsignedText(s, v) && v <= static_cast<std::uint64_t>(INT64_MAX)) {
                out = negative ? -static_cast<std::int64_t>(v) : static_cast<std::int64_t>(v);
                return true;
            }
        }
        return Fail(field, "expected an integer (a number or \"0x\" hexadecimal text)");
    }

    // Reads a signed integer, then rejects negatives and anything above `max`. With max 255
    // (os.major), 255 passes and 256 fails.
    template <typename T>
    bool Unsigned(const json& j, const std::string& field, T& out, std::uint64_t max) {
        std::int64_t v = 0;
        if (!Integer(j, field, v))
            return false;
        if (v < 0 || static_cast<std::uint64_t>(v) > max)
            return Fail(field, "out of range");
        out = static_cast<T>(v);
        return true;
    }

    // When an optional key is absent, `out` keeps what it held. A present key must be a string,
    // and an empty string is accepted.
    bool String(const json& obj, const char* key, const std::string& field, std::string& out,
                bool required) {
        if (!obj.contains(key))
            return required ? Fail(field + "." + key, "missing") : true;
        if (!obj[key].is_string())
            return Fail(field + "." + key, "expected text");
        out = obj[key].get<std::string>();
        return true;
    }

    // Value grammar: integer (little-endian at the item's size), {"hex"}, {"text"},
    // {"u8"|"u16"|"u32"|"i32"|"f32": [...]}. The result must fill exactly `size` bytes,
    // except text and integers, which are padded.
    bool Value(const json& j, const std::string& field, std::uint32_t size, Bytes& out) {
        // Cleared first, so on a failure `out` holds only what was built before it.
        out.clear();
        if (j.is_number_integer() || j.is_string()) {
            std::int64_t v = 0;
            if (!Integer(j, field, v))
                return false;
            // A zero-size item accepts only the integer 0 and produces no bytes.
            if (size == 0) {
                if (v != 0)
                    return Fail(field, "the item carries no data; only 0 fits");
                return true;
            }
            // Items shorter than 8 bytes accept both signed and unsigned readings. For size 2, lo
            // is -32768 and hi is 65535. Items of 8 bytes or more take any 64-bit value without a
            // range check.
            if (size < 8) {
                const std::int64_t lo = -(std::int64_t{1} << (8 * size - 1));
                const std::int64_t hi = (std::int64_t{1} << (8 * size)) - 1;
                if (v < lo || v > hi)
                    return Fail(field, "does not fit " + std::to_string(size) + " bytes");
            }
            // The value is passed as its 64-bit pattern, so a negative number keeps its
            // two's-complement bits.
            out = LittleEndian(static_cast<std::uint64_t>(v), size);
            return true;
        }
        if (!j.is_object() || j.size() != 1)
            return Fail(field, "expected an integer or one of {hex, text, u8, u16, u32, i32, f32}");
        // The object must have exactly one key, and that key names the encoding.
        const std::string kind = j.begin().key();
        const json& body = j.begin().value();
        if (kind == "hex") {
            if (!body.is_string() || !ParseHex(body.get<std::string>(), out))
                return Fail(field + ".hex", "expected hexadecimal byte pairs");
        } else if (kind == "text") {
            if (!body.is_string())
                return Fail(field + ".text", "expected text");
            const std::string t = body.get<std::string>();
            // Text needs room for a terminating zero, so an 8-byte item holds at most 7
            // characters. The rest is zero-filled, and the return skips the size check below.
            if (t.size() + 1 > size)
                return Fail(field + ".text",
                            "longer than " + std::to_string(size - 1) + " characters");
            out.assign(t.begin(), t.end());
            out.resize(size, 0);
            return true;
        } else if (kind == "u8" || kind == "u16" || kind == "u32" || kind == "i32" ||
                   kind == "f32") {
            if (!body.is_array())
                return Fail(field + "." + kind, "expected a list");
            // u8 takes 1 byte per element, u16 takes 2, and u32, i32 and f32 take 4. For example,
            // {"u16": [1, 2, 3, 4]} gives 8 bytes.
            const std::size_t width = kind == "u8" ? 1 : kind == "u16" ? 2 : 4;
            for (std::size_t i = 0; i < body.size(); ++i) {
                const std::string f = field + "." + kind + "[" + std::to_string(i) + "]";
                if (kind == "f32") {
                    if (!body[i].is_number())
                        return Fail(f, "expected a number");
                    // Any JSON number is narrowed to float, and its bit pattern is stored as 4
                    // little-endian bytes.
                    const float x = body[i].get<float>();
                    std::uint32_t bits;
                    std::memcpy(&bits, &x, 4);
                    Bytes b = LittleEndian(bits, 4);
                    out.insert(out.end(), b.begin(), b.end());
                    continue;
                }
                std::int64_t v = 0;
                if (!Integer(body[i], f, v))
                    return false;
                // The unsigned kinds accept 0 up to 2^(8·width)−1, for example 0..255 for u8 and
                // 0..65535 for u16. i32 accepts the full signed 32-bit range.
                const std::int64_t lo = kind == "i32" ? INT32_MIN : 0;
                const std::int64_t hi =
                    kind == "i32" ? INT32_MAX : (std::int64_t{1} << (8 * width)) - 1;
                if (v < lo || v > hi)
                    return Fail(f, "out of range");
                Bytes b = LittleEndian(static_cast<std::uint64_t>(v), width);
                out.insert(out.end(), b.begin(), b.end());
            }
        } else {
            return Fail(field, "unknown value kind \"" + kind + "\"");
        }
        // The hex and list forms are not padded, so they must produce exactly the item's size. Six
        // bytes for an 8-byte item fail.
        if (out.size() != size)
            return Fail(field, "gives " + std::to_string(out.size()) + " bytes, the item holds " +
                                   std::to_string(size));
        return true;
    }

    // Every field is optional, and an absent field keeps its OsInfo default.
    bool Os(const json& j, OsInfo& os) {
        if (!j.is_object())
            return Fail("os", "expected an object");
        if (j.contains("major") && !Unsigned(j["major"], "os.major", os.major, 255))
            return false;
        if (j.contains("minor") && !Unsigned(j["minor"], "os.minor", os.minor, 255))
            return false;
        if (j.contains("build") && !Unsigned(j["build"], "os.build", os.build, 0xFFFF))
            return false;
        // platformId is limited to 0, 1 or 2.
        if (j.contains("platformId") &&
            !Unsigned(j["platformId"], "os.platformId", os.platformId, 2))
            return false;
        if (!String(j, "servicePack", "os", os.servicePack, false))
            return false;
        // For both uiLanguage and wow64, null counts as absent and leaves the default in place.
        if (j.contains("uiLanguage") && !j["uiLanguage"].is_null()) {
            std::uint16_t lang = 0;
            if (!Unsigned(j["uiLanguage"], "os.uiLanguage", lang, 0xFFFF))
                return false;
            os.uiLanguage = lang;
        }
        if (j.contains("wow64") && !j["wow64"].is_null()) {
            if (!j["wow64"].is_boolean())
                return Fail("os.wow64", "expected true, false or null");
            os.wow64 = j["wow64"].get<bool>();
        }
        return true;
    }

    // Accepts only absolute paths on drive C, such as "C:\Windows\Temp". "c:\x" also passes.
    // "D:\x", "C:/x" and "C:\a\..\b" fail.
    bool WindowsPath(const std::string& field, const std::string& p) {
        if (p.size() < 3 || (p[0] != 'C' && p[0] != 'c') || p[1] != ':' || p[2] != '\\')
            return Fail(field, "expected a path on drive C: (\"C:\\...\")");
        if (p.find("\\..") != std::string::npos || p.find('/') != std::string::npos)
            return Fail(field, "must not contain \"..\" or \"/\"");
        // The same rules the machine resolves its paths by, so a path that validates resolves.
        if (!IsDrivePath(p))
            return Fail(field, "holds a name no Windows file can have (one of : * ? \" < > |, "
                               "a NUL, or only dots and spaces)");
        return true;
    }

    // Each folder is optional, and an empty string skips path validation. ParseProfile later fills
    // an empty "current" from "program".
    bool FoldersSection(const json& j, Folders& f) {
        if (!j.is_object())
            return Fail("folders", "expected an object");
        for (auto [key, target] : {std::pair{"windows", &f.windows},
                                   {"system", &f.system},
                                   {"temp", &f.temp},
                                   {"program", &f.program},
                                   {"current", &f.current}}) {
            if (!String(j, key, "folders", *target, false))
                return false;
            if (!target->empty() && !WindowsPath(std::string("folders.") + key, *target))
                return false;
        }
        return true;
    }

    // Each device needs a non-empty instanceId and an "interfaces" list, which may be empty.
    // "answers" is optional and keeps the DeviceSpec default when absent.
    bool Devices(const json& j, std::vector<DeviceSpec>& out) {
        if (!j.is_array())
            return Fail("devices", "expected a list");
        for (std::size_t i = 0; i < j.size(); ++i) {
            const std::string field = "devices[" + std::to_string(i) + "]";
            const json& d = j[i];
            if (!d.is_object())
                return Fail(field, "expected an object");
            DeviceSpec dev;
            if (!String(d, "instanceId", field, dev.instanceId, true))
                return false;
            if (dev.instanceId.empty())
                return Fail(field + ".instanceId", "empty");
            if (d.contains("answers")) {
                if (!d["answers"].is_boolean())
                    return Fail(field + ".answers", "expected true or false");
                dev.answers = d["answers"].get<bool>();
            }
            if (!d.contains("interfaces") || !d["interfaces"].is_array())
                return Fail(field + ".interfaces", "expected a list of interface names");
            for (std::size_t k = 0; k < d["interfaces"].size(); ++k) {
                const json& ref = d["interfaces"][k];
                const std::string f = field + ".interfaces[" + std::to_string(k) + "]";
                if (!ref.is_string() || ref.get<std::string>().empty())
                    return Fail(f, "expected an interface name");
                DeviceInterfaceSpec itf;
                itf.reference = ref.get<std::string>();
                // Forbidding \, / and # keeps the reference a single trailing component of the
                // built path. MakeInterfacePath appends it after a backslash and turns the
                // instance id's backslashes into #.
                if (itf.reference.find_first_of("\\/#") != std::string::npos)
                    return Fail(f, "must not contain \\, / or #");
                itf.path = MakeInterfacePath(dev.instanceId, itf.reference);
                std::string lower = itf.reference;
                std::transform(lower.begin(), lower.end(), lower.begin(), ::tolower);
                // A reference containing "frontpanel" in any case, such as "FrontPanelWave", gets
                // the front role. Every other reference gets the rear role.
                itf.role = lower.find("frontpanel") != std::string::npos ? InterfaceRole::Front
                                                                         : InterfaceRole::Rear;
                dev.interfaces.push_back(itf);
            }
            out.push_back(std::move(dev));
        }
        return true;
    }

    // "driver.sets" maps a set name to item numbers to entries. Each set name must pass IsSetName,
    // and each item must have a shape in that set. The shape's stored size fixes how many bytes
    // every value of the item occupies.
    bool Items(const json& sets, std::vector<ItemSpec>& out) {
        if (!sets.is_object())
            return Fail("driver.sets", "expected an object of property sets");
        for (const auto& [setName, items] : sets.items()) {
            const std::string sfield = "driver.sets." + setName;
            if (!IsSetName(setName))
                return Fail(sfield, "unknown property set");
            if (!items.is_object())
                return Fail(sfield, "expected an object of items");
            for (const auto& [itemText, entry] : items.items()) {
                const std::string field = sfield + "." + itemText;
                ItemSpec it;
                it.set = setName;
                std::int64_t n = 0;
                // Item numbers arrive as object keys, so they are parsed as text integers. "16"
                // and "0x10" both give item 16, and "-1" or "70000" fails.
                if (!Integer(json(itemText), field, n) || n < 0 || n > 0xFFFF)
                    return Fail(field, "item numbers are 0..65535");
                it.item = static_cast<std::uint32_t>(n);
                auto shape = ShapeOf(setName, it.item);
                if (!shape)
                    return Fail(field, "the driver has no such item");
                const std::uint32_t size = StoredSize(*shape);
                json value = entry;
                // An object with "value", "access" or "sequence" is an entry with options. Any
                // other object, such as {"hex": "..."}, is itself the value and goes straight to
                // Value.
                if (entry.is_object() && (entry.contains("value") || entry.contains("access") ||
                                          entry.contains("sequence"))) {
                    if (entry.contains("access")) {
                        const json& a = entry["access"];
                        if (a == "get")
                            it.access = kAccessGet;
                        else if (a == "set")
                            it.access = kAccessSet;
                        else if (a == "getset")
                            it.access = kAccessGet | kAccessSet;
                        else
                            return Fail(field + ".access",
                                        "expected \"get\", \"set\" or \"getset\"");
                    }
                    if (entry.contains("sequence")) {
                        const json& seq = entry["sequence"];
                        if (!seq.is_array() || seq.empty())
                            return Fail(field + ".sequence", "expected a non-empty list");
                        // Each sequence element is encoded at the item's size, exactly like a
                        // value.
                        for (std::size_t k = 0; k < seq.size(); ++k) {
                            Bytes b;
                            if (!Value(seq[k], field + ".sequence[" + std::to_string(k) + "]", size,
                                       b))
                                return false;
                            it.sequence.push_back(b);
                        }
                    }
                    // Without "value", an item that has a sequence gets null here so that it takes
                    // the first sequence element below. An item without a sequence gets the
                    // integer 0.
                    value = entry.contains("value") ? entry["value"]
                                                    : (it.sequence.empty() ? json(0) : json());
                }
                if (value.is_null() && !it.sequence.empty())
                    it.value = it.sequence.front();
                else if (setName == "EAX" && it.item == 1 && value.is_boolean())
                    it.value.clear(); // filled with environment 0 when the machine is made
                else if (!Value(value, field, size, it.value))
                    return false;
                // This runs after the value is parsed, so any EAX item other than 1 fails whatever
                // its value.
                if (setName == "EAX" && it.item != 1)
                    return Fail(field, "the listener is offered as a whole through item 1");
                out.push_back(std::move(it));
            }
        }
        return true;
    }

    // The item sets, basic-support flags, and the two fixed-size blobs are each optional.
    bool Driver(const json& d, Profile& p) {
        if (!d.is_object())
            return Fail("driver", "expected an object");
        if (d.contains("sets") && !Items(d["sets"], p.items))
            return false;
        if (d.contains("basicSupport")) {
            const json& b = d["basicSupport"];
            if (!b.is_object())
                return Fail("driver.basicSupport", "expected an object");
            for (const auto& [setName, items] : b.items()) {
                if (!IsSetName(setName) || !items.is_object())
                    return Fail("driver.basicSupport." + setName, "unknown property set");
                for (const auto& [itemText, v] : items.items()) {
                    const std::string field = "driver.basicSupport." + setName + "." + itemText;
                    std::int64_t n = 0;
                    if (!Integer(json(itemText), field, n) || n < 0 || n > 0xFFFF)
                        return Fail(field, "item numbers are 0..65535");
                    std::uint32_t accessFlags = 0;
                    // Each basicSupport entry is a 32-bit access mask keyed by (set name, item
                    // number). It is stored as kBasicSupportSize little-endian bytes.
                    if (!Unsigned(v, field, accessFlags, 0xFFFFFFFF))
                        return false;
                    p.basicSupport[{setName, static_cast<std::uint32_t>(n)}] =
                        LittleEndian(accessFlags, kBasicSupportSize);
                }
            }
        }
        if (d.contains("privateStatus")) {
            Bytes b;
            // privateStatus is 20 bytes and dualState is 16 bytes. Both accept any form Value
            // accepts and must come out at exactly that size.
            if (!Value(d["privateStatus"], "driver.privateStatus", 20, b))
                return false;
            p.privateStatus = b;
        }
        if (d.contains("dualState")) {
            Bytes b;
            if (!Value(d["dualState"], "driver.dualState", 16, b))
                return false;
            p.dualState = b;
        }
        return true;
    }

    // Each entry needs hive, key, type and value; "name" is optional. Only HKCU and HKLM are
    // accepted as hives.
    bool Registry(const json& j, std::vector<RegistrySeed>& out) {
        if (!j.is_array())
            return Fail("registry", "expected a list");
        for (std::size_t i = 0; i < j.size(); ++i) {
            const std::string field = "registry[" + std::to_string(i) + "]";
            const json& r = j[i];
            if (!r.is_object())
                return Fail(field, "expected an object");
            RegistrySeed s;
            std::string type;
            if (!String(r, "hive", field, s.hive, true) || !String(r, "key", field, s.key, true) ||
                !String(r, "name", field, s.name, false) || !String(r, "type", field, type, true))
                return false;
            if (s.hive != "HKCU" && s.hive != "HKLM")
                return Fail(field + ".hive", "expected HKCU or HKLM");
            if (!r.contains("value"))
                return Fail(field + ".value", "missing");
            const json& v = r["value"];
            if (type == "REG_DWORD") {
                // 4, 1 and 3 are the Windows registry type codes for REG_DWORD, REG_SZ and
                // REG_BINARY.
                s.type = 4;
                std::uint32_t dw = 0;
                if (!Unsigned(v, field + ".value", dw, 0xFFFFFFFF))
                    return false;
                s.data = LittleEndian(dw, 4);
            } else if (type == "REG_SZ") {
                s.type = 1;
                if (!v.is_string())
                    return Fail(field + ".value", "expected text");
                const std::string t = v.get<std::string>();
                s.data.assign(t.begin(), t.end());
                // REG_SZ data is the text's UTF-8 bytes followed by one zero byte, so "ab" gives 3
                // bytes.
                s.data.push_back(0);
            } else if (type == "REG_BINARY") {
                s.type = 3;
                if (!v.is_string() || !ParseHex(v.get<std::string>(), s.data))
                    return Fail(field + ".value", "expected hexadecimal byte pairs");
            } else {
                return Fail(field + ".type", "expected REG_DWORD, REG_SZ or REG_BINARY");
            }
            out.push_back(std::move(s));
        }
        return true;
    }

    // Every entry needs a path on drive C. Of version, text, program and hex, the first key
    // present in that order decides the content, and later ones are ignored.
    bool Files(const json& j, std::vector<FileSeed>& out) {
        if (!j.is_array())
            return Fail("files", "expected a list");
        for (std::size_t i = 0; i < j.size(); ++i) {
            const std::string field = "files[" + std::to_string(i) + "]";
            const json& f = j[i];
            if (!f.is_object())
                return Fail(field, "expected an object");
            FileSeed s;
            if (!String(f, "path", field, s.path, true) || !WindowsPath(field + ".path", s.path))
                return false;
            if (f.contains("version")) {
                std::uint32_t ms = 0, ls = 0;
                if (!f["version"].is_string() ||
                    !backend::ParseVersionQuad(f["version"].get<std::string>(), ms, ls))
                    return Fail(field + ".version", "expected \"a.b.c.d\"");
                // The "a.b.c.d" text is split into two 32-bit halves, which are turned into an
                // image labelled with the file's path.
                s.content = backend::MakeVersionImage(ms, ls, "MZ version resource of " + s.path);
            } else if (f.contains("text")) {
                if (!f["text"].is_string())
                    return Fail(field + ".text", "expected text");
                const std::string t = f["text"].get<std::string>();
                s.content.assign(t.begin(), t.end());
            } else if (f.contains("program")) {
                if (!f["program"].is_string())
                    return Fail(field + ".program", "expected a program name");
                // A program file holds a single marker line that names the program and ends in a
                // newline.
                const std::string t = "CORVANE-PROGRAM " + f["program"].get<std::string>() + "\n";
                s.content.assign(t.begin(), t.end());
            } else if (f.contains("hex")) {
                if (!f["hex"].is_string() || !ParseHex(f["hex"].get<std::string>(), s.content))
                    return Fail(field + ".hex", "expected hexadecimal byte pairs");
            } else {
                return Fail(field, "needs one of version, text, program or hex");
            }
            out.push_back(std::move(s));
        }
        return true;
    }
};

// A name without "/" is tried first as the resource ":/machines/<name>.json". If that fails, or
// the name has a slash, it is read from disk through ReadBoundedFile with kMaxJsonBytes.
bool ReadText(const std::string& nameOrPath, std::string& text, std::string& error) {
    QFile shipped(QStringLiteral(":/machines/%1.json").arg(QString::fromStdString(nameOrPath)));
    if (nameOrPath.find('/') == std::string::npos && shipped.open(QIODevice::ReadOnly)) {
        text = shipped.readAll().toStdString();
        return true;
    }
    std::error_code ec;
    // A filesystem error in exists() becomes the same "no shipped profile or file" message, and
    // the error_code is not reported.
    if (!std::filesystem::exists(nameOrPath, ec)) {
        error = "no shipped profile or file named \"" + nameOrPath + "\"";
        return false;
    }
    return ReadBoundedFile(nameOrPath, kMaxJsonBytes, text, error);
}

// depth counts base links. The named profile is depth 0, a chain of up to four bases loads, and a
// fifth fails. The same limit ends a loop of profiles naming each other.
bool LoadJson(const std::string& nameOrPath, json& out, std::string& error, int depth) {
    if (depth > 4) {
        error = "base: profiles based on each other too deeply";
        return false;
    }
    std::string text;
    if (!ReadText(nameOrPath, text, error))
        return false;
    json j;
    if (!ParseBoundedJson(text, nameOrPath, j, error))
        return false;
    if (!j.is_object()) {
        error = nameOrPath + ": not a JSON object";
        return false;
    }
    if (j.contains("base")) {
        if (!j["base"].is_string()) {
            error = "base: expected a profile name";
            return false;
        }
        json base;
        if (!LoadJson(j["base"].get<std::string>(), base, error, depth + 1))
            return false;
        // The child is applied to its base as a JSON merge patch. Objects merge key by key, arrays
        // and scalars from the child replace the base's, and null removes a key. "base" is erased
        // from the patch first, so the merged result never carries it.
        json patch = j;
        patch.erase("base");
        base.merge_patch(patch);
        j = base;
    }
    out = j;
    return true;
}

} // namespace

// Backslashes in the instance id become #, the reference follows a backslash, and the whole path
// is lowercased. For example, "HDAUDIO\FUNC_01" with "Wave" gives "\\?\hdaudio#func_01#", then
// kAudioClassGuid lowercased, then "\wave".
std::string MakeInterfacePath(const std::string& instanceId, const std::string& reference) {
    std::string id = instanceId;
    std::replace(id.begin(), id.end(), '\\', '#');
    std::string path = "\\\\?\\" + id + "#" + std::string(kAudioClassGuid) + "\\" + reference;
    std::transform(path.begin(), path.end(), path.begin(), ::tolower);
    return path;
}

// Resets `p`, keeps the whole JSON in p.raw, then parses sections in a fixed order. The first
// failure returns with `error` set and `p` partly filled. "name" and "devices" are required, the
// audio part is always parsed, and the other sections only when present.
bool ParseProfile(const json& j, Profile& p, std::string& error) {
    Parser parse{error};
    p = Profile{};
    if (!j.is_object())
        return parse.Fail("profile", "expected a JSON object");
    p.raw = j;
    if (!parse.String(j, "name", "profile", p.name, true) ||
        !parse.String(j, "description", "profile", p.description, false))
        return false;
    if (j.contains("os") && !parse.Os(j["os"], p.os))
        return false;
    if (j.contains("folders") && !parse.FoldersSection(j["folders"], p.folders))
        return false;
    // A missing "current" folder defaults to "program", which may itself be empty.
    if (p.folders.current.empty())
        p.folders.current = p.folders.program;
    if (!j.contains("devices"))
        return parse.Fail("devices", "missing");
    if (!parse.Devices(j["devices"], p.devices))
        return false;
    if (!ParseAudioProfile(j, p.audio, error))
        return false;
    if (j.contains("driver") && !parse.Driver(j["driver"], p))
        return false;
    if (j.contains("registry") && !parse.Registry(j["registry"], p.registry))
        return false;
    if (j.contains("files") && !parse.Files(j["files"], p.files))
        return false;
    if (j.contains("mixers") && !ParseMixers(j["mixers"], p.mixers, error))
        return false;
    return true;
}

// Returns the merged JSON without checking it as a profile.
bool LoadProfileJson(const std::string& nameOrPath, json& out, std::string& error) {
    return LoadJson(nameOrPath, out, error, 0);
}

bool LoadProfile(const std::string& nameOrPath, Profile& out, std::string& error) {
    json j;
    if (!LoadJson(nameOrPath, j, error, 0))
        return false;
    return ParseProfile(j, out, error);
}

// Lists the .json files of the resource directory, sorted by name, and drops the 5-character
// ".json" suffix.
std::vector<std::string> ShippedProfileNames() {
    std::vector<std::string> names;
    for (const QString& f :
         QDir(QStringLiteral(":/machines")).entryList({"*.json"}, QDir::Files, QDir::Name))
        names.push_back(f.chopped(5).toStdString());
    return names;
}

// A fixed name. ReadText looks it up as a resource first, because it contains no slash.
std::string DefaultProfileName() {
    return "hd-m16-intel-e204";
}

} // namespace vhw
