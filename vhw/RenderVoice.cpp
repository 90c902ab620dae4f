/*
 * Holds one sound buffer's PCM bytes and converts them into periods of float samples. The bytes
 * are shared with any duplicate. Position is tracked in fractional frames: feed_ is how far
 * conversion has got, and heard_ is how far the listener has got. Each FeedPeriod call advances
 * feed_ and queues the end it reached. Each PeriodHeard call pops the oldest queued end, fires the
 * notifications crossed, and moves heard_ there. DropFeed throws away the converted-but-unheard
 * periods and sets needsStart, so the endpoint restarts output from heard_.
 */
#include "vhw/RenderVoice.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace vhw {

float GainOfMillibels(std::int32_t mB) {
    // Other values follow 10^(mB/2000). For example −2000 gives 0.1 and −600 gives about 0.5.
    if (mB <= -10000)
        return 0.0f; // the quietest setting is silence
    return static_cast<float>(std::pow(10.0, mB / 2000.0));
}

namespace {

// Used when the format gives no channel mask; counts above 7 all get the same mask.
std::uint32_t UsualMask(std::uint16_t channels) {
    switch (channels) {
    case 1:
        return 0x4;
    case 2:
        return 0x3;
    case 3:
        return 0x7;
    case 4:
        return 0x33;
    case 5:
        return 0x37;
    case 6:
        return 0x3F;
    case 7:
        return 0x13F;
    default:
        return 0x63F;
    }
}

// Speaker bit number to codec channel; the two front-of-centre speakers of wide 7.1 use the
// side pair. 8 means the channel has nowhere to go.
constexpr std::uint32_t kSlotOfSpeakerBit[] = {0, 1, 2, 3, 4, 5, 6, 7, 4, 6, 7};

} // namespace

RenderVoice::RenderVoice(const PcmFormat& format, std::uint32_t bytes, bool positional)
    : format_(format), data_(std::make_shared<std::vector<std::uint8_t>>(bytes, 0)),
      positional_(positional) {
    // 8-bit samples are unsigned with silence at 128, so a new buffer starts silent.
    if (format.bits == 8)
        std::fill(data_->begin(), data_->end(), std::uint8_t{128});
}

RenderVoice::RenderVoice(const RenderVoice& original, bool copySettings)
    : format_(original.format_), data_(original.data_), positional_(original.positional_) {
    if (copySettings) {
        volume = original.volume;
        pan = original.pan;
        frequency = original.frequency;
        position = original.position;
    }
}

void RenderVoice::Read(std::uint32_t offset, std::uint32_t count, std::uint8_t* out) const {
    const std::uint32_t size = Size();
    // Access wraps at the end of the data. Example: size 100, offset 90, count 20 copies 10 bytes
    // at 90, then 10 at 0. An empty buffer copies nothing.
    for (std::uint32_t done = 0; done < count && size;) {
        const std::uint32_t at = (offset + done) % size;
        const std::uint32_t n = std::min(count - done, size - at);
        std::memcpy(out + done, data_->data() + at, n);
        done += n;
    }
}

void RenderVoice::Write(std::uint32_t offset, std::uint32_t count, const std::uint8_t* in) {
    const std::uint32_t size = Size();
    for (std::uint32_t done = 0; done < count && size;) {
        const std::uint32_t at = (offset + done) % size;
        const std::uint32_t n = std::min(count - done, size - at);
        std::memcpy(data_->data() + at, in + done, n);
        done += n;
    }
}

void RenderVoice::Play(bool looping) {
    looping_ = looping;
    // Calling this on a voice that is already playing only changes looping, without disturbing
    // what is queued.
    if (!playing_) {
        playing_ = true;
        DropFeed();
    }
}

Callbacks RenderVoice::Stop() {
    if (!playing_)
        return {};
    playing_ = false;
    DropFeed();
    return StopCallbacks();
}

Callbacks RenderVoice::StopCallbacks() const {
    Callbacks out;
    for (const auto& n : notifications)
        if (n.offset == kNotifyOnStop && n.fire)
            out.push_back(n.fire);
    return out;
}

std::uint32_t RenderVoice::PlayCursor() const {
    const std::uint32_t frames = Size() / format_.BlockAlign();
    if (!frames)
        return 0;
    // heard_ is wrapped into the buffer, then rounded down to a whole frame and turned into bytes.
    // Example: 1000 frames of 4 bytes with heard_ 1250.5 gives byte 1000.
    const auto frame = static_cast<std::uint32_t>(std::fmod(heard_, frames));
    return frame * format_.BlockAlign();
}

std::uint32_t RenderVoice::WriteCursor() const {
    const std::uint32_t frames = Size() / format_.BlockAlign();
    if (!frames || !playing_)
        return PlayCursor();
    // feed_ runs ahead of heard_ by the queued periods, so this marks the first byte not yet
    // converted.
    const auto frame = static_cast<std::uint32_t>(std::fmod(feed_, frames));
    return frame * format_.BlockAlign();
}

void RenderVoice::SetPosition(std::uint32_t byteOffset) {
    const std::uint32_t frames = Size() / format_.BlockAlign();
    // Offsets are rounded down to a frame and wrapped. Existing feed is discarded because it came
    // from the old position.
    heard_ = frames ? (byteOffset / format_.BlockAlign()) % frames : 0;
    DropFeed();
}

void RenderVoice::DropFeed() {
    fed_.clear();
    feed_ = heard_;
    feedEnded_ = false;
    needsStart = true;
}

