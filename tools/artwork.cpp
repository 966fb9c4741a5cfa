#include "artwork.h"

#include "board/boardgeometry.h"
#include "board/boardwindows.h"
#include "startup/programwindows.h"
#include "toolkit/forms.h"

#include <QApplication>
#include <QImageWriter>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace tools {

namespace {

using board::PieceKind;
using board::PieceSet;

// Board geometry in pixels.
constexpr QRect kFrameOuter{44, 9, 779 - 44 + 1, 738 - 9 + 1};

constexpr QColor kDarkSquare{3, 26, 29};

// Only the top of a figure shows in a piece window's 40-pixel client area.
constexpr int kVisibleFigureHeight = 40;

// A repeatable pseudo-random value in [0, 1) for integer coordinates.
double hash(int x, int y, int seed)
{
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                      static_cast<std::uint32_t>(y) * 668265263u +
                      static_cast<std::uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return (h & 0xffffff) / double(0x1000000);
}

// Smooth value noise in [0, 1).
double noise(double x, double y, int seed)
{
    const int x0 = static_cast<int>(std::floor(x));
    const int y0 = static_cast<int>(std::floor(y));
    const double fx = x - x0, fy = y - y0;
    const double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const double top = hash(x0, y0, seed) * (1 - sx) + hash(x0 + 1, y0, seed) * sx;
    const double bottom = hash(x0, y0 + 1, seed) * (1 - sx) + hash(x0 + 1, y0 + 1, seed) * sx;
    return top * (1 - sy) + bottom * sy;
}

// Wood grain around zero: rings along u, disturbed across v, with fine fibres.
double grain(double u, double v, int seed)
{
    const double warp = 5.0 * noise(u / 45.0, v / 9.0, seed);
    const double rings = std::sin((v + warp) * 0.85 + 2.0 * noise(u / 80.0, v / 30.0, seed + 7));
    const double fibres = hash(static_cast<int>(u / 3), static_cast<int>(v), seed + 13) - 0.5;
    return 0.55 * rings + 0.45 * fibres;
}

QRgb shade(QColor base, double amount)
{
    auto channel = [amount](int value) {
        return std::clamp(static_cast<int>(std::lround(value + amount)), 0, 255);
    };
    return qRgb(channel(base.red()), channel(base.green()), channel(base.blue()));
}

// Each painter below walks the image's pixels and works out the wood at the point of the board
// each pixel stands for, so that a picture at a higher scale is drawn finer, not enlarged.

bool inside(const QRect &rect, double x, double y)
{
    return x >= rect.left() && x < rect.left() + rect.width() && y >= rect.top() &&
           y < rect.top() + rect.height();
}

void paintFrame(QImage &image, int scale)
{
    const QRect inner(board::boardSquare(1, 1).topLeft(), board::boardSquare(10, 10).bottomRight());
    for (int py = kFrameOuter.top() * scale; py <= (kFrameOuter.bottom() + 1) * scale - 1; ++py) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(py));
        const double y = double(py) / scale;
        for (int px = kFrameOuter.left() * scale; px <= (kFrameOuter.right() + 1) * scale - 1;
             ++px) {
            const double x = double(px) / scale;
            if (inside(inner, x, y))
                continue;
            const bool horizontalSide = y < inner.top() || y >= inner.top() + inner.height();
            const double g = horizontalSide ? grain(x, y, 3) : grain(y, x, 5);
            // A bevel: lit along the outer edge, shaded along the inner one.
            const double fromOuter = std::min({x - kFrameOuter.left(), kFrameOuter.right() - x,
                                               y - kFrameOuter.top(), kFrameOuter.bottom() - y});
            const double fromInner = std::max(
                {inner.left() - x, x - inner.right(), inner.top() - y, y - inner.bottom()});
            double light = 14.0 * g;
            if (fromOuter < 2)
                light += 28;
            else if (fromInner <= 2)
                light -= 30;
            line[px] = shade(kFrameBrown, light);
        }
    }
}

