// The "mixers" section of a machine profile.
#include "vhw/MixerSpec.h"
#include "vhw/MixerTypeNames.h"
#include "vhw/NumberText.h"
#include "vhw/Text.h"

#include <set>

namespace vhw {
namespace {

using nlohmann::json;

// Upper bound on a line's "channels", so a line and its per-channel controls never exceed eight
// channels.
constexpr std::uint32_t kMaxChannels = 8;
// Largest number of items a list control may offer.
constexpr std::size_t kMaxListItems = 32;
// The volume maximum and step count used when a volume control gives no "max" or "steps".
constexpr std::uint32_t kVolumeMax = 0xFFFF;

// Walks the "mixers" JSON depth-first: device, then destination line, then source line, then
// control, filling the spec structures. The first failed check stops everything and writes "field:
// what" into the caller's string through Fail. One parser serves one ParseMixers call, so its id
// set spans every device and enforces machine-wide id uniqueness.
class MixerParser {
  public:
    explicit MixerParser(std::string& error) : error_(error) {}

    // Devices are appended one by one. After a failure, the devices parsed before it stay in
    // `out`, and the error names the failing index, such as "mixers[2].name: missing".
    bool Mixers(const json& j, std::vector<MixerDeviceSpec>& out) {
        if (!j.is_array())
            return Fail("mixers", "expected a list of mixer devices");
        for (std::size_t i = 0; i < j.size(); ++i) {
            MixerDeviceSpec device;
            if (!Device(j[i], Index("mixers", i), device))
                return false;
            out.push_back(std::move(device));
        }
        return true;
    }

  private:
    // Always returns false, so callers can write `return Fail(...)`.
    bool Fail(const std::string& field, const std::string& what) {
        error_ = field + ": " + what;
        return false;
    }

    // Builds the path used in messages, so Index("mixers", 1) gives "mixers[1]".
    static std::string Index(const std::string& field, std::size_t i) {
        return field + "[" + std::to_string(i) + "]";
    }

    // Integers are JSON numbers or "0x..." text, as elsewhere in a profile.
    bool Unsigned(const json& j, const std::string& field, std::uint32_t& out) {
        std::uint64_t v = 0;
        bool ok = false;
        // Negative JSON numbers are rejected before the unsigned read. Text goes through
        // ParseUnsignedText, so "0x10" gives 16 while "-1" fails. A JSON float is neither integer
        // nor text and fails. Values above 32 bits, such as "0x100000000", are reported as out of
        // range rather than truncated.
        if (j.is_number_integer()) {
            ok = j.get<std::int64_t>() >= 0;
            v = ok ? j.get<std::uint64_t>() : 0;
        } else if (j.is_string()) {
            ok = ParseUnsignedText(j.get_ref<const std::string&>(), v);
        }
        if (!ok)
            return Fail(field, "expected a non-negative integer (a number or \"0x\" text)");
        if (v > 0xFFFFFFFFull)
            return Fail(field, "out of range");
        out = static_cast<std::uint32_t>(v);
        return true;
    }

    // The text is required and must be non-empty. The limit counts bytes of the string, so a
    // 16-byte shortName fails against kMixerShortNameMax of 15.
    bool Text(const json& obj, const char* key, const std::string& field, std::size_t max,
              std::string& out) {
        if (!obj.contains(key))
            return Fail(field + "." + key, "missing");
        if (!obj[key].is_string() || obj[key].get_ref<const std::string&>().empty())
            return Fail(field + "." + key, "expected non-empty text");
        out = obj[key].get<std::string>();
        if (out.size() > max)
            return Fail(field + "." + key, "longer than " + std::to_string(max) + " characters");
        return true;
    }

    bool Type(const json& obj, const std::string& field, MixerTypeClass kind, std::uint32_t& out) {
        // The messages are indexed by MixerTypeClass, so their order must stay Destination,
        // Source, Control, as in the enum.
        static constexpr const char* kExpected[] = {
            "expected a destination type (DST_SPEAKERS, DST_WAVEIN, ...)",
            "expected a source type (SRC_WAVEOUT, SRC_LINE, SRC_MICROPHONE, ...)",
            "expected ONOFF, MUTE, LOUDNESS, VOLUME or MUX"};
        const char* expected = kExpected[static_cast<int>(kind)];
        if (!obj.contains("type") || !obj["type"].is_string())
            return Fail(field + ".type", expected);
        // The name must match a row of the requested class exactly. "SRC_SPEAKERS" as a
        // destination, or "volume" in lower case, fails.
        auto type = MixerTypeByName(obj["type"].get<std::string>(), kind);
        if (!type)
            return Fail(field + ".type", expected);
        out = *type;
        return true;
    }

