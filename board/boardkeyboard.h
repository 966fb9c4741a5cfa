#pragma once

#include "boardview.h"
#include "toolkit/childform.h"

#include <QObject>
#include <QPointer>

class QKeyEvent;
class QMdiSubWindow;

namespace toolkit {
class Forms;
} // namespace toolkit

namespace board {

class MoveHistory;
class SquareCursor;

/// The board played from the keyboard while a piece or the tray is the active window: a cursor
/// walks the squares, picks up the topmost piece of its square, carries it and puts it down,
/// back where it was or on the tray, and reads squares, ranks, the position, the tray and the last
/// move; F6 takes the keyboard between the panel and the board; Ctrl+Z and Ctrl+Y (or
/// Ctrl+Shift+Z) undo and redo; a piece's own menu (right click, the Menu key, Shift+F10) moves it
/// without a drag. Every move becomes a step of the history. Everything that happens is told to
/// assistive technology through the cursor's square, a piece dropped with the mouse too.
class BoardKeyboard : public QObject
{
    Q_OBJECT
public:
    /// Lets the keyboard play on the board of a runtime whose pieces and tray exist and whose
    /// history is kept; lives as long as the frame.
    static BoardKeyboard &attach(toolkit::Forms &forms);

    /// The cursor the keys move.
    SquareCursor &cursor() const { return *m_cursor; }
    /// The piece the keyboard carries, if any.
    toolkit::ChildForm *liftedPiece() const { return m_lift.piece; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit BoardKeyboard(toolkit::Forms &forms);

    bool keyPressed(const QKeyEvent &event);
    void showCursor();
    void step(int columns, int rows);
    bool typed(QChar character);
    void goTo(Square square);
    void liftOrPutDown();
    void putBack();
    void putOnTray();
    void readRank();
    void readPosition();
    void dropped(toolkit::ChildForm &piece);
    void activated(QMdiSubWindow *window);
    void switchToPanelOrBoard();
    void undoOrRedo(bool undo);
    void openMenu(toolkit::ChildForm &piece, QPoint at);
    void moveToSquare(toolkit::ChildForm &piece, Square square);
    void moveToTray(toolkit::ChildForm &piece);

    // The piece the keys carry: where its corner lay, in twips, and on which square.
    struct Lift
    {
        QPointer<toolkit::ChildForm> piece;
        QPoint from;
        Square square;
    };

    toolkit::Forms &m_forms;
    BoardView m_view;
    MoveHistory &m_history;
    SquareCursor *m_cursor;
    Lift m_lift;
    QChar m_file;   // a file letter typed, waiting for its rank
    QString m_rank; // the rank's digits typed so far
    QPointer<QMdiSubWindow> m_lastOnBoard;
};

} // namespace board
