/*
 * Reads the optional "audio" section of a machine profile into an AudioSpec, starting from the
 * spec's defaults and stopping at the first field that does not fit. ParseAudioProfile walks the
 * section in a fixed order: playback devices, capture devices, the three numeric settings, then
 * the jacks. The order matters because each jack's "render" index is checked against the number of
 * playback devices already read. Every check goes through one AudioParser, which writes a "field:
 * problem" message into the caller's error string. JackName and JackByName map between JackId
 * values and the profile's jack keys.
 */
#include "vhw/AudioSpec.h"
#include "vhw/JackDevices.h"
#include "vhw/NumberText.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace vhw {
namespace {

using nlohmann::json;

// Indexed by JackId's numeric value, so this order must match the enum's declaration order;
// kJackCount sizes both.
constexpr std::string_view kJackNames[kJackCount] = {
    "lineout", "linein",      "micin",    "rear", "clfe", "side",
    "fronthp", "frontlinein", "frontmic", "uaj1", "uaj2",
};

// Holds a reference to the caller's error string, so the message outlives the parser; each check
// returns false after setting it, and the caller returns at once.
struct AudioParser {
    std::string& error;

    // Returns false so that a check can end with "return Fail(...)"; e.g. field "audio.render[0]"
    // and key "description" give "audio.render[0].description: missing".
    bool Fail(const std::string& field, const std::string& what) {
        error = field + ": " + what;
        return false;
    }

    // A missing optional key leaves `out` at its default. A present key must be non-empty text,
    // even when the key is optional.
    bool Text(const json& obj, const char* key, const std::string& field, std::string& out,
              bool required) {
        if (!obj.contains(key))
            return required ? Fail(field + "." + key, "missing") : true;
        if (!obj[key].is_string() || obj[key].get<std::string>().empty())
            return Fail(field + "." + key, "expected text");
        out = obj[key].get<std::string>();
        return true;
    }

    // A missing key is accepted and leaves `out` untouched, so the spec's default survives. Both
    // bounds are inclusive. std::to_string prints six decimals, e.g. "expected a number from
    // 2.000000 to 8.000000".
    bool Number(const json& obj, const char* key, const std::string& field, double& out, double min,
                double max) {
        if (!obj.contains(key))
            return true;
        if (!obj[key].is_number() || obj[key].get<double>() < min || obj[key].get<double>() > max)
            return Fail(field + "." + key, "expected a number from " + std::to_string(min) +
                                               " to " + std::to_string(max));
        out = obj[key].get<double>();
        return true;
    }

    // A number or "0x" hexadecimal text that fits 32 bits; anything larger is refused, not cut.
    bool Unsigned(const json& j, const std::string& field, std::uint32_t& out) {
        std::uint64_t v = 0;
        bool ok = false;
        // Only non-negative JSON integers take this branch; a negative or fractional number falls
        // through to the "expected" failure.
        if (j.is_number_unsigned()) {
            v = j.get<std::uint64_t>();
            ok = true;
        } else if (j.is_string()) {
            ok = ParseUnsignedText(j.get_ref<const std::string&>(), v);
        }
        if (!ok)
            return Fail(field, "expected a number or \"0x\" hexadecimal text");
        if (v > 0xFFFFFFFFu)
            return Fail(field, "out of range");
        out = static_cast<std::uint32_t>(v);
        return true;
    }

    // Devices without their own "guid" get a fixed one from their place in the list.
    bool DeviceGuid(const json& d, const std::string& field, std::uint32_t first, std::size_t index,
                    Guid& out) {
        if (d.contains("guid")) {
            auto g = d["guid"].is_string() ? ParseGuid(d["guid"].get<std::string>()) : std::nullopt;
            if (!g)
                return Fail(field + ".guid", "expected {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}");
            out = *g;
            return true;
        }
        // 38 characters of braced GUID text plus the terminating NUL.
        char text[39];
        // Only the first group varies: playback index 1 gets 0xBD6DD710 + 1, printed as BD6DD711.
        // The distinct bases keep default playback and capture GUIDs apart.
        std::snprintf(text, sizeof text, "{%08X-7C41-4E0B-9A3D-5C0D1E2F3A4B}",
                      static_cast<unsigned>(first + index));
        out = *ParseGuid(text);
        return true;
    }

    bool Render(const json& list, std::vector<RenderDeviceSpec>& out) {
        if (!list.is_array())
            return Fail("audio.render", "expected a list");
        // Entries are appended in list order, so a device's position here is the index that jacks
        // and speaker state use.
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string field = "audio.render[" + std::to_string(i) + "]";
            const json& d = list[i];
            if (!d.is_object())
                return Fail(field, "expected an object");
            RenderDeviceSpec r;
            if (!Text(d, "description", field, r.description, true) ||
                !Text(d, "interface", field, r.interfaceKey, false) ||
                !DeviceGuid(d, field, 0xBD6DD710, i, r.guid))
                return false;
            // Runs after Text, so an absent "interface" is checked as its default "rear" and
            // passes.
            if (r.interfaceKey != "rear" && r.interfaceKey != "front")
                return Fail(field + ".interface", "expected \"rear\" or \"front\"");
            if (d.contains("speakerConfig") &&
                !Unsigned(d["speakerConfig"], field + ".speakerConfig", r.speakerConfig))
                return false;
            if (d.contains("maxChannels")) {
                double channels = 0;
                if (!Number(d, "maxChannels", field, channels, 2, 8))
                    return false;
                // The value is cut toward zero, so 5.9 gives 5 channels.
                r.maxChannels = static_cast<std::uint32_t>(channels);
            }
            if (d.contains("globalReverb")) {
                if (!d["globalReverb"].is_boolean())
                    return Fail(field + ".globalReverb", "expected true or false");
                r.globalReverb = d["globalReverb"].get<bool>();
            }
            out.push_back(std::move(r));
        }
        return true;
    }

