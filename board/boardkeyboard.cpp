#include "boardkeyboard.h"

#include "boardfocus.h"
#include "movepath.h"
#include "piecemenu.h"
#include "sentences.h"
#include "squarecursor.h"
#include "toolkit/forms.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHash>
#include <QKeyEvent>
#include <QShortcut>
#include <QWindow>

namespace board {

namespace {

// How long a typed "a1" waits for the 0 of "a10".
constexpr std::chrono::milliseconds kZeroWait{600};
// How long a message waits for the frame to have the keyboard back after a piece's menu (a window
// manager gives it back at once; a player who went to another program is told all the same).
constexpr std::chrono::milliseconds kTellAnyway{1000};

QHash<const toolkit::Forms *, BoardKeyboard *> &keyboards()
{
    static QHash<const toolkit::Forms *, BoardKeyboard *> keyboards;
    return keyboards;
}

} // namespace

BoardKeyboard &BoardKeyboard::attach(toolkit::Forms &forms, MovePath &path)
{
    return *new BoardKeyboard(forms, path);
}

BoardKeyboard *BoardKeyboard::of(const toolkit::Forms &forms)
{
    return keyboards().value(&forms);
}

BoardKeyboard::~BoardKeyboard()
{
    keyboards().remove(&m_forms);
}

BoardKeyboard::BoardKeyboard(toolkit::Forms &forms, MovePath &path)
    : QObject(&forms.frame()), m_forms(forms), m_path(path),
      m_cursor(new SquareCursor(forms, &forms.frame())),
      m_focus(new BoardFocus(forms, path.view(), *m_cursor, this)), m_commands(path, *m_cursor)
{
    keyboards().insert(&forms, this);
    // A message once presented gives way to where the cursor stands, as the keyboard coming back
    // to the board tells it: where-am-I gives that.
    m_cursor->setWhereInWords([this] {
        const Said here = m_commands.where();
        return here.text.isEmpty() ? m_cursor->reading(here.square) : here.text;
    });
    m_zeroWait.setSingleShot(true);
    m_zeroWait.setInterval(kZeroWait);
    connect(&m_zeroWait, &QTimer::timeout, this, [this] { act(m_input.expire()); });
    m_tellSoon.setSingleShot(true);
    m_tellSoon.setInterval(0);
    connect(&m_tellSoon, &QTimer::timeout, this, [this] { tellNow(false); });
    m_tellAnyway.setSingleShot(true);
    m_tellAnyway.setInterval(kTellAnyway);
    connect(&m_tellAnyway, &QTimer::timeout, this, [this] { tellNow(true); });
    // The frame has the keyboard back after a piece's menu: what waited is told.
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this] {
        if (m_telling)
            m_tellSoon.start();
    });
    connect(m_focus, &BoardFocus::told, this,
            [this](const QString &text) { present(Said::here(text)); });
    connect(&path, &MovePath::dropped, this,
            [this](toolkit::ChildForm &piece) { present(m_commands.dropped(piece)); });
    connect(&path, &MovePath::wentBack, this,
            [this](toolkit::ChildForm &piece, const Place &place) {
                present(m_commands.wentBack(piece, place));
            });
    connect(&path, &MovePath::newGamePlaced, this, [this] { present(Said::here(say::newGame())); });
    // Where the pointer rests on the board, on a piece or on the tray, a player who sees it
    // learns that there are keys.
    forms.frame().clientArea()->viewport()->setToolTip(say::keysTip());
    for (QMdiSubWindow *window : forms.frame().clientArea()->subWindowList()) {
        auto *form = qobject_cast<toolkit::ChildForm *>(window);
        if (form && (BoardView::isPiece(*form) || form == path.view().tray()))
            form->setToolTip(say::keysTip());
    }
    connect(&path, &MovePath::liftChanged, m_cursor,
            [this] { m_cursor->setCarrying(m_path.liftedPiece()); });
    connect(&path, &MovePath::boardChanged, m_cursor, &SquareCursor::boardChanged);
    connect(&forms.frame(), &toolkit::MdiForm::destroying, this, [this] {
        qApp->removeEventFilter(this);
        qApp->disconnect(this);
        m_telling.reset();
    });
    // The keys reach the active piece or tray, which has no use for them; a press of the mouse
    // anywhere ends what the keys do, as it puts a focus frame away.
    qApp->installEventFilter(this);
    for (const KeyRow &row : keyRows()) {
        if (!row.anywhere)
            continue;
        auto *shortcut = new QShortcut(QKeySequence(row.keys), &forms.frame());
        connect(shortcut, &QShortcut::activated, this,
                [this, command = *row.command] { run(command); });
    }
}

