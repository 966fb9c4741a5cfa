#include "boardview.h"

#include "boardgeometry.h"
#include "piecetable.h"
#include "toolkit/forms.h"
#include "toolkit/twips.h"

#include <QStringList>

namespace board {

namespace {

constexpr int kSquares = 10;

QPoint twips(QPoint pixels)
{
    return pixels * toolkit::kTwipsPerPixel;
}

} // namespace

QString Square::name() const
{
    return QChar(u'a' + column - 1) + QString::number(kSquares + 1 - row);
}

std::optional<Square> Square::named(QStringView name)
{
    if (name.size() < 2 || name.size() > 3 || name[0] < u'a' || name[0] > u'j')
        return std::nullopt;
    bool number = false;
    const int rank = name.mid(1).toInt(&number);
    if (!number || rank < 1 || rank > kSquares || name[1] == u'0')
        return std::nullopt;
    return Square{name[0].unicode() - u'a' + 1, kSquares + 1 - rank};
}

std::optional<Square> Square::step(int columns, int rows) const
{
    const Square next{column + columns, row + rows};
    if (next.column < 1 || next.column > kSquares || next.row < 1 || next.row > kSquares)
        return std::nullopt;
    return next;
}

bool BoardView::isPiece(const toolkit::ChildForm &window)
{
    for (const PieceEntry &entry : kPieceTable) {
        if (window.objectName() == entry.window)
            return true;
    }
    return false;
}

QString BoardView::pieceName(const toolkit::ChildForm &piece)
{
    return piece.definition().description;
}

toolkit::ChildForm *BoardView::tray() const
{
    return m_forms.find(u"Dialog40");
}

QPoint BoardView::clientOrigin() const
{
    return m_forms.frame().clientOrigin();
}

std::optional<Square> BoardView::squareOf(const toolkit::ChildForm &piece) const
{
    if (isOnTray(piece))
        return std::nullopt;
    return squareAt(piece.geometry().center());
}

std::optional<Square> BoardView::squareAt(QPoint point) const
{
    const QPoint onPicture = point - clientOrigin();
    for (int row = 1; row <= kSquares; ++row) {
        for (int column = 1; column <= kSquares; ++column) {
            if (boardSquare(column, row).contains(onPicture))
                return Square{column, row};
        }
    }
    return std::nullopt;
}

bool BoardView::isOnTray(const toolkit::ChildForm &piece) const
{
    const toolkit::ChildForm *box = tray();
    return box && box->isVisible() && box->geometry().contains(piece.geometry().center());
}

QString BoardView::placeOf(const toolkit::ChildForm &piece) const
{
    return placeAt(piece, cornerOf(piece));
}

QString BoardView::placeAt(const toolkit::ChildForm &piece, QPoint cornerTwips) const
{
    const QRect outer = piece.geometry();
    const QPoint centre =
        cornerTwips / toolkit::kTwipsPerPixel + clientOrigin() + (outer.center() - outer.topLeft());
    const toolkit::ChildForm *box = tray();
    if (box && box->isVisible() && box->geometry().contains(centre))
        return QStringLiteral("bandeja");
    const std::optional<Square> square = squareAt(centre);
    return square ? square->name() : QStringLiteral("fuera del tablero");
}

QPoint BoardView::cornerOf(const toolkit::ChildForm &piece) const
{
    return twips(piece.pos() - clientOrigin());
}

QList<toolkit::ChildForm *> BoardView::piecesTopmostFirst() const
{
    QList<toolkit::ChildForm *> pieces;
    const QList<QMdiSubWindow *> stacking =
        m_forms.frame().clientArea()->subWindowList(QMdiArea::StackingOrder);
    for (auto window = stacking.rbegin(); window != stacking.rend(); ++window) {
        auto *form = qobject_cast<toolkit::ChildForm *>(*window);
        if (form && isPiece(*form))
            pieces.append(form);
    }
    return pieces;
}

QList<toolkit::ChildForm *> BoardView::piecesOn(Square square) const
{
    QList<toolkit::ChildForm *> pieces = piecesTopmostFirst();
    pieces.removeIf([&](toolkit::ChildForm *piece) { return squareOf(*piece) != square; });
    return pieces;
}

QList<toolkit::ChildForm *> BoardView::trayPieces() const
{
    QList<toolkit::ChildForm *> pieces = piecesTopmostFirst();
    pieces.removeIf([&](toolkit::ChildForm *piece) { return !isOnTray(*piece); });
    return pieces;
}

QRect BoardView::squareRect(Square square) const
{
    return boardSquare(square.column, square.row).translated(clientOrigin());
}

QPoint BoardView::centredCorner(const toolkit::ChildForm &piece, Square square) const
{
    const QRect outer = piece.geometry();
    const QPoint corner = squareRect(square).center() - (outer.center() - outer.topLeft());
    return twips(corner - clientOrigin());
}

QPoint BoardView::freeTrayCorner(const toolkit::ChildForm &piece) const
{
    const toolkit::ChildForm *box = tray();
    if (!box)
        return {};
    const QRect area = box->geometry();
    QList<QRect> taken;
    for (const toolkit::ChildForm *other : trayPieces()) {
        if (other != &piece)
            taken.append(other->geometry());
    }
    const QSize size = piece.size();
    // Side by side first; where pieces dropped by hand leave no such place, any gap that fits.
    for (const QSize step : {size, QSize(8, 8)}) {
        for (int y = area.top(); y + size.height() <= area.bottom() + 1; y += step.height()) {
            for (int x = area.left(); x + size.width() <= area.right() + 1; x += step.width()) {
                const QRect place(QPoint(x, y), size);
                if (std::none_of(taken.begin(), taken.end(),
                                 [&](const QRect &other) { return other.intersects(place); }))
                    return twips(place.topLeft() - clientOrigin());
            }
        }
    }
    return twips(area.topLeft() - clientOrigin());
}

QString BoardView::describe(Square square) const
{
    QStringList names;
    for (const toolkit::ChildForm *piece : piecesOn(square))
        names << pieceName(*piece);
    return square.name() + QStringLiteral(": ") +
           (names.isEmpty() ? QStringLiteral("vacía") : names.join(QStringLiteral(" sobre ")));
}

QString BoardView::describeTray() const
{
    QStringList names;
    for (const toolkit::ChildForm *piece : trayPieces())
        names << pieceName(*piece);
    return QStringLiteral("Bandeja: ") +
           (names.isEmpty() ? QStringLiteral("vacía") : names.join(QStringLiteral(", ")));
}

} // namespace board
