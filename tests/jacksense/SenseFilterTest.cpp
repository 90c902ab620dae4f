// The sensing band-pass against its published coefficients, and the power ratio built on it.
#include "jacksense/SenseFilter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

namespace {

// The published table, in its order a1, a2, b2, b0, b1.
constexpr double kPublished[10][5] = {
    {0.600636184, 0.444889307, 0.580550075, 0.580550075, -0.815185606},
    {0.908434212, 0.497251689, 0.580550075, 0.580550075, 1.12075305},
    {0.481368005, 0.587299407, 0.580550075, 0.580550075, -0.082528614},
    {1.137362003, 0.667341471, 0.580550075, 0.580550075, 0.974034905},
    {0.505830407, 0.747727871, 0.580550075, 0.580550075, 0.165540099},
    {1.244532943, 0.803225577, 0.580550075, 0.580550075, 0.885584474},
    {0.558570981, 0.86703217, 0.580550075, 0.580550075, 0.260776788},
    {1.298426986, 0.896797121, 0.580550075, 0.580550075, 0.841588616},
    {0.600767493, 0.95797652, 0.580550075, 0.580550075, 0.296477497},
    {1.337942004, 0.967470586, 0.580550075, 0.580550075, 0.823177576},
};

// Evaluates the published cascade of ten biquads on the unit circle, z = e^(j2π·hz/48000). Each
// section is (b0 + b1/z + b2/z²)/(1 + a1/z + a2/z²), using the table's order, so s[3] is b0 and
// s[0] is a1. The magnitude is returned in dB.
double PublishedGainDb(double hz) {
    const std::complex<double> z = std::polar(1.0, 2 * std::numbers::pi * hz / 48000);
    std::complex<double> h = 1.0;
    for (const auto& s : kPublished)
        h *= (s[3] + s[4] / z + s[2] / (z * z)) / (1.0 + s[0] / z + s[1] / (z * z));
    return 20 * std::log10(std::abs(h));
}

double MeasuredGainDb(double hz) {
    // 24000 samples are half a second at 48 kHz. The first 8000 are skipped so the start-up
    // transient does not count.
    constexpr int kCount = 24000, kSettled = 8000;
    std::vector<std::int16_t> in(kCount), out(kCount);
    for (int i = 0; i < kCount; ++i)
        in[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(
            std::lround(30000 * std::sin(2 * std::numbers::pi * hz * i / 48000)));
    jacksense::SenseFilter filter;
    filter.Run(in.data(), out.data(), kCount);
    double pin = 0, pout = 0;
    for (std::size_t i = kSettled; i < kCount; ++i) {
        pin += static_cast<double>(in[i]) * in[i];
        pout += static_cast<double>(out[i]) * out[i];
    }
    // This is a power ratio, so the factor is 10, not 20.
    return 10 * std::log10(pout / pin);
}

TEST(SenseFilter, PassesTheToneAndStopsTheRestAsPublished) {
    const struct {
        double hz, tolerance;
    } cases[] = {
        {16000, 0.05}, {15300, 0.1}, {16700, 0.1}, // the pass band
        {440, 1.5},    {1000, 1.5},  {5000, 1.5},  {10000, 1.5}, {12000, 1.5},
        {14000, 1.5},  {18000, 1.5}, {20000, 1.5}, {23000, 1.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hz);
        const double published = PublishedGainDb(c.hz);
        EXPECT_NEAR(MeasuredGainDb(c.hz), published, c.tolerance);
        // Away from the band around 16 kHz, the published response must itself reject by more than
        // 45 dB.
        if (c.hz < 14500 || c.hz > 17500) {
            EXPECT_LT(published, -45.0);
        }
    }
}

TEST(SenseFilter, ClampsAtFullScale) {
    std::vector<std::int16_t> in(3000), out(3000);
    for (std::size_t i = 0; i < in.size(); ++i)
        in[i] = i % 3 == 0 ? 0 : (i % 3 == 1 ? 32767 : -32767);
    jacksense::SenseFilter filter;
    filter.Run(in.data(), out.data(), 3000);
    int peak = 0;
    for (auto v : out)
        peak = std::max(peak, std::abs(int{v}));
    // The magnitude of -32768 would be 32768 and fail this check.
    EXPECT_LE(peak, 32767);
}

TEST(SenseFilter, RatioOfTheToneToItselfIsOneAndShortCapturesGiveOne) {
    std::vector<std::int16_t> tone(2048);
    // A 3-sample cycle is again 16 kHz.
    const std::int16_t cycle[3] = {0, 28377, -28377};
    for (std::size_t i = 0; i < tone.size(); ++i)
        tone[i] = cycle[i % 3];
    EXPECT_NEAR(jacksense::BandPassRatio(tone.data(), tone.data(), 2048), 1.0, 0.01);
    std::vector<std::int16_t> half(tone);
    for (auto& v : half)
        v = static_cast<std::int16_t>(v / 2);
    // Halving the amplitude quarters the power: 10·log10(0.25) ≈ -6.02 dB.
    EXPECT_NEAR(10 * std::log10(jacksense::BandPassRatio(tone.data(), half.data(), 2048)), -6.02,
                0.05);
    // With only 502 samples the measured window is empty, and the ratio is 1.
    EXPECT_EQ(jacksense::BandPassRatio(tone.data(), half.data(), 502), 1.0f) << "window empty";
    // Scaled to full scale, 28377 is about 0.866, and its square is 0.75. The mean over a cycle is
    // (0 + 0.75 + 0.75)/3 = 0.5.
    EXPECT_NEAR(jacksense::MeanSquare(tone.data(), 1548), 0.5, 1e-3);
    // Zero samples give 0 rather than a division by zero.
    EXPECT_EQ(jacksense::MeanSquare(tone.data(), 0), 0.0f);
}

} // namespace
