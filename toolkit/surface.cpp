#include "surface.h"

#include <QPaintEvent>
#include <QPainter>

#include <cstdlib>

namespace toolkit {

namespace {

// Lightnesses (0 to 255) this far apart are on either side of light and dark.
constexpr int kFarApart = 127;

} // namespace

void paintBackground(QWidget &widget, const QRect &area, SysColor colour, const Picture &picture,
                     QPoint at)
{
    paintBackground(widget, area, resolve(colour, widget), picture, at);
}

void paintBackground(QWidget &widget, const QRect &area, QColor colour, const Picture &picture,
                     QPoint at)
{
    QPainter painter(&widget);
    painter.setClipRect(area);
    painter.fillRect(area, colour);
    if (picture.isNull())
        return;
    // On screens between the scales of the pictures, the finer picture is reduced smoothly.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(at, picture.forRatio(widget.devicePixelRatioF()));
}

Surface::Surface(SysColor background, Picture picture, QWidget *parent)
    : QWidget(parent), m_background(background), m_picture(std::move(picture))
{
    // Everything is painted here; nothing below shows through.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Surface::paintEvent(QPaintEvent *event)
{
    paintBackground(*this, event->rect(), background(), m_picture, QPoint(0, 0));
}

QColor Surface::background() const
{
    // Beside a picture, a colour on the other side of light and dark from the picture's own
    // background (a dark scheme's beside a figure drawn on white) would stand out as a strip of
    // another colour: the picture's background goes on there.
    const QColor scheme = resolve(m_background, *this);
    if (!m_picture.isNull() &&
        std::abs(scheme.lightness() - m_picture.cornerColour().lightness()) > kFarApart)
        return m_picture.cornerColour();
    return scheme;
}

} // namespace toolkit
