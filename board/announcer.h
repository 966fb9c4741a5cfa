#pragma once

#include <QString>

#include <array>

class QAccessibleEvent;
class QWidget;

namespace board {

/// Tells a screen reader what just happened on the board, and which of the board's cells has the
/// focus.
///
/// A screen reader speaks the object that takes the focus, shows it on the braille line until
/// the next one, and repeats it at its where-am-I key; it is silent when the focus goes to the
/// object it already holds. So a message is the name of one of two cells of the board's table
/// after its squares, which take the focus in turn: each lies where the cursor is, in the row and
/// column of the cursor's square, so that the screen reader's focus stays there. Qt 6.8's
/// announcements are not used: Orca shows one on the braille line only for a few seconds, too
/// short for a long one, and it moves no focus.
class Announcer
{
public:
    /// The cells that tell, after the board's squares.
    static constexpr int kTellingCells = 2;

    /// Tells of a table of square cells (numbered from 0) on a widget.
    Announcer(QWidget &table, int squareCells) : m_table(table), m_squareCells(squareCells) {}

    /// Gives a square's cell the focus, so that a screen reader speaks its name, unless the
    /// screen reader holds it already.
    void focusSquare(int cell);
    /// Tells a message: the next telling cell takes the focus.
    void tell(const QString &text);
    /// Forgets the focus: the keyboard went elsewhere, and the next square is told anew.
    void focusLeft()
    {
        setFocused(-1);
        m_spoken = -1;
    }

    /// The cell with the focus (a square's or a telling one), or -1.
    int focusedCell() const { return m_focused; }
    /// What a telling cell says (cells from the number of squares on).
    QString toldIn(int cell) const;

    /// What an event gives a screen reader to speak of the board: the name of a cell that takes
    /// the focus; empty for any other event.
    static QString message(QAccessibleEvent &event);

private:
    void setFocused(int cell);
    void sendFocus(int cell);

    QWidget &m_table;
    int m_squareCells;
    int m_focused = -1; // the cell with the focus
    int m_spoken = -1;  // the cell a screen reader last heard take the focus
    std::array<QString, kTellingCells> m_told;
    int m_lastTold = 1; // the telling cell that took the focus last
};

} // namespace board
