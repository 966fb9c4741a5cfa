#pragma once

#include "announcer.h"
#include "boardview.h"

#include <QAccessible>
#include <QString>
#include <QWidget>

#include <array>

namespace board {

/// The keyboard's place on the board: a frame drawn around one square above every window, shown
/// only while the player uses the board's keys. For assistive technology it is a table of the
/// hundred squares, each named by what stands on it, whose focused cell follows the cursor; what
/// just happened on the cursor's square is told through the announcer.
class SquareCursor : public QWidget
{
    Q_OBJECT
public:
    /// The table's cells: the squares row by row from a10, then those that tell, if any.
    static constexpr int kSquareCells = 100;
    static constexpr int kCells = kSquareCells + Announcer::kTellingCells;

    /// A cursor over the board of a runtime, hidden, on j2.
    SquareCursor(toolkit::Forms &forms, QWidget *frame);

    /// The square the cursor is on.
    Square square() const { return m_square; }

    /// Whether the frame around the square is drawn.
    bool isShown() const { return isVisible(); }
    /// Draws the frame around a square, where the cursor then stands; nothing is told yet.
    void showAt(Square square);
    /// Hides the frame; the cursor stays on its square.
    void hideFrame() { hide(); }

    /// Puts the cursor on a square and gives that square's cell the accessibility focus, or,
    /// with a text, tells that text there.
    void moveTo(Square square, const QString &announcement = {});
    /// Tells assistive technology what just happened on the cursor's square.
    void announce(const QString &text);
    /// Notes that the keyboard focus went elsewhere, so that the next step gives the focus to
    /// its square's cell again.
    void focusLeft() { m_announcer.focusLeft(); }

    /// The name of a cell: what stands on its square, or what the cursor told.
    QString cellName(int cell) const;
    /// Whether a cell has the accessibility focus.
    bool hasFocus(int cell) const { return cell == m_announcer.focusedCell(); }
    /// A cell's area in screen coordinates: its square, or the cursor's.
    QRect cellOnScreen(int cell) const;
    /// The cell of a square.
    static int cellOf(Square square)
    {
        return (Square::kRanks - square.rank) * Square::kFiles + square.file - 1;
    }
    /// The square of a cell.
    static Square squareOf(int cell)
    {
        return {cell % Square::kFiles + 1, Square::kRanks - cell / Square::kFiles};
    }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void place();

    BoardView m_view;
    QWidget *m_pieces;      // the pieces' parent, where the squares lie
    Square m_square{10, 2}; // j2, where the active piece stands after start-up
    Announcer m_announcer;
};

} // namespace board
