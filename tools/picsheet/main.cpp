// Renders the skin for a look at it: a mock page with every kind of control in its states, and a
// sheet of every picture the program carries. Writes two PNG files.
#include "controls/ImageControl.h"
#include "controls/TColorText.h"
#include "controls/TRzBmpButton.h"
#include "controls/TepBMPButton.h"
#include "controls/TepBMPCheckBox.h"
#include "controls/TepBMPRadioButton.h"
#include "controls/TepBMPSlider.h"
#include "controls/TepBMPSwitch.h"
#include "controls/TepEfButton.h"
#include "controls/TepLabel.h"
#include "platform/Resources.h"
#include "resources/pictures/PictureTable.h"

#include <QApplication>
#include <QPainter>

#include <algorithm>
#include <cstdio>

namespace {

using namespace controls;

QImage Jpeg(int id) {
    const auto bytes = platform::LoadResource("RCDATA", static_cast<unsigned>(id));
    return bytes ? QImage::fromData(bytes->data(), static_cast<int>(bytes->size())) : QImage();
}

// Each helper creates a child of `parent`, so Qt's parent ownership frees it with the window and
// no caller keeps the pointer. Only the position is set here; the size is left to the control.
ImageControl* Picture(QWidget* parent, const QImage& image, int x, int y) {
    auto* p = new ImageControl(QStringLiteral("Picture"), parent);
    p->SetPicture(image);
    p->move(x, y);
    return p;
}

// adjustSize runs after the text and colour are set so the label is sized to its final text.
TepLabel* Label(QWidget* parent, const QString& text, int x, int y, const QColor& colour) {
    auto* l = new TepLabel(QStringLiteral("Label"), parent, text);
    l->SetFontColor(colour);
    l->move(x, y);
    l->adjustSize();
    return l;
}

// The main window as a page would build it: menu band, a page with controls.
QWidget* MockWindow() {
    // The backdrop must be created first, because Qt stacks later siblings above earlier ones;
    // every control added afterwards draws over it.
    auto* w = new QWidget;
    w->setFixedSize(720, 540);
    Picture(w, Jpeg(2090), 0, 0);
    auto* logo = new ImageControl(QStringLiteral("MenuPanel_Logo_Image"), w);
    logo->LoadBitmap(QStringLiteral("CORVANELOGO"));
    logo->move(49, 25);
    // Eight entries fill two rows of four: i % 4 picks the column and i < 4 the row, so i = 5
    // lands at x 231, y 99. Each lamp sits 2 px below its row, and its label 18 px to the right.
    const char* menu[] = {"Sound Effect", "Speaker Configuration", "3D Audio Demo", "General",
                          "S/PDIF",       "Jack Sensing",          "Power",         "Microphone"};
    const int slotLeft[] = {81, 231, 382, 530};
    for (int i = 0; i < 8; ++i) {
        const int x = slotLeft[i % 4];
        const int y = i < 4 ? 70 : 99;
        auto* r = new TepBMPRadioButton(QStringLiteral("MenuRadio"), w, 1);
        r->SetGlyph(QStringLiteral("MENU_LAMP"));
        r->move(x, y + 2);
        // Only the first entry is checked, and its label is green while the others are cyan.
        r->SetChecked(i == 0);
        Label(w, QString::fromLatin1(menu[i]), x + 18, y,
              i == 0 ? QColor(0, 255, 0) : QColor(0, 255, 255));
    }
    auto* minimise = new TepBMPButton(QStringLiteral("MenuPanel_Minimal_epBMPButton"), w);
    minimise->SetGlyph(QStringLiteral("BTN_MINIMIZE"));
    minimise->move(660, 8);
    auto* close = new TepBMPButton(QStringLiteral("MenuPanel_Close_epBMPButton"), w);
    close->SetGlyph(QStringLiteral("BTN_CLOSE"));
    close->move(686, 8);

    auto* page = new QWidget(w);
    // The page starts under the 130 px menu band and fills the remaining 410 px of the 540 px
    // window.
    page->setGeometry(0, 130, 720, 410);
    Picture(page, Jpeg(2009), 0, 0);
    // Equalizer: ten sliders, a power switch, presets.
    auto* eqBox = new QWidget(page);
    eqBox->setGeometry(20, 20, 330, 210);
    // Ten sliders stand 30 px apart with range −12..12. The position (i·7) % 25 − 12 stays in
    // range and scatters them: −12, −5, 2, 9, −9, …
    for (int i = 0; i < 10; ++i) {
        auto* s = new TepBMPSlider(QStringLiteral("EQ"), eqBox);
        s->SetRange(-12, 12);
        s->SetReversed(true);
        s->SetPosition((i * 7) % 25 - 12);
        s->setGeometry(10 + i * 30, 10, 26, 150);
        const char* bands[] = {"31", "62", "125", "250", "500", "1K", "2K", "4K", "8K", "16K"};
        // Band captions sit at y 164, just below sliders that span y 10 to 160, offset 4 px into
        // each slot.
        Label(eqBox, QString::fromLatin1(bands[i]), 14 + i * 30, 164, QColor(0x13, 0x20, 0x3a));
    }
    auto* power = new TepBMPSwitch(QStringLiteral("EQPower"), page);
    power->move(30, 210);
    Label(page, QStringLiteral("Equalizer"), 84, 212, Qt::black);
    // One switch keeps its constructed state and the other is set to state 1, so both looks appear
    // on the page.
    auto* powerOff = new TepBMPSwitch(QStringLiteral("Voice"), page);
    powerOff->SetState(1);
    powerOff->move(30, 240);
    Label(page, QStringLiteral("Voice cancellation"), 84, 242, Qt::black);
    const char* presets[] = {"Pop", "Live", "Club", "Rock", "Others"};
    // Presets are spaced 62 px apart; the second, Live, is checked and gets a red caption.
    for (int i = 0; i < 5; ++i) {
        auto* r = new TepBMPRadioButton(QStringLiteral("Preset"), page, 2);
        r->move(30 + i * 62, 278);
        r->SetChecked(i == 1);
        Label(page, QString::fromLatin1(presets[i]), 52 + i * 62, 278,
              i == 1 ? Qt::red : Qt::black);
    }
    // Environment quick buttons and playback buttons.
    const char* env[] = {"ENV_UNDERWATER", "ENV_AUDITORIUM", "ENV_BATHROOM", "ENV_SEWERPIPE",
                         "ENV_ARENA"};
    for (int i = 0; i < 5; ++i) {
        auto* r = new TepBMPRadioButton(QStringLiteral("Env"), page, 3);
        r->SetGlyph(QString::fromLatin1(env[i]));
        r->move(380 + i * 50, 20);
        r->SetChecked(i == 2);
    }
    const char* play[] = {"PLAY_HEADPHONE", "PLAY_SPEAKER", "PLAY_AC3"};
    for (int i = 0; i < 3; ++i) {
        auto* r = new TepBMPRadioButton(QStringLiteral("Play"), page, 4);
        r->SetGlyph(QString::fromLatin1(play[i]));
        r->move(380 + i * 50, 74);
        // The middle playback button is checked, and the last is disabled to show the disabled
        // look.
        r->SetChecked(i == 1);
        if (i == 2)
            r->setEnabled(false);
    }
    // Check boxes with captions, enabled and not.
    const char* boxes[] = {"Noise Suppression", "AEC", "Beam Forming"};
    for (int i = 0; i < 3; ++i) {
        auto* b = new TepBMPCheckBox(QStringLiteral("Box"), page);
        b->move(380, 130 + i * 26);
        // Boxes 0 and 2 are checked and box 1 is not; box 2 and its caption are both disabled.
        b->SetChecked(i != 1);
        auto* t = new TColorText(QStringLiteral("Caption"), page, QString::fromLatin1(boxes[i]));
        t->move(404, 130 + i * 26);
        if (i == 2) {
            b->setEnabled(false);
            t->setEnabled(false);
        }
    }
    auto* mic =
        new TepBMPCheckBox(QStringLiteral("MicEffectPanel_BeamForming_epBMPCheckBox"), page);
    mic->SetGlyph(QStringLiteral("MicEffectBtn"));
    mic->SetChecked(true);
    mic->move(560, 130);
    // Buttons.
    auto* line = new TepEfButton(QStringLiteral("LineIn"), page, QStringLiteral("Line In"));
    line->setGeometry(380, 220, 130, 26);
    auto* rear = new TepEfButton(QStringLiteral("MicIn"), page, QStringLiteral("Rear Speaker Out"));
    rear->setGeometry(520, 220, 150, 26);
    // One effect button is disabled so the sheet shows both looks.
    rear->setEnabled(false);
    auto* wizard = new TRzBmpButton(QStringLiteral("RzVkmWzardBmpButton"), page,
                                    QStringLiteral("Audio Wizard"));
    wizard->setGeometry(380, 256, 130, 26);
    auto* inc = new TepBMPButton(QStringLiteral("Inc"), page);
    inc->move(530, 258);
    auto* dec = new TepBMPButton(QStringLiteral("Dec"), page);
    dec->SetGlyph(QStringLiteral("BTN_MINUS"));
    dec->move(554, 258);
    Label(page, QStringLiteral("+3"), 582, 258, Qt::black);
    auto* edit = new TepBMPButton(QStringLiteral("Edit"), page);
    edit->SetGlyph(QStringLiteral("BTN_EDIT"));
    edit->move(610, 252);
    auto* volume = new TepBMPSlider(QStringLiteral("Master"), page, Qt::Horizontal);
    volume->SetRange(0, 65535);
    // 42000 of 65535 puts the knob about 64% along.
    volume->SetPosition(42000);
    volume->setGeometry(380, 296, 220, 26);
    auto* link =
        new TColorText(QStringLiteral("Link"), page, QStringLiteral("Connection guide..."));
    link->SetFontColor(QColor(0, 0, 255));
    link->move(380, 330);
    // Jacks.
    const char* jacks[] = {"CONNECTOR_GREEN", "CONNECTOR_BLACK", "CONNECTOR_ORANGE",
                           "CONNECTOR_GRAY",  "CONNECTOR_BLUE",  "CONNECTOR_PINK"};
    // Six jack pictures stand 52 px apart on one row.
    for (int i = 0; i < 6; ++i) {
        auto* j = new ImageControl(QStringLiteral("Jack"), page);
        j->LoadBitmap(QString::fromLatin1(jacks[i]));
        j->move(30 + i * 52, 320);
    }
    auto* spdif = new ImageControl(QStringLiteral("Spdif"), page);
    spdif->LoadBitmap(QStringLiteral("SPDIF_BLACK_GREEN"));
    spdif->move(30, 362);
    return w;
}

// Every picture on a grey sheet, with its name.
QImage PictureSheet() {
    // A flow layout on a 6000 px tall canvas that is cropped at the end. Each cell is at least 90
    // px plus 8 px spacing, leaving room for the name. A cell that would pass 1500 px starts a new
    // row; e.g. a 40 px image at x 1450 needs 98 px and wraps.
    const int width = 1500;
    int x = 8;
    int y = 8;
    int rowHeight = 0;
    QImage sheet(width, 6000, QImage::Format_ARGB32);
    sheet.fill(QColor(0x6f, 0x7b, 0x8c));
    QPainter p(&sheet);
    p.setFont(QFont(QStringLiteral("DejaVu Sans"), 7));
    for (const pictures::Picture& pic : pictures::AllPictures()) {
        // Pictures are looked up by the same folder and name pair the table lists; any that fail
        // to load are skipped without leaving a gap.
        const auto bytes = platform::LoadResource(pictures::Folder(pic.kind), pic.name);
        if (!bytes)
            continue;
        const QImage img = QImage::fromData(bytes->data(), static_cast<int>(bytes->size()));
        const int cellW = std::max(img.width(), 90) + 8;
        if (x + cellW > width) {
            x = 8;
            y += rowHeight + 8;
            rowHeight = 0;
        }
        p.drawImage(x, y, img);
        p.setPen(Qt::white);
        p.drawText(x, y + img.height() + 10,
                   QString::fromLatin1(pic.name.data(), static_cast<qsizetype>(pic.name.size())));
        x += cellW;
        // Row height is the tallest image plus 14 px, enough for the name drawn 10 px below it.
        rowHeight = std::max(rowHeight, img.height() + 14);
    }
    // The painter must be ended before copying so every drawing is on the image.
    p.end();
    // The sheet is cropped to the last row's bottom plus an 8 px margin.
    return sheet.copy(0, 0, width, y + rowHeight + 8);
}

} // namespace

int main(int argc, char** argv) {
    // Offscreen is forced only when no platform is set, so a display can still be chosen from the
    // environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The argument is a path prefix, not a folder; the files become <base>-controls.png and
    // <base>-pictures.png.
    const QString base =
        argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp/corvane");
    QWidget* window = MockWindow();
    // Showing the window and running pending events lets layout and polish settle before grab
    // renders it.
    window->show();
    QApplication::processEvents();
    // With &&, the picture sheet is neither rendered nor saved if the controls image fails to
    // save.
    const bool ok = window->grab().save(base + QStringLiteral("-controls.png")) &&
                    PictureSheet().save(base + QStringLiteral("-pictures.png"));
    // Deleting the window also deletes every control created as its child.
    delete window;
    std::printf("%s\n", ok ? "written" : "failed");
    return ok ? 0 : 1;
}
