#pragma once

#include "boardview.h"
#include "squaretyping.h"
#include "toolkit/childform.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

class QKeyEvent;
class QMdiSubWindow;

namespace toolkit {
class Forms;
} // namespace toolkit

namespace board {

class MovePath;
class SquareCursor;

/// What the board's keys do: each key is one of these commands (see kBoardKeys).
enum class BoardCommand
{
    CursorLeft,
    CursorRight,
    CursorUp,
    CursorDown,
    LiftOrPutDown,
    PutBack,
    ToTray,
    PileDown,
    PileUp,
    CursorToTray,
    CursorToBoard,
    LookAtSquare,
    ReadTray,
    ReadRank,
    ReadFile,
    ReadDiagonals,
    ReadPosition,
    FindPiece,
    ReadLastMove,
    ReadEarlierMove,
    PieceMenu,
    Undo,
    Redo,
    PanelOrBoard,
    Help,
};

/// The board played from the keyboard while a piece or the tray is the active window: a cursor
/// walks the squares and typed square names (a file letter and a rank), and the tray; on a square
/// or the tray it walks the pieces lying there from the top down; it lifts the piece chosen,
/// carries it and puts it down, back where it was or on the tray, and reads squares (also one
/// typed, without moving), ranks, files, diagonals, the position, where the pieces of a kind
/// lie, the tray and the moves; F6
/// takes the keyboard between the panel and the board; Ctrl+Z and Ctrl+Y (or Ctrl+Shift+Z) undo
/// and redo; a piece's own menu (right click, the Menu key, Shift+F10) moves it without a drag;
/// F1 tells the keys. It only asks the move path for moves, and tells assistive technology what
/// happened through the cursor, a piece dropped with the mouse too.
class BoardKeyboard : public QObject
{
    Q_OBJECT
public:
    /// Lets the keyboard play on the board of a runtime whose move path is attached; lives as
    /// long as the frame.
    static BoardKeyboard &attach(toolkit::Forms &forms, MovePath &path);
    /// The keyboard of a runtime, if one was attached.
    static BoardKeyboard *of(const toolkit::Forms &forms);
    ~BoardKeyboard() override;

    /// Tells assistive technology what just happened elsewhere (the panel's switches), and shows
    /// it beside the cursor while that shows.
    void tell(const QString &text) { tellAndShow(text); }

    /// The cursor the keys move.
    SquareCursor &cursor() const { return *m_cursor; }

    /// Carries out a command, as its key does.
    void run(BoardCommand command);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    BoardKeyboard(toolkit::Forms &forms, MovePath &path);

    bool keyPressed(const QKeyEvent &event);
    void welcome();
    void showCursor();
    void step(int files, int ranks);
    void goTo(Square square);
    void arrive(Square square);
    QList<toolkit::ChildForm *> pile() const;
    Place cursorPlace() const;
    void walkPile(int by);
    void goToTray();
    void goToBoard();
    QString arrived(const toolkit::ChildForm &piece) const;
    void goToRankOne();
    void tellAndShow(const QString &text);
    void liftOrPutDown();
    void putBack();
    void putOnTray();
    QStringList occupied(Square from, int files, int ranks, Square except = {}) const;
    void readRank();
    void readFile();
    void readDiagonals();
    void readEarlierMove();
    void readPosition();
    bool findPiece(const QKeyEvent &event);
    void dropped(toolkit::ChildForm &piece);
    void activated(QMdiSubWindow *window);
    void switchToPanelOrBoard();
    void undoOrRedo(bool undo);
    toolkit::ChildForm *menuPiece() const;
    void openMenu(toolkit::ChildForm &piece, QPoint at, bool fromKeys);

    toolkit::Forms &m_forms;
    MovePath &m_path;
    const BoardView &m_view;
    SquareCursor *m_cursor;
    SquareTyping m_typing;
    QPointer<QMdiSubWindow> m_lastOnBoard;
    bool m_cursorFollowsActive = true; // at start-up and after the mouse
    bool m_welcomed = false;
    bool m_keysUsed = false;
    bool m_looking = false; // the next square typed is read, not gone to
    bool m_finding = false; // the next key is a piece's letter
    int m_depth = 0;        // the piece chosen on the cursor's square or tray, from the top
    int m_movesBack = 0;    // the move last read, counted back from the last one
    const void *m_movesReadFrom = nullptr; // the last step when they were read
    Square m_rankOne;                      // typed, waiting whether a 0 follows
    QTimer m_rankOneTimer;
};

} // namespace board
