#include "boardkeyboard.h"

#include "movepath.h"
#include "piecemenu.h"
#include "sentences.h"
#include "squarecursor.h"
#include "toolkit/forms.h"
#include "toolkit/label.h"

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
    {Qt::Key_PageDown, BoardCommand::PileDown},
    {Qt::Key_PageUp, BoardCommand::PileUp},
    {Qt::Key_End, BoardCommand::CursorToTray},
    {Qt::Key_Home, BoardCommand::CursorToBoard},
    {Qt::Key_V, BoardCommand::LookAtSquare},
    {Qt::Key_T, BoardCommand::ReadTray},
    // With Shift first: the key alone also answers with Shift held.
    {Qt::SHIFT | Qt::Key_R, BoardCommand::ReadFile},
    {Qt::Key_R, BoardCommand::ReadRank},
    {Qt::Key_X, BoardCommand::ReadDiagonals},
    {Qt::Key_P, BoardCommand::ReadPosition},
    {Qt::Key_L, BoardCommand::FindPiece},
    {Qt::SHIFT | Qt::Key_U, BoardCommand::ReadEarlierMove},
    {Qt::Key_U, BoardCommand::ReadLastMove},
    {Qt::SHIFT | Qt::Key_F10, BoardCommand::PieceMenu},
    // The rules text keeps Ctrl+Z for its own typing: Qt gives a text box the standard editing
    // keys before any shortcut.
    {Qt::CTRL | Qt::Key_Z, BoardCommand::Undo, true},
    {Qt::CTRL | Qt::Key_Y, BoardCommand::Redo, true},
    {Qt::CTRL | Qt::SHIFT | Qt::Key_Z, BoardCommand::Redo, true},
    {Qt::Key_F6, BoardCommand::PanelOrBoard, true},
    {Qt::Key_F1, BoardCommand::Help, true},
};

// The letters that name a kind after L, as Spanish notation writes them; the two new pieces are
// the letters of the pieces they grow from, with Shift.
struct KindLetter
{
    Qt::Key key;
    bool shift;
    PieceKind kind;
};

const KindLetter kKindLetters[] = {
    {Qt::Key_R, false, PieceKind::Rey},     {Qt::Key_D, false, PieceKind::Dama},
    {Qt::Key_T, false, PieceKind::Torre},   {Qt::Key_T, true, PieceKind::Torrebalo},
    {Qt::Key_A, false, PieceKind::Alfil},   {Qt::Key_A, true, PieceKind::Alfilobalo},
    {Qt::Key_C, false, PieceKind::Caballo}, {Qt::Key_P, false, PieceKind::Peon},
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
    if (forms.frame().isActiveWindow())
        welcome();
    connect(qApp, &QApplication::focusChanged, m_cursor, [this](QWidget *, QWidget *now) {
        // Between two of the frame's windows the keyboard is nowhere for a moment; a piece's
        // menu gives it back to the piece.
        if ((!now && QApplication::activeWindow() == &m_forms.frame()) ||
            qobject_cast<PieceMenu *>(now))
            return;
        // A piece a move activated, or the one a menu gave the keyboard back to, is still the
        // board's.
        auto *form = now ? qobject_cast<toolkit::ChildForm *>(now) : nullptr;
        if (form && m_cursor->isShown() && (BoardView::isPiece(*form) || form == m_view.tray()))
            m_cursor->focusMovedOnBoard();
        else
            m_cursor->focusLeft();
    });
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
        m_finding = false;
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
                openMenu(*form, request.globalPos(), false);
                return true;
            }
            break;
        }
        break;
    }
    case QEvent::WindowActivate:
        if (watched == &m_forms.frame())
            welcome();
        break;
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
    m_keysUsed = true;
    // Keys with Ctrl, Alt or Meta stay the window commands and shortcuts they are.
    const Qt::KeyboardModifiers modifiers =
        event.modifiers() & ~(Qt::KeypadModifier | Qt::GroupSwitchModifier);
    if (modifiers & ~Qt::ShiftModifier)
        return false;
    // Shift and the other modifiers pressed alone are part of the next key.
    switch (event.key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_CapsLock:
        return false;
    default:
        break;
    }
    // After L, a letter names a kind (files a, c and d among them).
    if (std::exchange(m_finding, false) && findPiece(event))
        return true;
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
            arrive(square);
        } else if (!m_typing.refused().isEmpty()) {
            tellAndShow(say::noSuchSquare(m_typing.refused()));
        } else if (rankOne.isValid()) {
            arrive(rankOne); // "a1", then the next square's letter
        }
        return true;
    }
    // Any other key goes to a rank-1 square typed, then forgets a square half typed, and a
    // square to be read.
    goToRankOne();
    m_typing.forget();
    m_looking = false;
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

