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
/// drag.
///
/// Every input comes through one door, enter(), before anything reads the board: what the input
/// before it had to tell is told then, and whatever the other device has under way ends first (a
/// key lets go of a piece the mouse holds; a press of the mouse puts back a piece the keys carry
/// and forgets what they wait for). What an input has to tell, a command's words, a put-back, a
/// drop, is gathered in the order it happened into one message, told once the input is handled:
/// after the event that brought it, and after a piece's menu is gone and the frame has the
/// keyboard again. It is told where the keyboard is, in the panel or on the board, where the
/// cursor goes; a reading is also shown beside the cursor.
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
    /// Whether a message is gathered and not told yet: the input that makes it is not over.
    bool isTelling() const { return m_telling.has_value(); }

    /// Carries out a command, as its key does.
    void run(BoardCommand command);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    BoardKeyboard(toolkit::Forms &forms, MovePath &path);

    enum class Device
    {
        Keys,
        Mouse
    };
    // What one input has to tell, in the order it happened.
    struct Telling
    {
        QStringList texts;
        bool squareAlone = false; // only the square the cursor went to, heard by what stands there
        bool shown = false;       // a reading, shown beside the cursor too
    };

    void enter(Device device);
    bool keyPressed(const QKeyEvent &event);
    void act(const Input &input);
    void endInput();
    void present(const Said &said);
    void tellNow(bool anyway);
    void openMenu(toolkit::ChildForm *piece, QPoint at, bool fromKeys);

    toolkit::Forms &m_forms;
    MovePath &m_path;
    SquareCursor *m_cursor;
    BoardFocus *m_focus;
    BoardCommands m_commands;
    BoardInput m_input;
    QTimer m_zeroWait;                // how long "a1" waits for the 0 of "a10"
    std::optional<Telling> m_telling; // what the input under way has to tell
    QTimer m_tellSoon;                // once the event that brought the input is handled
    QTimer m_tellAnyway;              // should the frame not have the keyboard back by then
    bool m_endedAMove = false;        // the door ended a move under way for this input
    bool m_inMenu = false;            // a piece's menu shows
    ulong m_pressedAt = 0;            // the time of the last press of the mouse that came in
    QPointer<PieceMenu> m_menu;       // made at its first opening, kept with the frame
};

} // namespace board
