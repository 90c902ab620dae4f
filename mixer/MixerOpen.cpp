// Opening and closing the maker's mixer devices.
#include "mixer/MixerAccess.h"
#include "mixer/MixerText.h"

namespace mixer {
namespace {

bool IsMakerWord(std::string_view word) {
    return EqualsNoCase(word, "OSTREL") || EqualsNoCase(word, "CORVANE");
}

} // namespace

// Closes whatever was open, then opens up to kMaxOpenMixers mixers whose name begins with a maker
// word. It is true only when one of them became the playback mixer.
bool MixerAccess::OpenMixers(platform::HWND window, bool alternateGeneralSet) {
    CloseMixers();
    const platform::UINT count = platform::MixerGetNumDevs();
    // With a window, the opened mixers send their change notices to it; without one, no notices
    // are requested.
    const DWORD callback = window ? platform::CALLBACK_WINDOW : platform::CALLBACK_NULL;
    for (platform::UINT device = 0; device < count; ++device) {
        platform::UINT id = 0;
        platform::MixerCaps caps;
        if (platform::MixerGetID(device, &id, platform::MIXER_OBJECTF_MIXER) != 0 ||
            platform::MixerGetDevCaps(id, &caps) != 0)
            continue;
        const std::string_view name = NameOf(caps.name).substr(0, 31);
        // The name is cut to 31 characters, and its first word is everything before the first
        // space, or the whole name if there is none. For example, "Corvane Audio output" gives
        // "Corvane", which matches without case.
        const std::string_view firstWord = name.substr(0, name.find(' '));
        if (!IsMakerWord(firstWord))
            continue;
        if (list_.size() == kMaxOpenMixers)
            break;
        platform::HMIXER handle = 0;
        // A failed open ends the call with false; mixers opened so far stay in list_ until the
        // next CloseMixers.
        if (platform::MixerOpen(&handle, id, window, callback) != 0)
            return false;
        list_.push_back(handle);
        // The older general set comes with one maker mixer: the first found plays back.
        if (!alternateGeneralSet) {
            playback_ = handle;
            break;
        }
        // In the alternate set, the playback mixer is the last one opened whose name contains
        // "output", compared with case. If none does, playback_ stays 0 and the call returns
        // false.
        if (name.find("output") != std::string_view::npos)
            playback_ = handle;
    }
    return playback_ != 0;
}

void MixerAccess::CloseMixers() {
    for (platform::HMIXER handle : list_)
        platform::MixerClose(handle);
    list_.clear();
    playback_ = 0;
}

} // namespace mixer