void BoardKeyboard::welcome()
{
    // Told once, when the frame first has the keyboard, after what Qt tells of the windows then:
    // what orients a player.
    // A key pressed by then has oriented the player already.
    if (!std::exchange(m_welcomed, true))
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (!m_keysUsed)
                    m_cursor->announce(say::welcome());
            },
            Qt::QueuedConnection);
}

void BoardKeyboard::goToRankOne()
{
    m_rankOneTimer.stop();
    if (const Square square = std::exchange(m_rankOne, {}); square.isValid())
        arrive(square);
}

void BoardKeyboard::run(BoardCommand command)
{
    m_keysUsed = true;
    m_finding = false; // a shortcut after L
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
    case BoardCommand::PileDown:
        showCursor();
        return walkPile(1);
    case BoardCommand::PileUp:
        showCursor();
        return walkPile(-1);
    case BoardCommand::CursorToTray:
        showCursor();
        return goToTray();
    case BoardCommand::CursorToBoard:
        showCursor();
        return goToBoard();
    case BoardCommand::LookAtSquare:
        showCursor();
        m_looking = true;
        return tellAndShow(say::lookAt());
    case BoardCommand::ReadTray:
        showCursor();
        return tellAndShow(m_view.describeTray());
    case BoardCommand::ReadRank:
        showCursor();
        return readRank();
    case BoardCommand::ReadFile:
        showCursor();
        return readFile();
    case BoardCommand::ReadDiagonals:
        showCursor();
        return readDiagonals();
    case BoardCommand::ReadPosition:
        showCursor();
        return readPosition();
    case BoardCommand::FindPiece:
        showCursor();
        m_finding = true;
        return tellAndShow(say::findPiece());
    case BoardCommand::ReadLastMove:
        showCursor();
        m_movesBack = 1;
        m_movesReadFrom = m_path.history().last();
        return tellAndShow(m_path.lastMove());
    case BoardCommand::ReadEarlierMove:
        showCursor();
        return readEarlierMove();
    case BoardCommand::PieceMenu:
        if (toolkit::ChildForm *piece = menuPiece())
            openMenu(*piece, piece->mapToGlobal(piece->rect().center()), true);
        return;
    case BoardCommand::Undo:
        return undoOrRedo(true);
    case BoardCommand::Redo:
        return undoOrRedo(false);
    case BoardCommand::PanelOrBoard:
        return switchToPanelOrBoard();
    case BoardCommand::Help:
        showCursor();
        return tellAndShow(say::keyHelp());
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
    if (start.isValid())
        m_cursor->showAt(start);
    else
        m_cursor->reveal();
}

