#pragma once

#include "boardview.h"

#include <QObject>
#include <QPoint>
#include <QPointer>

#include <array>

class QMdiSubWindow;

namespace toolkit {
class ChildForm;
class Forms;
} // namespace toolkit

namespace board {

class SquareCursor;

/// Where the keyboard is: on the board (a piece or the tray is the active window, the last one
/// being the board's window for the keys), or elsewhere (the panel). It takes the keyboard
/// between the board and the panel (F6), tells once at start-up what orients a player, shows the
/// cursor where a player's attention is, and keeps the screen reader's focus on the board's
/// table while the keyboard goes from one of the board's windows to another.
class BoardFocus : public QObject
{
    Q_OBJECT
public:
    BoardFocus(toolkit::Forms &forms, const BoardView &view, SquareCursor &cursor, QObject *parent);

    /// The board's window that has the keyboard for the board's keys, if any.
    QMdiSubWindow *boardWindow() const { return m_lastOnBoard; }
    /// Whether a key went to the board; the start-up's words are then not needed.
    void keyUsed() { m_keysUsed = true; }
    /// The frame took the keyboard: the first time, the player hears what orients.
    void frameActivated();
    /// The mouse was pressed on an object at a point of it: the cursor hides, and appears next
    /// on the square pressed where that was the board itself, else on the active piece.
    void mousePressed(const QObject *on, QPoint at);
    /// Shows the cursor, if hidden, where the player's attention is: after start-up or the mouse
    /// on the active piece's square (or the square of the board pressed), else where the keys
    /// left it.
    void showCursor();
    /// F6: the keyboard goes from the board to the panel (what is told there), or back: whether
    /// it came back to the board.
    bool switchToPanelOrBoard();
    /// Where the keyboard is in the panel, tells a message there, not on the board: one of two
    /// texts of the panel takes the screen reader's focus in turn, named by it. Whether it was
    /// told.
    bool tellInPanel(const QString &text);
    /// Whether the keyboard is in the panel.
    bool keyboardInPanel() const;

Q_SIGNALS:
    /// What orients a player: the start-up's words, the panel's keys as the keyboard comes into
    /// the panel.
    void told(const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showFirstRank();
    void activated(QMdiSubWindow *window);
    void enterPanel(toolkit::ChildForm &panel);
    void focusChanged(QWidget *now);

    toolkit::Forms &m_forms;
    const BoardView &m_view;
    SquareCursor &m_cursor;
    QPointer<QMdiSubWindow> m_lastOnBoard;
    std::array<QPointer<QWidget>, 2> m_panelTexts; // made at the first message in the panel
    int m_panelTold = 1;                           // the one told last
    bool m_cursorFollowsActive = true;             // at start-up and after the mouse
    Square m_pressed;                              // a square of the board pressed, not a piece
    bool m_enteringPanel = false;                  // F6 is activating the panel
    bool m_welcomed = false;
    bool m_keysUsed = false;
    bool m_mouseUsed = false;
};

} // namespace board
