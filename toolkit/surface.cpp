#include "surface.h"

#include <QPaintEvent>
#include <QPainter>

namespace toolkit {

void paintBackground(QWidget &widget, const QRect &area, SysColor colour, const Picture &picture,
                     QPoint at)
{
    QPainter painter(&widget);
    painter.setClipRect(area);
    painter.fillRect(area, resolve(colour, widget));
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
    paintBackground(*this, event->rect(), m_background, m_picture, QPoint(0, 0));
}

} // namespace toolkit
