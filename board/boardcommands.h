#pragma once

#include "boardview.h"
#include "movepath.h"
#include "piecetable.h"

#include <QString>

#include <cstdint>

namespace board {

class SquareCursor;

/// What a command has to tell, and where: the cursor goes to a square, or onto the tray around a
/// piece (or the tray itself), and tells it there; or it tells it where it stands. With no text,
/// the square the cursor goes to is heard by what stands on it. A reading is also shown beside
/// the cursor.
struct Said
{
    enum class At
    {
        Here,
        Square,
        Tray
    };
    At at = At::Here;
    QString text;
    Square square;
    toolkit::ChildForm *around = nullptr;
    bool shown = false;

    static Said here(const QString &text) { return make(At::Here, text, {}, nullptr, false); }
    static Said reading(const QString &text) { return make(At::Here, text, {}, nullptr, true); }
    static Said onSquare(Square square, const QString &text = {})
    {
        return make(At::Square, text, square, nullptr, false);
    }
    static Said onTray(toolkit::ChildForm &around, const QString &text, bool shown = false)
    {
        return make(At::Tray, text, {}, &around, shown);
    }

private:
    static Said make(At at, const QString &text, Square square, toolkit::ChildForm *around,
                     bool shown)
    {
        Said said;
        said.at = at;
        said.text = text;
        said.square = square;
        said.around = around;
        said.shown = shown;
        return said;
    }
};

/// The board's commands, one small function each: each asks the move path for what moves and
/// reads the board through the view, and returns what to tell and where; none tells anything
/// itself. Where the cursor stands, and the piece chosen there, is the cursor's place.
class BoardCommands
{
public:
    BoardCommands(MovePath &path, SquareCursor &cursor);

    /// The pieces where the cursor stands, topmost first, but a piece carried; the piece chosen
    /// there, if any.
    QList<toolkit::ChildForm *> pile() const;
    toolkit::ChildForm *chosen() const;

    Said step(int files, int ranks);
    Said goTo(Square square);
    Said look(Square square) const;
    Said walkPile(int by);
    Said goToTray();
    Said goToBoard();
    Said liftOrPutDown();
    Said putBack();
    Said putOnTray();
    Said moveTo(toolkit::ChildForm &piece, Square square);
    Said moveToTray(toolkit::ChildForm &piece);
    Said undo();
    Said redo();

    Said readTray() const;
    Said readRank() const;
    Said readFile() const;
    Said readDiagonals() const;
    Said readPosition() const;
    Said whereAre(PieceKind kind) const;
    Said readLastMove();
    Said readEarlierMove();
    Said help() const;

    /// What is told of a piece the mouse dropped, and of a move under way that was ended.
    Said dropped(toolkit::ChildForm &piece) const;
    Said wentBack(toolkit::ChildForm &piece, const Place &place, bool byKeys) const;

private:
    Said ended(const MovePath::Ended &ended, const Place &from) const;
    Said undoneOrRedone(const QString &told) const;
    QString arrived(const toolkit::ChildForm &piece) const;
    QStringList occupied(Square from, int files, int ranks, Square except = {}) const;

    MovePath &m_path;
    const BoardView &m_view;
    SquareCursor &m_cursor;
    int m_movesBack = 0;             // the move last read, counted back from the last one
    std::uint64_t m_movesReadAt = 0; // the history's last step when they were read
};

} // namespace board