void paintSquare(QImage &image, int column, int row, int scale)
{
    const QRect square = board::boardSquare(column, row);
    const bool light = (column + row) % 2 == 0;
    const int seed = 101 + column * 17 + row * 31;
    // Neighbouring squares run their grain crosswise, as in parquet.
    const bool alongX = (column + row / 2) % 2 == 0;
    for (int py = square.top() * scale; py < (square.bottom() + 1) * scale; ++py) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(py));
        const double y = double(py) / scale;
        for (int px = square.left() * scale; px < (square.right() + 1) * scale; ++px) {
            const double x = double(px) / scale;
            const double g = alongX ? grain(x, y * 1.6, seed) : grain(y, x * 1.6, seed);
            const double speck = hash(px, py, seed + 1) - 0.5;
            line[px] = light ? shade(kLightSquare, 11.0 * g + 6.0 * speck)
                             : shade(kDarkSquare, 4.0 + 7.0 * g + 3.0 * speck);
        }
    }
}

QPainterPath glyph(char16_t symbol, const QString &family)
{
    QFont font(family);
    font.setPixelSize(200);
    if (!QFontMetricsF(font).inFontUcs4(symbol))
        throw std::runtime_error("the chess font has no glyph for a piece");
    QPainterPath path;
    path.addText(0, 0, font, QString(QChar(symbol)));
    return path;
}

// The part of a path above a fraction of its height.
QPainterPath topPart(const QPainterPath &path, double fraction)
{
    const QRectF box = path.boundingRect();
    QPainterPath clip;
    clip.addRect(
        QRectF(box.left() - 1, box.top() - 1, box.width() + 2, box.height() * fraction + 1));
    return path.intersected(clip);
}

// Scales and moves a path so that it fills a box, keeping its proportions, centred
// horizontally and standing on the box's bottom edge.
QPainterPath fitted(const QPainterPath &path, const QRectF &box)
{
    const QRectF bounds = path.boundingRect();
    const double scale = std::min(box.width() / bounds.width(), box.height() / bounds.height());
    QTransform transform;
    transform.translate(box.center().x() - bounds.width() * scale / 2 - bounds.left() * scale,
                        box.bottom() - bounds.bottom() * scale);
    transform.scale(scale, scale);
    return transform.map(path);
}

// A new piece: a knight's head wearing the top of another piece.
QPainterPath crownedKnight(char16_t crown, double crownFraction, double crownWidth,
                           const QString &family, const QRectF &box)
{
    const double crownHeight = box.height() * 0.34;
    // The cap sits low on the head, as a hat would.
    QPainterPath knight = fitted(glyph(u'\u265E', family), box.adjusted(0, crownHeight - 3, 0, 0));
    const QRectF head = knight.boundingRect();
    QPainterPath cap = topPart(glyph(crown, family), crownFraction);
    const double capWidth = head.width() * crownWidth;
    cap = fitted(cap, QRectF(head.center().x() - capWidth / 2 + head.width() * 0.1, box.top(),
                             capWidth, crownHeight));
    return knight.united(cap);
}

} // namespace

QPainterPath figureOutline(PieceKind kind, const QString &family, const QRectF &box)
{
    switch (kind) {
    case PieceKind::Torre:
        return fitted(glyph(u'\u265C', family), box);
    case PieceKind::Caballo:
        return fitted(glyph(u'\u265E', family), box);
    case PieceKind::Alfil:
        return fitted(glyph(u'\u265D', family), box);
    case PieceKind::Dama:
        return fitted(glyph(u'\u265B', family), box);
    case PieceKind::Rey:
        return fitted(glyph(u'\u265A', family), box);
    case PieceKind::Peon:
        return fitted(glyph(u'\u265F', family), box);
    case PieceKind::Alfilobalo:
        return crownedKnight(u'\u265D', 0.5, 0.55, family, box);
    case PieceKind::Torrebalo:
        return crownedKnight(u'\u265C', 0.32, 0.95, family, box);
    }
    Q_UNREACHABLE();
}

