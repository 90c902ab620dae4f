/*
 * Handles plugging a device into one of the machine's audio jacks or unplugging it, and prints the
 * sound part of show. JackCommand checks the words and the jack. It reads what the codec reports
 * in that jack before and after audio->Plug. It then asks NoticeFor whether that change, together
 * with the auto-sensing option, calls for a notice. If so, TellTrayProgram posts the notice to the
 * tray window on the machine. The audio Lock is held while inputs are refreshed and the codec is
 * read.
 */
#include "JackCommand.h"

#include "platform/MachineContext.h"
#include "platform/WindowMessages.h"
#include "vhw/Bytes.h"
#include "vhw/JackNotices.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

// Joins the names of the present jacks with ", " for the error message. A spec with no present
// jack gives "none" rather than an empty string.
std::string JackNames(const vhw::AudioSpec& description) {
    std::string names;
    for (const vhw::JackSpec& j : description.jacks)
        if (j.present)
            names += (names.empty() ? "" : ", ") + std::string(vhw::JackName(j.id));
    return names.empty() ? "none" : names;
}

// The driver tells its tray program, when one runs on the machine, as it would on the hardware's
// jack interrupt.
void TellTrayProgram(vhw::Machine& machine, const vhw::JackNotice& notice, int argc, char** argv) {
    std::string error;
    // If the platform cannot target this machine's root, the notice is dropped without a message;
    // the plug itself has already succeeded by then.
    if (!platform::UseMachineRoot(machine.root().string(), &error))
        return;
    QCoreApplication app(argc, argv);
    // With no tray window nothing is posted. wParam carries the jack id, and lParam is 1 for
    // plugged or 0 for unplugged.
    if (const platform::HWND tray = platform::FindWindow("OSSMTrayClass"))
        platform::PostMessage(tray, vhw::kJackNoticeMessage,
                              static_cast<platform::WPARAM>(notice.jack), notice.plugged ? 1 : 0);
}

} // namespace

int JackCommand(vhw::Machine& machine, const std::vector<std::string>& args, int argc,
                char** argv) {
    // plug takes exactly JACK and DEVICE, and unplug takes exactly JACK. Any other count returns
    // 2, which Run turns into the usage text.
    const bool plug = args[0] == "plug" && args.size() == 3;
    const bool unplug = args[0] == "unplug" && args.size() == 2;
    if (!plug && !unplug)
        return 2;
    const auto audio = machine.audio();
    const auto jack = vhw::JackByName(args[1]);
    if (!jack || !audio->Spec().Jack(*jack)) {
        std::fprintf(stderr, "cvmachine: the machine has no jack \"%s\" (it has: %s)\n",
                     args[1].c_str(), JackNames(audio->Spec()).c_str());
        return 1;
    }
    // The kind before the change is read under the audio lock and after RefreshInputs, so it can
    // be compared with the kind read after Plug.
    const vhw::DeviceKind before = [&] {
        auto lock = audio->Lock();
        audio->RefreshInputs();
        return audio->Codec().Plugged(*jack).kind;
    }();
    std::string error;
    // Unplug is a plug of "nothing", so both verbs share one path.
    if (!audio->Plug(*jack, plug ? args[2] : "nothing", error)) {
        std::fprintf(stderr, "cvmachine: %s\n", error.c_str());
        return 1;
    }
    const vhw::DeviceKind after = audio->Codec().Plugged(*jack).kind;
    vhw::Bytes option;
    // Auto-sensing counts as on only when item G exists and its first byte is 1. A missing item,
    // an empty value or any other byte means off.
    const bool autoSensing = machine.db().GetItem("G", vhw::kAutoSensingItem, "", option) &&
                             option.size() >= 1 && option[0] == 1;
    // When NoticeFor gives nothing, nothing is posted and the command still exits 0.
    if (const auto notice = vhw::NoticeFor(*jack, before, after, autoSensing))
        TellTrayProgram(machine, *notice, argc, argv);
    return 0;
}

void ShowSound(vhw::Machine& machine) {
    const auto audio = machine.audio();
    const vhw::AudioSpec& description = audio->Spec();
    std::printf("sound\n");
    for (std::size_t i = 0; i < description.render.size(); ++i) {
        auto lock = audio->Lock();
        std::printf("  playback  %s (speakers 0x%08X)\n", description.render[i].description.c_str(),
                    audio->SpeakerConfig(i));
    }
    for (const auto& c : description.capture)
        std::printf("  capture   %s\n", c.description.c_str());
    auto lock = audio->Lock();
    audio->RefreshInputs();
    for (const vhw::JackSpec& j : description.jacks)
        if (j.present)
            std::printf("  jack %-12s %s\n", std::string(vhw::JackName(j.id)).c_str(),
                        std::string(audio->Codec().Plugged(j.id).name).c_str());
}
