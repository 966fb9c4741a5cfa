#pragma once

#include "announcer.h"
#include "boardview.h"
#include "toolkit/childform.h"

#include <QAccessible>
#include <QPointer>
#include <QString>
#include <QWidget>

class QLabel;
class QPainter;

namespace toolkit {
class MdiClientArea;
} // namespace toolkit

#include <array>

namespace board {

/// Where the keyboard's cursor stands: a square, or the tray (keeping the square it left), and
/// the piece chosen there, counted from the top. The choice is dropped whenever the place
/// changes.
struct CursorPlace
{
    Square square{10, 2}; // j2, where the active piece stands after start-up
    bool onTray = false;
    int depth = 0;

    Place place() const
    {
        return onTray ? Place{Place::Kind::Tray, {}} : Place{Place::Kind::Square, square};
    }
    void goTo(Square to)
    {
        if (onTray || to != square)
            depth = 0;
        square = to;
        onTray = false;
    }
    void goToTray()
    {
        if (!onTray)
            depth = 0;
        onTray = true;
    }
};

/// The keyboard's place on the board: a frame drawn around one square above every window (the
/// panel too, where it covers the square), shown only while the player uses the board's keys,
/// and only inside the view, which scrolls to keep it in sight. While a piece is
/// carried, the frame is drawn wider, with a band of the selection colour inside. What the
/// keys read is also shown beside it, clear of the square, until the player dismisses it. For
/// assistive technology it is a table of the hundred squares, each named by what stands on it,
/// whose focused cell follows the cursor; what just happened on the cursor's square is told through
/// the announcer. The widget itself is never shown: it lies where the frame is, and four windows
/// of its own draw the frame's sides.
class SquareCursor : public QWidget
{
    Q_OBJECT
public:
    /// The table's cells: the squares row by row from a1, then the two that tell of each square,
    /// in the same order.
    static constexpr int kSquareCells = 100;
    static constexpr int kCells = kSquareCells * (1 + Announcer::kTellingPerSquare);

    /// A cursor over the board of a runtime, hidden, on j2.
    SquareCursor(toolkit::Forms &forms, QWidget *frame);
    /// Takes the frame's sides along, wherever it goes first.
    ~SquareCursor() override;

    /// Where the cursor stands, and the piece chosen there.
    const CursorPlace &where() const { return m_place; }
    /// The square the cursor is on, or was on before it went to the tray.
    Square square() const { return m_place.square; }
    /// Whether the cursor is on the tray, around one of its pieces or the tray itself.
    bool isOnTray() const { return m_place.onTray; }
    /// Chooses a piece where the cursor stands, counted from the top; or the topmost again.
    void choose(int depth)
    {
        m_place.depth = depth;
        m_aroundCarried = false;
    }
    void dropChoice() { choose(0); }
    /// The pieces moved or the stacking changed: the choice is dropped, and on the tray the frame
    /// goes around the piece that now lies first there.
    void boardChanged();

    /// Whether the frame around the square is drawn (where the square shows).
    bool isShown() const { return m_shown; }
    /// Whether any of the frame shows now: it is drawn, and its square lies in the view.
    bool isDrawn() const;
    /// Draws the frame around a square, where the cursor then stands; nothing is told yet.
    void showAt(Square square);
    /// Draws the frame where the cursor stands, on its square or on the tray.
    void reveal();
    /// Hides the frame and any text shown beside it; the cursor stays on its square.
    void hideFrame();
    /// The piece the keys carry (none: nothing is carried): the frame is drawn as while a piece
    /// is carried, and a square is read with the piece in hand apart from what lies there.
    void setCarrying(toolkit::ChildForm *piece);
    /// Whether it is drawn as while a piece is carried.
    bool isCarrying() const { return m_carried; }
    /// Shows a text beside the cursor until it is dismissed, the cursor leaves its square or the
    /// frame hides.
    void showNote(const QString &text);
    /// Hides the text shown beside the cursor; whether one was shown.
    bool dismissNote();
    /// The text shown beside the cursor now, if any.
    QString note() const;

    /// Puts the cursor on a square; nothing is told.
    void moveTo(Square square);
    /// Puts the cursor on the tray, around one of its pieces (the one it chooses there, or the
    /// piece in hand) or the tray itself; nothing is told. The frame stays around that place of
    /// the tray: the piece that lies there as the tray changes.
    void moveToTray(const QWidget &around);
    /// Gives the cursor's square's cell the accessibility focus, so that a screen reader speaks
    /// what stands there, unless it holds that cell already.
    void focusSquare();
    /// Tells assistive technology what just happened on the cursor's square.
    void announce(const QString &text);
    /// Notes that the keyboard focus went elsewhere, so that the next step gives the focus to
    /// its square's cell again.
    void focusLeft() { m_announcer.focusLeft(); }

    /// The name of a cell: what stands on its square, or what the cursor told.
    QString cellName(int cell) const;
    /// A screen reader read the row of a cell to present it (see Announcer).
    void rowRead(int cell) { m_announcer.rowRead(cell); }
    /// Where the cursor stands in words, as a message's cell says it once the message has been
    /// presented; by default what stands on its square.
    void setWhereInWords(std::function<QString()> words) { m_whereInWords = std::move(words); }
    /// What stands on a square, with the piece in hand apart.
    QString reading(Square square) const;
    /// Whether a cell has the accessibility focus.
    bool hasFocus(int cell) const { return cell == m_announcer.focusedCell(); }
    /// A cell's area in screen coordinates: its square, or the cursor's.
    QRect cellOnScreen(int cell) const;
    /// The cell of a square: row by row from rank 1, so that a cell's row is its square's rank
    /// less one, and its column its file's letter counted from a less one.
    static int cellOf(Square square)
    {
        return (square.rank - 1) * Square::kFiles + square.file - 1;
    }
    /// The square of a cell.
    static Square squareOf(int cell)
    {
        return {cell % Square::kFiles + 1, cell / Square::kFiles + 1};
    }
    /// The square's cell a cell lies on: its own, or the one a telling cell tells of.
    int squareCellOf(int cell) const { return m_announcer.squareCellOf(cell); }
    /// A square's telling cells, 0 and 1.
    int tellingCell(int squareCell, int turn) const
    {
        return m_announcer.tellingCell(squareCell, turn);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class FrameSide;
    void paintFrame(QPainter &painter) const;
    int bands() const;
    QList<toolkit::ChildForm *> trayPile() const;
    QRect target() const;
    void place();
    void scrollIntoView();
    void placeNote();

    BoardView m_view;
    toolkit::MdiClientArea *m_area;
    QWidget *m_pieces; // the pieces' parent, where the squares lie
    CursorPlace m_place;
    bool m_aroundCarried = false; // on the tray, around the piece in hand lying there
    std::function<QString()> m_whereInWords;
    Announcer m_announcer;
    QLabel *m_note;
    // The frame's four sides, top, bottom, left and right, each a window above every other that
    // paints all it covers: moving them repaints only what they uncover, where the frame itself,
    // see-through inside, would repaint every window beneath where it was and where it goes.
    std::array<QPointer<QWidget>, 4> m_sides;
    bool m_shown = false;
    QPointer<toolkit::ChildForm> m_carried; // the piece the keys carry
    bool m_placing = false;
};

} // namespace board
