/*
 * Runs the 3D sound page: it builds the controls, takes the source, path and room from three radio
 * groups, and drives an HrtfDemo while Play is checked. Play sets the demo up once; StartDemo then
 * either starts the timer for the three timer paths or places the sound once from the draggable
 * picture for the two manual paths. Each timer step advances the shared Motion, resizes the moving
 * picture and gives the same point to the demo. Each allowed drag step gives the demo the
 * picture's vector instead. A source or path change stops the demo and restarts it only if Play is
 * checked and the demo is set up; leaving the page stops it.
 */
#include "sound/HrtfPanel.h"

#include "controls/ImageControl.h"
#include "controls/TRadioGroup.h"
#include "controls/TepBMPRadioButton.h"
#include "pagekit/ControlCenter.h"
#include "pagekit/Pictures.h"
#include "pagekit/text/LanguageFonts.h"
#include "pagekit/text/RefreshOrder.h"
#include "platform/Dialogs.h"
#include "sound/DemoEnvironments.h"
#include "sound/DemoWaves.h"

#include <QHideEvent>
#include <QRadioButton>
#include <QTimer>

#include <chrono>
#include <random>

namespace sound {
namespace {

using hrtf::Path;

// One step of the timer paths: 3 degrees, a turn in six seconds.
constexpr int kTimerInterval = 50;

// Title colour shared by all three radio groups, set in BuildControls.
const QColor kGroupColour(0x12, 0x2E, 0x66);

// Per sound source: its wave, its pictures (full colour, 256 colours) and its scenes.
struct Source {
    // File name handed to the demo by SetWaveName when this source is chosen.
    const char* wave;
    const char* picture;
    const char* picture8Bit;
    // Resource numbers passed to LoadJpegPicture: the top scene is used only for the
    // ManualHorizontal path, the front scene for every other path.
    unsigned frontScene, topScene;
};
// Indexed by the source group's item index through SourceOf, so its order must match the captions
// in RefreshTexts (music first, bee second).
constexpr Source kSources[] = {
    {"LoopyMusic.wav", "EARTH", "EARTH8BIT", 2000, 2003},
    {"BuzzingBee.wav", "BEE1", "BEE1_8BIT", 2002, 2005},
};

// Each timer step reseeds the generator with the time in seconds, then draws once.
unsigned RandomAfterReseed() {
    // Whole seconds since the epoch, so every step within the same second reseeds with the same
    // value and draws the same number; at 50 ms per step, about twenty steps in a row get one
    // value.
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
                             std::chrono::system_clock::now().time_since_epoch())
                             .count();
    std::minstd_rand generator(static_cast<std::minstd_rand::result_type>(seconds));
    return static_cast<unsigned>(generator());
}

// Any index other than 1, including -1 for no selection, falls back to the first source, so
// kSources is never indexed out of range.
const Source& SourceOf(int index) {
    return kSources[index == 1 ? 1 : 0];
}

// The widget's place relative to this panel, which is the same page-pixel frame the Scene bounds
// use.
hrtf::Box BoxOf(const QWidget* w) {
    return {w->x(), w->y(), w->width(), w->height()};
}

} // namespace

HrtfPanel::HrtfPanel(pagekit::ControlCenter& state, const QString& name, QWidget* parent)
    : pagekit::PagePanel(name, state, parent) {
    // Named from the page name so the background picture can be found by its object name like the
    // other controls.
    Background()->setObjectName(name + "_BackGround_Image");
    BuildControls();
}

HrtfPanel::~HrtfPanel() {
    timer_->stop();
    demo_.Release();
}

