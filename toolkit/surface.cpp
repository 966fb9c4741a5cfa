#include "surface.h"

#include "mdiform.h"

#include <QPaintEvent>
#include <QPainter>

#include <cstdlib>

namespace toolkit {

namespace {

// Lightnesses (0 to 255) this far apart stand out from each other as another colour.
constexpr int kFarApart = 64;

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

QColor groundBeside(QColor scheme, const Picture &picture)
{
    if (!picture.isNull() &&
        std::abs(scheme.lightness() - picture.cornerColour().lightness()) > kFarApart)
        return picture.cornerColour();
    return scheme;
}

QColor Surface::background() const
{
    if (m_frame)
        return m_frame->background();
    return groundBeside(resolve(m_background, *this), m_picture);
}

} // namespace toolkit
