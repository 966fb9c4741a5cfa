#pragma once

#include <QString>
#include <QTimer>

#include <array>
#include <functional>

class QAccessibleEvent;
class QWidget;

namespace board {

/// Tells a screen reader what just happened on the board, and which of the board's cells has the
/// focus.
///
/// A screen reader speaks the object that takes the focus, shows it on the braille line until
/// the next one, and repeats it at its where-am-I key; it is silent when the focus goes to the
/// object it already holds. So a message is the name of a cell of the board's table that lies on
/// the cursor's square, in its row and column, so that the screen reader's focus stays there:
/// each square has two such cells after the table's squares, which take the focus in turn. (Two
/// for each square, not two that move with the cursor: a screen reader keeps a cell's row and
/// column once it has asked.) Qt 6.8's announcements are not used: Orca shows one on the braille
/// line only for a few seconds, too short for a long one, and it moves no focus.
///
/// A screen reader's where-am-I presents the object with the focus again, on the braille line
/// too. Once a message has been presented (the screen reader read the row of the cell that tells
/// it, as it does to show a cell on the braille line), the cell soon says where the cursor stands
/// instead, so that where-am-I gives the square, not the message again. The change is not
/// spoken: screen readers take a table cell's new name for a repeat of what its focus told.
class Announcer
{
public:
    /// The cells that tell of each square, after the board's squares: the two of the first
    /// square, then those of the next.
    static constexpr int kTellingPerSquare = 2;

    /// Tells of a table of square cells (numbered from 0) on a widget.
    /// here says where the cursor stands, in the words of a square's cell.
    Announcer(QWidget &table, int squareCells, std::function<QString()> here);

    /// How long after a screen reader read a message's row the cell says where the cursor
    /// stands: longer than it takes to present one object.
    static constexpr int kPresented = 1000;

    /// Gives a square's cell the focus, so that a screen reader speaks its name, unless the
    /// screen reader holds it already.
    void focusSquare(int cell);
    /// Tells a message on a square: the square's next telling cell takes the focus.
    void tell(const QString &text, int squareCell);
    /// Forgets the focus: the keyboard went elsewhere, and the next square is told anew.
    void focusLeft()
    {
        setFocused(-1);
        m_spoken = -1;
    }

    /// The cell with the focus (a square's or a telling one), or -1.
    int focusedCell() const { return m_focused; }
    /// A screen reader read the row of a cell, which it does to present the cell.
    void rowRead(int cell);
    /// What a telling cell says (cells from the number of squares on): its message, or where the
    /// cursor stands once the message was presented.
    QString toldIn(int cell) const;
    /// The square's cell a cell lies on: its own, or the one a telling cell tells of.
    int squareCellOf(int cell) const
    {
        return cell < m_squareCells ? cell : (cell - m_squareCells) / kTellingPerSquare;
    }
    /// A square's telling cell, 0 or 1.
    int tellingCell(int squareCell, int turn) const
    {
        return m_squareCells + squareCell * kTellingPerSquare + turn;
    }

    /// The object name of a text elsewhere that tells a message as the cells do (the panel's).
    static constexpr const char *kTellingText = "TellingText";

    /// What an event gives a screen reader to speak of the board: the name of a cell or a text
    /// that tells that takes the focus; empty for any other event.
    static QString message(QAccessibleEvent &event);

private:
    void setFocused(int cell);
    void sendFocus(int cell);
    void presented();

    QWidget &m_table;
    int m_squareCells;
    int m_focused = -1; // the cell with the focus
    int m_spoken = -1;  // the cell a screen reader last heard take the focus
    std::array<QString, kTellingPerSquare> m_told; // what each turn's cells say
    int m_lastTold = 1;                            // the turn that took the focus last
    std::function<QString()> m_here;
    QTimer m_presented;          // from the read of the focused message's row until it says m_here
    bool m_messageTaken = false; // the focused message was presented: its cell says m_here
};

} // namespace board