    // An absent key leaves `out` untouched, so the caller sets the default before calling.
    bool Flag(const json& obj, const char* key, const std::string& field, bool& out) {
        if (!obj.contains(key))
            return true;
        if (!obj[key].is_boolean())
            return Fail(field + "." + key, "expected true or false");
        out = obj[key].get<bool>();
        return true;
    }

    // A device needs a name and at least one destination line. "opens" is optional and keeps the
    // spec's default when absent.
    bool Device(const json& d, const std::string& field, MixerDeviceSpec& out) {
        if (!d.is_object())
            return Fail(field, "expected an object");
        if (!Text(d, "name", field, kMixerDeviceNameMax, out.name) ||
            !Flag(d, "opens", field, out.opens))
            return false;
        if (!d.contains("destinations") || !d["destinations"].is_array() ||
            d["destinations"].empty())
            return Fail(field + ".destinations", "expected a non-empty list of lines");
        for (std::size_t i = 0; i < d["destinations"].size(); ++i) {
            MixerLineSpec line;
            if (!Line(d["destinations"][i], Index(field + ".destinations", i), true, line))
                return false;
            out.destinations.push_back(std::move(line));
        }
        return true;
    }

    bool Line(const json& l, const std::string& field, bool destination, MixerLineSpec& out) {
        if (!l.is_object())
            return Fail(field, "expected an object");
        const auto kind = destination ? MixerTypeClass::Destination : MixerTypeClass::Source;
        if (!Type(l, field, kind, out.componentType) ||
            !Text(l, "shortName", field, kMixerShortNameMax, out.shortName) ||
            !Text(l, "name", field, kMixerNameMax, out.name))
            return false;
        // channels is read before the controls so that non-uniform controls can take the line's
        // channel count. Without the key, the count stays at MixerLineSpec's default.
        if (l.contains("channels")) {
            if (!Unsigned(l["channels"], field + ".channels", out.channels))
                return false;
            if (out.channels < 1 || out.channels > kMaxChannels)
                return Fail(field + ".channels", "expected 1 to 8 channels");
        }
        if (l.contains("controls")) {
            if (!l["controls"].is_array())
                return Fail(field + ".controls", "expected a list of controls");
            for (std::size_t i = 0; i < l["controls"].size(); ++i) {
                const std::string f = Index(field + ".controls", i);
                MixerControlSpec control;
                if (!Control(l["controls"][i], f, out.channels, control))
                    return false;
                // A line may hold at most one control of each type, so two VOLUME controls on one
                // line fail.
                for (const auto& other : out.controls)
                    if (other.type == control.type)
                        return Fail(f + ".type", "the line already has a control of this type");
                out.controls.push_back(std::move(control));
            }
        }
        // Source lines are parsed with destination false, so a source that lists sources of its
        // own fails here and nesting stops at two levels.
        if (l.contains("sources")) {
            if (!destination)
                return Fail(field + ".sources", "only destination lines have source lines");
            if (!l["sources"].is_array())
                return Fail(field + ".sources", "expected a list of lines");
            for (std::size_t i = 0; i < l["sources"].size(); ++i) {
                MixerLineSpec source;
                if (!Line(l["sources"][i], Index(field + ".sources", i), false, source))
                    return false;
                out.sources.push_back(std::move(source));
            }
        }
        return true;
    }

    bool Control(const json& c, const std::string& field, std::uint32_t lineChannels,
                 MixerControlSpec& out) {
        if (!c.is_object())
            return Fail(field, "expected an object");
        if (!c.contains("id"))
            return Fail(field + ".id", "missing");
        if (!Unsigned(c["id"], field + ".id", out.id))
            return false;
        if (out.id == kNoMixerControl)
            return Fail(field + ".id", "0xFFFFFFFF means \"no control\"");
        // ids_ lives for the whole parse, so the same id on controls of two different mixers is
        // still rejected.
        if (!ids_.insert(out.id).second)
            return Fail(field + ".id", "used by another control of the machine");
        if (!Type(c, field, MixerTypeClass::Control, out.type) ||
            !Text(c, "shortName", field, kMixerShortNameMax, out.shortName) ||
            !Text(c, "name", field, kMixerNameMax, out.name))
            return false;
        // Volume controls default to per-channel values, and every other type defaults to one
        // shared value. An explicit "uniform" overrides either default.
        out.uniform = out.type != mixer_type::kVolume;
        if (!Flag(c, "uniform", field, out.uniform))
            return false;
        if (out.type == mixer_type::kVolume) {
            // The volume maximum and steps start at 0xFFFF, and the minimum keeps the spec's
            // value. Each of min, max and steps may be overridden, but min must stay strictly
            // below max, so min 10 with max 10 fails.
            out.maximum = out.steps = kVolumeMax;
            for (auto [key, target] :
                 {std::pair{"min", &out.minimum}, {"max", &out.maximum}, {"steps", &out.steps}})
                if (c.contains(key) && !Unsigned(c[key], field + "." + key, *target))
                    return false;
            if (out.minimum >= out.maximum)
                return Fail(field + ".max", "must be above min");
        } else {
            for (const char* key : {"min", "max", "steps"})
                if (c.contains(key))
                    return Fail(field + "." + key, "only volume controls have a range");
        }
        // Decides how many initial values the control carries: one for a uniform control, and the
        // line's channel count for a per-channel one.
        out.channels = out.uniform ? 1 : lineChannels;
        // List controls take their items and selection from List. Every other control rejects
        // "items" and reads a plain value.
        if (out.IsList())
            return List(c, field, out);
        if (c.contains("items"))
            return Fail(field + ".items", "only MUX controls have items");
        return InitialValue(c, field, out);
    }

