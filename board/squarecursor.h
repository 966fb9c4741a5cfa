#pragma once

#include "boardview.h"

#include <QAccessible>
#include <QWidget>

namespace board {

/// The keyboard's place on the board: a frame drawn around one square above every window, shown
/// only while the player uses the board's keys, and, for assistive technology, a table of the
/// hundred squares whose focused cell follows it and names what happens there.
class SquareCursor : public QWidget
{
    Q_OBJECT
public:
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

    /// Puts the cursor on a square and gives it the accessibility focus; the square's cell is
    /// named by what stands on it, or by a text that tells what just happened there.
    void moveTo(Square square, const QString &announcement = {});
    /// Tells assistive technology what just happened on the cursor's square.
    void announce(const QString &text);
    /// Notes that the keyboard focus went elsewhere, so that the next announcement moves the
    /// accessibility focus back to the cursor's square.
    void focusLeft() { m_hasFocus = false; }

    /// The name of a square's cell: what stands on it, or what just happened there.
    QString cellName(Square square) const;
    /// Whether a square's cell has the accessibility focus.
    bool isFocusCell(Square square) const { return m_hasFocus && square == m_square; }
    /// A square's area in screen coordinates.
    QRect squareOnScreen(Square square) const;
    /// The view the cursor reads the board from.
    const BoardView &view() const { return m_view; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void place();
    void tell(QAccessible::Event type);

    BoardView m_view;
    QWidget *m_pieces; // the pieces' parent, where the squares lie
    Square m_square;
    QString m_announcement; // what happened on the cursor's square; empty for nothing
    bool m_hasFocus = false;
};

} // namespace board
