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

bool isModifier(int key)
{
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_CapsLock:
        return true;
    default:
        return false;
    }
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
        m_focus->mousePressed();
        break;
    case QEvent::Shortcut:
        // Any shortcut, the board's or the panel's, ends what the keys wait for; "a1" goes to a1.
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
    if (isModifier(event.key()))
        return false;
    if (const std::optional<Input> input = m_input.key(event.keyCombination(), event.text())) {
        act(*input);
        return true;
    }
    endInput();
    // Keys with Ctrl, Alt or Meta stay the window commands and shortcuts they are.
    const std::optional<BoardCommand> command = commandOf(event.keyCombination());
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
    if (input.kind != Input::Kind::Nothing)
        m_focus->showCursor();
    switch (input.kind) {
    case Input::Kind::Nothing:
    case Input::Kind::Waiting:
        return;
    case Input::Kind::GoTo:
        return present(m_commands.goTo(input.square));
    case Input::Kind::Look:
        return present(m_commands.look(input.square));
    case Input::Kind::NoSquare:
        return present(Said::reading(say::noSuchSquare(input.text)));
    case Input::Kind::NoFile:
        return present(Said::reading(say::noSuchFile(input.text[0])));
    case Input::Kind::FindKind:
        return present(m_commands.whereAre(input.pieceKind));
    case Input::Kind::NoSuchKind:
        return present(Said::reading(say::noSuchKind(input.text[0])));
    case Input::Kind::Cancelled:
        return present(Said::reading(say::cancelled()));
    }
}

void BoardKeyboard::run(BoardCommand command)
{
    using enum BoardCommand;
    m_focus->keyUsed();
    endInput();
    // The first arrow shows where the cursor stands before it moves it.
    const bool wasShown = m_cursor->isShown();
    if (command != PieceMenu && command != Undo && command != Redo && command != PanelOrBoard)
        m_focus->showCursor();
    const auto step = [&](int files, int ranks) {
        present(wasShown ? m_commands.step(files, ranks) : Said::onSquare(m_cursor->square()));
    };
    switch (command) {
    case CursorLeft:
        return step(-1, 0);
    case CursorRight:
        return step(1, 0);
    case CursorUp:
        return step(0, 1);
    case CursorDown:
        return step(0, -1);
    case LiftOrPutDown:
        return present(m_commands.liftOrPutDown());
    case PutBack:
        return present(m_commands.putBack());
    case ToTray:
        return present(m_commands.putOnTray());
    case PileDown:
        return present(m_commands.walkPile(1));
    case PileUp:
        return present(m_commands.walkPile(-1));
    case CursorToTray:
        return present(m_commands.goToTray());
    case CursorToBoard:
        return present(m_commands.goToBoard());
    case LookAtSquare:
        m_input.lookAtSquare();
        return present(Said::reading(say::lookAt()));
    case ReadTray:
        return present(m_commands.readTray());
    case ReadRank:
        return present(m_commands.readRank());
    case ReadFile:
        return present(m_commands.readFile());
    case ReadDiagonals:
        return present(m_commands.readDiagonals());
    case ReadPosition:
        return present(m_commands.readPosition());
    case FindPiece:
        m_input.findKind();
        return present(Said::reading(say::findPiece()));
    case ReadLastMove:
        return present(m_commands.readLastMove());
    case ReadEarlierMove:
        return present(m_commands.readEarlierMove());
    case Undo:
        return present(m_commands.undo());
    case Redo:
        return present(m_commands.redo());
    case PanelOrBoard:
        return m_focus->switchToPanelOrBoard();
    case Help:
        return present(m_commands.help());
    case PieceMenu: {
        // The piece carried; else the piece chosen where the cursor stands, while it shows; else
        // the active piece.
        toolkit::ChildForm *piece = m_path.liftedPiece();
        if (!piece && m_cursor->isShown())
            piece = m_commands.chosen();
        else if (!piece)
            piece = qobject_cast<toolkit::ChildForm *>(m_focus->boardWindow());
        if (!piece || !BoardView::isPiece(*piece)) {
            m_focus->showCursor();
            return present(Said::reading(say::noPiece(m_cursor->where().place())));
        }
        return openMenu(piece, piece->mapToGlobal(piece->rect().center()), true);
    }
    }
}

void BoardKeyboard::present(const Said &said)
{
    if (m_menuShown) {
        m_toldAfterMenu.append(said);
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
        if (!said.text.isEmpty())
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
    m_menuShown = true;
    m_path.interrupt();
    {
        const BoardView &view = m_path.view();
        PieceMenu menu(m_path.history(), view, view.isOnTray(*piece), &m_forms.frame());
        menu.setAccessibleName(say::pieceMenu(*piece, view.placeOf(*piece)));
        if (fromKeys)
            menu.chooseFirstOnShow();
        choice = menu.choose(at);
    }
    m_menuShown = false;
    for (const Said &said : std::exchange(m_toldAfterMenu, {}))
        present(said);
    if (!choice || !target)
        return;
    switch (choice->kind) {
    case MenuChoice::Kind::Square:
        return present(m_commands.moveTo(*target, choice->square));
    case MenuChoice::Kind::Tray:
        return present(m_commands.moveToTray(*target));
    case MenuChoice::Kind::Undo:
        return present(m_commands.undo());
    case MenuChoice::Kind::Redo:
        return present(m_commands.redo());
    }
}

} // namespace board