bool BoardKeyboard::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::TouchBegin: {
        // Once for each press, as it reaches the first object (it goes on to their parents); a
        // press in a piece's menu is part of choosing there.
        const ulong at = static_cast<QInputEvent *>(event)->timestamp();
        if (QApplication::activePopupWidget() || std::exchange(m_pressedAt, at) != at)
            enter(Device::Mouse);
        m_focus->mousePressed(watched, event->type() == QEvent::MouseButtonPress
                                           ? static_cast<QMouseEvent *>(event)->position().toPoint()
                                           : QPoint());
        break;
    }
    case QEvent::Shortcut:
        // Any shortcut, the board's or the panel's, ends what the keys wait for; "a1" goes to a1.
        // What was read beside the cursor goes, as with any key.
        enter(Device::Keys);
        m_cursor->dismissNote();
        m_focus->keyUsed();
        endInput();
        break;
    case QEvent::ContextMenu: {
        const auto &request = static_cast<QContextMenuEvent &>(*event);
        for (QObject *object = watched; object; object = object->parent()) {
            auto *form = qobject_cast<toolkit::ChildForm *>(object);
            if (!form)
                continue;
            if (request.reason() == QContextMenuEvent::Keyboard && form == m_focus->boardWindow()) {
                run(BoardCommand::PieceMenu);
                return true;
            }
            // From the mouse: the piece clicked.
            if (request.reason() != QContextMenuEvent::Keyboard && BoardView::isPiece(*form)) {
                openMenu(form, request.globalPos(), false);
                return true;
            }
            break;
        }
        break;
    }
    case QEvent::WindowActivate:
        if (watched == &m_forms.frame())
            m_focus->frameActivated();
        break;
    case QEvent::KeyPress:
        if (watched == m_focus->boardWindow() &&
            watched == m_forms.frame().clientArea()->activeSubWindow())
            return keyPressed(static_cast<QKeyEvent &>(*event));
        break;
    default:
        break;
    }
    return false;
}

void BoardKeyboard::enter(Device device)
{
    // A press in a piece's menu chooses there: the menu's input is still under way.
    if (device == Device::Mouse && QApplication::activePopupWidget())
        return;
    tellNow(true);
    if (device == Device::Keys) {
        m_endedAMove = m_path.endHold();
        return;
    }
    m_endedAMove = false;
    m_input.interrupt();
    m_zeroWait.stop();
    m_path.interrupt();
}

bool BoardKeyboard::keyPressed(const QKeyEvent &event)
{
    // The screen reader's own key, which it let through: no key of the board's.
    if (belongsToScreenReader(event.keyCombination()))
        return false;
    m_focus->keyUsed();
    // Shift and the other modifiers pressed alone are part of the next key.
    if (isModifierAlone(event.key()))
        return false;
    enter(Device::Keys);
    // Any key puts away what was read beside the cursor, but for the keys of a name still being
    // typed; Escape does no more, unless it has something else to end.
    const std::optional<BoardCommand> command = commandOf(event.keyCombination());
    if (command == BoardCommand::PutBack && m_input.waiting() == BoardInput::Waiting::Nothing &&
        !m_path.liftedPiece() && m_cursor->dismissNote())
        return true;
    if (const std::optional<Input> input = m_input.key(event.keyCombination(), event.text())) {
        if (input->kind != Input::Kind::Nothing && input->kind != Input::Kind::Waiting)
            m_cursor->dismissNote();
        act(*input);
        return true;
    }
    m_cursor->dismissNote();
    endInput();
    // Keys with Ctrl, Alt or Meta stay the window commands and shortcuts they are.
    if (command)
        run(*command);
    return command.has_value();
}

void BoardKeyboard::endInput()
{
    act(m_input.interrupt());
}

void BoardKeyboard::act(const Input &input)
{
    if (m_input.waitsForZero())
        m_zeroWait.start();
    else
        m_zeroWait.stop();
    if (input.kind != Input::Kind::Nothing) {
        m_focus->showCursor();
        present(m_commands.typed(input));
    }
}

