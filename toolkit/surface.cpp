#include "surface.h"

#include "mdiform.h"

#include <QPaintEvent>
#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <cmath>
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
                     QPoint at, const QRect &part)
{
    QPainter painter(&widget);
    painter.setClipRect(area);
    if (picture.isNull()) {
        painter.fillRect(area, colour);
        return;
    }
    // On screens between the scales of the pictures, the finer picture is reduced smoothly.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QPixmap &pixmap = picture.forRatio(widget.devicePixelRatioF());
    // The colour goes only where an opaque picture leaves the area uncovered (a repaint of the
    // board under the square cursor's frame would fill it all first), and beneath the picture's
    // outermost pixels, which a scaled screen may cover only in part.
    QRegion ground(area);
    if (!pixmap.hasAlphaChannel()) {
        const QSizeF size = pixmap.deviceIndependentSize();
        const QRect covered = part.isNull()
                                  ? QRect(at, QSize(int(size.width()), int(size.height())))
                                  : part.translated(at);
        ground -= covered.adjusted(1, 1, -1, -1);
    }
    for (const QRect &rect : ground)
        painter.fillRect(rect, colour);
    if (part.isNull()) {
        painter.drawPixmap(at, pixmap);
        return;
    }
    const qreal ratio = pixmap.devicePixelRatio();
    painter.drawPixmap(QRectF(at + part.topLeft(), part.size()), pixmap,
                       QRectF(QPointF(part.topLeft()) * ratio, QSizeF(part.size()) * ratio));
}

double contrastRatio(const QColor &a, const QColor &b)
{
    const auto luminance = [](const QColor &colour) {
        const auto linear = [](double value) {
            return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
               0.0722 * linear(colour.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    // The 0.05 keeps the divisor above zero for black: white on black gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool farApart(const QColor &a, const QColor &b)
{
    return std::abs(a.lightness() - b.lightness()) > kFarApart;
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
    // A scheme colour of lightness 40 beside a corner of 255 differs by 215, over 64, so the
    // corner's colour wins.
    if (!picture.isNull() && farApart(scheme, picture.cornerColour()))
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
