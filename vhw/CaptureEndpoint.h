#pragma once
// A capture device of the machine: its capture buffers fill, period by period, with what the
// codec's input path delivers (48 kHz stereo). Every call needs the machine's audio lock.
#include "backend/Sound.h"
#include "vhw/AudioSpec.h"
#include "vhw/AudioTypes.h"

#include <memory>
#include <vector>

namespace vhw {

class CaptureVoice final : public backend::CaptureBuffer {
  public:
    CaptureVoice(const PcmFormat& format, std::uint32_t bytes);
    const PcmFormat& Format() const { return format_; }
    std::uint32_t Size() const override { return static_cast<std::uint32_t>(data_.size()); }
    void Read(std::uint32_t offset, std::uint32_t count, std::uint8_t* out) const override;

    void Start(bool looping) override;
    Callbacks Stop() override;
    bool Capturing() const override { return capturing_; }
    bool Looping() const override { return looping_; }
    std::uint32_t CaptureCursor() const override { return cursor_; }

    // The device's side: appends one period of 48 kHz stereo input.
    void Capture(const float* stereo, std::size_t frames, Callbacks& fired);

  private:
    Callbacks StopCallbacks() const;

    PcmFormat format_;
    std::vector<std::uint8_t> data_;
    bool capturing_ = false, looping_ = false;
    std::uint32_t cursor_ = 0;
};

class CaptureEndpoint final : public backend::CaptureDevice {
  public:
    explicit CaptureEndpoint(const CaptureDeviceSpec& description) : spec_(description) {}
    const CaptureDeviceSpec& Spec() const { return spec_; }

    // Nothing for a format the codec cannot capture (48 kHz, 8 or 16 bits, 1 or 2 channels).
    std::shared_ptr<backend::CaptureBuffer> CreateBuffer(const PcmFormat& format,
                                                         std::uint32_t bytes) override;
    void RemoveBuffer(const backend::CaptureBuffer* buffer) override;

    bool Active() const;
    void CapturePeriod(const float* stereo, std::size_t frames, Callbacks& fired);

  private:
    CaptureDeviceSpec spec_;
    std::vector<std::shared_ptr<CaptureVoice>> voices_;
};

} // namespace vhw
