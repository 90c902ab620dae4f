#pragma once
// The jack-sensing engine's band-pass around the 16 kHz tone and the power ratio it reports.
#include <array>
#include <cstdint>

namespace jacksense {

// One second-order section, coefficients in the engine's stored order.
struct FilterSection {
    float a1, a2, b2, b0, b1;
};
inline constexpr std::size_t kFilterSections = 10;
extern const std::array<FilterSection, kFilterSections> kSenseFilter;

// The cascade in direct form II, single precision, output clamped to full scale.
class SenseFilter {
  public:
    void Reset() { state_.fill(0.0f); }
    void Run(const std::int16_t* in, std::int16_t* out, int count);

  private:
    std::array<float, 2 * kFilterSections> state_{}; // w1, w2 per section
};

// Mean of (sample / 32767)^2 summed in single precision; 0 for count <= 0.
float MeanSquare(const std::int16_t* samples, int count);

// Filtered captured power over the reference's power, from sample 500 over whole tone periods;
// 1 when the reference has no power there.
float BandPassRatio(const std::int16_t* reference, const std::int16_t* captured, int count);

} // namespace jacksense
