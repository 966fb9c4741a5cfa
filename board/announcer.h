#pragma once

#include <QString>
#include <QtGlobal>

#include <array>

class QAccessibleEvent;
class QWidget;

// Qt 6.8 brought announcements, which a screen reader speaks whatever has the focus. This is the
// program's one test of Qt's version for them.
#define ZORVEL_QT_ANNOUNCES (QT_VERSION >= QT_VERSION_CHECK(6, 8, 0))

namespace board {

/// Tells a screen reader what just happened on the board, and which of the board's cells has the
/// focus.
///
/// Qt 6.8 and later send each message as an announcement. Qt before 6.8 has none, and a screen
/// reader speaks only the object that takes the focus: there the board's table has two children
/// more after its squares (texts, in no row of it, so that a screen reader shows them in braille),
/// each naming one message, which take the focus in turn (a screen reader does not speak again an
/// object that already has its focus). With Qt 6.4 (Debian 12) gone, the telling cells can go.
///
/// Either way a screen reader is silent when the focus goes to the object it already has: with
/// announcements, a square whose cell lost the focus only to a message is told as a message.
class Announcer
{
public:
    /// The cells that tell, after the board's squares: none where Qt announces.
    static constexpr int kTellingCells = ZORVEL_QT_ANNOUNCES ? 0 : 2;

    /// Tells of a table of square cells (numbered from 0) on a widget.
    Announcer(QWidget &table, int squareCells) : m_table(table), m_squareCells(squareCells) {}

    /// Gives a square's cell the focus, so that a screen reader speaks its name.
    void focusSquare(int cell, const QString &name);
    /// Tells a message; the square's cell then has the focus where Qt announces.
    void tell(const QString &text, int squareCell);
    /// Forgets the focus: the keyboard went elsewhere, and the next square is told anew.
    void focusLeft()
    {
        setFocused(-1);
        m_spoken = -1;
    }
    /// The keyboard went to another of the board's windows (a piece a move activated, a piece's
    /// menu gone), and Qt told a screen reader of that window. Where Qt announces, the cell the
    /// screen reader held takes the focus again at once: the screen reader then drops the
    /// window's news as out of date and, back on the object it held, says nothing but what is
    /// told. Elsewhere the next square is told anew, as after focusLeft.
    void focusMovedOnBoard();

    /// The cell with the focus (a square's or a telling one), or -1.
    int focusedCell() const { return m_focused; }
    /// The cell a screen reader last heard take the focus, and still holds, or -1.
    int heldCell() const { return m_spoken; }
    /// What a telling cell says (cells from the number of squares on).
    QString toldIn(int cell) const;

    /// What an event gives a screen reader to speak of the board: an announced message or the
    /// name of a cell that takes the focus; empty for any other event.
    static QString message(QAccessibleEvent &event);

private:
    void setFocused(int cell);
    void sendFocus(int cell);
    void regainFocus();
    void announce(const QString &text);

    QWidget &m_table;
    int m_squareCells;
    int m_focused = -1; // the cell with the focus
    int m_spoken = -1;  // the cell a screen reader last heard take the focus
    std::array<QString, 2> m_told;
    int m_lastTold = 1;    // the telling cell that took the focus last
    bool m_regain = false; // the held cell is to take the focus again (focusMovedOnBoard)
};

} // namespace board
