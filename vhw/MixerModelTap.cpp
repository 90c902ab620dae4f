#include "vhw/MixerModelTap.h"

namespace vhw {

MixerModelTap::MixerModelTap(std::vector<MixerDeviceSpec> devices, MachineDb& db)
    : devices_(std::move(devices)), model_(devices_, db) {
    if (devices_.empty())
        return;
    for (const MixerLineSpec& dst : devices_.front().destinations) {
        if (dst.componentType != mixer_type::kDstSpeakers)
            continue;
        for (const MixerLineSpec& src : dst.sources) {
            for (const MixerControlSpec& c : src.controls) {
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

MixerInputs MixerModelTap::Read() {
    MixerInputs in;
    std::vector<std::uint32_t> values;
    const auto on = [&](const std::optional<std::uint32_t>& id) {
        return id && model_.Read(*id, values) && !values.empty() && values[0] != 0;
    };
    if (volume_ && model_.Read(*volume_, values) && !values.empty()) {
        double sum = 0;
        for (std::uint32_t v : values)
            sum += v;
        in.waveGain = sum / static_cast<double>(values.size()) / volumeMaximum_;
    }
    if (on(mute_))
        in.waveGain = 0.0;
    in.lineInIsOutput = on(rear_);
    in.micInIsOutput = on(center_);
    return in;
}

} // namespace vhw
