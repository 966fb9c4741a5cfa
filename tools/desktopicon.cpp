#include "desktopicon.h"

#include "artwork.h"

#include <QBuffer>
#include <QPainter>
#include <QSvgGenerator>
#include <QSvgRenderer>

#include <algorithm>
#include <cmath>

namespace tools {

namespace {

constexpr int kSvgSize = 256;
constexpr QColor kOutline{28, 28, 28};

// Below this size the lines inside the figure only blur it.
constexpr int kDetailedSize = 48;

// A shape without its holes: the outline of the figure, filled.
QPainterPath silhouette(const QPainterPath &shape)
{
    QPainterPath filled;
    filled.setFillRule(Qt::WindingFill);
    for (const QPolygonF &contour : shape.toSubpathPolygons()) {
        QPainterPath part;
        part.addPolygon(contour);
        part.closeSubpath();
        filled = filled.united(part);
    }
    return filled;
}

int scaled(int size, double fraction, int least)
{
    return std::max(least, static_cast<int>(std::lround(size * fraction)));
}

// Whole pixels for the frame and the square, so that small sizes stay sharp; the figure is a
// smooth shape drawn over them.
void paintDesktopIcon(QPainter &painter, int size, const QString &chessFamily)
{
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QRect whole(0, 0, size, size);
    painter.fillRect(whole, kFrameBrown);
    const int frame = scaled(size, 3.0 / 32, 2);
    if (size >= 24) {
        // The bevel of the board's frame: lit outside, shaded inside.
        const int bevel = scaled(size, 1.0 / 64, 1);
        painter.fillRect(whole, kFrameBrown.lighter(135));
        painter.fillRect(whole.adjusted(bevel, bevel, -bevel, -bevel), kFrameBrown);
        const int shade = frame - bevel;
        painter.fillRect(whole.adjusted(shade, shade, -shade, -shade), kFrameBrown.darker(150));
    }
    const QRect square = whole.adjusted(frame, frame, -frame, -frame);
    painter.fillRect(square, kLightSquare);

    const int margin = scaled(size, 1.0 / 16, 1);
    const QRectF box = QRectF(square).adjusted(margin, margin, -margin, -margin);
    QPainterPath figure = figureOutline(board::PieceKind::Torrebalo, chessFamily, box);
    if (size < kDetailedSize)
        figure = silhouette(figure);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const double line = std::max(1.0, size / 48.0);
    painter.setPen(QPen(kOutline, line, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::white);
    painter.drawPath(figure);
}

} // namespace

QImage drawDesktopIcon(int size, const QString &chessFamily)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    if (size < kDetailedSize) {
        paintDesktopIcon(painter, size, chessFamily);
    } else {
        // The larger pictures are the scalable one drawn at their size, so that the two agree.
        QSvgRenderer(drawDesktopIconSvg(chessFamily)).render(&painter);
    }
    return image;
}

QByteArray drawDesktopIconSvg(const QString &chessFamily)
{
    QBuffer buffer;
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(QSize(kSvgSize, kSvgSize));
    svg.setViewBox(QRect(0, 0, kSvgSize, kSvgSize));
    svg.setTitle(QStringLiteral("Ajedrez Zorvel"));
    svg.setDescription(QStringLiteral("Torrebalo blanco sobre una casilla clara del tablero"));
    QPainter painter(&svg);
    paintDesktopIcon(painter, kSvgSize, chessFamily);
    painter.end();
    return buffer.data();
}

} // namespace tools
