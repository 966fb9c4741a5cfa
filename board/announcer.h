#pragma once

#include <QString>

#include <array>
#include <utility>

class QAccessibleEvent;
class QWidget;

namespace board {

/// Tells a screen reader what just happened on the board, and which of the board's cells has the
/// focus.
///
/// A screen reader speaks the object that takes the focus, shows it on the braille line until
/// the next one, and repeats it at its where-am-I key; it is silent when the focus goes to the
/// object it already holds. So a message is the name of an object that takes the focus: the
/// square's own cell where the cursor came to that square with the message (an undo, a move
/// from a piece's menu, a lift after the keyboard went to the piece's window), so that the
/// screen reader's focus is where the cursor is; else one of two texts of the board's table
/// after its squares (in no row of it, so that a screen reader shows them in braille), which
/// take the focus in turn. Qt 6.8's announcements are not used: Orca shows one on the braille
/// line only for a few seconds, and a long one cannot be read there in that time.
class Announcer
{
public:
    /// The cells that tell, after the board's squares.
    static constexpr int kTellingCells = 2;

    /// Tells of a table of square cells (numbered from 0) on a widget.
    Announcer(QWidget &table, int squareCells) : m_table(table), m_squareCells(squareCells) {}

    /// Gives a square's cell the focus, so that a screen reader speaks its name; where the
    /// screen reader holds that cell still named by a message, the name is told as a message.
    void focusSquare(int cell, const QString &name);
    /// Tells a message about a square's cell, or about none (-1: the tray). Where the cell was
    /// not the last to take the focus, it takes the focus named by the message.
    void tell(const QString &text, int squareCell);
    /// Forgets the focus: the keyboard went elsewhere, and the next square is told anew.
    void focusLeft()
    {
        setFocused(-1);
        m_spoken = -1;
        nameChanged(std::exchange(m_named, -1));
    }

    /// The cell with the focus (a square's or a telling one), or -1.
    int focusedCell() const { return m_focused; }
    /// The cell a screen reader last heard take the focus, and still holds, or -1.
    int heldCell() const { return m_spoken; }
    /// What a cell says where it tells a message: a telling cell (cells from the number of
    /// squares on), or a square's cell that took the focus with one; else nothing.
    QString toldIn(int cell) const;

    /// What an event gives a screen reader to speak of the board: the name of a cell that takes
    /// the focus; empty for any other event.
    static QString message(QAccessibleEvent &event);

private:
    void setFocused(int cell);
    void sendFocus(int cell);
    void nameChanged(int cell);

    QWidget &m_table;
    int m_squareCells;
    int m_focused = -1;   // the cell with the focus
    int m_spoken = -1;    // the cell a screen reader last heard take the focus
    int m_lastFocus = -1; // the same, kept when the keyboard goes elsewhere
    std::array<QString, kTellingCells> m_told;
    int m_lastTold = 1; // the telling cell that took the focus last
    int m_named = -1;   // the square's cell that took the focus named by a message
    QString m_namedBy;
};

} // namespace board
