#include "boardcommands.h"

#include "keymap.h"
#include "sentences.h"
#include "squarecursor.h"

namespace board {

BoardCommands::BoardCommands(MovePath &path, SquareCursor &cursor)
    : m_path(path), m_view(path.view()), m_cursor(cursor)
{}

QList<toolkit::ChildForm *> BoardCommands::pile() const
{
    QList<toolkit::ChildForm *> pieces =
        m_cursor.isOnTray() ? m_view.trayPieces() : m_view.piecesOn(m_cursor.square());
    pieces.removeOne(m_path.liftedPiece());
    return pieces;
}

toolkit::ChildForm *BoardCommands::chosen() const
{
    const QList<toolkit::ChildForm *> pieces = pile();
    const int depth = m_cursor.where().depth;
    return depth < pieces.size() ? pieces.at(depth) : nullptr;
}

Said BoardCommands::step(int files, int ranks)
{
    // On the tray, left and right walk its pieces; up and down go back to the board.
    if (m_cursor.isOnTray())
        return files != 0 ? walkPile(files) : goToBoard();
    const Square next = m_cursor.square().step(files, ranks);
    if (!next.isValid())
        return Said::reading(say::edge(m_view.describe(m_cursor.square())));
    return goTo(next);
}

Said BoardCommands::goTo(Square square)
{
    m_path.carry(square);
    return Said::onSquare(square);
}

Said BoardCommands::look(Square square) const
{
    return Said::reading(m_view.describe(square));
}

Said BoardCommands::walkPile(int by)
{
    const QList<toolkit::ChildForm *> pieces = pile();
    if (pieces.isEmpty())
        return Said::reading(m_cursor.isOnTray() ? m_view.describeTray()
                                                 : m_view.describe(m_cursor.square()));
    const int count = int(pieces.size());
    const int from = std::clamp(m_cursor.where().depth, 0, count - 1);
    const int depth = std::clamp(from + by, 0, count - 1);
    m_cursor.choose(depth);
    QString told = say::pileItem(m_cursor.where().place(), depth, count, *pieces.at(depth));
    if (depth == from)
        told = say::pileEnd(by > 0, told);
    if (m_cursor.isOnTray())
        return Said::onTray(*pieces.at(depth), told, true);
    return Said::reading(told);
}

Said BoardCommands::goToTray()
{
    toolkit::ChildForm *tray = m_view.tray();
    if (!tray)
        return Said();
    m_cursor.dropChoice();
    QList<toolkit::ChildForm *> lying = m_view.trayPieces();
    lying.removeOne(m_path.liftedPiece());
    if (lying.isEmpty())
        return Said::onTray(*tray, m_view.describeTray(), true);
    return Said::onTray(
        *lying.first(),
        say::pileItem({Place::Kind::Tray, {}}, 0, int(lying.size()), *lying.first()), true);
}

Said BoardCommands::goToBoard()
{
    const Square square = m_cursor.square();
    if (m_cursor.isOnTray())
        return goTo(square);
    // Already there: the square is told again.
    m_cursor.dropChoice();
    return Said::reading(m_view.describe(square));
}

QString BoardCommands::arrived(const toolkit::ChildForm &piece) const
{
    const Place place = m_view.placeOf(piece);
    QList<toolkit::ChildForm *> covered;
    if (place.kind == Place::Kind::Square) {
        covered = m_view.piecesOn(place.square);
        covered.removeOne(&piece);
    }
    return say::movedTo(piece, place, covered);
}

Said BoardCommands::ended(const MovePath::Ended &ended, const Place &from) const
{
    toolkit::ChildForm *piece = ended.piece;
    if (!piece)
        return Said::reading(say::nothingLifted());
    const Place place = m_view.placeOf(*piece);
    const QString told = ended.moved ? arrived(*piece) : say::back(*piece, from);
    // The cursor goes where the piece now is.
    if (place.kind == Place::Kind::Square)
        return Said::onSquare(place.square, told);
    if (place.kind == Place::Kind::Tray && m_cursor.isOnTray())
        return Said::onTray(*piece, told);
    return Said::here(told);
}

Said BoardCommands::liftOrPutDown()
{
    if (m_path.liftedPiece()) {
        if (m_cursor.isOnTray())
            return putOnTray();
        const Place from = m_path.liftedFrom();
        return ended(m_path.putDown(), from);
    }
    toolkit::ChildForm *piece = chosen();
    const Place place = m_cursor.where().place();
    if (!piece)
        return Said::reading(say::nothingToLift(place));
    m_cursor.dropChoice();
    m_path.lift(*piece, place);
    if (m_cursor.isOnTray())
        return Said::onTray(*piece, say::lifted(*piece, place));
    return Said::here(say::lifted(*piece, place));
}

Said BoardCommands::putBack()
{
    // Told by the move path, where the piece went back.
    if (!m_path.interrupt())
        return Said::reading(say::nothingLifted());
    return Said();
}

Said BoardCommands::putOnTray()
{
    toolkit::ChildForm *piece = m_path.liftedPiece();
    if (!piece)
        return Said::reading(say::nothingLifted());
    const Place from = m_path.liftedFrom();
    return ended(m_path.moveToTray(*piece), from);
}

Said BoardCommands::moveTo(toolkit::ChildForm &piece, Square square)
{
    const Place from = m_view.placeOf(piece);
    const MovePath::Ended done = m_path.moveTo(piece, square);
    if (!done.moved)
        return Said::onSquare(square, say::stays(piece, from));
    return ended(done, from);
}

Said BoardCommands::moveToTray(toolkit::ChildForm &piece)
{
    const Place from = m_view.placeOf(piece);
    const MovePath::Ended done = m_path.moveToTray(piece);
    if (!done.moved)
        return Said::here(say::stays(piece, from));
    return Said::here(say::movedTo(piece, {Place::Kind::Tray, {}}));
}

Said BoardCommands::undoneOrRedone(const QString &told) const
{
    if (told.isEmpty())
        return Said(); // a move under way ended, and that is told
    // The cursor follows the piece that went back or forth, if it stands on a square.
    Said said = Said::reading(told);
    if (const toolkit::ChildForm *piece = m_path.undoneOrRedone()) {
        if (const Place place = m_view.placeOf(*piece); place.kind == Place::Kind::Square) {
            said.at = Said::At::Square;
            said.square = place.square;
        }
    }
    return said;
}

Said BoardCommands::undo()
{
    return undoneOrRedone(m_path.undo());
}

Said BoardCommands::redo()
{
    return undoneOrRedone(m_path.redo());
}

Said BoardCommands::readTray() const
{
    return Said::reading(m_view.describeTray());
}

QStringList BoardCommands::occupied(Square from, int files, int ranks, Square except) const
{
    QStringList squares;
    for (Square on = from; on.isValid(); on = on.step(files, ranks)) {
        if (on != except && !m_view.piecesOn(on).isEmpty())
            squares << m_view.describe(on);
    }
    return squares;
}

Said BoardCommands::readRank() const
{
    const int rank = m_cursor.square().rank;
    return Said::reading(say::rank(rank, occupied({1, rank}, 1, 0)));
}

Said BoardCommands::readFile() const
{
    const int file = m_cursor.square().file;
    return Said::reading(say::file(file, occupied({file, 1}, 0, 1)));
}

Said BoardCommands::readDiagonals() const
{
    const Square square = m_cursor.square();
    QList<std::pair<std::pair<Square, Square>, QStringList>> diagonals;
    // Rising to the right, then rising to the left; each from its lower end.
    for (const int across : {1, -1}) {
        Square lower = square;
        while (lower.step(-across, -1).isValid())
            lower = lower.step(-across, -1);
        Square upper = square;
        while (upper.step(across, 1).isValid())
            upper = upper.step(across, 1);
        if (lower == upper)
            continue; // a corner's one-square diagonal
        diagonals.append({{lower, upper}, occupied(lower, across, 1, square)});
    }
    return Said::reading(say::diagonals(square, diagonals));
}

Said BoardCommands::readPosition() const
{
    QList<std::pair<const toolkit::ChildForm *, Square>> onBoard;
    for (int rank = 1; rank <= Square::kRanks; ++rank) {
        for (int file = 1; file <= Square::kFiles; ++file) {
            for (const toolkit::ChildForm *piece : m_view.piecesOn({file, rank}))
                onBoard.append({piece, {file, rank}});
        }
    }
    return Said::reading(QStringLiteral("Posición. ") + say::position(onBoard) +
                         QStringLiteral(". ") + m_view.describeTray());
}

Said BoardCommands::whereAre(PieceKind kind) const
{
    QList<std::pair<const toolkit::ChildForm *, Place>> pieces;
    for (const toolkit::ChildForm *piece : m_view.piecesTopmostFirst())
        pieces.append({piece, m_view.placeOf(*piece)});
    return Said::reading(say::whereAre(kind, pieces));
}

Said BoardCommands::readLastMove()
{
    m_movesBack = 1;
    m_movesReadAt = m_path.history().lastSerial();
    return Said::reading(m_path.lastMove());
}

Said BoardCommands::readEarlierMove()
{
    // Back from the move last read, as long as the last step is still the one it was.
    if (m_movesReadAt != m_path.history().lastSerial())
        m_movesBack = 1;
    m_movesReadAt = m_path.history().lastSerial();
    const int count = int(m_path.history().doneCount());
    if (m_movesBack + 1 > count)
        return Said::reading(say::noEarlierMove());
    ++m_movesBack;
    return Said::reading(
        say::earlierMove(count - m_movesBack + 1, count, m_path.moveBack(m_movesBack)));
}

Said BoardCommands::help() const
{
    return Said::reading(say::keyHelp(keyHelpLines()));
}

Said BoardCommands::dropped(toolkit::ChildForm &piece) const
{
    const Place place = m_view.placeOf(piece);
    if (place.kind == Place::Kind::Square)
        return Said::onSquare(place.square, arrived(piece));
    return Said::here(arrived(piece));
}

Said BoardCommands::wentBack(toolkit::ChildForm &piece, const Place &place, bool byKeys) const
{
    const QString told = say::back(piece, place);
    if (byKeys && place.kind == Place::Kind::Square)
        return Said::onSquare(place.square, told);
    if (byKeys && place.kind == Place::Kind::Tray)
        return Said::onTray(piece, told);
    return Said::here(told);
}

} // namespace board