void HrtfPanel::BuildControls() {
    const QString n = objectName();
    // The scene, the listener's head, the moving and the draggable pictures, bottom to top.
    sceneImage_ = new controls::ImageControl(n + "_Screen_Image", this);
    // Fixed to the Scene bounds; ShowScene moves it back to the same corner after each picture
    // load.
    sceneImage_->setGeometry(scene_.left, scene_.top, scene_.width, scene_.height);
    head_ = new controls::ImageControl(n + "_Head_Image", this);
    moving_ = new controls::ImageControl(n + "_MoveBMP_Image", this);
    moving_->SetStretch(true);
    // Starts hidden in SetUp; only the manual paths show it, and only it receives mouse handlers.
    manual_ = new controls::ImageControl(n + "_ManualMove_Image", this);
    manual_->SetStretch(true);
    manual_->setMouseTracking(true); // a move over it brings it to the front
    manual_->setCursor(Qt::OpenHandCursor);
    connect(
        manual_, &controls::ImageControl::MouseDown, this,
        [this](Qt::MouseButton button, QPoint) { HRTFPanel_ManualMove_ImageMouseDown(button); });
    connect(manual_, &controls::ImageControl::MouseMove, this,
            [this](Qt::MouseButtons, QPoint at) { HRTFPanel_ManualMove_ImageMouseMove(at); });
    connect(manual_, &controls::ImageControl::MouseUp, this,
            [this](Qt::MouseButton, QPoint) { HRTFPanel_ManualMove_ImageMouseUp(); });

    sourceGroup_ = new controls::TRadioGroup(n + "_SndSource_RadioGroup", this);
    sourceGroup_->setGeometry(24, 48, 272, 72);
    pathGroup_ = new controls::TRadioGroup(n + "_Mode_RadioGroup", this);
    pathGroup_->setGeometry(24, 128, 272, 150);
    environmentGroup_ = new controls::TRadioGroup(n + "_Environment_RadioGroup", this);
    environmentGroup_->setGeometry(24, 286, 272, 84);
    // All three groups share one click handler, which tells them apart by the group pointer it is
    // given.
    for (controls::TRadioGroup* group : {sourceGroup_, pathGroup_, environmentGroup_}) {
        group->SetFontColor(kGroupColour);
        connect(group, &controls::TRadioGroup::Click, this,
                [this, group] { HRTFPanel_RadioGroupClick(group); });
    }

    // Play and stop under the scene, centred.
    play_ = new controls::TepBMPRadioButton(n + "_Play_epBMPRadioButton", this, 1);
    play_->SetGlyph("DEMO_PLAY");
    stop_ = new controls::TepBMPRadioButton(n + "_Stop_epBMPRadioButton", this, 1);
    stop_->SetGlyph("DEMO_STOP");
    const int buttonsTop = scene_.top + scene_.height + 12;
    // The 8 pixel gap on each side of the scene centre keeps the two buttons apart: play ends 8
    // pixels left of it, stop starts 8 pixels right.
    play_->move(scene_.CentreX() - play_->width() - 8, buttonsTop);
    stop_->move(scene_.CentreX() + 8, buttonsTop);
    // The page opens stopped, so the Play/Stop pair shows the demo's state from the start.
    stop_->SetChecked(true);
    connect(play_, &controls::TepBMPRadioButton::Click, this,
            &HrtfPanel::HRTFPanel_Play_epBMPRadioButtonClick);
    connect(stop_, &controls::TepBMPRadioButton::Click, this,
            &HrtfPanel::HRTFPanel_Stop_epBMPRadioButtonClick);

    // Parented to the panel so it is destroyed with it; the destructor and SaveAtExit still stop
    // it first.
    timer_ = new QTimer(this);
    timer_->setObjectName(n + "_Timer");
    timer_->setInterval(kTimerInterval);
    connect(timer_, &QTimer::timeout, this, &HrtfPanel::HRTFPanel_TimerTimer);
}

QString HrtfPanel::Bitmap(const char* fullColour, const char* eightBit) const {
    // Systems before Windows 98 SE-class displays get the 256-colour pictures.
    const auto& os = Language().OsVersion();
    // A major version above 4, or a minor version above 90 on major 4, selects the full-colour
    // name; anything older gets the 8-bit name.
    return os.majorVersion > 4 || os.minorVersion > 90 ? fullColour : eightBit;
}

void HrtfPanel::SetUp() {
    // Only the first call builds the pictures, registers the text refresh and installs the waves;
    // later calls just refresh the captions.
    if (!setUpDone_) {
        setUpDone_ = true;
        // The scene and the head in front of the listener; the draggable picture just right of
        // the head.
        ShowScene();
        head_->LoadBitmap(Bitmap("HEAD_FRONT", "HEAD_FRONT8BIT"));
        PlaceHeadFront();
        ShowSourcePictures();
        // The 20 x 20 draggable picture starts touching the head's right edge, level with its top.
        manual_->setGeometry(head_->x() + head_->width(), head_->y(), 20, 20);
        manual_->hide();
        // Zero size until the first timer step gives it a box, so nothing shows before Play.
        moving_->setGeometry(0, 0, 0, 0);
        moving_->show();
        head_->show();
        dragging_ = false;
        Language().Refreshes().Add(pagekit::text::RefreshSlot::HrtfReverb, this,
                                   [this] { RefreshTexts(); });
        RefreshTexts();
        // Selected after SetItems in RefreshTexts, so each group has its items before an index is
        // chosen.
        sourceGroup_->SetItemIndex(0);
        pathGroup_->SetItemIndex(0);
        environmentGroup_->SetItemIndex(0);
        // The demo opens its sounds by name from the system folder.
        InstallDemoWaves();
        return;
    }
    RefreshTexts();
}

