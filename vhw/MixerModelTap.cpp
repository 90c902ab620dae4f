/*
 * Reads the mixer controls that shape audio output into a MixerInputs and writes the rear and
 * center jack switches back. The controls read are wave and master volume and mute, the two jack
 * switches, and the digital output's mute, monitor and recording selector. The constructor copies
 * the device specs, builds a MixerModel over that copy and finds each control id once. An id stays
 * empty when the profile has no such control, and Read then leaves the matching field at its
 * default or off. All access goes through the model, so stored values and profile initial values
 * are treated alike.
 */
#include "vhw/MixerModelTap.h"

#include <algorithm>
#include <cctype>

namespace vhw {
namespace {

// Compares in ASCII without case, so "spdif" matches "SPDIF". The cast to unsigned char keeps
// tolower defined for bytes above 127.
bool SameNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Looks only at the line's own controls, not at its sources, and returns the first control of the
// type.
const MixerControlSpec* ControlOfType(const MixerLineSpec& line, std::uint32_t type) {
    for (const MixerControlSpec& c : line.controls)
        if (c.type == type)
            return &c;
    return nullptr;
}

} // namespace

MixerModelTap::MixerModelTap(std::vector<MixerDeviceSpec> devices, MachineDb& db)
    : devices_(std::move(devices)), model_(devices_, db) {
    // Digital controls are searched over all devices. The others come only from the first device's
    // first speakers destination.
    FindDigitalControls();
    if (devices_.empty())
        return;
    for (const MixerLineSpec& dst : devices_.front().destinations) {
        if (dst.componentType != mixer_type::kDstSpeakers)
            continue;
        if (const MixerControlSpec* v = ControlOfType(dst, mixer_type::kVolume)) {
            masterVolume_ = v->id;
            // A maximum of 0 is replaced by 65535, so the division in Read never divides by zero.
            masterMaximum_ = v->maximum ? v->maximum : 65535.0;
        }
        if (const MixerControlSpec* m = ControlOfType(dst, mixer_type::kMute))
            masterMute_ = m->id;
        for (const MixerLineSpec& src : dst.sources) {
            for (const MixerControlSpec& c : src.controls) {
                // Only the first wave-out volume and mute count. On/off controls of any source
                // become jack switches when their names contain "Rear" or "Center", matched with
                // case, first match each.
                if (src.componentType == mixer_type::kSrcWaveOut && c.type == mixer_type::kVolume &&
                    !volume_) {
                    volume_ = c.id;
                    volumeMaximum_ = c.maximum ? c.maximum : 65535.0;
                } else if (src.componentType == mixer_type::kSrcWaveOut &&
                           c.type == mixer_type::kMute && !mute_) {
                    mute_ = c.id;
                } else if (c.type == mixer_type::kOnOff) {
                    if (!rear_ && c.name.find("Rear") != std::string::npos)
                        rear_ = c.id;
                    if (!center_ && c.name.find("Center") != std::string::npos)
                        center_ = c.id;
                }
            }
        }
        break;
    }
}

void MixerModelTap::FindDigitalControls() {
    for (const MixerDeviceSpec& device : devices_)
        for (const MixerLineSpec& dst : device.destinations) {
            for (const MixerLineSpec& src : dst.sources) {
                // The mute is taken from a source named SPDIF or DIGITALOUT under speakers. The
                // monitor comes only from a source named SPDIF under wave-in.
                const bool spdif = SameNoCase(src.shortName, "SPDIF");
                if (dst.componentType == mixer_type::kDstSpeakers && !spdifMute_ &&
                    (spdif || SameNoCase(src.shortName, "DIGITALOUT")))
                    if (const MixerControlSpec* c = ControlOfType(src, mixer_type::kMute))
                        spdifMute_ = c->id;
                if (dst.componentType == mixer_type::kDstWaveIn && spdif && !spdifMonitor_)
                    if (const MixerControlSpec* c = ControlOfType(src, mixer_type::kOnOff))
                        spdifMonitor_ = c->id;
            }
            const MixerControlSpec* mux = ControlOfType(dst, mixer_type::kMux);
            // Only the first wave-in destination whose mux lists an SPDIF item sets the selector.
            if (dst.componentType != mixer_type::kDstWaveIn || !mux || selector_)
                continue;
            for (std::size_t i = 0; i < mux->items.size(); ++i)
                if (SameNoCase(mux->items[i], "SPDIF")) {
                    selector_ = mux->id;
                    selectorSpdifItem_ = i;
                }
        }
}

MixerInputs MixerModelTap::Read() {
    MixerInputs in;
    std::vector<std::uint32_t> values;
    // A control counts as on when its first value is nonzero. A missing id or a failed read counts
    // as off.
    const auto on = [&](const std::optional<std::uint32_t>& id) {
        return id && model_.Read(*id, values) && !values.empty() && values[0] != 0;
    };
    if (volume_ && model_.Read(*volume_, values) && !values.empty()) {
        double sum = 0;
        for (std::uint32_t v : values)
            sum += v;
        // Averages the channels against the maximum, so {32768, 65535} with maximum 65535 gives
        // about 0.75.
        in.waveGain = sum / static_cast<double>(values.size()) / volumeMaximum_;
    }
    if (on(mute_))
        in.waveGain = 0.0;
    // Uses the loudest channel instead, so {32768, 65535} gives 1.0.
    if (masterVolume_ && model_.Read(*masterVolume_, values) && !values.empty())
        in.masterGain =
            static_cast<double>(*std::max_element(values.begin(), values.end())) / masterMaximum_;
    if (on(masterMute_))
        in.masterGain = 0.0;
    in.lineInIsOutput = on(rear_);
    in.micInIsOutput = on(center_);
    // Without a digital mute control the output counts as on.
    in.digital.outputOn = !on(spdifMute_);
    in.digital.monitor = on(spdifMonitor_);
    // The index check guards against a stored value shorter than the selector's item list.
    in.digital.recordingSpdif = selector_ && model_.Read(*selector_, values) &&
                                selectorSpdifItem_ < values.size() &&
                                values[selectorSpdifItem_] != 0;
    return in;
}

std::vector<std::uint32_t> MixerModelTap::SetJackSwitches(bool rear, bool center) {
    std::vector<std::uint32_t> written;
    std::string error;
    // Each existing switch is written separately and its error text is dropped. Only the ids whose
    // write succeeded are returned.
    for (const auto& [id, on] : {std::pair{rear_, rear}, std::pair{center_, center}})
        if (id && model_.Write(*id, {on ? 1u : 0u}, error))
            written.push_back(*id);
    return written;
}

} // namespace vhw
