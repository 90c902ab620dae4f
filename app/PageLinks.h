#pragma once
// What the pages ask of one another, linked once when the window has made them: the speaker page
// switches the S/PDIF page's output on some boards, and its speaker tests play without the sound
// effect page's environment.
namespace pagekit {
struct ProgramFlags;
}
namespace speakers {
struct SpeakerTestPlayers;
}

namespace app {

class ControlCenterForm;

void LinkPages(ControlCenterForm& form, const pagekit::ProgramFlags& flags,
               speakers::SpeakerTestPlayers& tests);

} // namespace app
