#pragma once
// What the speaker page asks of the S/PDIF page. On the notebooks whose eight-channel mode takes
// the digital output's pins, the output is switched off for that mode and given back after it; on
// the notebooks whose Dolby Digital mode needs 48 kHz, the rate is held while that mode is chosen.
// The main window links the two pages; an empty link (no S/PDIF page) does nothing.
#include <functional>

namespace speakers {

// The S/PDIF page's output choices the speaker page switches between.
enum class DigitalChoice { NoOutput, DigitalOnly };

struct DigitalOutputLink {
    std::function<bool(DigitalChoice)> selected;
    std::function<void(DigitalChoice)> choose; // as the user's click
    std::function<void(DigitalChoice, bool enabled)> enable;
    // The speaker mode is (or is no longer) the eight-channel mode.
    std::function<void(bool eightChannels)> eightChannelMode;
    std::function<void(bool dolby)> holdDolbyRate;

    bool Linked() const {
        return selected && choose && enable && eightChannelMode && holdDolbyRate;
    }
};

} // namespace speakers
