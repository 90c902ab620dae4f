#pragma once
// One sound buffer of a playback device: its bytes (shared with its duplicates), where it
// plays, how loud, and where in space. The device's clock feeds it to OpenAL Soft one period
// ahead of what has been heard; the play cursor follows what was heard.
// Every call needs the machine's audio lock.
#include "backend/Sound.h"
#include "vhw/AudioTypes.h"
#include "vhw/SpeakerLayout.h"

#include <deque>
#include <memory>

namespace vhw {

class RenderVoice final : public backend::RenderBuffer {
  public:
    RenderVoice(const PcmFormat& format, std::uint32_t bytes, bool positional);
    // A second voice on the same bytes, with its own cursor and settings.
    RenderVoice(const RenderVoice& original, bool copySettings);

    const PcmFormat& Format() const override { return format_; }
    std::uint32_t Size() const override { return static_cast<std::uint32_t>(data_->size()); }
    bool Positional() const { return positional_; }

    void Read(std::uint32_t offset, std::uint32_t count, std::uint8_t* out) const override;
    void Write(std::uint32_t offset, std::uint32_t count, const std::uint8_t* in) override;

    void Play(bool looping) override;
    Callbacks Stop() override;
    bool Playing() const override { return playing_; }
    bool Looping() const override { return looping_; }
    std::uint32_t PlayCursor() const override;
    std::uint32_t WriteCursor() const override;
    void SetPosition(std::uint32_t byteOffset) override;

    // --- The device's side -------------------------------------------------------------
    // One period of 48 kHz frames from the feed position: 8 slots per frame (remapped by
    // `feedSlot`) for a plain voice, one for a positional voice. `pitch` scales the rate.
    // Returns false when nothing was left to feed.
    bool FeedPeriod(const std::array<int, kCodecChannels>& feedSlot, double pitch,
                    std::vector<float>& out);
    // One fed period has been heard: the play cursor moves over it, notifications it passed
    // and the stop (after the last period of a one-shot play) are collected.
    void PeriodHeard(Callbacks& fired);
    std::size_t PeriodsAhead() const { return fed_.size(); }
    // Forget what was fed but not heard (after a stop or a new position).
    void DropFeed();

    unsigned source = 0;    // OpenAL source, owned by the device
    bool needsStart = true; // the source must be (re)started with fresh periods

  private:
    struct FedPeriod {
        double end; // source frame position after it (not wrapped)
        bool last;  // a one-shot play ends in it
    };
    float Sample(std::int64_t frame, std::uint16_t channel) const;
    std::uint32_t SlotOf(std::uint16_t channel) const;
    void FireCrossed(double from, double to, Callbacks& fired) const;
    Callbacks StopCallbacks() const;

    PcmFormat format_;
    std::shared_ptr<std::vector<std::uint8_t>> data_;
    bool positional_;
    bool playing_ = false, looping_ = false;
    double heard_ = 0; // play cursor in frames (0 <= heard_ < frames)
    double feed_ = 0;  // next frame to feed, not wrapped beyond the buffer
    bool feedEnded_ = false;
    std::deque<FedPeriod> fed_;
};

} // namespace vhw