    bool Capture(const json& list, std::vector<CaptureDeviceSpec>& out) {
        if (!list.is_array())
            return Fail("audio.capture", "expected a list");
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string field = "audio.capture[" + std::to_string(i) + "]";
            if (!list[i].is_object())
                return Fail(field, "expected an object");
            CaptureDeviceSpec c;
            if (!Text(list[i], "description", field, c.description, true) ||
                !DeviceGuid(list[i], field, 0xBD6DD7C0, i, c.guid))
                return false;
            out.push_back(std::move(c));
        }
        return true;
    }

    bool Jack(const json& j, const std::string& field, JackSpec& jack, std::size_t renderCount) {
        if (!j.is_object())
            return Fail(field, "expected an object");
        // Set before the fields are checked. A later failure fails the whole parse, so a half-read
        // jack is never reported as success.
        jack.present = true;
        if (!Number(j, "sourceOhms", field, jack.sourceOhms, 0.1, 1e6))
            return false;
        if (j.contains("shuntOhms")) {
            double shunt = 0;
            if (!Number(j, "shuntOhms", field, shunt, 1.0, 1e7))
                return false;
            jack.shuntOhms = shunt;
        }
        if (j.contains("presenceItem")) {
            std::uint32_t item = 0;
            if (!Unsigned(j["presenceItem"], field + ".presenceItem", item))
                return false;
            auto shape = ShapeOf("G", item);
            if (!shape || shape->get != 2u)
                return Fail(field + ".presenceItem", "not a 2-byte item of set G");
            jack.presenceItem = item;
        }
        if (!Text(j, "plugged", field, jack.plugged, false))
            return false;
        // Also runs when "plugged" is absent, so the default "nothing" must be a name
        // FindJackDevice knows.
        if (!FindJackDevice(jack.plugged))
            return Fail(field + ".plugged",
                        "unknown device \"" + jack.plugged + "\" (" + JackDeviceNames() + ")");
        if (j.contains("measureOhms")) {
            const json& m = j["measureOhms"];
            if (!m.is_array() || m.size() != 3)
                return Fail(field + ".measureOhms", "expected three resistances");
            std::array<double, 3> ohms{};
            for (std::size_t k = 0; k < 3; ++k) {
                if (!m[k].is_number() || m[k].get<double>() < 0.1)
                    return Fail(field + ".measureOhms[" + std::to_string(k) + "]",
                                "expected a resistance in ohms");
                ohms[k] = m[k].get<double>();
            }
            jack.measureOhms = ohms;
        }
        if (j.contains("render")) {
            // Must be an unsigned integer below renderCount; for example 1 with a single playback
            // device fails.
            if (!j["render"].is_number_unsigned() || j["render"].get<std::size_t>() >= renderCount)
                return Fail(field + ".render", "expected the index of a playback device");
            jack.render = j["render"].get<std::size_t>();
        }
        return true;
    }
};

} // namespace

// Expects a valid JackId; values outside the enum index past the table.
std::string_view JackName(JackId id) {
    return kJackNames[static_cast<std::size_t>(id)];
}

// Linear match against the table; an unknown or differently-cased name gives nullopt.
std::optional<JackId> JackByName(std::string_view name) {
    for (std::size_t i = 0; i < kJackCount; ++i)
        if (kJackNames[i] == name)
            return static_cast<JackId>(i);
    return std::nullopt;
}

bool ParseAudioProfile(const json& profile, AudioSpec& out, std::string& error) {
    // Resets to defaults and gives every jack its id before any early return, so AudioSpec::Jack
    // lookups hold their ids even without an "audio" section.
    out = AudioSpec{};
    for (std::size_t i = 0; i < kJackCount; ++i)
        out.jacks[i].id = static_cast<JackId>(i);
    // A profile without "audio" yields the defaults: no devices and no present jacks.
    if (!profile.contains("audio"))
        return true;
    AudioParser parse{error};
    const json& a = profile["audio"];
    if (!a.is_object())
        return parse.Fail("audio", "expected an object");
    // Devices are read before jacks so that out.render.size() is known when each jack's index is
    // checked.
    if (a.contains("render") && !parse.Render(a["render"], out.render))
        return false;
    if (a.contains("capture") && !parse.Capture(a["capture"], out.capture))
        return false;
    // Up to a path that carries nothing back at all.
    if (!parse.Number(a, "senseAttenuationDb", "audio", out.senseAttenuationDb, 0.0, 400.0))
        return false;
    if (!parse.Number(a, "inputNoise", "audio", out.inputNoise, 0.0, 1.0))
        return false;
    // The program waits at most 3 s for a detection.
    double detectMs = out.uajDetectMs;
    // Seeded with the current default so an absent key keeps 400; a present value is cut to whole
    // milliseconds.
    if (!parse.Number(a, "uajDetectMs", "audio", detectMs, 0.0, 2999.0))
        return false;
    out.uajDetectMs = static_cast<std::uint32_t>(detectMs);
    if (a.contains("jacks")) {
        const json& jacks = a["jacks"];
        if (!jacks.is_object())
            return parse.Fail("audio.jacks", "expected an object of jacks");
        for (const auto& [name, description] : jacks.items()) {
            const auto id = JackByName(name);
            if (!id)
                return parse.Fail("audio.jacks." + name, "unknown jack");
            if (!parse.Jack(description, "audio.jacks." + name,
                            out.jacks[static_cast<std::size_t>(*id)],
                            std::max<std::size_t>(out.render.size(), 1)))
                return false;
        }
    }
    return true;
}

} // namespace vhw