    bool List(const json& c, const std::string& field, MixerControlSpec& out) {
        // This sees the uniform value settled above, so a list control given "uniform": false
        // fails.
        if (!out.uniform)
            return Fail(field + ".uniform", "a MUX control is uniform");
        if (!c.contains("items") || !c["items"].is_array() || c["items"].empty())
            return Fail(field + ".items", "expected a non-empty list of item names");
        if (c["items"].size() > kMaxListItems)
            return Fail(field + ".items", "more than " + std::to_string(kMaxListItems) + " items");
        for (std::size_t i = 0; i < c["items"].size(); ++i) {
            const json& item = c["items"][i];
            const std::string f = Index(field + ".items", i);
            if (!item.is_string() || item.get_ref<const std::string&>().empty())
                return Fail(f, "expected non-empty text");
            if (item.get_ref<const std::string&>().size() > kMixerNameMax)
                return Fail(f, "longer than " + std::to_string(kMixerNameMax) + " characters");
            out.items.push_back(item.get<std::string>());
        }
        // The value names the selected item, by name or by index.
        std::size_t selected = 0;
        if (c.contains("value")) {
            const json& v = c["value"];
            const std::string f = field + ".value";
            // Text that does not start with "0x" is an item name, compared case-insensitively.
            // Numbers and "0x" text go through Unsigned as an item index.
            if (v.is_string() && !v.get_ref<const std::string&>().starts_with("0x")) {
                selected = out.items.size();
                // The loop condition ends the search at the first match, because `selected` holds
                // the item count until then. Of two duplicate names, the first wins.
                for (std::size_t i = 0; i < out.items.size() && selected == out.items.size(); ++i)
                    if (EqualsIgnoreCase(out.items[i], v.get_ref<const std::string&>()))
                        selected = i;
                if (selected == out.items.size())
                    return Fail(f, "no item of that name");
            } else {
                std::uint32_t index = 0;
                if (!Unsigned(v, f, index))
                    return false;
                if (index >= out.items.size())
                    return Fail(f, "item index out of range");
                selected = index;
            }
        }
        // The initial value is one flag per item, with only the selected one set. Items ["Mic",
        // "Line", "SPDIF"] with value "line" give {0, 1, 0}. Without "value", the first item is
        // selected.
        out.initial.assign(out.items.size(), 0);
        out.initial[selected] = 1;
        return true;
    }

    bool InitialValue(const json& c, const std::string& field, MixerControlSpec& out) {
        // Every channel starts at the control's minimum when no value is given.
        out.initial.assign(out.channels, out.minimum);
        if (!c.contains("value"))
            return true;
        const json& v = c["value"];
        const std::string f = field + ".value";
        // A list must give exactly one value per channel, each checked against the range. A single
        // value is copied to every channel, so 0x8000 on a two-channel volume gives {0x8000,
        // 0x8000}.
        if (v.is_array()) {
            if (v.size() != out.channels)
                return Fail(f, "expected one value per channel (" + std::to_string(out.channels) +
                                   ")");
            for (std::size_t i = 0; i < v.size(); ++i)
                if (!Unsigned(v[i], Index(f, i), out.initial[i]) ||
                    !InRange(out.initial[i], out, Index(f, i)))
                    return false;
            return true;
        }
        std::uint32_t value = 0;
        if (!Unsigned(v, f, value) || !InRange(value, out, f))
            return false;
        out.initial.assign(out.channels, value);
        return true;
    }

    // Both bounds are inclusive: with min 0 and max 0xFFFF, 65535 passes and 65536 fails.
    bool InRange(std::uint32_t value, const MixerControlSpec& c, const std::string& field) {
        if (value < c.minimum || value > c.maximum)
            return Fail(field,
                        "outside " + std::to_string(c.minimum) + ".." + std::to_string(c.maximum));
        return true;
    }

    std::string& error_;
    std::set<std::uint32_t> ids_;
};

} // namespace

// Clears `out` and builds a fresh parser, so control ids from an earlier call never count as used.
bool ParseMixers(const json& j, std::vector<MixerDeviceSpec>& out, std::string& error) {
    out.clear();
    return MixerParser(error).Mixers(j, out);
}

} // namespace vhw
