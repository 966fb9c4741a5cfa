#pragma once

#include "picturestore.h"
#include "syscolor.h"

#include <QWidget>

namespace toolkit {

class MdiClientArea;

/// Paints an opaque background over an area of a widget: a system colour, and a picture at natural
/// size with its top-left corner at a point (none when the picture is null), from its version
/// for the widget's pixel ratio. With a part (in the picture's logical pixels), only that part of
/// the picture is drawn, where it lies in the whole.
void paintBackground(QWidget &widget, const QRect &area, SysColor colour, const Picture &picture,
                     QPoint at);
void paintBackground(QWidget &widget, const QRect &area, QColor colour, const Picture &picture,
                     QPoint at, const QRect &part = QRect());

/// Whether two colours stand apart as another colour: lightnesses far apart.
bool farApart(const QColor &a, const QColor &b);

/// WCAG's contrast ratio of two colours, from 1 (alike) to 21 (black and white).
double contrastRatio(const QColor &a, const QColor &b);

/// The ground to paint beside a picture in a scheme's colour: that colour, unless it lies on the
/// other side of light and dark from the picture's own ground (a dark scheme's beside a picture
/// drawn on white), which would stand out as a block of another colour; then the picture's.
QColor groundBeside(QColor scheme, const Picture &picture);

/// A window's drawing surface: its background colour, and its background picture at the top-left
/// corner at natural size, clipped to the surface. Controls live on it.
class Surface : public QWidget
{
public:
    /// A surface painted in a system colour, with an optional picture (null for none).
    Surface(SysColor background, Picture picture, QWidget *parent = nullptr);

    /// The colour it paints beside its picture (see groundBeside), or the frame's ground when it
    /// is drawn as part of the frame.
    QColor background() const;
    /// Draws it as part of the frame it lies on: in the colour the frame paints beside its
    /// picture (a window without a border whose colour is the frame's).
    void drawAsPartOf(const MdiClientArea *frame) { m_frame = frame; }
    bool isPartOfFrame() const { return m_frame; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    SysColor m_background;
    Picture m_picture;
    const MdiClientArea *m_frame = nullptr;
};

} // namespace toolkit