void BoardKeyboard::run(BoardCommand command)
{
    using enum BoardCommand;
    const unsigned traits = traitsOf(command);
    m_focus->keyUsed();
    endInput();
    // Escape and Ctrl+Z in the middle of a move, the mouse's or the keys': ending it is all.
    if ((traits & OnlyEndsAMove) && (std::exchange(m_endedAMove, false) || m_path.interrupt()))
        return;
    const bool wasShown = m_cursor->isShown();
    if (traits & ShowsCursor)
        m_focus->showCursor();
    if (command == PanelOrBoard) {
        // Back on the board, the screen reader's focus goes to where the cursor stands, told
        // with what is in hand, after the window the keyboard landed in.
        if (m_focus->switchToPanelOrBoard())
            present(m_commands.where());
        return;
    }
    if (traits & WaitsForSquare)
        m_input.lookAtSquare();
    if (traits & WaitsForKind)
        m_input.findKind();
    if (command != PieceMenu)
        return present(m_commands.run(command, wasShown));
    if (toolkit::ChildForm *piece = m_commands.menuPiece(m_focus->boardWindow()))
        return openMenu(piece, piece->mapToGlobal(piece->rect().center()), true);
    m_focus->showCursor();
    present(Said::reading(say::noPiece(m_cursor->where().place())));
}

void BoardKeyboard::present(const Said &said)
{
    // The cursor goes at once where it is to be told; the words wait for the rest of the input.
    QString text = said.text;
    switch (said.at) {
    case Said::At::Square:
        m_cursor->moveTo(said.square);
        if (text.isEmpty())
            text = m_cursor->reading(said.square);
        break;
    case Said::At::Tray:
        if (said.around)
            m_cursor->moveToTray(*said.around);
        break;
    case Said::At::Here:
        break;
    }
    if (text.isEmpty())
        return;
    Telling &telling = m_telling ? *m_telling : m_telling.emplace();
    // A square the cursor went to on the way ("a1" ended by the next key) is told by what the
    // input tells after it.
    if (std::exchange(telling.squareAlone, false))
        telling.texts.removeLast();
    telling.squareAlone = telling.texts.isEmpty() && said.at == Said::At::Square &&
                          said.text.isEmpty() && !said.shown;
    telling.texts.append(text);
    telling.shown = telling.shown || said.shown;
    m_tellSoon.start();
}

void BoardKeyboard::tellNow(bool anyway)
{
    if (!m_telling)
        return;
    // Never while a piece's menu shows: its choice comes with it. Nor while the menu is going,
    // which would cut it off or be named after it, unless the frame is long in having the
    // keyboard back.
    if (m_inMenu || QApplication::activePopupWidget())
        return;
    const bool menuGoing = QGuiApplication::focusWindow() != m_forms.frame().windowHandle();
    if (menuGoing && !anyway) {
        if (!m_tellAnyway.isActive())
            m_tellAnyway.start();
        return;
    }
    m_tellSoon.stop();
    m_tellAnyway.stop();
    const Telling telling = *std::exchange(m_telling, std::nullopt);
    const QString text = say::inTurn(telling.texts);
    // Where the keyboard is: in the panel, the cursor moved silently.
    if (m_focus->tellInPanel(text))
        return;
    if (telling.squareAlone)
        m_cursor->focusSquare();
    else
        m_cursor->announce(text);
    if (telling.shown)
        m_cursor->showNote(text);
}

void BoardKeyboard::openMenu(toolkit::ChildForm *piece, QPoint at, bool fromKeys)
{
    // A move under way ends first. What that tells waits until the menu is gone, so that the
    // menu's first entry does not cut it off, and is told with what the choice tells.
    QPointer<toolkit::ChildForm> target(piece);
    m_path.interrupt();
    if (!m_menu)
        m_menu = new PieceMenu(&m_forms.frame());
    m_menu->prepare(*piece, m_path.history(), m_path.view());
    if (fromKeys)
        m_menu->chooseFirstOnShow();
    m_inMenu = true;
    const std::optional<MenuChoice> choice = m_menu->choose(at);
    m_inMenu = false;
    if (choice && target)
        present(m_commands.carryOut(*target, *choice));
    else if (fromKeys && !m_telling)
        // Shut with nothing chosen: the keyboard is back where the cursor stands, told as such.
        present(m_commands.where());
    if (m_telling)
        m_tellSoon.start();
}

} // namespace board
