// A program the sound tests start as another process, so that it opens the sound library with
// its own environment: it plays one speaker-test channel on the machine named by CORVANE_ROOT
// in 7.1 and ends when the test sound has ended (exit 0), or reports what failed.
#include "platform/DirectSound.h"
#include "platform/WindowMessages.h"
#include "speakers/SpkTest.h"

#include <QCoreApplication>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 2)
        return 100;
    QCoreApplication app(argc, argv);
    const auto mask = static_cast<platform::DWORD>(std::strtoul(argv[1], nullptr, 0));
    platform::IDirectSound* ds = nullptr;
    if (platform::DirectSoundCreate(nullptr, &ds, nullptr) != platform::DS_OK)
        return 101;
    const bool configured = ds->SetSpeakerConfig(platform::DSSPEAKER_7POINT1) == platform::DS_OK;
    ds->Release();
    if (!configured)
        return 102;
    platform::MessageWindow owner("SoundTestHelper",
                                  [&](platform::UINT m, platform::WPARAM, platform::LPARAM) {
                                      if (m == speakers::kSpeakerTestEnded)
                                          app.quit();
                                      return platform::LRESULT{0};
                                  });
    speakers::SpeakerTestContext context;
    speakers::CSpkTest player(context);
    if (player.Open(owner.Handle(), "ossndmgr.wav", platform::MMIO_READ) != 1 ||
        player.PlayChannel(mask, 8) != 1)
        return 103;
    QTimer::singleShot(30000, &app, [&] { app.exit(104); });
    const int result = app.exec();
    player.Stop();
    player.Close();
    return result;
}