void HrtfPanel::RefreshTexts() {
    const auto& text = Language();
    if (text.JapaneseFonts())
        for (controls::TRadioGroup* group : {sourceGroup_, pathGroup_, environmentGroup_})
            pagekit::text::UseDefaultCharSet(group);
    sourceGroup_->setTitle(text.LookupText("HRTF", "Sound", " Sound : "));
    sourceGroup_->SetItems({text.LookupText("HRTF", "Music", "Loopy Music"),
                            text.LookupText("HRTF", "Bee", "Buzzing Bee")});
    pathGroup_->setTitle(text.LookupText("HRTF", "Path", " Moving Path : "));
    pathGroup_->SetItems({text.LookupText("HRTF", "Horz", "Horizontal"),
                          text.LookupText("HRTF", "Vert", "Vertical"),
                          text.LookupText("HRTF", "Insect", "Insect Motion"),
                          text.LookupText("HRTF", "MHor", "Manual - Horizontal"),
                          text.LookupText("HRTF", "MVer", "Manual - Vertical")});
    // The room captions come from kDemoEnvironments, each looked up under its own name with that
    // name as fallback.
    environmentGroup_->setTitle(" EAX " + text.LookupText("UAJ", "Setting", " Setting "));
    QStringList rooms;
    for (const DemoEnvironment& e : kDemoEnvironments)
        rooms << text.LookupText("Env", e.name, e.name);
    environmentGroup_->SetItems(rooms, 2);
}

hrtf::Path HrtfPanel::CurrentPath() const {
    const int index = pathGroup_->ItemIndex();
    // Any index outside 0..4, such as -1 before a selection, reads as Horizontal.
    return index >= 0 && index < hrtf::kPathCount ? static_cast<Path>(index) : Path::Horizontal;
}

void HrtfPanel::ShowSourcePictures() {
    const Source& s = SourceOf(sourceGroup_->ItemIndex());
    const QString picture = Bitmap(s.picture, s.picture8Bit);
    // The moving picture keeps the size its path gives it, the draggable one its 20 x 20.
    const QRect movingAt = moving_->geometry(), manualAt = manual_->geometry();
    moving_->LoadBitmap(picture);
    manual_->LoadBitmap(picture);
    moving_->setGeometry(movingAt);
    manual_->setGeometry(manualAt);
}

void HrtfPanel::ShowScene() {
    const Source& s = SourceOf(sourceGroup_->ItemIndex());
    pagekit::LoadJpegPicture(sceneImage_,
                             CurrentPath() == Path::ManualHorizontal ? s.topScene : s.frontScene);
    sceneImage_->move(scene_.left, scene_.top);
}

void HrtfPanel::PlaceHeadFront() {
    // Centres the head across the scene; its top is derived from half the head's height.
    head_->move(scene_.left + (scene_.width - head_->width()) / 2,
                scene_.top + (scene_.height - head_->height() / 2) / 2);
}

void HrtfPanel::HRTFPanel_RadioGroupClick(controls::TRadioGroup* sender) {
    // Clicks that arrive while the page is still being constructed are ignored.
    if (!Flags().constructionComplete)
        return;
    if (sender == sourceGroup_) {
        ShowSourcePictures();
        ShowScene();
        // The new wave is set before StopDemo and the possible restart, so a restart plays the new
        // source.
        demo_.SetWaveName(SourceOf(sourceGroup_->ItemIndex()).wave);
        StopDemo();
        if (play_->Checked() && demo_.IsSetUp())
            StartDemo();
        return;
    }
    if (sender == pathGroup_) {
        StopDemo();
        const Path path = CurrentPath();
        // Only ManualHorizontal uses the top view of the head, centred both ways in the scene; the
        // four other paths use the front view.
        if (path == Path::ManualHorizontal) {
            // Seen from above, the head in the middle of the scene.
            head_->LoadBitmap(Bitmap("HEAD_TOP", "HEAD_TOP8BIT"));
            head_->move(scene_.left + (scene_.width - head_->width()) / 2,
                        scene_.top + (scene_.height - head_->height()) / 2);
        } else {
            head_->LoadBitmap(Bitmap("HEAD_FRONT", "HEAD_FRONT8BIT"));
            PlaceHeadFront();
        }
        ShowScene();
        // Exactly one of the two pictures shows: the moving one for timer paths, the draggable one
        // for manual paths.
        moving_->setVisible(hrtf::OnTimer(path));
        manual_->setVisible(!hrtf::OnTimer(path));
        if (play_->Checked() && demo_.IsSetUp())
            StartDemo();
        return;
    }
    if (sender == environmentGroup_)
        demo_.ApplyEnvironment(environmentGroup_->ItemIndex());
}

