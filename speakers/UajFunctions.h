#pragma once
// The universal audio jack's connector functions as the driver numbers them (set G items 6 and
// 7): the status text and picture the page shows for each, the function button it checks, and
// the mixer line whose volume and mute the connector's slider and mute button reach.
#include <cstdint>
#include <optional>
#include <string>

class QString;
namespace pagekit::text {
class LanguageState;
}

namespace speakers {

inline constexpr std::int16_t kUajLineIn = 0, kUajMicrophone = 1, kUajHeadphone = 2;
// The picture of a connector with nothing plugged.
inline constexpr unsigned kUajNothingPicture = 2039;

// The mixer line that serves a function.
enum class UajMixerLine { None, LineIn, Microphone, Master };

struct UajFunctionView {
    unsigned picture;
    UajMixerLine line;
};

// A function outside the three shows as unknown, with no mixer line.
UajFunctionView UajViewOf(std::int16_t function);

// The status text: the line in takes the system's name for its input when there is one.
QString UajStatusText(std::int16_t function, const pagekit::text::LanguageState& text,
                      const std::string& lineInName);

// The connector's function buttons.
enum class UajButton { Headphone, Aux, MicIn };
// Which one a function checks: connector #1 checks the headphone button for any value but line
// in and microphone, connector #2 only for 2 and 3; nothing for none.
std::optional<UajButton> UajCheckedButton(int connector, std::int16_t function);
// The function a button sets.
std::int16_t UajFunctionOfButton(UajButton button);

} // namespace speakers
