#include "boardkeyboard.h"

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

#include <functional>

namespace board {

namespace {

// The board's keys. Those with a modifier work from anywhere in the frame, as shortcuts; the
// others act while a piece or the tray is the active window. Letters a to j and digits type
// squares: no command takes them.
struct BoardKey
{
    QKeyCombination keys;
    BoardCommand command;
    bool shortcut = false;
};

const BoardKey kBoardKeys[] = {
    {Qt::Key_Left, BoardCommand::CursorLeft},
    {Qt::Key_Right, BoardCommand::CursorRight},
    {Qt::Key_Up, BoardCommand::CursorUp},
    {Qt::Key_Down, BoardCommand::CursorDown},
    {Qt::Key_Space, BoardCommand::LiftOrPutDown},
    {Qt::Key_Return, BoardCommand::LiftOrPutDown},
    {Qt::Key_Enter, BoardCommand::LiftOrPutDown},
    {Qt::Key_Escape, BoardCommand::PutBack},
    {Qt::Key_Delete, BoardCommand::ToTray},
    {Qt::Key_T, BoardCommand::ReadTray},
    {Qt::Key_R, BoardCommand::ReadRank},
    {Qt::Key_P, BoardCommand::ReadPosition},
    {Qt::Key_U, BoardCommand::ReadLastMove},
    {Qt::SHIFT | Qt::Key_F10, BoardCommand::PieceMenu},
    // The rules text keeps Ctrl+Z for its own typing: Qt gives a text box the standard editing
    // keys before any shortcut.
    {Qt::CTRL | Qt::Key_Z, BoardCommand::Undo, true},
    {Qt::CTRL | Qt::Key_Y, BoardCommand::Redo, true},
    {Qt::CTRL | Qt::SHIFT | Qt::Key_Z, BoardCommand::Redo, true},
    {Qt::Key_F6, BoardCommand::PanelOrBoard, true},
};

// How long a typed "a1" waits for the 0 of "a10".
constexpr std::chrono::milliseconds kRankTenWait{600};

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
    : QObject(&forms.frame()), m_forms(forms), m_path(path), m_view(path.view()),
      m_cursor(new SquareCursor(forms, &forms.frame()))
{
    keyboards().insert(&forms, this);
    m_rankOneTimer.setSingleShot(true);
    m_rankOneTimer.setInterval(kRankTenWait);
    connect(&m_rankOneTimer, &QTimer::timeout, this, &BoardKeyboard::goToRankOne);
    QMdiArea *area = forms.frame().clientArea();
    connect(&path, &MovePath::dropped, this, &BoardKeyboard::dropped);
    connect(&path, &MovePath::newGamePlaced, this, [this] { m_cursor->announce(say::newGame()); });
    connect(&path, &MovePath::liftChanged, m_cursor,
            [this] { m_cursor->setCarrying(m_path.liftedPiece()); });
    activated(area->activeSubWindow());
    connect(area, &QMdiArea::subWindowActivated, this, &BoardKeyboard::activated);
    // The windows go after the frame, and Qt activates others as each goes: no longer listened to.
    connect(&forms.frame(), &toolkit::MdiForm::destroying, this, [this, area] {
        area->disconnect(this);
        qApp->removeEventFilter(this);
    });
    // The keys reach the active piece or tray, which has no use for them; a press of the mouse
    // anywhere puts the keyboard's cursor away, as it does a focus frame.
    qApp->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, m_cursor, &SquareCursor::focusLeft);
    for (const BoardKey &key : kBoardKeys) {
        if (!key.shortcut)
            continue;
        auto *shortcut = new QShortcut(QKeySequence(key.keys), &forms.frame());
        connect(shortcut, &QShortcut::activated, this,
                [this, command = key.command] { run(command); });
    }
}

bool BoardKeyboard::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::TouchBegin:
        // The mouse ends a lift: the piece stays where the keys carried it, one move.
        m_path.putDown();
        m_cursor->hideFrame();
        m_cursorFollowsActive = true;
        m_typing.forget();
        m_rankOneTimer.stop();
        m_rankOne = {};
        break;
    case QEvent::ContextMenu: {
        const auto &request = static_cast<QContextMenuEvent &>(*event);
        for (QObject *object = watched; object; object = object->parent()) {
            auto *form = qobject_cast<toolkit::ChildForm *>(object);
            if (!form)
                continue;
            // From the keyboard (the Menu key): the topmost piece on the cursor's square; from
            // the mouse: the piece clicked.
            if (request.reason() == QContextMenuEvent::Keyboard && form == m_lastOnBoard.data()) {
                run(BoardCommand::PieceMenu);
                return true;
            }
            if (request.reason() != QContextMenuEvent::Keyboard && BoardView::isPiece(*form)) {
                openMenu(*form, request.globalPos());
                return true;
            }
            break;
        }
        break;
    }
    case QEvent::KeyPress:
        if (watched == m_lastOnBoard.data() &&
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
    // Keys with Ctrl, Alt or Meta stay the window commands and shortcuts they are.
    const Qt::KeyboardModifiers modifiers =
        event.modifiers() & ~(Qt::KeypadModifier | Qt::GroupSwitchModifier);
    if (modifiers & ~Qt::ShiftModifier)
        return false;
    const QString text = event.text().toLower();
    if (text.size() == 1 && m_typing.takes(text[0])) {
        showCursor();
        const Square square = m_typing.feed(text[0]);
        m_rankOneTimer.stop();
        const Square rankOne = std::exchange(m_rankOne, {});
        if (square.isValid() && m_typing.isOpen()) {
            // "a1": the cursor goes there once it is clear that no 0 follows, so that "a10" is
            // told once.
            m_rankOne = square;
            m_rankOneTimer.start();
        } else if (square.isValid()) {
            goTo(square);
        } else if (!m_typing.refused().isEmpty()) {
            tellAndShow(say::noSuchSquare(m_typing.refused()));
        } else if (rankOne.isValid()) {
            goTo(rankOne); // "a1", then the next square's letter
        }
        return true;
    }
    // Any other key goes to a rank-1 square typed, then forgets a square half typed.
    goToRankOne();
    m_typing.forget();
    for (const BoardKey &key : kBoardKeys) {
        // Shift changes nothing but where a key asks for it.
        if (key.shortcut || key.keys.key() != event.key() ||
            (key.keys.keyboardModifiers() != modifiers && key.keys.keyboardModifiers() != 0))
            continue;
        run(key.command);
        return true;
    }
    // A letter past the board's files that no command takes.
    if (text.size() == 1 && text[0] > u'j' && text[0] <= u'z') {
        showCursor();
        tellAndShow(say::noSuchFile(text[0]));
        return true;
    }
    return false;
}

void BoardKeyboard::goToRankOne()
{
    m_rankOneTimer.stop();
    if (const Square square = std::exchange(m_rankOne, {}); square.isValid())
        goTo(square);
}

void BoardKeyboard::run(BoardCommand command)
{
    goToRankOne();
    switch (command) {
    case BoardCommand::CursorLeft:
        return step(-1, 0);
    case BoardCommand::CursorRight:
        return step(1, 0);
    case BoardCommand::CursorUp:
        return step(0, 1);
    case BoardCommand::CursorDown:
        return step(0, -1);
    case BoardCommand::LiftOrPutDown:
        showCursor();
        return liftOrPutDown();
    case BoardCommand::PutBack:
        return putBack();
    case BoardCommand::ToTray:
        showCursor();
        return putOnTray();
    case BoardCommand::ReadTray:
        showCursor();
        return tellAndShow(m_view.describeTray());
    case BoardCommand::ReadRank:
        showCursor();
        return readRank();
    case BoardCommand::ReadPosition:
        showCursor();
        return readPosition();
    case BoardCommand::ReadLastMove:
        showCursor();
        return tellAndShow(m_path.lastMove());
    case BoardCommand::PieceMenu:
        if (toolkit::ChildForm *piece = menuPiece())
            openMenu(*piece, piece->mapToGlobal(piece->rect().center()));
        return;
    case BoardCommand::Undo:
        return undoOrRedo(true);
    case BoardCommand::Redo:
        return undoOrRedo(false);
    case BoardCommand::PanelOrBoard:
        return switchToPanelOrBoard();
    }
}

void BoardKeyboard::showCursor()
{
    if (m_cursor->isShown())
        return;
    // It appears where the player's attention is: after the mouse, on the active piece's square;
    // else where the keys left it.
    Square start;
    if (auto *active =
            qobject_cast<toolkit::ChildForm *>(m_forms.frame().clientArea()->activeSubWindow());
        active && BoardView::isPiece(*active) && m_cursorFollowsActive)
        start = m_view.squareOf(*active);
    m_cursorFollowsActive = false;
    if (!start.isValid())
        start = m_cursor->square();
    m_cursor->showAt(start);
}

void BoardKeyboard::step(int files, int ranks)
{
    // The first key shows where the cursor stands before it moves it.
    if (!m_cursor->isShown()) {
        showCursor();
        m_cursor->moveTo(m_cursor->square());
        return;
    }
    const Square next = m_cursor->square().step(files, ranks);
    if (!next.isValid()) {
        tellAndShow(say::edge(m_view.describe(m_cursor->square())));
        return;
    }
    goTo(next);
}

void BoardKeyboard::tellAndShow(const QString &text)
{
    m_cursor->announce(text);
    m_cursor->showNote(text);
}

void BoardKeyboard::goTo(Square square)
{
    m_path.carry(square);
    m_cursor->moveTo(square);
}

void BoardKeyboard::liftOrPutDown()
{
    const Square square = m_cursor->square();
    if (toolkit::ChildForm *piece = m_path.putDown()) {
        m_cursor->announce(say::movedTo(*piece, {Place::Kind::Square, square}));
        return;
    }
    const QList<toolkit::ChildForm *> pieces = m_view.piecesOn(square);
    if (pieces.isEmpty()) {
        tellAndShow(say::nothingToLift(square));
        return;
    }
    m_path.lift(*pieces.first(), square);
    m_cursor->announce(say::lifted(*pieces.first(), square));
}

void BoardKeyboard::putBack()
{
    const Square from = m_path.liftedFrom();
    if (toolkit::ChildForm *piece = m_path.putBack())
        m_cursor->moveTo(from, say::back(*piece, {Place::Kind::Square, from}));
    else
        tellAndShow(say::nothingLifted());
}

void BoardKeyboard::putOnTray()
{
    toolkit::ChildForm *piece = m_path.liftedPiece();
    if (!piece) {
        tellAndShow(say::nothingLifted());
        return;
    }
    m_path.moveToTray(*piece);
    m_cursor->announce(say::movedTo(*piece, {Place::Kind::Tray, {}}));
}

void BoardKeyboard::readRank()
{
    const int rank = m_cursor->square().rank;
    QStringList occupied;
    for (int file = 1; file <= Square::kFiles; ++file) {
        if (!m_view.piecesOn({file, rank}).isEmpty())
            occupied << m_view.describe({file, rank});
    }
    tellAndShow(
        QStringLiteral("Fila ") + QString::number(rank) + QStringLiteral(": ") +
        (occupied.isEmpty() ? QStringLiteral("vacía") : occupied.join(QStringLiteral("; "))));
}

void BoardKeyboard::readPosition()
{
    QList<std::pair<const toolkit::ChildForm *, Square>> onBoard;
    for (int rank = 1; rank <= Square::kRanks; ++rank) {
        for (int file = 1; file <= Square::kFiles; ++file) {
            for (const toolkit::ChildForm *piece : m_view.piecesOn({file, rank}))
                onBoard.append({piece, {file, rank}});
        }
    }
    tellAndShow(QStringLiteral("Posición. ") + say::position(onBoard) + QStringLiteral(". ") +
                m_view.describeTray());
}

void BoardKeyboard::dropped(toolkit::ChildForm &piece)
{
    const Place place = m_view.placeOf(piece);
    if (place.kind == Place::Kind::Square)
        m_cursor->moveTo(place.square, say::movedTo(piece, place));
    else
        m_cursor->announce(say::movedTo(piece, place));
}

void BoardKeyboard::activated(QMdiSubWindow *window)
{
    auto *form = qobject_cast<toolkit::ChildForm *>(window);
    if (form && (BoardView::isPiece(*form) || form == m_view.tray()))
        m_lastOnBoard = window;
    else if (window)
        m_cursor->hideFrame(); // the keyboard went to the panel
}

void BoardKeyboard::switchToPanelOrBoard()
{
    QMdiArea *area = m_forms.frame().clientArea();
    toolkit::ChildForm *panel = m_forms.find(u"Form1");
    if (panel && area->activeSubWindow() != panel) {
        area->setActiveSubWindow(panel);
        return;
    }
    QMdiSubWindow *board = m_lastOnBoard ? m_lastOnBoard.data() : m_view.tray();
    if (board)
        area->setActiveSubWindow(board);
}

void BoardKeyboard::undoOrRedo(bool undo)
{
    const QString told = undo ? m_path.undo() : m_path.redo();
    // The cursor follows the piece that went back or forth, if it stands on a square.
    const toolkit::ChildForm *piece = m_path.undoneOrRedone();
    if (const Place place = piece ? m_view.placeOf(*piece) : Place{};
        place.kind == Place::Kind::Square)
        m_cursor->moveTo(place.square, told);
    else
        m_cursor->announce(told);
    m_cursor->showNote(told);
}

toolkit::ChildForm *BoardKeyboard::menuPiece() const
{
    // The piece under the cursor, while the cursor shows; else the active piece.
    if (m_cursor->isShown()) {
        const QList<toolkit::ChildForm *> pieces = m_view.piecesOn(m_cursor->square());
        return pieces.isEmpty() ? nullptr : pieces.first();
    }
    auto *active = qobject_cast<toolkit::ChildForm *>(m_lastOnBoard.data());
    return active && BoardView::isPiece(*active) ? active : nullptr;
}

void BoardKeyboard::openMenu(toolkit::ChildForm &piece, QPoint at)
{
    // A piece carried by the keys goes back first, and says so.
    const Square from = m_path.liftedFrom();
    if (toolkit::ChildForm *back = m_path.finishMoveUnderWay())
        m_cursor->moveTo(from, say::back(*back, {Place::Kind::Square, from}));
    // The choice is carried out once the menu has gone and the keyboard is back on the piece, so
    // that what is told of it comes after the piece's own focus.
    std::function<void()> chosen;
    QPointer<toolkit::ChildForm> target(&piece);
    {
        PieceMenu menu(m_path.history(), m_view, m_view.isOnTray(piece), &m_forms.frame());
        connect(&menu, &PieceMenu::squareChosen, this, [&](Square square) {
            chosen = [this, target, square] {
                if (target) {
                    m_path.moveTo(*target, square);
                    m_cursor->moveTo(square, say::movedTo(*target, {Place::Kind::Square, square}));
                }
            };
        });
        connect(&menu, &PieceMenu::trayChosen, this, [&] {
            chosen = [this, target] {
                if (target) {
                    m_path.moveToTray(*target);
                    m_cursor->announce(say::movedTo(*target, {Place::Kind::Tray, {}}));
                }
            };
        });
        connect(&menu, &PieceMenu::undoChosen, this, [&] {
            chosen = [this] {
                undoOrRedo(true);
            };
        });
        connect(&menu, &PieceMenu::redoChosen, this, [&] {
            chosen = [this] {
                undoOrRedo(false);
            };
        });
        menu.exec(at);
    }
    if (chosen)
        chosen();
}

} // namespace board
