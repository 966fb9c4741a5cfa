/*
 * Carries out the player's commands, typed entries and menu choices on the board, and answers each
 * with a Said: the words to tell and, where it matters, the square or tray piece the cursor
 * belongs on. Pieces are moved through the move path, and texts are built from the view after the
 * move, so that they tell where a piece really lies. The piece in hand is left out of every pile
 * and tray walk here. The cursor's depth in a pile therefore counts only the remaining pieces, and
 * has to be checked or clamped before it is used as an index.
 */
#include "boardcommands.h"

#include "boardreadings.h"
#include "sentences.h"
#include "squarecursor.h"

#include <algorithm>
#include <cstdlib>

namespace board {

BoardCommands::BoardCommands(MovePath &path, SquareCursor &cursor)
    : m_path(path), m_view(path.view()), m_cursor(cursor)
{}

// The flag matters to the four arrows alone. Commands that have nothing to do here leave the
// switch and give an empty Said.
Said BoardCommands::run(BoardCommand command, bool cursorWasShown)
{
    using enum BoardCommand;
    const Square square = m_cursor.square();
    // If the cursor was hidden until this key, the arrow answers with the square it already holds,
    // so that the player hears where it stands before it moves.
    const auto step = [&](int files, int ranks) {
        return cursorWasShown ? this->step(files, ranks) : Said::onSquare(square);
    };
    switch (command) {
    case CursorLeft:
        return step(-1, 0);
    case CursorRight:
        return step(1, 0);
    case CursorUp:
        return step(0, 1);
    case CursorDown:
        return step(0, -1);
    case LiftOrPutDown:
        return liftOrPutDown();
    case PutBack:
        return putBack();
    case ToTray:
        return putOnTray();
    case PileDown:
        return walkPile(1);
    case PileUp:
        return walkPile(-1);
    case CursorToTray:
        return goToTray();
    case CursorToBoard:
        return goToBoard();
    case ReadTray:
        return Said::reading(m_view.describeTray());
    case ReadRank:
        return Said::reading(readings::rank(m_view, square.rank));
    case ReadFile:
        return Said::reading(readings::file(m_view, square.file));
    case ReadDiagonals:
        return Said::reading(readings::diagonals(m_view, square));
    case ReadPosition:
        return Said::reading(readings::position(m_view));
    case ReadLastMove:
        return readLastMove();
    case ReadEarlierMove:
        return readEarlierMove();
    case Undo:
    case Redo:
        return undoneOrRedone(command == Redo);
    case Help:
        return Said::reading(say::keyHelp(keyHelpLines(m_view.panelShown())));
    case LookAtSquare:
        return Said::reading(say::lookAt());
    case FindPiece:
        return Said::reading(say::findPiece());
    case PanelOrBoard:
    case PieceMenu:
        break;
    }
    return Said();
}

Said BoardCommands::typed(const Input &input)
{
    switch (input.kind) {
    case Input::Kind::Nothing:
    // An entry that is empty or not yet complete tells nothing.
    case Input::Kind::Waiting:
        break;
    case Input::Kind::GoTo:
        return goTo(input.square);
    case Input::Kind::Look:
        return Said::reading(m_view.describe(input.square));
    case Input::Kind::NoSquare:
        return Said::reading(say::noSuchSquare(input.text));
    case Input::Kind::NoFile:
        // The entry must hold at least one character for this kind, as for an unknown piece kind
        // below.
        return Said::reading(say::noSuchFile(input.text[0]));
    case Input::Kind::FindKind:
        return Said::reading(readings::whereAre(m_view, input.pieceKind));
    case Input::Kind::NoSuchKind:
        return Said::reading(say::noSuchKind(input.text[0]));
    case Input::Kind::Cancelled:
        return Said::reading(say::cancelled());
    }
    return Said();
}

Said BoardCommands::carryOut(toolkit::ChildForm &piece, const MenuChoice &choice)
{
    switch (choice.kind) {
    case MenuChoice::Kind::Square:
        return moveTo(piece, choice.square);
    case MenuChoice::Kind::Tray:
        return moveToTray(piece);
    case MenuChoice::Kind::Undo:
        // Undo and redo do not look at the flag, so its value makes no difference here.
        return run(BoardCommand::Undo, true);
    case MenuChoice::Kind::Redo:
        return run(BoardCommand::Redo, true);
    }
    return Said();
}

// The piece in hand comes first, then the one the shown cursor has chosen, then the given window.
// A shown cursor on an empty square gives null and does not fall back to the window. The last
// check turns away a window that is no piece.
toolkit::ChildForm *BoardCommands::menuPiece(QMdiSubWindow *boardWindow) const
{
    toolkit::ChildForm *piece = m_path.liftedPiece();
    if (!piece && m_cursor.isShown())
        piece = chosen();
    else if (!piece)
        piece = qobject_cast<toolkit::ChildForm *>(boardWindow);
    return piece && BoardView::isPiece(*piece) ? piece : nullptr;
}

// Depths are indexes into this list, so they shift when a piece is lifted: with three pieces and
// the first in hand, depth 0 is the second piece. With nothing in hand the removal finds nothing.
QList<toolkit::ChildForm *> BoardCommands::pile() const
{
    QList<toolkit::ChildForm *> pieces =
        m_cursor.isOnTray() ? m_view.trayPieces() : m_view.piecesOn(m_cursor.square());
    pieces.removeOne(m_path.liftedPiece());
    return pieces;
}

// Null when the pile is empty or has become shorter than the cursor's depth; callers must check.
toolkit::ChildForm *BoardCommands::chosen() const
{
    const QList<toolkit::ChildForm *> pieces = pile();
    const int depth = m_cursor.where().depth;
    return depth < pieces.size() ? pieces.at(depth) : nullptr;
}

Said BoardCommands::step(int files, int ranks)
{
    // On the tray, the arrows go from piece to piece as they lie; up from the top row and down
    // from the bottom one go back to the board.
    if (m_cursor.isOnTray())
        return files != 0 ? walkPile(files) : walkTrayRows(-ranks);
    // Right from file j, the tenth of ten, gives no valid square: the edge is told with the square
    // the cursor stays on.
    const Square next = m_cursor.square().step(files, ranks);
    if (!next.isValid())
        return Said::reading(say::edge(m_view.describe(m_cursor.square())));
    return goTo(next);
}

// Goes to a neighbouring row of the tray, or back to the board when there is none. If no piece is
// chosen, no row contains it and the answer is the board as well.
Said BoardCommands::walkTrayRows(int by)
{
    const toolkit::ChildForm *from = chosen();
    QList<QList<toolkit::ChildForm *>> rows = m_view.trayRows();
    for (QList<toolkit::ChildForm *> &row : rows)
        row.removeOne(m_path.liftedPiece());
    // A row that held only the piece in hand must go: a step would land on it, and the search for
    // the nearest piece below needs at least one.
    rows.removeIf([](const QList<toolkit::ChildForm *> &row) { return row.isEmpty(); });
    const auto row = std::ranges::find_if(
        rows, [&](const QList<toolkit::ChildForm *> &pieces) { return pieces.contains(from); });
    // With three rows, one down from index 2 gives 3, past the end, and one up from index 0 gives
    // -1: both leave the tray.
    const qsizetype to = row == rows.end() ? -1 : (row - rows.begin()) + by;
    if (to < 0 || to >= rows.size())
        return goToBoard();
    // The piece of that row nearest below or above the one the cursor is on.
    const auto distance = [&](const toolkit::ChildForm *piece) {
        return std::abs(piece->geometry().center().x() - from->geometry().center().x());
    };
    const toolkit::ChildForm *nearest = *std::ranges::min_element(rows.at(to), {}, distance);
    // walkPile takes a distance, not a target: from depth 2 to the piece at index 7 it is given 5.
    return walkPile(int(pile().indexOf(nearest)) - m_cursor.where().depth);
}

Said BoardCommands::goTo(Square square)
{
    m_path.carry(square);
    return Said::onSquare(square);
}

// Moves the choice within the pile and stops at its ends. With three pieces, one down from depth 2
// is clamped to 2 again; the unchanged depth is how the end is recognised and told.
Said BoardCommands::walkPile(int by)
{
    const QList<toolkit::ChildForm *> pieces = pile();
    if (pieces.isEmpty())
        return Said::reading(m_cursor.isOnTray() ? m_view.describeTray()
                                                 : m_view.describe(m_cursor.square()));
    const int count = int(pieces.size());
    // The stored depth may lie past a pile that has shrunk, so it is clamped before the step is
    // added.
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
    if (!m_view.tray())
        return Said();
    m_cursor.dropChoice();
    Said said = onTray(0);
    said.shown = true;
    return said;
}

Said BoardCommands::where() const
{
    if (!m_cursor.isOnTray() || !m_view.tray())
        return Said::onSquare(m_cursor.square());
    return onTray(m_cursor.where().depth);
}

// Needs a tray, which both callers check first. The choice itself is not changed.
Said BoardCommands::onTray(int depth) const
{
    // The piece in hand lies on the tray, but is not put down there.
    const auto carrying = [this](const QString &reading) {
        const toolkit::ChildForm *carried = m_path.liftedPiece();
        return carried ? say::whileCarrying(reading, *carried) : reading;
    };
    QList<toolkit::ChildForm *> lying = m_view.trayPieces();
    lying.removeOne(m_path.liftedPiece());
    if (lying.isEmpty())
        return Said::onTray(*m_view.tray(), carrying(m_view.describeTray()));
    const int count = int(lying.size());
    // A depth left from a longer tray falls on the last piece: 4 among three pieces becomes 2.
    const int at = std::clamp(depth, 0, count - 1);
    return Said::onTray(*lying.at(at),
                        carrying(say::pileItem({Place::Kind::Tray, {}}, at, count, *lying.at(at))));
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
    return say::movedTo(piece, m_view.placeOf(piece), m_view.othersUnder(piece));
}

// Expects the move to be over, since it asks the view where the piece lies now; from is used only
// when the piece went back.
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
    // A cursor on the board stays on its square when the piece goes to the tray.
    if (place.kind == Place::Kind::Tray && m_cursor.isOnTray())
        return Said::onTray(*piece, told);
    return Said::here(told);
}

