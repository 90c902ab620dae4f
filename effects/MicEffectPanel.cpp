/*
 * Builds the microphone page's boxes, captions and pictures in the constructor. SetUp then reads
 * each effect from the driver, and outside the HD layout the mixer's stereo-microphone switch, to
 * decide which boxes show, which are enabled and what they hold. Apply is the one place where a
 * box's checked state becomes a driver or mixer write and a picture change. Clicks and SetUp call
 * it with write true (SetUp writes back what it just read); ReadState and RefreshStereoMic pass
 * false. Outside the HD layout beam forming depends on the stereo switch. ready_ stays false until
 * SetUp finishes, so mixer messages and ReadState do nothing before then.
 */
#include "effects/MicEffectPanel.h"

#include "controls/ImageControl.h"
#include "controls/TepBMPCheckBox.h"
#include "controls/TepLabel.h"
#include "pagekit/ControlCenter.h"
#include "pagekit/Pictures.h"
#include "pagekit/text/LanguageFonts.h"
#include "pagekit/text/RefreshOrder.h"

namespace effects {
namespace {

// These are the caption colours for enabled and disabled rows. SetEnabled disables only the box,
// so the caption is greyed by colour alone.
const QColor kEnabled(0, 0, 0), kDisabled(0x80, 0x80, 0x80);

// Pictures of the effects, off and on.
constexpr unsigned kNoiseOff = 2081, kEchoLeftOff = 2077, kEchoRightOn = 2084, kEchoRightOff = 2085;
// Apply adds the box's state (0 or 1) to kNoiseOff, kEchoLeftOff and kTalkOff, so each of those
// on-pictures must be numbered one above its off-picture. The right echo picture and the outlook
// don't follow that rule, so they have a named id for each case.
constexpr unsigned kTalkOff = 2087, kOutlookOff = 2083, kOutlookMono = 2075, kOutlookStereo = 2076;
constexpr unsigned kMicMono = 2080, kMicStereo = 2086;
// The microphone picture's places: mono and stereo.
constexpr QPoint kMicMonoAt(472, 205), kMicStereoAt(456, 209);

// The rows of the boxes, and the beam-forming row of the HD-audio layout.
constexpr int kBoxLeft = 80, kCaptionLeft = 110, kRowBackgroundLeft = 60;
// Each row's box sits 21 pixels and its caption 19 pixels below the row's top. For example, the
// AEC box lands at (80, 139) and its caption at (110, 137).
constexpr int kNoiseRow = 50, kAecRow = 118, kStereoRow = 186, kBeamRow = 254;

} // namespace

// Creates every control in the non-HD layout, with each effect picture off and the microphone mono
// in its mono place. SetUp moves the beam-forming row for the HD layout and loads the pictures
// that match the driver.
MicEffectPanel::MicEffectPanel(pagekit::ControlCenter& state, const QString& name, QWidget* parent)
    : pagekit::PagePanel(name, state, parent) {
    Background()->setObjectName("MicEffectPanel_BackGround_Image");
    noiseBackground_ = Picture("MicEffectPanel_NoiseSupBkg_Image", {kRowBackgroundLeft, kNoiseRow});
    aecBackground_ = Picture("MicEffectPanel_AECBKG_Image", {kRowBackgroundLeft, kAecRow});
    stereoBackground_ =
        Picture("MicEffectPanel_StereoMicBkg_Image", {kRowBackgroundLeft, kStereoRow});
    bar_ = Picture("MicEffectPanel_Bar_Image", {kRowBackgroundLeft, kBeamRow});
    // All four row backgrounds, including the bar behind the beam-forming row, share one bitmap.
    for (controls::ImageControl* row : {noiseBackground_, aecBackground_, stereoBackground_, bar_})
        row->LoadBitmap("MICEFFECT_BG");

    noise_ = Box("MicEffectPanel_NoiseSuppression_epBMPCheckBox", {kBoxLeft, kNoiseRow + 21});
    aec_ = Box("MicEffectPanel_AEC_epBMPCheckBox", {kBoxLeft, kAecRow + 21});
    stereo_ = Box("MicEffectPanel_StereoMicSupport_epBMPCheckBox", {kBoxLeft, kStereoRow + 21});
    beam_ = Box("MicEffectPanel_BeamForming_epBMPCheckBox", {kBoxLeft, kBeamRow + 21});
    noiseCaption_ = BoxCaption("MicEffectPanel_NoiseSuppression_StaticText",
                               {kCaptionLeft, kNoiseRow + 19, 200, 22});
    aecCaption_ =
        BoxCaption("MicEffectPanel_AEC_StaticText", {kCaptionLeft, kAecRow + 19, 200, 22});
    stereoCaption_ = BoxCaption("MicEffectPanel_StereoMicSupport_StaticText",
                                {kCaptionLeft, kStereoRow + 19, 200, 22});
    beamCaption_ =
        BoxCaption("MicEffectPanel_BeamForming_StaticText", {kCaptionLeft, kBeamRow + 19, 200, 22});

    noise_picture_ = Picture("MicEffectPanel_Noise_Image", {350, 44});
    left_ = Picture("MicEffectPanel_Left_Image", {480, 34});
    right_ = Picture("MicEffectPanel_Right_Image", {590, 34});
    outlook_ = Picture("MicEffectPanel_Outlook_Image", {340, 172});
    mic_ = Picture("MicEffectPanel_Mic_Image", kMicMonoAt);
    talk_ = Picture("MicEffectPanel_Talk_Image", {604, 300});
    pagekit::LoadJpegPicture(noise_picture_, kNoiseOff);
    pagekit::LoadJpegPicture(left_, kEchoLeftOff);
    pagekit::LoadJpegPicture(right_, kEchoRightOff);
    pagekit::LoadJpegPicture(outlook_, kOutlookOff);
    pagekit::LoadJpegPicture(mic_, kMicMono);
    pagekit::LoadJpegPicture(talk_, kTalkOff);
    mic_->raise(); // over the outlook

    // The warning is created hidden. Only ShowStereoWarning shows it, and nothing here hides it
    // again.
    warning_ = new controls::TepLabel("MicEffectPanel_StereoWarning_Label", this);
    warning_->setGeometry(40, 350, 640, 22);
    warning_->SetFontColor(QColor(0xB0, 0x20, 0x20));
    warning_->hide();
}

// Creates a checkbox at its own size and routes its Click to the click handler, passing the box
// itself as sender so the handler can tell the four boxes apart.
controls::TepBMPCheckBox* MicEffectPanel::Box(const char* name, QPoint at) {
    auto* box = new controls::TepBMPCheckBox(name, this);
    box->move(at);
    connect(box, &controls::TepBMPCheckBox::Click, this,
            [this, box] { MicEffectPanel_epBMPCheckBoxClick(box); });
    return box;
}

controls::TepLabel* MicEffectPanel::BoxCaption(const char* name, QRect where) {
    auto* label = new controls::TepLabel(name, this);
    label->setGeometry(where);
    label->SetFontColor(kEnabled);
    return label;
}

controls::ImageControl* MicEffectPanel::Picture(const char* name, QPoint at) {
    auto* image = new controls::ImageControl(name, this);
    image->move(at);
    return image;
}

// The layout choice is asked of the transport on each call rather than stored.
bool MicEffectPanel::HdLayout() const {
    return Driver().transport.AlternateGeneralSet();
}

// Looks up each caption by section and key. The AEC box gets the same tool tip as its caption, and
// with Japanese fonts each of these labels is switched to the default character set.
void MicEffectPanel::RefreshCaptions() {
    const auto& t = Language();
    noiseCaption_->setText(t.LookupText("Microphone", "MicNS", "Noise Suppression"));
    aecCaption_->setText(t.LookupText("Microphone", "MicAEC", "AEC"));
    aecCaption_->setToolTip(t.LookupText("Microphone", "EchoCel", "Echo Cancellation"));
    aec_->setToolTip(aecCaption_->toolTip());
    stereoCaption_->setText(t.LookupText("JackSense", "SMicrophone", "Stereo Microphone"));
    beamCaption_->setText(t.LookupText("Microphone", "MicBF", "Beam Forming"));
    warning_->setText(
        t.LookupText("Microphone", "SMicReq", "Stereo Mic is required for Beam Forming function"));
    if (t.JapaneseFonts())
        for (QWidget* w : std::initializer_list<QWidget*>{noiseCaption_, aecCaption_,
                                                          stereoCaption_, beamCaption_, warning_})
            pagekit::text::UseDefaultCharSet(w);
}

void MicEffectPanel::SetEnabled(controls::TepBMPCheckBox* box, controls::TepLabel* caption,
                                bool enabled) {
    box->setEnabled(enabled);
    caption->SetFontColor(enabled ? kEnabled : kDisabled);
}

// Swaps the picture and moves it together, because the stereo picture is drawn at (456, 209)
// instead of (472, 205).
void MicEffectPanel::PlaceMicrophone(bool stereo) {
    pagekit::LoadJpegPicture(mic_, stereo ? kMicStereo : kMicMono);
    mic_->move(stereo ? kMicStereoAt : kMicMonoAt);
}

// Runs at construction and again after each language change, through the refresh slot it registers
// at its end. It clears stereoMicOn_ and ready_ first, so a mixer message arriving meanwhile is
// ignored. Each effect the driver reports is shown and written back; an unreadable AEC is hidden,
// and the other unreadable effects are disabled.
void MicEffectPanel::SetUp() {
    stereoMicOn_ = 0;
    ready_ = false;
    RefreshCaptions();
    driver::Operations& d = Driver().ops;
    const bool hd = HdLayout();
    // In the HD layout the stereo row is hidden, and the beam-forming box and a wrapping caption
    // move up into its place. The stereo row's background serves the beam-forming row, and the
    // microphone is drawn in its stereo form.
    if (hd) {
        stereo_->hide();
        stereoCaption_->hide();
        beamCaption_->setGeometry(144, 196, 170, 64);
        // The caption's first line level with the box's middle.
        beamCaption_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        beamCaption_->setContentsMargins(0, 4, 0, 0);
        beamCaption_->setWordWrap(true);
        beam_->SetGlyph("MicEffectBtn");
        beam_->setGeometry(kBoxLeft, 190, beam_->width(), 40);
        stereoBackground_->LoadBitmap("MICEFFECT_BG");
        bar_->hide(); // the beam-forming row moved up onto the stereo row
        PlaceMicrophone(true);
    }

    std::uint32_t value = 0;
    // An AEC the driver cannot report is removed with its caption and background rather than
    // greyed. ReadState later skips it by testing whether it is hidden.
    if (d.GetEchoCancellation(value)) {
        aec_->SetChecked(value != 0);
        Apply(aec_, true);
    } else {
        for (QWidget* w : std::initializer_list<QWidget*>{aec_, aecCaption_, aecBackground_})
            w->hide();
    }

    // If the mixer switch cannot be found or read, both the stereo and beam-forming boxes are
    // disabled. If the switch reads off, or the driver cannot report beam forming, only beam
    // forming is disabled.
    if (!hd) {
        mixer::MixerAccess& m = Mixer();
        platform::DWORD on = 0;
        const bool read = m.FindStereoMicSwitch(m.Records().StereoMicSwitch) &&
                          m.GetValue(m.Records().StereoMicSwitch, on);
        if (!read) {
            SetEnabled(stereo_, stereoCaption_, false);
            SetEnabled(beam_, beamCaption_, false);
        } else {
            stereoMicOn_ = on != 0 ? 1 : 0;
            stereo_->SetChecked(stereoMicOn_ != 0);
            SetEnabled(stereo_, stereoCaption_, true);
            if (stereoMicOn_ && d.GetBeamForming(value)) {
                beam_->SetChecked(value != 0);
                SetEnabled(beam_, beamCaption_, true);
                Apply(beam_, true);
            } else {
                SetEnabled(beam_, beamCaption_, false);
            }
        }
    } else if (d.GetBeamForming(value)) {
        // Beam forming stands alone here; the box shows what the driver holds.
        beam_->SetChecked(value != 0);
        SetEnabled(beam_, beamCaption_, true);
        Apply(beam_, true);
    } else {
        SetEnabled(beam_, beamCaption_, false);
    }

    if (d.GetNoiseSuppression(value)) {
        noise_->SetChecked(value != 0);
        SetEnabled(noise_, noiseCaption_, true);
        Apply(noise_, true);
    } else {
        SetEnabled(noise_, noiseCaption_, false);
    }
    // ready_ is set only after every read, so ReadState and HandleMessage act from here on.
    ready_ = true;
    Language().Refreshes().Add(pagekit::text::RefreshSlot::MicrophoneEffectPage, this,
                               [this] { SetUp(); });
}

// Turns the box's check into 0 or 1 and writes it only when write is true, to the driver or, for
// the stereo box, the mixer. The pictures are updated either way, and a box matching none of the
// four does nothing.
void MicEffectPanel::Apply(controls::TepBMPCheckBox* box, bool write) {
    driver::Operations& d = Driver().ops;
    const std::uint32_t state = box->Checked() ? 1 : 0;
    if (box == noise_) {
        if (write)
            d.SetNoiseSuppression(state);
        // For example, noise suppression on gives state 1 and loads picture kNoiseOff + 1.
        pagekit::LoadJpegPicture(noise_picture_, kNoiseOff + state);
    } else if (box == aec_) {
        if (write)
            d.SetEchoCancellation(state);
        pagekit::LoadJpegPicture(left_, kEchoLeftOff + state);
        pagekit::LoadJpegPicture(right_, state ? kEchoRightOn : kEchoRightOff);
    } else if (box == beam_) {
        if (write)
            d.SetBeamForming(state);
        // With beam forming on, the microphone picture is hidden. The outlook then shows its
        // stereo form if the stereo box is checked or the layout is HD, otherwise its mono form.
        if (state) {
            mic_->hide();
            pagekit::LoadJpegPicture(outlook_, stereo_->Checked() || HdLayout() ? kOutlookStereo
                                                                                : kOutlookMono);
        } else {
            // With beam forming off, the microphone shows again. The HD layout puts it back in its
            // stereo place; otherwise it keeps the place the stereo box last set.
            mic_->show();
            if (HdLayout())
                PlaceMicrophone(true);
            pagekit::LoadJpegPicture(outlook_, kOutlookOff);
        }
        pagekit::LoadJpegPicture(talk_, kTalkOff + state);
    } else if (box == stereo_) {
        stereoMicOn_ = static_cast<std::int32_t>(state);
        mic_->show();
        PlaceMicrophone(state != 0);
        if (!write)
            return;
        mixer::MixerAccess& m = Mixer();
        if (!m.SetValue(m.Records().StereoMicSwitch, state)) {
            SetEnabled(stereo_, stereoCaption_, false);
        } else if (state) {
            SetEnabled(beam_, beamCaption_, true);
        }
    }
}

// Applies with write true for whichever of the four boxes sent the click; any other sender is
// ignored.
void MicEffectPanel::MicEffectPanel_epBMPCheckBoxClick(QObject* sender) {
    for (controls::TepBMPCheckBox* box : {noise_, aec_, stereo_, beam_})
        if (sender == box)
            Apply(box, true);
}

// Rereads the mixer switch after it changes, and a failed read disables both boxes. When the
// switch is off, beam forming is written off to the driver directly. The box is then unchecked and
// Apply runs with write false, only to update the pictures, so the driver isn't written twice.
void MicEffectPanel::RefreshStereoMic() {
    mixer::MixerAccess& m = Mixer();
    platform::DWORD on = 0;
    if (!m.GetValue(m.Records().StereoMicSwitch, on)) {
        SetEnabled(stereo_, stereoCaption_, false);
        SetEnabled(beam_, beamCaption_, false);
        return;
    }
    stereoMicOn_ = on != 0 ? 1 : 0;
    stereo_->SetChecked(stereoMicOn_ != 0);
    PlaceMicrophone(stereoMicOn_ != 0);
    if (stereoMicOn_) {
        SetEnabled(beam_, beamCaption_, true);
        return;
    }
    // Beam forming needs the stereo microphone: off with it.
    Driver().ops.SetBeamForming(0);
    beam_->SetChecked(false);
    Apply(beam_, false);
    SetEnabled(beam_, beamCaption_, false);
}

// Reacts only to a mixer control-change message whose lParam is the stereo switch's control id,
// only after SetUp has finished and only outside the HD layout. It returns an empty result for
// every message.
std::optional<platform::LRESULT>
MicEffectPanel::HandleMessage(platform::UINT message, platform::WPARAM, platform::LPARAM lParam) {
    if (message == platform::MM_MIXM_CONTROL_CHANGE && ready_ && !HdLayout() &&
        static_cast<platform::DWORD>(lParam) == Mixer().Records().StereoMicSwitch.controlId)
        RefreshStereoMic();
    return std::nullopt;
}

// Rereads the driver and mixer into the boxes with write false, so only checks and pictures
// change. Disabled boxes are skipped, and the AEC is skipped when hidden. Beam forming comes after
// the stereo switch so its outlook picture sees the new stereo state.
void MicEffectPanel::ReadState() {
    if (!ready_)
        return;
    driver::Operations& d = Driver().ops;
    std::uint32_t value = 0;
    if (noise_->isEnabled() && d.GetNoiseSuppression(value)) {
        noise_->SetChecked(value != 0);
        Apply(noise_, false);
    }
    if (!aec_->isHidden() && d.GetEchoCancellation(value)) {
        aec_->SetChecked(value != 0);
        Apply(aec_, false);
    }
    if (!HdLayout() && stereo_->isEnabled()) {
        mixer::MixerAccess& m = Mixer();
        platform::DWORD on = 0;
        if (m.GetValue(m.Records().StereoMicSwitch, on)) {
            stereoMicOn_ = on != 0 ? 1 : 0;
            stereo_->SetChecked(stereoMicOn_ != 0);
            PlaceMicrophone(stereoMicOn_ != 0);
        }
    }
    if (beam_->isEnabled() && d.GetBeamForming(value)) {
        beam_->SetChecked(value != 0);
        Apply(beam_, false);
    }
}

void MicEffectPanel::ShowStereoWarning() {
    warning_->show();
}

} // namespace effects
