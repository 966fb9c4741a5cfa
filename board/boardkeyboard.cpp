#include "boardkeyboard.h"

#include "movehistory.h"
#include "piecemenu.h"
#include "squarecursor.h"
#include "toolkit/forms.h"
#include "toolkit/twips.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QShortcut>

#include <functional>

namespace board {

namespace {

QString rankName(int row)
{
    return QString::number(11 - row);
}

} // namespace

BoardKeyboard &BoardKeyboard::attach(toolkit::Forms &forms)
{
    return *new BoardKeyboard(forms);
}

BoardKeyboard::BoardKeyboard(toolkit::Forms &forms)
    : QObject(&forms.frame()), m_forms(forms), m_view(forms),
      m_history(MoveHistory::of(forms) ? *MoveHistory::of(forms) : MoveHistory::attach(forms)),
      m_cursor(new SquareCursor(forms, &forms.frame()))
{
    QMdiArea *area = forms.frame().clientArea();
    for (QMdiSubWindow *window : area->subWindowList()) {
        auto *form = qobject_cast<toolkit::ChildForm *>(window);
        if (form && BoardView::isPiece(*form))
            connect(form, &toolkit::ChildForm::dropped, this, [this, form] { dropped(*form); });
    }
    activated(area->activeSubWindow());
    connect(area, &QMdiArea::subWindowActivated, this, &BoardKeyboard::activated);
    // The keys reach the active piece or tray, which has no use for them; a press of the mouse
    // anywhere puts the keyboard's cursor away, as it does a focus frame.
    qApp->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, m_cursor, &SquareCursor::focusLeft);
    auto *panelOrBoard = new QShortcut(QKeySequence(Qt::Key_F6), &forms.frame());
    connect(panelOrBoard, &QShortcut::activated, this, &BoardKeyboard::switchToPanelOrBoard);
    // The rules text keeps Ctrl+Z for its own typing: Qt gives a text box the standard editing
    // keys before any shortcut.
    for (const auto &[keys, undo] :
         {std::pair{QKeySequence(Qt::CTRL | Qt::Key_Z), true},
          std::pair{QKeySequence(Qt::CTRL | Qt::Key_Y), false},
          std::pair{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), false}}) {
        auto *shortcut = new QShortcut(keys, &forms.frame());
        connect(shortcut, &QShortcut::activated, this, [this, undo = undo] { undoOrRedo(undo); });
    }
}

bool BoardKeyboard::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::TouchBegin:
        // The mouse ends a lift: the piece stays where the keys carried it, one move.
        if (m_lift.piece)
            m_history.recordMove(*m_lift.piece, m_lift.from);
        m_cursor->hideFrame();
        m_lift = {};
        m_file = {};
        break;
    case QEvent::ContextMenu:
        for (QObject *object = watched; object; object = object->parent()) {
            auto *form = qobject_cast<toolkit::ChildForm *>(object);
            if (form && BoardView::isPiece(*form)) {
                openMenu(*form, static_cast<QContextMenuEvent *>(event)->globalPos());
                return true;
            }
            if (form)
                break;
        }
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
    // Keys with Ctrl, Alt or Meta stay the window commands and shortcuts they are.
    if (event.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier))
        return false;
    switch (event.key()) {
    case Qt::Key_Left:
        showCursor();
        step(-1, 0);
        return true;
    case Qt::Key_Right:
        showCursor();
        step(1, 0);
        return true;
    case Qt::Key_Up:
        showCursor();
        step(0, -1);
        return true;
    case Qt::Key_Down:
        showCursor();
        step(0, 1);
        return true;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        showCursor();
        liftOrPutDown();
        return true;
    case Qt::Key_Escape:
        if (!m_lift.piece)
            return false;
        putBack();
        return true;
    case Qt::Key_Delete:
        showCursor();
        putOnTray();
        return true;
    case Qt::Key_T:
        showCursor();
        m_cursor->announce(m_view.describeTray());
        return true;
    case Qt::Key_R:
        showCursor();
        readRank();
        return true;
    case Qt::Key_P:
        showCursor();
        readPosition();
        return true;
    case Qt::Key_U:
        showCursor();
        m_cursor->announce(m_history.lastMove());
        return true;
    case Qt::Key_F10:
        if (!(event.modifiers() & Qt::ShiftModifier))
            return false;
        if (auto *piece = qobject_cast<toolkit::ChildForm *>(m_lastOnBoard.data());
            piece && BoardView::isPiece(*piece))
            openMenu(*piece, piece->mapToGlobal(piece->rect().center()));
        return true;
    default:
        break;
    }
    const QString text = event.text().toLower();
    return text.size() == 1 && typed(text[0]);
}

