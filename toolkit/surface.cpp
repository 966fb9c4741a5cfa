#include "surface.h"

#include <QPaintEvent>
#include <QPainter>

namespace toolkit {

Surface::Surface(SysColor background, QPixmap picture, QWidget *parent)
    : QWidget(parent), m_background(background), m_picture(std::move(picture))
{
    // Everything is painted here; nothing below shows through.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Surface::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    // On screens between the scales of the pictures, the finer picture is reduced smoothly.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.fillRect(event->rect(), resolve(m_background, *this));
    if (!m_picture.isNull())
        painter.drawPixmap(0, 0, m_picture);
}

} // namespace toolkit
