#pragma once

#include "picturestore.h"
#include "syscolor.h"

#include <QWidget>

namespace toolkit {

/// Paints an opaque background over an area of a widget: a system colour, and a picture at natural
/// size with its top-left corner at a point (none when the picture is null), from its version
/// for the widget's pixel ratio.
void paintBackground(QWidget &widget, const QRect &area, SysColor colour, const Picture &picture,
                     QPoint at);
void paintBackground(QWidget &widget, const QRect &area, QColor colour, const Picture &picture,
                     QPoint at);

/// A window's drawing surface: its background colour, and its background picture at the top-left
/// corner at natural size, clipped to the surface. Controls live on it.
class Surface : public QWidget
{
public:
    /// A surface painted in a system colour, with an optional picture (null for none).
    Surface(SysColor background, Picture picture, QWidget *parent = nullptr);

    /// The colour it paints beside its picture: its system colour, unless that lies on the other
    /// side of light and dark from the picture's own background, which it then takes.
    QColor background() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    SysColor m_background;
    Picture m_picture;
};

} // namespace toolkit
