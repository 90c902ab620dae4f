/*
 * Maps the driver's connector function numbers to what the page shows and does: a picture number
 * and mixer line, a status caption, the function button to check, and, going back, the function a
 * button sets. For values other than 0, 1 and 2, the picture, mixer line and text lookups fall
 * back on an unknown picture, no mixer line and the unknown caption.
 */
#include "speakers/UajFunctions.h"

#include "pagekit/text/LanguageState.h"

namespace speakers {

UajFunctionView UajViewOf(std::int16_t function) {
    switch (function) {
    case kUajLineIn:
        return {2038, UajMixerLine::LineIn};
    case kUajMicrophone:
        return {2037, UajMixerLine::Microphone};
    case kUajHeadphone:
        return {2035, UajMixerLine::Master};
    default:
        return {2040, UajMixerLine::None};
    }
}

QString UajStatusText(std::int16_t function, const pagekit::text::LanguageState& text,
                      const std::string& lineInName) {
    switch (function) {
    case kUajLineIn:
        return lineInName.empty() ? text.LookupText("SpkCfg", "LineIn", "Line In")
                                  : QString::fromStdString(lineInName);
    case kUajMicrophone:
        return text.LookupText("JackSense", "Microphone", "Microphone");
    case kUajHeadphone:
        return text.LookupText("SpkCfg", "Headphone", "Headphone") + " / " +
               text.LookupText("SpkCfg", "SpkMode", "Speaker");
    default:
        return text.LookupText("JackSense", "Unknow", "Unknown");
    }
}

// Line in and microphone take their own button on either connector. For any other value, connector
// 1 always checks headphone, while connector 2 checks it only for 2 and 3. For example, an
// unanswered function of -1 checks headphone on connector 1 and no button on connector 2.
std::optional<UajButton> UajCheckedButton(int connector, std::int16_t function) {
    if (function == kUajLineIn)
        return UajButton::Aux;
    if (function == kUajMicrophone)
        return UajButton::MicIn;
    if (connector == 1 || function == kUajHeadphone || function == 3)
        return UajButton::Headphone;
    return std::nullopt;
}

// Headphone breaks out to the shared final return, so any enum value that no case matches also
// gives the headphone function.
std::int16_t UajFunctionOfButton(UajButton button) {
    switch (button) {
    case UajButton::Aux:
        return kUajLineIn;
    case UajButton::MicIn:
        return kUajMicrophone;
    case UajButton::Headphone:
        break;
    }
    return kUajHeadphone;
}

} // namespace speakers