float RenderVoice::Sample(std::int64_t frame, std::uint16_t channel) const {
    const std::int64_t frames = Size() / format_.BlockAlign();
    if (frames == 0)
        return 0.0f;
    // Looping voices wrap, so interpolation past the last frame reads frame 0. Otherwise reads
    // past the end are silent.
    if (looping_)
        frame %= frames;
    else if (frame >= frames)
        return 0.0f;
    const std::size_t at = static_cast<std::size_t>(frame) * format_.BlockAlign() +
                           channel * static_cast<std::size_t>(format_.bits / 8);
    if (format_.bits == 8)
        return (static_cast<float>((*data_)[at]) - 128.0f) / 128.0f;
    // 16-bit samples are little-endian signed.
    const auto v = static_cast<std::int16_t>((*data_)[at] | (*data_)[at + 1] << 8);
    return static_cast<float>(v) / 32768.0f;
}

std::uint32_t RenderVoice::SlotOf(std::uint16_t channel) const {
    const std::uint32_t mask =
        format_.channelMask ? format_.channelMask : UsualMask(format_.channels);
    std::uint16_t seen = 0;
    // Channel n takes the n-th set bit of the mask. Example: mask 0x63F, channel 6 is bit 9, which
    // maps to slot 6.
    for (std::uint32_t bit = 0; bit < 32; ++bit) {
        if (!(mask >> bit & 1))
            continue;
        if (seen++ == channel)
            return bit < std::size(kSlotOfSpeakerBit) ? kSlotOfSpeakerBit[bit] : 8;
    }
    return 8;
}

bool RenderVoice::FeedPeriod(const std::array<int, kCodecChannels>& feedSlot, double pitch,
                             std::vector<float>& out) {
    const std::uint32_t frames = Size() / format_.BlockAlign();
    if (!playing_ || feedEnded_ || frames == 0)
        return false;
    const std::size_t width = positional_ ? 1 : kCodecChannels;
    out.assign(kPeriodFrames * width, 0.0f);
    const double rate = frequency ? frequency : format_.rate;
    // A buffer playing at half the device rate advances half a frame per output frame. Fractional
    // positions are linearly interpolated.
    const double step = rate * pitch / kDeviceRate;
    const float gain = GainOfMillibels(volume);
    // Positive pan attenuates the left-side slots 0, 4 and 6 by pan millibels; negative pan
    // attenuates the right-side slots 1, 5 and 7.
    const float left = pan > 0 ? GainOfMillibels(-pan) : 1.0f;
    const float right = pan < 0 ? GainOfMillibels(pan) : 1.0f;
    const auto sideGain = [&](std::uint32_t slot) {
        return slot == 0 || slot == 4 || slot == 6   ? left
               : slot == 1 || slot == 5 || slot == 7 ? right
                                                     : 1.0f;
    };
    bool last = false;
    for (std::size_t i = 0; i < kPeriodFrames; ++i) {
        if (!looping_ && feed_ >= frames) {
            last = true;
            feed_ = frames;
            break;
        }
        const double whole = std::floor(feed_);
        const auto f0 = static_cast<std::int64_t>(whole);
        const auto frac = static_cast<float>(feed_ - whole);
        float mono = 0.0f;
        for (std::uint16_t c = 0; c < format_.channels; ++c) {
            const float s0 = Sample(f0, c);
            const float v = frac == 0.0f ? s0 : s0 + (Sample(f0 + 1, c) - s0) * frac;
            if (positional_) {
                mono += v;
                continue;
            }
            const auto put = [&](std::uint32_t slot) {
                const int fed = feedSlot[slot];
                if (fed != kDropped)
                    out[i * kCodecChannels + static_cast<std::size_t>(fed)] +=
                        v * gain * sideGain(slot);
            };
            // Mono goes to both front slots. Channels whose mask bit has no slot are dropped.
            if (format_.channels == 1) {
                put(0);
                put(1);
            } else if (const std::uint32_t slot = SlotOf(c); slot < kCodecChannels) {
                put(slot);
            }
        }
        if (positional_)
            out[i] = mono / format_.channels * gain;
        feed_ += step;
    }
    // This also catches a buffer that ends exactly at the period's last frame, so the end is
    // recorded with this period.
    if (!looping_ && feed_ >= frames) {
        last = true;
        feed_ = frames;
    }
    feedEnded_ = last;
    fed_.push_back({feed_, last});
    return true;
}

void RenderVoice::FireCrossed(double from, double to, Callbacks& fired) const {
    const double frames = Size() / format_.BlockAlign();
    for (const auto& n : notifications) {
        if (n.offset == kNotifyOnStop || !n.fire)
            continue;
        const double at = n.offset / format_.BlockAlign();
        // k is the smallest wrap count that puts the notification at or after `from`. Example:
        // 1000 frames, at 100, from 950, to 1150 gives k 1, and 1100 < 1150 fires.
        const double k = std::max(0.0, std::ceil((from - at) / frames));
        if (at + k * frames < to)
            fired.push_back(n.fire);
    }
}

void RenderVoice::PeriodHeard(Callbacks& fired) {
    if (fed_.empty())
        return;
    const FedPeriod p = fed_.front();
    fed_.pop_front();
    FireCrossed(heard_, p.end, fired);
    heard_ = p.end;
    // Playback ends only once the final period is heard. The cursor rewinds to the start, and the
    // stop notifications are added after the crossed ones.
    if (p.last) {
        playing_ = false;
        heard_ = 0;
        DropFeed();
        const Callbacks stop = StopCallbacks();
        fired.insert(fired.end(), stop.begin(), stop.end());
    }
}

} // namespace vhw
