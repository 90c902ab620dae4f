#pragma once
// A captioned push button drawn on a face picture that lights up under the mouse; an optional
// glyph sits left of the caption. Its tag holds whatever the page keeps with it (the jack
// buttons keep 1 while the jack is an output).
#include "controls/SkinButton.h"

#include <QColor>
#include <QPixmap>

namespace controls {

class TepEfButton : public SkinButton {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(int Tag READ Tag WRITE SetTag)
  public:
    explicit TepEfButton(const QString& name, QWidget* parent = nullptr,
                         const QString& caption = {});

    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);

    int Tag() const { return tag_; }
    void SetTag(int tag) { tag_ = tag; }

    QColor FontColor() const { return fontColor_; }
    void SetFontColor(const QColor& colour);

    // The face: a strip of (up, hot, down) pictures, stretched to the button's size.
    void SetFace(const QString& name, int frames = 3);
    // A small picture left of the caption; frames as for a glyph button.
    void SetGlyph(const QString& name, int frames = 1);
    // A caption too long for one line breaks between words.
    void SetWordWrap(bool wrap);

    QSize sizeHint() const override;

  protected:
    void Activate() override { emit Click(); }
    void paintEvent(QPaintEvent* event) override;

  private:
    QString caption_;
    int tag_ = 0;
    QColor fontColor_;
    QPixmap face_;
    int faceFrames_ = 3;
    QPixmap glyph_;
    int glyphFrames_ = 1;
    bool wordWrap_ = false;
};

} // namespace controls
