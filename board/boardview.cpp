#include "boardview.h"

#include "boardgeometry.h"
#include "piecetable.h"
#include "sentences.h"
#include "toolkit/forms.h"

#include <QSet>
#include <QStringList>

#include <algorithm>
#include <limits>

namespace board {

namespace {

// Where the mouse takes a piece lying beneath another: this much of its caption bar, from this far
// from its left edge.
constexpr int kGripInset = 4;
constexpr int kGripWidth = 12;

// The height of a window's caption bar, above its client area.
int captionHeight(const toolkit::ChildForm &window)
{
    return window.widget() ? window.widget()->y() : 0;
}

} // namespace

QString Square::name() const
{
    return QChar(u'a' + file - 1) + QString::number(rank);
}

Square Square::named(QStringView name)
{
    if (name.size() < 2 || name.size() > 3 || name[0] < u'a' || name[0] > u'j' || name[1] == u'0')
        return {};
    bool number = false;
    const Square square{name[0].unicode() - u'a' + 1, name.mid(1).toInt(&number)};
    return number && square.isValid() ? square : Square();
}

Square Square::step(int files, int ranks) const
{
    const Square next{file + files, rank + ranks};
    return next.isValid() ? next : Square();
}

bool BoardView::isPiece(const toolkit::ChildForm &window)
{
    // The table's window names, gathered once: every reading of the board asks this of every
    // window.
    static const QSet<QString> names = [] {
        QSet<QString> gathered;
        for (const PieceEntry &entry : kPieceTable)
            gathered.insert(QString::fromUtf16(entry.window));
        return gathered;
    }();
    return names.contains(window.objectName());
}

toolkit::ChildForm *BoardView::tray() const
{
    return m_forms.find(u"Dialog40");
}

bool BoardView::panelShown() const
{
    const toolkit::ChildForm *panel = m_forms.find(u"Form1");
    return panel && panel->isVisible();
}

QPoint BoardView::clientOrigin() const
{
    return m_forms.frame().clientOrigin();
}

Square BoardView::squareOf(const toolkit::ChildForm &piece) const
{
    if (isOnTray(piece))
        return {};
    return squareAt(piece.geometry().center());
}

// The picture's squares are numbered by column and row from its top-left corner: rank 10 is
// row 1.
Square BoardView::squareAt(QPoint point) const
{
    const auto square = boardSquareAt(point - clientOrigin());
    return square ? Square{square->first, Square::kRanks + 1 - square->second} : Square{};
}

bool BoardView::isOnTray(const toolkit::ChildForm &piece) const
{
    const toolkit::ChildForm *box = tray();
    return box && box->isVisible() && box->geometry().contains(piece.geometry().center());
}

Place BoardView::placeOf(const toolkit::ChildForm &piece) const
{
    return placeAt(piece, piece.pos() - clientOrigin());
}

Place BoardView::placeAt(const toolkit::ChildForm &piece, QPoint corner) const
{
    const QRect outer = piece.geometry();
    const QPoint centre = corner + clientOrigin() + (outer.center() - outer.topLeft());
    const toolkit::ChildForm *box = tray();
    if (box && box->isVisible() && box->geometry().contains(centre))
        return {Place::Kind::Tray, {}};
    const Square square = squareAt(centre);
    return square.isValid() ? Place{Place::Kind::Square, square} : Place{};
}

template <typename Keep> QList<toolkit::ChildForm *> BoardView::piecesTopmostFirst(Keep keep) const
{
    // The area's windows are its view's children, in stacking order, the topmost last (as the
    // area lists them, without the copies it makes on the way).
    QList<toolkit::ChildForm *> pieces;
    const QObjectList &stacking = m_forms.frame().clientArea()->viewport()->children();
    for (auto child = stacking.rbegin(); child != stacking.rend(); ++child) {
        auto *form = qobject_cast<toolkit::ChildForm *>(*child);
        if (form && keep(*form) && isPiece(*form))
            pieces.append(form);
    }
    return pieces;
}

QList<toolkit::ChildForm *> BoardView::piecesTopmostFirst() const
{
    return piecesTopmostFirst([](const toolkit::ChildForm &) { return true; });
}

QList<toolkit::ChildForm *> BoardView::piecesOn(Square square) const
{
    // A piece stands on the square its centre lies on (squareOf), unless that lies on the tray:
    // every window is asked first whether its centre lies in the square's area, which most do not.
    if (!square.isValid())
        return {};
    const QRect area = squareRect(square);
    return piecesTopmostFirst([&](const toolkit::ChildForm &window) {
        return area.contains(window.geometry().center()) && !isOnTray(window);
    });
}

QList<QList<toolkit::ChildForm *>> BoardView::trayRows() const
{
    QList<toolkit::ChildForm *> pieces = piecesTopmostFirst();
    pieces.removeIf([&](toolkit::ChildForm *piece) { return !isOnTray(*piece); });
    // A row starts at the highest piece not yet in one, and holds every piece whose top lies
    // less than half a piece below that.
    std::ranges::stable_sort(pieces, {},
                             [](const toolkit::ChildForm *piece) { return piece->y(); });
    QList<QList<toolkit::ChildForm *>> rows;
    int rowTop = 0;
    for (toolkit::ChildForm *piece : std::as_const(pieces)) {
        if (rows.isEmpty() || piece->y() >= rowTop + piece->height() / 2) {
            rows.append(QList<toolkit::ChildForm *>());
            rowTop = piece->y();
        }
        rows.last().append(piece);
    }
    for (QList<toolkit::ChildForm *> &row : rows)
        std::ranges::stable_sort(row, {},
                                 [](const toolkit::ChildForm *piece) { return piece->x(); });
    return rows;
}

QList<toolkit::ChildForm *> BoardView::trayPieces() const
{
    QList<toolkit::ChildForm *> pieces;
    for (const QList<toolkit::ChildForm *> &row : trayRows())
        pieces.append(row);
    return pieces;
}

QRect BoardView::squareRect(Square square) const
{
    return boardSquare(square.file, Square::kRanks + 1 - square.rank).translated(clientOrigin());
}

QPoint BoardView::centredCorner(const toolkit::ChildForm &piece, Square square) const
{
    const QRect outer = piece.geometry();
    const QPoint corner = squareRect(square).center() - (outer.center() - outer.topLeft());
    return corner - clientOrigin();
}

QPoint BoardView::putDownCorner(const toolkit::ChildForm &piece, Square square) const
{
    const QPoint centred = centredCorner(piece, square);
    QList<toolkit::ChildForm *> beneath = piecesOn(square);
    beneath.removeOne(&piece);
    if (beneath.isEmpty())
        return centred;
    // Where the mouse takes each one beneath: the start of its caption bar, where its name
    // begins.
    QList<QRect> grips;
    for (const toolkit::ChildForm *other : std::as_const(beneath))
        grips.append(QRect(other->pos() + QPoint(kGripInset, 0),
                           QSize(kGripWidth, std::max(1, captionHeight(*other)))));
    // A caption bar lower, or higher; then a grip's width to the right as well: every such
    // place keeps the piece's centre on its square.
    const int down = captionHeight(piece);
    const int right = kGripInset + kGripWidth;
    for (const QPoint offset : {QPoint(0, 0), QPoint(0, down), QPoint(0, -down), QPoint(right, 0),
                                QPoint(right, down), QPoint(right, -down)}) {
        const QRect place(centred + offset + clientOrigin(), piece.size());
        if (std::ranges::none_of(grips, [&](const QRect &grip) { return grip.intersects(place); }))
            return centred + offset;
    }
    return centred + QPoint(0, down);
}

QPoint BoardView::freeTrayCorner(const toolkit::ChildForm &piece) const
{
    const toolkit::ChildForm *box = tray();
    if (!box)
        return {};
    const QRect area = box->geometry();
    QList<QRect> taken;
    QList<QRect> captions; // where the caption bars of the pieces there name them
    for (const toolkit::ChildForm *other : trayPieces()) {
        if (other == &piece)
            continue;
        taken.append(other->geometry());
        // The name is written in the left part of the caption bar: the rest may be covered.
        captions.append(QRect(other->pos(), QSize(other->width() * 2 / 3, captionHeight(*other))));
    }
    const QSize size = piece.size();
    const auto places = [&](QSize step, const auto &take) {
        for (int y = area.top(); y + size.height() <= area.bottom() + 1; y += step.height()) {
            for (int x = area.left(); x + size.width() <= area.right() + 1; x += step.width()) {
                if (take(QRect(QPoint(x, y), size)))
                    return true;
            }
        }
        return false;
    };
    QRect found;
    // Side by side first; where pieces dropped by hand leave no such place, any gap that fits.
    for (const QSize step : {size, QSize(8, 8)}) {
        if (places(step, [&](const QRect &place) {
                if (std::any_of(taken.begin(), taken.end(),
                                [&](const QRect &other) { return other.intersects(place); }))
                    return false;
                found = place;
                return true;
            }))
            return found.topLeft() - clientOrigin();
    }
    // A full tray: over the others where it hides the least of their names, the first such place
    // from the top left, never on another's corner, so that each stays named as long as the tray
    // allows. Places are tried every few pixels, and just below and beside another's caption.
    QList<int> xs{area.right() + 1 - size.width()};
    QList<int> ys{area.bottom() + 1 - size.height()};
    for (int x = area.left(); x + size.width() <= area.right() + 1; x += 8)
        xs.append(x);
    for (int y = area.top(); y + size.height() <= area.bottom() + 1; y += 8)
        ys.append(y);
    for (const QRect &caption : std::as_const(captions)) {
        xs << caption.left();
        ys << caption.top() << caption.bottom() + 1;
    }
    for (QList<int> *places : {&xs, &ys}) {
        std::sort(places->begin(), places->end());
        places->erase(std::unique(places->begin(), places->end()), places->end());
    }
    qint64 least = std::numeric_limits<qint64>::max();
    for (const int y : std::as_const(ys)) {
        for (const int x : std::as_const(xs)) {
            const QRect place(QPoint(x, y), size);
            if (!area.contains(place) ||
                std::any_of(taken.begin(), taken.end(),
                            [&](const QRect &other) { return other.topLeft() == place.topLeft(); }))
                continue;
            qint64 hidden = 0;
            for (const QRect &caption : std::as_const(captions)) {
                const QRect covered = caption & place;
                hidden += qint64(covered.width()) * covered.height();
            }
            if (hidden < least) {
                least = hidden;
                found = place;
            }
        }
    }
    return (found.isNull() ? area.topLeft() : found.topLeft()) - clientOrigin();
}

QList<toolkit::ChildForm *> BoardView::othersUnder(const toolkit::ChildForm &piece) const
{
    const Place place = placeOf(piece);
    if (place.kind != Place::Kind::Square)
        return {};
    QList<toolkit::ChildForm *> others = piecesOn(place.square);
    others.removeOne(&piece);
    return others;
}

QString BoardView::describe(Square square) const
{
    return say::square(square, piecesOn(square));
}

QString BoardView::describeTray() const
{
    return say::tray(trayPieces());
}

} // namespace board