Said BoardCommands::liftOrPutDown()
{
    if (m_path.liftedPiece()) {
        if (m_cursor.isOnTray())
            return putOnTray();
        // Read before putDown ends the lift. It cannot be folded into the call below, as C++ does
        // not fix the order in which arguments are evaluated.
        const Place from = m_path.liftedFrom();
        return ended(m_path.putDown(), from);
    }
    toolkit::ChildForm *piece = chosen();
    // Piece and place are both taken before the lift, after which pile() no longer holds the
    // piece.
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
    // Taken before the move, because afterwards the view gives the new place.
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

Said BoardCommands::undoneOrRedone(bool redo)
{
    const Step *step = m_path.undoOrRedo(redo);
    if (!step)
        return Said::reading(redo ? say::nothingToRedo() : say::nothingToUndo());
    if (step->kind == Step::Kind::NewGame)
        return Said::reading(redo ? say::redoneNewGame() : say::undoneNewGame());
    // A new game was answered above, as it is told without a piece.
    toolkit::ChildForm *piece = m_path.pieceOf(*step);
    if (!piece)
        return {};
    // The cursor follows the piece that went back or forth, to a square or onto the tray.
    const Place place = m_view.placeOf(*piece);
    const QString told = redo ? say::redoneMove(*piece, place, m_view.othersUnder(*piece))
                              : say::undoneMove(*piece, place);
    if (place.kind == Place::Kind::Square) {
        Said said = Said::onSquare(place.square, told);
        said.shown = true;
        return said;
    }
    if (place.kind == Place::Kind::Tray)
        return Said::onTray(*piece, told, true);
    return Said::reading(told);
}

// Starts the walk back afresh: the next request for an earlier move begins at the second last
// step.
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
    // Checked before the count is raised, so that repeated requests at the oldest step leave it
    // there.
    if (m_movesBack + 1 > count)
        return Said::reading(say::noEarlierMove());
    ++m_movesBack;
    // Numbered as a player counts moves, not as the history counts steps: a capture is one move
    // however many steps took it.
    int moves = 0, movesSince = 0;
    // Suppose five steps, with the player's moves at 1, 3 and 4 back, and step 3 being read. Then
    // moves is 3 and movesSince is 1 (only step 1 is later), so it is told as move 2 of 3.
    for (int back = 1; back <= count; ++back) {
        if (!m_path.isPlayersMove(back))
            continue;
        ++moves;
        movesSince += back < m_movesBack;
    }
    const QString step = m_path.moveBack(m_movesBack);
    // A step that is no move of the player's has no number of its own; it is told with the number
    // of moves made before it.
    if (!m_path.isPlayersMove(m_movesBack))
        return Said::reading(say::earlierStep(moves - movesSince, step));
    return Said::reading(say::earlierMove(moves - movesSince, moves, step));
}

Said BoardCommands::dropped(toolkit::ChildForm &piece) const
{
    const Place place = m_view.placeOf(piece);
    if (place.kind == Place::Kind::Square)
        return Said::onSquare(place.square, arrived(piece));
    return Said::here(arrived(piece));
}

Said BoardCommands::wentBack(toolkit::ChildForm &piece, const Place &place) const
{
    // The cursor stands where the piece went back to, whichever device held it, as after a drop.
    const QString told = say::back(piece, place);
    if (place.kind == Place::Kind::Square)
        return Said::onSquare(place.square, told);
    if (place.kind == Place::Kind::Tray)
        return Said::onTray(piece, told);
    return Said::here(told);
}

} // namespace board