void BoardKeyboard::step(int files, int ranks)
{
    // The first key shows where the cursor stands before it moves it.
    if (!m_cursor->isShown()) {
        showCursor();
        m_cursor->moveTo(m_cursor->square());
        return;
    }
    // On the tray, left and right walk its pieces; up and down go back to the board.
    if (m_cursor->isOnTray()) {
        if (files != 0)
            walkPile(files);
        else
            goToBoard();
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
    m_depth = 0;
    m_path.carry(square);
    m_cursor->moveTo(square);
}

void BoardKeyboard::arrive(Square square)
{
    // A square typed after V is read where it is; the cursor and a carried piece stay.
    if (std::exchange(m_looking, false))
        tellAndShow(m_view.describe(square));
    else
        goTo(square);
}

Place BoardKeyboard::cursorPlace() const
{
    return m_cursor->isOnTray() ? Place{Place::Kind::Tray, {}}
                                : Place{Place::Kind::Square, m_cursor->square()};
}

QList<toolkit::ChildForm *> BoardKeyboard::pile() const
{
    // The pieces where the cursor stands, topmost first; a carried piece is in hand, not there.
    QList<toolkit::ChildForm *> pieces =
        m_cursor->isOnTray() ? m_view.trayPieces() : m_view.piecesOn(m_cursor->square());
    pieces.removeOne(m_path.liftedPiece());
    return pieces;
}

void BoardKeyboard::walkPile(int by)
{
    const QList<toolkit::ChildForm *> pieces = pile();
    if (pieces.isEmpty()) {
        tellAndShow(m_cursor->isOnTray() ? m_view.describeTray()
                                         : m_view.describe(m_cursor->square()));
        return;
    }
    const int count = int(pieces.size());
    const int from = std::clamp(m_depth, 0, count - 1);
    m_depth = std::clamp(from + by, 0, count - 1);
    toolkit::ChildForm *piece = pieces.at(m_depth);
    QString told = say::pileItem(cursorPlace(), m_depth, count, *piece);
    if (m_depth == from)
        told = say::pileEnd(by > 0, told);
    if (m_cursor->isOnTray())
        m_cursor->moveToTray(*piece, told);
    else
        m_cursor->announce(told);
    m_cursor->showNote(told);
}

void BoardKeyboard::goToTray()
{
    toolkit::ChildForm *tray = m_view.tray();
    if (!tray)
        return;
    m_depth = 0;
    QList<toolkit::ChildForm *> lying = m_view.trayPieces();
    lying.removeOne(m_path.liftedPiece());
    if (lying.isEmpty()) {
        m_cursor->moveToTray(*tray, m_view.describeTray());
        m_cursor->showNote(m_view.describeTray());
        return;
    }
    const QString told =
        say::pileItem({Place::Kind::Tray, {}}, 0, int(lying.size()), *lying.first());
    m_cursor->moveToTray(*lying.first(), told);
    m_cursor->showNote(told);
}

void BoardKeyboard::goToBoard()
{
    const Square square = m_cursor->square();
    if (m_cursor->isOnTray())
        return goTo(square);
    // Already there: the square is told again.
    m_depth = 0;
    tellAndShow(m_view.describe(square));
}

QString BoardKeyboard::arrived(const toolkit::ChildForm &piece) const
{
    const Place place = m_view.placeOf(piece);
    QList<toolkit::ChildForm *> covered;
    if (place.kind == Place::Kind::Square) {
        covered = m_view.piecesOn(place.square);
        covered.removeOne(&piece);
    }
    return say::movedTo(piece, place, covered);
}

void BoardKeyboard::liftOrPutDown()
{
    if (m_path.liftedPiece()) {
        if (m_cursor->isOnTray())
            return putOnTray();
        toolkit::ChildForm *piece = m_path.putDown();
        m_cursor->announce(arrived(*piece));
        return;
    }
    const QList<toolkit::ChildForm *> pieces = pile();
    const Place place = cursorPlace();
    if (pieces.isEmpty()) {
        tellAndShow(say::nothingToLift(place));
        return;
    }
    toolkit::ChildForm *piece = pieces.at(std::clamp(m_depth, 0, int(pieces.size()) - 1));
    m_depth = 0;
    m_path.lift(*piece, place);
    if (m_cursor->isOnTray())
        m_cursor->moveToTray(*piece, say::lifted(*piece, place));
    else
        m_cursor->announce(say::lifted(*piece, place));
}

void BoardKeyboard::putBack()
{
    const Place from = m_path.liftedFrom();
    toolkit::ChildForm *piece = m_path.putBack();
    if (!piece)
        tellAndShow(say::nothingLifted());
    else if (from.kind == Place::Kind::Square)
        m_cursor->moveTo(from.square, say::back(*piece, from));
    else
        m_cursor->moveToTray(*piece, say::back(*piece, from));
}

void BoardKeyboard::putOnTray()
{
    toolkit::ChildForm *piece = m_path.liftedPiece();
    if (!piece) {
        tellAndShow(say::nothingLifted());
        return;
    }
    // Lifted from the tray and not carried away, it goes back as it lay.
    const bool stays = m_path.liftedFrom().kind == Place::Kind::Tray && m_view.isOnTray(*piece);
    m_path.moveToTray(*piece);
    const Place tray{Place::Kind::Tray, {}};
    const QString told = stays ? say::back(*piece, tray) : say::movedTo(*piece, tray);
    if (m_cursor->isOnTray())
        m_cursor->moveToTray(*piece, told);
    else
        m_cursor->announce(told);
}

QStringList BoardKeyboard::occupied(Square from, int files, int ranks, Square except) const
{
    QStringList squares;
    for (Square on = from; on.isValid(); on = on.step(files, ranks)) {
        if (on != except && !m_view.piecesOn(on).isEmpty())
            squares << m_view.describe(on);
    }
    return squares;
}

void BoardKeyboard::readRank()
{
    const int rank = m_cursor->square().rank;
    tellAndShow(say::rank(rank, occupied({1, rank}, 1, 0)));
}

void BoardKeyboard::readFile()
{
    const int file = m_cursor->square().file;
    tellAndShow(say::file(file, occupied({file, 1}, 0, 1)));
}

void BoardKeyboard::readDiagonals()
{
    const Square square = m_cursor->square();
    QList<std::pair<std::pair<Square, Square>, QStringList>> diagonals;
    // Rising to the right, then rising to the left; each from its lower end.
    for (const int across : {1, -1}) {
        Square lower = square;
        while (lower.step(-across, -1).isValid())
            lower = lower.step(-across, -1);
        Square upper = square;
        while (upper.step(across, 1).isValid())
            upper = upper.step(across, 1);
        if (lower == upper)
            continue; // a corner's one-square diagonal
        diagonals.append({{lower, upper}, occupied(lower, across, 1, square)});
    }
    tellAndShow(say::diagonals(square, diagonals));
}

void BoardKeyboard::readEarlierMove()
{
    // Back from the move last read, as long as no move was made since.
    if (m_movesReadFrom != m_path.history().last())
        m_movesBack = 1;
    m_movesReadFrom = m_path.history().last();
    const int count = int(m_path.history().doneCount());
    if (m_movesBack + 1 > count) {
        tellAndShow(say::noEarlierMove());
        return;
    }
    ++m_movesBack;
    tellAndShow(say::earlierMove(count - m_movesBack + 1, count, m_path.moveBack(m_movesBack)));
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

bool BoardKeyboard::findPiece(const QKeyEvent &event)
{
    const bool shift = event.modifiers() & Qt::ShiftModifier;
    for (const KindLetter &letter : kKindLetters) {
        if (letter.key != event.key() || letter.shift != shift)
            continue;
        QList<std::pair<const toolkit::ChildForm *, Place>> pieces;
        for (const toolkit::ChildForm *piece : m_view.piecesTopmostFirst())
            pieces.append({piece, m_view.placeOf(*piece)});
        tellAndShow(say::whereAre(letter.kind, pieces));
        return true;
    }
    // Another letter names no kind; any other key is itself.
    const QString text = event.text();
    if (text.size() != 1 || !text[0].isLetter())
        return false;
    tellAndShow(say::noSuchKind(shift ? text[0].toUpper() : text[0].toLower()));
    return true;
}

void BoardKeyboard::dropped(toolkit::ChildForm &piece)
{
    const Place place = m_view.placeOf(piece);
    m_depth = 0;
    if (place.kind == Place::Kind::Square)
        m_cursor->moveTo(place.square, arrived(piece));
    else
        m_cursor->announce(arrived(piece));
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
        // The keyboard lands on a control that shows, else on the panel itself; the player
        // hears the keys of the labels it shows, which take no focus.
        QWidget *surface = panel->widget();
        if (QWidget *focus = QApplication::focusWidget();
            !focus || !focus->isVisible() || !panel->isAncestorOf(focus)) {
            QWidget *first = surface;
            for (QWidget *next = surface->nextInFocusChain(); next && next != surface;
                 next = next->nextInFocusChain()) {
                if (surface->isAncestorOf(next) && next->isVisible() && next->isEnabled() &&
                    (next->focusPolicy() & Qt::TabFocus)) {
                    first = next;
                    break;
                }
            }
            first->setFocus(Qt::TabFocusReason);
        }
        // In the order the labels stand, from the top.
        QList<toolkit::Label *> labels = surface->findChildren<toolkit::Label *>();
        std::ranges::sort(labels, {}, [](const toolkit::Label *label) {
            return std::pair(label->y(), label->x());
        });
        QList<std::pair<QString, QString>> keys;
        for (const toolkit::Label *label : std::as_const(labels)) {
            if (label->isVisible() && !label->shortcut().isEmpty())
                keys.append({label->shortcut().toString(QKeySequence::PortableText),
                             label->accessibleName()});
        }
        m_cursor->announce(say::panelReached(panel->windowTitle(), keys));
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
    // The piece carried; else the piece chosen where the cursor stands, while it shows; else
    // the active piece.
    if (toolkit::ChildForm *carried = m_path.liftedPiece())
        return carried;
    if (m_cursor->isShown()) {
        const QList<toolkit::ChildForm *> pieces = pile();
        return pieces.isEmpty() ? nullptr
                                : pieces.at(std::clamp(m_depth, 0, int(pieces.size()) - 1));
    }
    auto *active = qobject_cast<toolkit::ChildForm *>(m_lastOnBoard.data());
    return active && BoardView::isPiece(*active) ? active : nullptr;
}

void BoardKeyboard::openMenu(toolkit::ChildForm &piece, QPoint at, bool fromKeys)
{
    // A piece carried by the keys goes back first, and says so.
    const Place from = m_path.liftedFrom();
    if (toolkit::ChildForm *back = m_path.finishMoveUnderWay()) {
        if (from.kind == Place::Kind::Square)
            m_cursor->moveTo(from.square, say::back(*back, from));
        else
            m_cursor->announce(say::back(*back, from));
    }
    // The choice is carried out once the menu has gone and the keyboard is back on the piece, so
    // that what is told of it comes after the piece's own focus.
    std::function<void()> chosen;
    QPointer<toolkit::ChildForm> target(&piece);
    {
        PieceMenu menu(m_path.history(), m_view, m_view.isOnTray(piece), &m_forms.frame());
        menu.setAccessibleName(say::pieceMenu(piece, m_view.placeOf(piece)));
        if (fromKeys)
            menu.chooseFirstOnShow();
        connect(&menu, &PieceMenu::squareChosen, this, [&](Square square) {
            chosen = [this, target, square] {
                if (target) {
                    m_path.moveTo(*target, square);
                    m_cursor->moveTo(square, arrived(*target));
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
