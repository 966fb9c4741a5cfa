/*
 * Gathers pieces from the view in a fixed reading order and leaves the wording to the say
 * functions. Ranks, files and diagonals go through occupied(), which keeps only squares with
 * something on them; the whole position and the search by kind hand over the pieces themselves.
 * Nothing is stored, so a later call reads the windows anew.
 */
#include "boardreadings.h"

#include "sentences.h"

namespace board::readings {

namespace {

// The squares from one on, a step at a time, that hold pieces, each with what stands there.
QStringList occupied(const BoardView &view, Square from, int files, int ranks, Square except = {})
{
    QStringList squares;
    // Stepping off the board gives the invalid square, which ends the walk, so files and ranks
    // must not both be 0. The default except is that same invalid square and so leaves nothing
    // out.
    for (Square on = from; on.isValid(); on = on.step(files, ranks)) {
        if (on != except && !view.piecesOn(on).isEmpty())
            squares << view.describe(on);
    }
    return squares;
}

} // namespace

QString rank(const BoardView &view, int rank)
{
    return say::rank(rank, occupied(view, {1, rank}, 1, 0));
}

QString file(const BoardView &view, int file)
{
    return say::file(file, occupied(view, {file, 1}, 0, 1));
}

QString diagonals(const BoardView &view, Square square)
{
    QList<std::pair<std::pair<Square, Square>, QStringList>> diagonals;
    // Rising to the right, then rising to the left; each from its lower end.
    for (const int across : {1, -1}) {
        // From e4 the first pass runs from b1 to j9, the second from h1 to a8. The square itself
        // is left out of the occupied ones.
        Square lower = square;
        while (lower.step(-across, -1).isValid())
            lower = lower.step(-across, -1);
        Square upper = square;
        while (upper.step(across, 1).isValid())
            upper = upper.step(across, 1);
        if (lower == upper)
            continue; // a corner's one-square diagonal
        diagonals.append({{lower, upper}, occupied(view, lower, across, 1, square)});
    }
    return say::diagonals(square, diagonals);
}

QString position(const BoardView &view)
{
    // Filled from a1 to j1, then rank 2 and upwards, topmost piece first within a square.
    QList<std::pair<const toolkit::ChildForm *, Square>> onBoard;
    for (int rank = 1; rank <= Square::kRanks; ++rank) {
        for (int file = 1; file <= Square::kFiles; ++file) {
            for (const toolkit::ChildForm *piece : view.piecesOn({file, rank}))
                onBoard.append({piece, {file, rank}});
        }
    }
    return QStringLiteral("Posición. ") + say::position(onBoard) + QStringLiteral(". ") +
           view.describeTray();
}

QString whereAre(const BoardView &view, PieceKind kind)
{
    QList<std::pair<const toolkit::ChildForm *, Place>> pieces;
    for (const toolkit::ChildForm *piece : view.piecesTopmostFirst())
        pieces.append({piece, view.placeOf(*piece)});
    return say::whereAre(kind, pieces);
}

} // namespace board::readings