void BoardKeyboard::showCursor()
{
    if (m_cursor->isShown())
        return;
    // It appears where the player's attention is: on the active piece's square.
    std::optional<Square> start;
    if (auto *active =
            qobject_cast<toolkit::ChildForm *>(m_forms.frame().clientArea()->activeSubWindow());
        active && BoardView::isPiece(*active))
        start = m_view.squareOf(*active);
    m_cursor->showAt(start.value_or(m_cursor->square()));
}

void BoardKeyboard::step(int columns, int rows)
{
    const std::optional<Square> next = m_cursor->square().step(columns, rows);
    if (!next) {
        m_cursor->announce(QStringLiteral("Borde del tablero. ") +
                           m_view.describe(m_cursor->square()));
        return;
    }
    goTo(*next);
}

bool BoardKeyboard::typed(QChar character)
{
    if (character >= u'a' && character <= u'j') {
        showCursor();
        m_file = character;
        m_rank.clear();
        return true;
    }
    if (!character.isDigit() || m_file.isNull())
        return false;
    m_rank += character;
    const std::optional<Square> square = Square::named(m_file + m_rank);
    if (square)
        goTo(*square);
    // After a 1 a 0 may still follow: "a1", then "a10".
    if (!square || m_rank != QLatin1String("1")) {
        m_file = {};
        m_rank.clear();
    }
    return true;
}

void BoardKeyboard::goTo(Square square)
{
    if (m_lift.piece) {
        const QPoint corner = m_view.centredCorner(*m_lift.piece, square);
        m_lift.piece->Move(float(corner.x()), qint16(corner.y()));
    }
    m_cursor->moveTo(square);
}

void BoardKeyboard::liftOrPutDown()
{
    const Square square = m_cursor->square();
    if (toolkit::ChildForm *piece = m_lift.piece) {
        m_history.recordMove(*piece, m_lift.from);
        m_lift = {};
        m_cursor->announce(BoardView::pieceName(*piece) + QStringLiteral(" a ") + square.name());
        return;
    }
    const QList<toolkit::ChildForm *> pieces = m_view.piecesOn(square);
    if (pieces.isEmpty()) {
        m_cursor->announce(QStringLiteral("Nada que levantar en ") + square.name());
        return;
    }
    toolkit::ChildForm *piece = pieces.first();
    m_lift = {piece, m_view.cornerOf(*piece), square};
    m_history.beginMove();
    piece->Show();
    const QPoint corner = m_view.centredCorner(*piece, square);
    piece->Move(float(corner.x()), qint16(corner.y()));
    m_cursor->announce(BoardView::pieceName(*piece) + QStringLiteral(" de ") + square.name() +
                       QStringLiteral(", levantado"));
}

void BoardKeyboard::putBack()
{
    toolkit::ChildForm *piece = m_lift.piece;
    const Lift lift = std::exchange(m_lift, {});
    piece->Move(float(lift.from.x()), qint16(lift.from.y()));
    m_history.abandonMove();
    m_cursor->moveTo(lift.square, BoardView::pieceName(*piece) + QStringLiteral(" vuelve a ") +
                                      lift.square.name());
}

void BoardKeyboard::putOnTray()
{
    toolkit::ChildForm *piece = m_lift.piece;
    if (!piece) {
        m_cursor->announce(QStringLiteral("Ninguna pieza levantada"));
        return;
    }
    const QPoint from = m_lift.from;
    m_lift = {};
    const QPoint corner = m_view.freeTrayCorner(*piece);
    piece->Move(float(corner.x()), qint16(corner.y()));
    m_history.recordMove(*piece, from);
    m_cursor->announce(BoardView::pieceName(*piece) + QStringLiteral(" a la bandeja"));
}