QImage drawBoard(int scale)
{
    QImage image(kBoardSize * scale, QImage::Format_RGB32);
    image.fill(Qt::white);
    paintFrame(image, scale);
    for (int row = 1; row <= 10; ++row) {
        for (int column = 1; column <= 10; ++column)
            paintSquare(image, column, row, scale);
    }
    return image;
}

QImage drawFigure(PieceSet set, PieceKind kind, const QString &chessFamily, int scale)
{
    const QSize size = board::figureSize(kind);
    const bool dark = set == PieceSet::Dark;
    QImage image(size * scale, QImage::Format_RGB32);
    image.fill(dark ? Qt::white : Qt::black);

    const QRectF box(2, 2, size.width() - 4, kVisibleFigureHeight - 3);
    QPainter painter(&image);
    painter.scale(scale, scale);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(figureOutline(kind, chessFamily, box), dark ? Qt::black : Qt::white);
    return image;
}

QSize castlingDiagramSize(Castling castling)
{
    return castling == Castling::Short ? QSize(302, 299) : QSize(299, 303);
}

QImage drawCastlingDiagram(Castling castling)
{
    using enum PieceKind;
    // Where each back-row piece stands after the castling, by its start column; 0: off the board.
    // Short: the king goes from column 6 to 9 and the rook from 10 to 8, the pieces between them
    // gone. Long: only the king, on column 3, and a rook, on column 4, are left.
    constexpr std::array<int, 11> kShort{0, 1, 2, 3, 4, 5, 9, 0, 0, 0, 8};
    constexpr std::array<int, 11> kLong{0, 4, 0, 0, 0, 0, 3, 0, 0, 0, 0};
    const std::array<int, 11> &columns = castling == Castling::Short ? kShort : kLong;

    toolkit::Forms forms(board::boardWindow(), startup::childWindows());
    toolkit::MdiForm &frame = forms.frame();
    frame.resize(kBoardSize);
    for (const board::PieceEntry &piece : board::kPieceTable) {
        const bool backRow = piece.row == 1 || piece.row == 10;
        const int column =
            backRow ? columns.at(static_cast<std::size_t>(piece.column)) : piece.column;
        if (column == 0)
            continue;
        // A piece's start position lies on its square; the square's column sets the left edge.
        const auto &target = *std::ranges::find_if(board::kPieceTable, [&](const auto &other) {
            return other.row == piece.row && other.column == column;
        });
        toolkit::ChildForm &window = forms[piece.window];
        window.Move(target.left, target.top);
        window.Show();
    }
    // No window is active in a diagram: every caption bar alike.
    frame.clientArea()->setActiveSubWindow(nullptr);

    // The wooden frame and what lies within it, a little of the white ground around.
    const QRect area =
        castling == Castling::Short ? QRect(40, 6, 744, 737) : QRect(43, 1, 738, 748);
    const QImage screen = frame.clientArea()->viewport()->grab(area).toImage();
    const int scale = qRound(qApp->devicePixelRatio());
    return screen.scaled(castlingDiagramSize(castling) * scale, Qt::IgnoreAspectRatio,
                         Qt::SmoothTransformation);
}

bool writePicture(QImage image, const QString &path)
{
    image = image.convertToFormat(QImage::Format_RGB32);
    // 72 dots per inch, in the dots per metre that QImage keeps.
    const int dotsPerMeter = static_cast<int>(std::lround(kPictureDpi / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    QImageWriter writer(path, "jpeg");
    writer.setQuality(92);
    writer.setProgressiveScanWrite(false);
    writer.setOptimizedWrite(false);
    return writer.write(image);
}

} // namespace tools
