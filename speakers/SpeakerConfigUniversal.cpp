// The speaker page on the codec with universal jacks: its own page's set-up, with the connector
// buttons of its back panel.
#include "pagekit/ControlCenter.h"
#include "speakers/SpeakerConfigPanel.h"
#include "speakers/SpkTest.h"
#include "speakers/UioConnectorGroup.h"
#include "speakers/UniversalJackPage.h"

namespace speakers {

void SpeakerConfigPanel::SetUpUniversalJackPage() {
    if (!universal_) {
        // The groups first: the connector buttons go into the back-panel group.
        universal_ = new UniversalJackPage(state_, this, combo_, picture_);
        uioConnectors_ = new UioConnectorGroup(state_, this);
        universal_->Attach(uioConnectors_);
        SetModeChangeHandler(ModeChangeRoute::UniversalJack,
                             [this](int index) { universal_->ModeChange(index); });
    }
    uioConnectors_->SetUp();
    universal_->SetUp();
    // Step 16: the swap switch for the mode, the mode's channel items, the test player.
    currentMode_ = universal_->CurrentMode();
    eightChannelActive_ = universal_->EightChannelActive();
    RefreshSwapVisibility();
    writer_.WriteChannelItems(universal_->ChannelMask(), universal_->Geometry());
    if (!pageSetUp_) {
        tests_.main.Open(tests_.owner, "ossndmgr.wav", platform::MMIO_READ);
        pageSetUp_ = true;
    }
}

} // namespace speakers