void BoardKeyboard::readRank()
{
    const int row = m_cursor->square().row;
    QStringList occupied;
    for (int column = 1; column <= 10; ++column) {
        const QList<toolkit::ChildForm *> pieces = m_view.piecesOn({column, row});
        if (!pieces.isEmpty())
            occupied << m_view.describe({column, row});
    }
    m_cursor->announce(
        QStringLiteral("Fila ") + rankName(row) + QStringLiteral(": ") +
        (occupied.isEmpty() ? QStringLiteral("vacía") : occupied.join(QStringLiteral("; "))));
}

void BoardKeyboard::readPosition()
{
    QStringList occupied;
    for (int row = 1; row <= 10; ++row) {
        for (int column = 1; column <= 10; ++column) {
            if (!m_view.piecesOn({column, row}).isEmpty())
                occupied << m_view.describe({column, row});
        }
    }
    m_cursor->announce(QStringLiteral("Posición: ") +
                       (occupied.isEmpty() ? QStringLiteral("tablero vacío")
                                           : occupied.join(QStringLiteral("; "))) +
                       QStringLiteral(". ") + m_view.describeTray());
}

void BoardKeyboard::dropped(toolkit::ChildForm &piece)
{
    m_history.recordDrop(piece);
    const QString name = BoardView::pieceName(piece);
    if (const std::optional<Square> square = m_view.squareOf(piece))
        m_cursor->moveTo(*square, name + QStringLiteral(" a ") + square->name());
    else if (m_view.isOnTray(piece))
        m_cursor->announce(name + QStringLiteral(" a la bandeja"));
    else
        m_cursor->announce(name + QStringLiteral(" fuera del tablero"));
}

void BoardKeyboard::activated(QMdiSubWindow *window)
{
    auto *form = qobject_cast<toolkit::ChildForm *>(window);
    if (form && (BoardView::isPiece(*form) || form == m_view.tray()))
        m_lastOnBoard = window;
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

} // namespace board

namespace board {

void BoardKeyboard::undoOrRedo(bool undo)
{
    // Ctrl+Z while a piece is carried puts it back: the carrying is no step yet.
    if (undo && m_lift.piece) {
        putBack();
        return;
    }
    m_lift = {};
    m_cursor->announce(undo ? m_history.undo() : m_history.redo());
}

void BoardKeyboard::openMenu(toolkit::ChildForm &piece, QPoint at)
{
    if (m_lift.piece)
        putBack();
    // The choice is carried out once the menu has gone and the keyboard is back on the piece, so
    // that what is told of it comes after the piece's own focus.
    std::function<void()> chosen;
    QPointer<toolkit::ChildForm> target(&piece);
    {
        PieceMenu menu(m_history, &m_forms.frame());
        connect(&menu, &PieceMenu::squareChosen, this, [&](Square square) {
            chosen = [this, target, square] {
                if (target)
                    moveToSquare(*target, square);
            };
        });
        connect(&menu, &PieceMenu::trayChosen, this, [&] {
            chosen = [this, target] {
                if (target)
                    moveToTray(*target);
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

void BoardKeyboard::moveToSquare(toolkit::ChildForm &piece, Square square)
{
    const QPoint from = m_view.cornerOf(piece);
    m_history.beginMove();
    piece.Show();
    const QPoint corner = m_view.centredCorner(piece, square);
    piece.Move(float(corner.x()), qint16(corner.y()));
    m_history.recordMove(piece, from);
    m_cursor->moveTo(square, BoardView::pieceName(piece) + QStringLiteral(" a ") + square.name());
}

void BoardKeyboard::moveToTray(toolkit::ChildForm &piece)
{
    const QPoint from = m_view.cornerOf(piece);
    m_history.beginMove();
    piece.Show();
    const QPoint corner = m_view.freeTrayCorner(piece);
    piece.Move(float(corner.x()), qint16(corner.y()));
    m_history.recordMove(piece, from);
    m_cursor->announce(BoardView::pieceName(piece) + QStringLiteral(" a la bandeja"));
}

} // namespace board
