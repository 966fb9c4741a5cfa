#pragma once

#include "boardcommands.h"
#include "boardinput.h"
#include "keymap.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <optional>

class QKeyEvent;

namespace toolkit {
class ChildForm;
class Forms;
} // namespace toolkit

namespace board {

class BoardFocus;
class MovePath;
class PieceMenu;
class SquareCursor;

/// The board played from the keyboard while a piece or the tray is the active window: each key
/// is a row of the key map, run as one of the board's commands; typed squares, V and L wait for
/// more keys in one value (BoardInput), which any other key, any shortcut and any press of the
/// mouse ends. A piece's own menu (right click, the Menu key, Shift+F10) moves a piece without a
/// drag. What a command or the move path has to tell is presented in one place: the cursor goes
/// where it is to be told, and a reading is shown beside it.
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
    void tell(const QString &text) { present(Said::reading(text)); }

    /// The cursor the keys move, and what the keys wait for.
    SquareCursor &cursor() const { return *m_cursor; }
    const BoardInput &input() const { return m_input; }

    /// Carries out a command, as its key does.
    void run(BoardCommand command);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    BoardKeyboard(toolkit::Forms &forms, MovePath &path);

    bool keyPressed(const QKeyEvent &event);
    void act(const Input &input);
    void endInput();
    void present(const Said &said);
    void openMenu(toolkit::ChildForm *piece, QPoint at, bool fromKeys);

    toolkit::Forms &m_forms;
    MovePath &m_path;
    SquareCursor *m_cursor;
    BoardFocus *m_focus;
    BoardCommands m_commands;
    BoardInput m_input;
    QTimer m_zeroWait;                          // how long "a1" waits for the 0 of "a10"
    std::optional<QList<Said>> m_toldAfterMenu; // while a piece's menu shows
    QPointer<PieceMenu> m_menu;                 // made at its first opening, kept with the frame
};

} // namespace board
