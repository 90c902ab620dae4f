#pragma once
// The KX AC'97 edition's speaker page: its own four-item mode list on the speaker page's combo,
// the three analog jacks with what each is now (line out, line in or rear out, mic in or
// centre/subwoofer out), the digital output, and the notice to unplug the cables before more
// than two speakers. It keeps three places in agreement: DirectSound with the driver's speaker
// node, the driver's channel mask and geometry (general items 1 and 8), and the mixer's "Rear"
// and "Center" switches, which turn line in and mic in into outputs (left to the driver when it
// switches them itself, general item 10). Its set-up also readies the S/PDIF page's KX group.
#include "mixer/MixerRecords.h"
#include "speakers/KxModes.h"
#include "speakers/SpeakerModeWriter.h"

#include <QObject>

#include <cstdint>

class QComboBox;
class QGroupBox;

namespace controls {
class ImageControl;
class TepLabel;
} // namespace controls
namespace pagekit {
struct ControlCenter;
}
namespace spdif {
class SpdifPanel;
}

namespace speakers {

class SpeakerPicture;

class KxSpeakerPage : public QObject {
    Q_OBJECT
  public:
    // The group and the information box go on `page`; the mode list is the page's combo.
    KxSpeakerPage(pagekit::ControlCenter& state, QWidget* page, QComboBox* modes,
                  SpeakerPicture* speakers);

    // The set-up: construction (after the edition's look) and every language change.
    void SetUp(spdif::SpdifPanel* spdif);
    // The user chose list item `index` (anything but 1..3 is the headphone).
    void ModeChange(int index);
    // The information text from the cable notice.
    void InformationRefresh();
    // A mixer control changed: the shared jacks and the digital output follow it.
    void MixerRefresh(std::uint32_t controlId);

    bool CableNotice() const { return cableNotice_; }
    bool DriverSwitchesJacks() const { return driverSwitchesJacks_; }

  private:
    // A shared jack as an output (true) or an input, written to its mixer switch on every mixer
    // until one takes it; the caption and picture show what was taken.
    void WriteJack(const mixer::MixerControlRecord& sw, const KxJackLook& look,
                   controls::TepLabel* caption, controls::ImageControl* picture, bool output);
    // The caption and picture of a jack by its switch as the mixer has it.
    void ReadJack(const mixer::MixerControlRecord& sw, const KxJackLook& look,
                  controls::TepLabel* caption, controls::ImageControl* picture);
    void ShowJack(const KxJackLook& look, controls::TepLabel* caption,
                  controls::ImageControl* picture, std::optional<bool> output);
    void ShowLineOut(const KxMode& mode);
    void ShowMode(std::size_t index, bool writeJacks);
    void SetUpDigitalOutput();
    void SelectQuietly(int index);

    pagekit::ControlCenter& state_;
    QComboBox* modes_;
    SpeakerPicture* speakers_;
    spdif::SpdifPanel* spdif_ = nullptr;
    SpeakerModeWriter writer_;
    QGroupBox* group_;
    controls::ImageControl *lineOutPicture_, *lineInPicture_, *micInPicture_;
    controls::TepLabel *lineOut_, *lineIn_, *micIn_;
    controls::ImageControl *digitalPicture_, *digitalOutPicture_;
    controls::TepLabel* digital_;
    QGroupBox* infoGroup_;
    controls::TepLabel* info_;

    bool cableNotice_ = false;
    bool driverSwitchesJacks_ = false;
    // The speaker page's sync flag: this edition keeps the jacks with the mode always.
    bool speakerSync_ = true;
    std::int32_t channelMask_ = 3, geometry_ = kSpeakerGeometry;
    bool built_ = false;
    mixer::MixerControlRecord digitalMute_ = mixer::AbsentRecord();
};

} // namespace speakers
