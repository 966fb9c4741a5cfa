#pragma once

#include "boardinput.h"
#include "boardview.h"
#include "keymap.h"
#include "movepath.h"
#include "piecemenu.h"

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

    /// Runs a command of the keys that moves or reads the board (not V, L, F6 or the piece's
    /// menu, which wait for more or go elsewhere). The first arrow while the cursor was hidden
    /// only shows where it stands.
    Said run(BoardCommand command, bool cursorWasShown);
    /// What keys typed into a square's name, or after V or L, come to.
    Said typed(const Input &input);
    /// Carries out what was chosen in a piece's menu.
    Said carryOut(toolkit::ChildForm &piece, const MenuChoice &choice);

    /// The piece whose menu the keys open: the one carried; else the one chosen where the cursor
    /// stands, while it shows; else the active piece (the board's window), if it is one.
    toolkit::ChildForm *menuPiece(QMdiSubWindow *boardWindow) const;
    /// Where the cursor stands, told again (the keyboard came back to the board): its square, or
    /// the piece chosen on the tray, with the piece in hand.
    Said where() const;

    /// What is told of a piece the mouse dropped, and of a move under way that was ended.
    Said dropped(toolkit::ChildForm &piece) const;
    Said wentBack(toolkit::ChildForm &piece, const Place &place) const;

private:
    QList<toolkit::ChildForm *> pile() const;
    toolkit::ChildForm *chosen() const;
    Said step(int files, int ranks);
    Said goTo(Square square);
    Said walkPile(int by);
    Said walkTrayRows(int by);
    Said goToTray();
    Said onTray(int depth) const;
    Said goToBoard();
    Said liftOrPutDown();
    Said putBack();
    Said putOnTray();
    Said moveTo(toolkit::ChildForm &piece, Square square);
    Said moveToTray(toolkit::ChildForm &piece);
    Said undoneOrRedone(bool redo);
    Said readLastMove();
    Said readEarlierMove();
    Said ended(const MovePath::Ended &ended, const Place &from) const;
    QString arrived(const toolkit::ChildForm &piece) const;

    MovePath &m_path;
    const BoardView &m_view;
    SquareCursor &m_cursor;
    int m_movesBack = 0;             // the move last read, counted back from the last one
    std::uint64_t m_movesReadAt = 0; // the history's last step when they were read
};

} // namespace board