void HrtfPanel::HRTFPanel_Play_epBMPRadioButtonClick() {
    // The window the sound device cooperates with: this page's main window.
    const platform::HWND owner = platform::FindWindow(window()->objectName().toStdString());
    // Short-circuit: SetUp runs only while the demo is not yet set up, and the error path runs
    // only if that SetUp fails.
    if (!demo_.IsSetUp() && !demo_.SetUp(owner, Driver().transport.AlternateGeneralSet())) {
        // Without its sound device or its bee the demo cannot play; it says so and stays stopped.
        stop_->SetChecked(true);
        platform::MessageBox(Language()
                                 .LookupText("HRTF", "NoSound",
                                             "The 3D demo cannot play: its sound device or its "
                                             "sound files are not available.")
                                 .toStdString(),
                             Flags().windowTitle, platform::MessageBoxKind::Error);
        return;
    }
    // The room is applied only after a successful start; a failed start leaves the demo silent
    // without a message.
    if (StartDemo())
        demo_.ApplyEnvironment(environmentGroup_->ItemIndex());
}

void HrtfPanel::HRTFPanel_Stop_epBMPRadioButtonClick() {
    StopDemo();
}

bool HrtfPanel::StartDemo() {
    if (!demo_.Start())
        return false; // silent; the timer stays off
    // The path is read at start; a later path change goes through StopDemo and StartDemo again, so
    // the timer never runs on a manual path.
    if (hrtf::OnTimer(CurrentPath())) {
        // The first step turns the angle to 0: the sound starts straight ahead.
        motion_.angle = 357;
        // Called directly so the picture and the sound are placed at once rather than 50 ms later.
        HRTFPanel_TimerTimer();
        // The head starts above the moving picture, which is behind it until the angle reaches 90.
        head_->raise();
        timer_->start();
    } else {
        ManualUpdate();
    }
    return true;
}

void HrtfPanel::StopDemo() {
    demo_.Stop();
    timer_->stop();
}

void HrtfPanel::HRTFPanel_TimerTimer() {
    // The motion advances before the path check, so a direct call always moves the angle by one
    // step.
    hrtf::Advance(motion_, RandomAfterReseed());
    const Path path = CurrentPath();
    if (!hrtf::OnTimer(path))
        return;
    const hrtf::PathPoint point = hrtf::TimerPathPoint(path, motion_);
    // Passing in front of the head, then behind it.
    if (motion_.angle == 90)
        moving_->raise();
    if (motion_.angle == 270)
        head_->raise();
    const hrtf::Box box = hrtf::MovingPicture(scene_, point.velocity);
    // The box comes from the velocity point, 0.05 radians ahead of the position given to the
    // sound.
    moving_->setGeometry(box.left, box.top, box.width, box.height);
    // Both the position and the velocity vector come from the same TimerPathPoint call, so picture
    // and sound stay in step.
    demo_.Place(point.position, point.velocity);
}

void HrtfPanel::HRTFPanel_ManualMove_ImageMouseDown(Qt::MouseButton button) {
    // Only the left button starts a drag; any button's release ends it.
    if (button == Qt::LeftButton)
        dragging_ = true;
}

void HrtfPanel::HRTFPanel_ManualMove_ImageMouseMove(QPoint position) {
    manual_->raise();
    if (!dragging_)
        return;
    // The mouse point is relative to the picture, so the target centres the picture under the
    // cursor.
    const hrtf::Box target = hrtf::DragTarget(BoxOf(manual_), position.x(), position.y());
    // A target outside the scene is dropped, so the picture stops at the edge instead of following
    // the mouse out.
    if (!hrtf::DragAllowed(scene_, target))
        return;
    manual_->move(target.left, target.top);
    ManualUpdate();
}

void HrtfPanel::HRTFPanel_ManualMove_ImageMouseUp() {
    dragging_ = false;
}

void HrtfPanel::ManualUpdate() {
    const hrtf::Vec3 at = hrtf::ManualVector(CurrentPath(), scene_, BoxOf(manual_));
    // The same vector serves as position and velocity, so the sound sits still where the picture
    // was left.
    demo_.Place(at, at);
}

void HrtfPanel::Leave() {
    // Another page, or the window closing: no sound and no timer stay behind, and the buttons
    // say so.
    StopDemo();
    // Checking Stop keeps the buttons in line with the stopped demo, so the next Play click starts
    // it again.
    stop_->SetChecked(true);
    dragging_ = false;
}

bool HrtfPanel::event(QEvent* e) {
    // Hiding relative to the parent, as when another page is shown, also stops the demo.
    if (e->type() == QEvent::HideToParent)
        Leave();
    return pagekit::PagePanel::event(e);
}

void HrtfPanel::hideEvent(QHideEvent* e) {
    // A minimised window keeps playing; a closed one does not.
    if (!e->spontaneous())
        Leave();
    pagekit::PagePanel::hideEvent(e);
}

// Same shutdown as the destructor: the timer stops before the demo releases its sound device, so
// no step runs on a released demo.
void HrtfPanel::SaveAtExit() {
    timer_->stop();
    demo_.Release();
}

} // namespace sound
