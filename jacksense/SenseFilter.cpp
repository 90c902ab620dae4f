/*
 * Runs the sensing band-pass over 16-bit samples and compares the power of a filtered capture with
 * that of a reference. Each sample is scaled to ±1, passed through every section in turn and
 * clamped, then scaled back to 16 bits. Section state lives in the object, so it carries across
 * Run calls until Reset.
 */
#include "jacksense/SenseFilter.h"

#include <vector>

namespace jacksense {

namespace {

constexpr float kFullScale = 32767.0f;
constexpr int kSettling = 500; // samples the filter needs before its output is measured

} // namespace

void SenseFilter::Run(const std::int16_t* in, std::int16_t* out, int count) {
    for (int i = 0; i < count; ++i) {
        float x = in[i] / kFullScale;
        for (std::size_t k = 0; k < kFilterSections; ++k) {
            const FilterSection& s = kSenseFilter[k];
            float& w1 = state_[2 * k];
            float& w2 = state_[2 * k + 1];
            // In direct form II, w is the input minus the feedback from the two delayed values;
            // the output mixes w with them, and the delay line then shifts.
            const float w = x - s.a1 * w1 - s.a2 * w2;
            x = s.b0 * w + s.b1 * w1 + s.b2 * w2;
            w2 = w1;
            w1 = w;
        }
        if (x > 1.0f)
            x = 1.0f;
        else if (x < -1.0f)
            x = -1.0f;
        out[i] = static_cast<std::int16_t>(x * kFullScale);
    }
}

float MeanSquare(const std::int16_t* samples, int count) {
    if (count <= 0)
        return 0.0f;
    float sum = 0.0f;
    for (int i = 0; i < count; ++i) {
        const float v = samples[i] / kFullScale;
        sum += v * v;
    }
    return sum / static_cast<float>(count);
}

float BandPassRatio(const std::int16_t* reference, const std::int16_t* captured, int count) {
    std::vector<std::int16_t> ref(reference, reference + count);
    const std::vector<std::int16_t> cap(captured, captured + count);
    SenseFilter filter;
    // Whole periods of the three-sample tone after the settling.
    const int m = (count - kSettling) / 3 * 3;
    const float b = m > 0 ? MeanSquare(ref.data() + kSettling, m) : 0.0f;
    // The filtered capture overwrites the local copy of the reference, whose power b is already
    // taken. The filter starts from zero state, which is why the first 500 samples are skipped.
    filter.Run(cap.data(), ref.data(), count);
    const float c = m > 0 ? MeanSquare(ref.data() + kSettling, m) : 0.0f;
    return b > 0.0f ? c / b : 1.0f;
}

} // namespace jacksense
