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

namespace board {

namespace {

// How long a typed "a1" waits for the 0 of "a10".
constexpr std::chrono::milliseconds kZeroWait{600};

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
    m_zeroWait.setSingleShot(true);
    m_zeroWait.setInterval(kZeroWait);
    connect(&m_zeroWait, &QTimer::timeout, this, [this] { act(m_input.expire()); });
    connect(&path, &MovePath::dropped, this,
            [this](toolkit::ChildForm &piece) { present(m_commands.dropped(piece)); });
    connect(&path, &MovePath::wentBack, this,
            [this](toolkit::ChildForm &piece, const Place &place, bool byKeys) {
                present(m_commands.wentBack(piece, place, byKeys));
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
    connect(&path, &MovePath::boardChanged, m_cursor, &SquareCursor::dropChoice);
    connect(&forms.frame(), &toolkit::MdiForm::destroying, this,
            [this] { qApp->removeEventFilter(this); });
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
    case QEvent::TouchBegin:
        m_input.interrupt();
        m_zeroWait.stop();
        m_path.interrupt();
        m_focus->mousePressed(watched, event->type() == QEvent::MouseButtonPress
                                           ? static_cast<QMouseEvent *>(event)->position().toPoint()
                                           : QPoint());
        break;
    case QEvent::Shortcut:
        // Any shortcut, the board's or the panel's, ends what the keys wait for; "a1" goes to a1.
        // What was read beside the cursor goes, as with any key.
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

bool BoardKeyboard::keyPressed(const QKeyEvent &event)
{
    m_focus->keyUsed();
    // Shift and the other modifiers pressed alone are part of the next key.
    if (isModifierAlone(event.key()))
        return false;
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
    m_focus->keyUsed();
    endInput();
    const bool wasShown = m_cursor->isShown();
    if (command != PieceMenu && command != Undo && command != Redo && command != PanelOrBoard)
        m_focus->showCursor();
    if (command == PanelOrBoard) {
        // Back on the board, the screen reader's focus goes to where the cursor stands, told
        // with what is in hand, after the window the keyboard landed in.
        if (m_focus->switchToPanelOrBoard())
            present(m_commands.where());
        return;
    }
    if (command == LookAtSquare)
        m_input.lookAtSquare();
    if (command == FindPiece)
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
    if (m_toldAfterMenu) {
        m_toldAfterMenu->append(said);
        return;
    }
    switch (said.at) {
    case Said::At::Square:
        m_cursor->moveTo(said.square, said.text);
        break;
    case Said::At::Tray:
        if (said.around)
            m_cursor->moveToTray(*said.around, said.text);
        break;
    case Said::At::Here:
        if (!said.text.isEmpty() && !m_focus->tellInPanel(said.text))
            m_cursor->announce(said.text);
        break;
    }
    if (said.shown)
        m_cursor->showNote(said.text);
}

void BoardKeyboard::openMenu(toolkit::ChildForm *piece, QPoint at, bool fromKeys)
{
    // A move under way ends first. What that tells waits until the menu is gone, so that the
    // menu's first entry does not cut it off; then comes what the choice tells.
    QPointer<toolkit::ChildForm> target(piece);
    std::optional<MenuChoice> choice;
    m_toldAfterMenu.emplace();
    m_path.interrupt();
    if (!m_menu)
        m_menu = new PieceMenu(&m_forms.frame());
    m_menu->prepare(*piece, m_path.history(), m_path.view());
    if (fromKeys)
        m_menu->chooseFirstOnShow();
    choice = m_menu->choose(at);
    const QList<Said> told = *std::exchange(m_toldAfterMenu, std::nullopt);
    for (const Said &said : told)
        present(said);
    if (choice && target)
        present(m_commands.carryOut(*target, *choice));
    else if (fromKeys && told.isEmpty())
        // Shut with nothing chosen: the keyboard is back where the cursor stands, told as such.
        present(m_commands.where());
}

} // namespace board
