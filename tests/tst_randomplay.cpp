// A reproducible stream of random mouse and key input on the real windows, the board's keys, the
// pieces' menus, undo, redo and new games among it, also in the middle of a key lift or a mouse
// drag, and drags to the view's edges that scroll it: whatever the player does, no piece is lost,
// the switches stay consistent, the keys' cursor never chooses a piece past its pile, Qt has
// nothing to warn about, each input is told in one message at the most, where the keyboard is,
// a lift by the keys is from where the piece lies, a move ended without a step leaves the piece
// under what it lay under, and (checked every 50 actions) undoing every step brings the forty
// pieces back to their start, redoing every step to where they were. ZORVEL_SEED=N replays one
// stream; ZORVEL_TRACE=1 lists its actions.

#include "board/boardkeyboard.h"
#include "board/keymap.h"
#include "board/movepath.h"
#include "board/squarecursor.h"
#include "boardfixture.h"
#include "layout.h"
#include "testpolicy.h"
#include "toolkit/application.h"
#include "toolkit/controls.h"
#include "toolkit/label.h"

#include <QAccessible>
#include <QApplication>
#include <QMap>
#include <QMdiArea>
#include <QMenu>
#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <cmath>
#include <memory>
#include <private/qguiapplication_p.h>
#include <random>

namespace {

constexpr int kEvents = 10000;
constexpr int kBatch = 50;
constexpr int kGame = 1000;

struct Switch
{
    const char *opener;
    const char *closer;
    QStringList elements;
};

const Switch kSwitches[] = {
    {"Label1",
     "Label2",
     {"Text1", "Picture3", "Picture4", "Picture5", "Picture6", "Label7", "Label8"}},
    {"Label3", "Label5", {"Picture1"}},
    {"Label4", "Label6", {"Picture2"}},
};

const QKeySequence kKeys[] = {
    QKeySequence(Qt::Key_Tab),
    QKeySequence(Qt::SHIFT | Qt::Key_Backtab),
    QKeySequence(Qt::Key_Escape),
    QKeySequence(Qt::Key_Return),
    QKeySequence(Qt::CTRL | Qt::Key_F4),
    QKeySequence(Qt::CTRL | Qt::Key_W),
    QKeySequence(Qt::CTRL | Qt::Key_Tab),
    QKeySequence(Qt::Key_Space),
    QKeySequence(Qt::ALT | Qt::Key_Minus),
    QKeySequence(Qt::Key_Left),
    QKeySequence(Qt::Key_Down),
    QKeySequence(Qt::Key_Backspace),
};

// The commands that may come in the middle of a move.
const QKeySequence kCommands[] = {
    QKeySequence(Qt::CTRL | Qt::Key_Z),
    QKeySequence(Qt::CTRL | Qt::Key_Y),
    QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z),
    QKeySequence(Qt::ALT | Qt::Key_J),
    QKeySequence(Qt::Key_Space),
    QKeySequence(Qt::Key_Delete),
    QKeySequence(Qt::Key_Escape),
    QKeySequence(Qt::Key_Up),
};

class Player
{
public:
    explicit Player(unsigned seed) : m_random(seed) {}

    // One random action of the player; returns what it was, for the failure report.
    QString act(BoardFixture &board)
    {
        QWindow *window = board.frame().windowHandle();
        const int choice = pick(100);
        if (choice >= 60)
            return actOnBoard(board, choice);
        if (choice < 30) {
            const QPoint at = anywhere(board);
            QTest::mouseMove(window, at);
            QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, at);
            return QStringLiteral("click %1,%2").arg(at.x()).arg(at.y());
        }
        if (choice < 35) {
            const QPoint at = anywhere(board);
            board.doubleClick(at);
            return QStringLiteral("double-click %1,%2").arg(at.x()).arg(at.y());
        }
        if (choice < 47) {
            const QList<QMdiSubWindow *> windows = board.frame().clientArea()->subWindowList();
            auto *target = static_cast<toolkit::ChildForm *>(windows.at(pick(int(windows.size()))));
            // Anywhere, also beyond the frame's edges.
            const QPoint to(pick(2400) - 240, pick(1400) - 160);
            board.drag(board.captionPoint(*target), to);
            return QStringLiteral("drag %1 to %2,%3")
                .arg(target->objectName())
                .arg(to.x())
                .arg(to.y());
        }
        if (choice < 50)
            return dragToEdgeAndScroll(board);
        if (choice < 53) {
            if (toolkit::ChildForm *panel = board.forms().find(u"Form1")) {
                const auto labels = panel->surface()->findChildren<toolkit::Label *>();
                toolkit::Label *label = labels.at(pick(int(labels.size())));
                if (label->isVisible()) {
                    board.click(label->mapTo(&board.frame(), label->rect().center()));
                    return QStringLiteral("click %1").arg(label->objectName());
                }
            }
            return QStringLiteral("nothing");
        }
        if (choice < 57) {
            const QKeySequence &keys = kKeys[pick(int(std::size(kKeys)))];
            board.keys(keys);
            return QStringLiteral("keys %1").arg(keys.toString());
        }
        const char letter = char('a' + pick(26));
        QTest::keyClick(window, letter);
        return QStringLiteral("type %1").arg(QLatin1Char(letter));
    }

private:
    int pick(int range) { return int(m_random() % unsigned(range)); }

    QString square() { return QChar(u'a' + pick(10)) + QString::number(1 + pick(10)); }

    // The board's keys, undo, redo, new games and the pieces' menus, alone or in the middle of a
    // move.
    QString actOnBoard(BoardFixture &board, int choice)
    {
        QWindow *window = board.frame().windowHandle();
        if (choice < 72) {
            // Any key of the board's, but those that open a piece's menu (below).
            static const QList<QKeySequence> kBoardKeys = [] {
                QList<QKeySequence> keys;
                for (const board::KeyRow &row : board::keyRows()) {
                    if (row.command && *row.command != board::BoardCommand::PieceMenu)
                        keys << QKeySequence(row.keys);
                }
                return keys;
            }();
            const QKeySequence &keys = kBoardKeys.at(pick(int(kBoardKeys.size())));
            board.keys(keys);
            return QStringLiteral("board key %1").arg(keys.toString());
        }
        if (choice < 74) {
            const QString typed = square();
            board.play(typed);
            return QStringLiteral("typed %1").arg(typed);
        }
        if (choice < 76) {
            // A pile made by the keys, and the piece under the top one chosen.
            const board::BoardView &view = board::MovePath::of(board.forms())->view();
            QStringList occupied;
            for (int file = 1; file <= board::Square::kFiles; ++file) {
                for (int rank = 1; rank <= board::Square::kRanks; ++rank) {
                    if (!view.piecesOn({file, rank}).isEmpty())
                        occupied << board::Square{file, rank}.name();
                }
            }
            if (occupied.size() < 2)
                return QStringLiteral("nothing");
            const QString from = occupied.at(pick(int(occupied.size())));
            const QString onto = occupied.at(pick(int(occupied.size())));
            const QString keys = QStringLiteral("%1 Space %2 Space PageDown").arg(from, onto);
            board.play(keys);
            return QStringLiteral("keys %1").arg(keys);
        }
        if (choice < 84) {
            const QKeySequence &keys = kCommands[pick(4)];
            board.keys(keys);
            return QStringLiteral("command %1").arg(keys.toString());
        }
        if (choice < 90)
            return menu(board, std::nullopt);
        if (choice < 93) {
            const QList<QMdiSubWindow *> windows = board.frame().clientArea()->subWindowList();
            auto *target = static_cast<toolkit::ChildForm *>(windows.at(pick(int(windows.size()))));
            return menu(board, pick(2) ? board.clientPoint(*target) : board.captionPoint(*target));
        }
        // A piece held by the mouse, a command, and the rest of the drag.
        const QList<QMdiSubWindow *> windows = board.frame().clientArea()->subWindowList();
        auto *target = static_cast<toolkit::ChildForm *>(windows.at(pick(int(windows.size()))));
        const QPoint from = board.captionPoint(*target);
        const QPoint middle = from + QPoint(pick(300) - 150, pick(300) - 150);
        const QPoint to = middle + QPoint(pick(300) - 150, pick(300) - 150);
        QTest::mouseMove(window, from);
        QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, from);
        for (int i = 1; i <= 4; ++i)
            QTest::mouseMove(window, from + (middle - from) * i / 4);
        const QKeySequence &keys = kCommands[pick(int(std::size(kCommands)))];
        board.keys(keys);
        for (int i = 1; i <= 4; ++i)
            QTest::mouseMove(window, middle + (to - middle) * i / 4);
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, to);
        return QStringLiteral("%1 in the middle of dragging %2")
            .arg(keys.toString(), target->objectName());
    }

    // A piece's menu, opened by a right click at a point or by Shift+F10, walked with the keys
    // to a square, the tray, undo, redo, or shut with Escape.
    QString menu(BoardFixture &board, std::optional<QPoint> at)
    {
        QStringList keys;
        QString what;
        switch (pick(5)) {
        case 0:
            keys = {QStringLiteral("Escape")};
            what = QStringLiteral("shut");
            break;
        case 1:
            keys = {QStringLiteral("Down Down Return")};
            what = QStringLiteral("tray");
            break;
        case 2:
            keys = {QStringLiteral("Down Down Down Return")};
            what = QStringLiteral("undo");
            break;
        case 3:
            keys = {QStringLiteral("Down Down Down Down Return")};
            what = QStringLiteral("redo");
            break;
        default: {
            const int file = pick(10), fromTop = pick(10);
            keys = {QStringLiteral("Down Right"),
                    QStringLiteral("Down ").repeated(file).append(QStringLiteral("Right")),
                    QStringLiteral("Down ").repeated(fromTop).append(QStringLiteral("Return"))};
            what = QChar(u'a' + file) + QString::number(10 - fromTop);
        }
        }
        QTimer walker;
        QObject::connect(&walker, &QTimer::timeout, &walker, [&] {
            auto *popup = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!popup || !popup->isVisible())
                return;
            if (keys.isEmpty()) { // a walk that went astray
                QTest::keyClick(popup, Qt::Key_Escape);
                return;
            }
            for (const QString &key : keys.takeFirst().split(u' ', Qt::SkipEmptyParts)) {
                const Qt::Key code = key == QLatin1String("Down")     ? Qt::Key_Down
                                     : key == QLatin1String("Right")  ? Qt::Key_Right
                                     : key == QLatin1String("Escape") ? Qt::Key_Escape
                                                                      : Qt::Key_Return;
                QTest::keyClick(popup, code);
            }
        });
        walker.start(5);
        QWindow *window = board.frame().windowHandle();
        if (at) {
            QTest::mouseMove(window, *at);
            QTest::mouseClick(window, Qt::RightButton, Qt::NoModifier, *at);
        } else {
            QTest::keyClick(window, Qt::Key_F10, Qt::ShiftModifier);
        }
        // A menu that opened is gone by now; one that is still walked is shut.
        while (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
        // The window manager gives the frame back the activation a menu had; offscreen, the
        // player does.
        board.frame().activateWindow();
        return QStringLiteral("menu %1 at %2")
            .arg(what, at ? QStringLiteral("%1,%2").arg(at->x()).arg(at->y())
                          : QStringLiteral("the cursor"));
    }

    // A piece dragged to an edge of the view, which then scrolls after it: presses on the
    // scroll bar's track beyond its handle, as a player pages the view.
    QString dragToEdgeAndScroll(BoardFixture &board)
    {
        const PublishedPiece &published = kPublishedPieces.at(std::size_t(pick(40)));
        toolkit::ChildForm &piece = board.window(QString::fromLatin1(published.window));
        QMdiArea &area = *board.frame().clientArea();
        const QRect view(area.viewport()->mapTo(&board.frame(), QPoint()), area.viewport()->size());
        const int edge = pick(4); // below, right, above, left
        const QPoint along(view.left() + pick(view.width()), view.top() + pick(view.height()));
        const QPoint to = edge == 0   ? QPoint(along.x(), view.bottom() - 3)
                          : edge == 1 ? QPoint(view.right() - 3, along.y())
                          : edge == 2 ? QPoint(along.x(), view.top() + 8)
                                      : QPoint(view.left() + 3, along.y());
        board.drag(board.captionPoint(piece), to);
        QScrollBar &bar = edge % 2 == 0 ? *area.verticalScrollBar() : *area.horizontalScrollBar();
        const int pages = 1 + pick(3);
        for (int page = 0; page < pages && bar.isVisible(); ++page) {
            // Beyond the handle, short of the arrow at the bar's end.
            const QRect track = bar.rect();
            const QPoint at = edge == 0   ? QPoint(track.center().x(), track.bottom() - 20)
                              : edge == 1 ? QPoint(track.right() - 20, track.center().y())
                              : edge == 2 ? QPoint(track.center().x(), track.top() + 20)
                                          : QPoint(track.left() + 20, track.center().y());
            board.click(bar.mapTo(&board.frame(), at));
        }
        return QStringLiteral("drag %1 to the edge at %2,%3 and scroll %4 pages")
            .arg(QLatin1String(published.window))
            .arg(to.x())
            .arg(to.y())
            .arg(pages);
    }

    QPoint anywhere(BoardFixture &board)
    {
        return {pick(board.frame().width()), pick(board.frame().height())};
    }

    std::mt19937 m_random;
};

// What must hold whatever happened: every piece and the tray open, each switch showing exactly
// one of its labels with the elements of that state. Returns what is wrong, or nothing.
QString brokenRule(BoardFixture &board)
{
    if (!board.frame().isVisible())
        return QStringLiteral("the board window is gone");
    QStringList windows;
    for (const PublishedPiece &piece : kPublishedPieces)
        windows << QString::fromLatin1(piece.window);
    windows << QStringLiteral("Dialog40");
    for (const QString &name : windows) {
        toolkit::ChildForm *window = board.forms().find(name);
        if (!window || !window->isVisible() || window->isMinimized())
            return name + QLatin1String(" is gone");
    }
    toolkit::ChildForm *panel = board.forms().find(u"Form1");
    if (!panel)
        return {};
    for (const Switch &each : kSwitches) {
        const bool open =
            !panel->control<toolkit::Label>(QString::fromLatin1(each.opener)).isVisibleTo(panel);
        const bool closer =
            panel->control<toolkit::Label>(QString::fromLatin1(each.closer)).isVisibleTo(panel);
        if (open != closer)
            return QStringLiteral("switch %1/%2 shows both or neither label")
                .arg(QLatin1String(each.opener), QLatin1String(each.closer));
        for (const QString &element : each.elements) {
            QWidget *control = panel->surface()->findChild<QWidget *>(element);
            if (!control || control->isVisibleTo(panel) != open)
                return QStringLiteral("%1 does not follow its switch").arg(element);
        }
    }
    return {};
}

// The keys' cursor chooses a piece of its pile, or the topmost of none. Returns what is wrong, or
// nothing.
QString brokenChoice(BoardFixture &board)
{
    const board::MovePath &path = *board::MovePath::of(board.forms());
    const board::CursorPlace &place = board::BoardKeyboard::of(board.forms())->cursor().where();
    QList<toolkit::ChildForm *> pile =
        place.onTray ? path.view().trayPieces() : path.view().piecesOn(place.square);
    pile.removeOne(path.liftedPiece());
    if (place.depth < 0 || (place.depth > 0 && place.depth >= pile.size()))
        return QStringLiteral("the cursor chooses piece %1 from the top of %2 on %3")
            .arg(place.depth + 1)
            .arg(pile.size())
            .arg(place.onTray ? QStringLiteral("the tray") : place.square.name());
    return {};
}

// The pieces' corners, in pixels of the client area, and the windows' stacking from the back.
struct Position
{
    QList<QPoint> corners;
    QStringList stacking;
    friend bool operator==(const Position &, const Position &) = default;
};

Position position(BoardFixture &board)
{
    Position now;
    for (const PublishedPiece &piece : kPublishedPieces)
        now.corners << board.corner(QString::fromLatin1(piece.window));
    now.stacking = board.stackingOrder();
    return now;
}

// Undoing every step brings every piece back to its start-up corner; redoing every step then
// brings back every corner, and the stacking the last step left (clicks after it raise windows
// without a step, so that stacking is read after one round trip and must come back after the
// next). Returns what is wrong, or nothing.
QString brokenRoundTrip(BoardFixture &board)
{
    board::MovePath &path = *board::MovePath::of(board.forms());
    path.interrupt(); // a piece carried by the keys stands nowhere yet
    while (path.history().canRedo())
        path.undoOrRedo(true);
    const Position end = position(board);
    Position lastStep;
    for (int trip = 1; trip <= 2; ++trip) {
        while (path.history().canUndo())
            path.undoOrRedo(false);
        for (const PublishedPiece &piece : kPublishedPieces) {
            const QPoint at = board.corner(QString::fromLatin1(piece.window));
            if (at != piece.corner)
                return QStringLiteral("after undoing every step, %1 is at %2,%3")
                    .arg(QLatin1String(piece.window))
                    .arg(at.x())
                    .arg(at.y());
        }
        while (path.history().canRedo())
            path.undoOrRedo(true);
        const Position again = position(board);
        for (qsizetype i = 0; i < end.corners.size(); ++i) {
            if (again.corners.at(i) != end.corners.at(i))
                return QStringLiteral("after redoing every step, %1 is at %2,%3, not %4,%5")
                    .arg(QLatin1String(kPublishedPieces.at(std::size_t(i)).window))
                    .arg(again.corners.at(i).x())
                    .arg(again.corners.at(i).y())
                    .arg(end.corners.at(i).x())
                    .arg(end.corners.at(i).y());
        }
        if (trip == 2 && again.stacking != lastStep.stacking)
            return QStringLiteral("after redoing every step the windows are stacked %1, not %2")
                .arg(again.stacking.join(u' '), lastStep.stacking.join(u' '));
        lastStep = again;
    }
    return {};
}

// How a piece lies: its corner, and the pieces above it that cover part of it, from the windows.
struct Lying
{
    QPoint corner;
    QStringList under; // the pieces it lies under, from the back
    friend bool operator==(const Lying &, const Lying &) = default;
};

QMap<QString, Lying> lyingNow(BoardFixture &board)
{
    static const QSet<QString> kPieces = [] {
        QSet<QString> names;
        for (const PublishedPiece &piece : kPublishedPieces)
            names << QString::fromLatin1(piece.window);
        return names;
    }();
    QMap<QString, Lying> pieces;
    QList<const QMdiSubWindow *> below;
    for (const QMdiSubWindow *window :
         board.frame().clientArea()->subWindowList(QMdiArea::StackingOrder)) {
        if (!kPieces.contains(window->objectName()))
            continue;
        for (const QMdiSubWindow *lower : std::as_const(below)) {
            if (lower->geometry().intersects(window->geometry()))
                pieces[lower->objectName()].under << window->objectName();
        }
        pieces[window->objectName()].corner = board.corner(window->objectName());
        below << window;
    }
    return pieces;
}

// The places a piece may lie on: the tray, where its window's middle is on the tray's window;
// else the squares of the published start corners (the first row of the layout is rank 10, its
// first piece on a10) nearest its corner, one where it lies on the corner of a square's piece, up
// to four where it lies between them (the squares' own edges are the board picture's, not
// published). None lies elsewhere.
QList<board::Place> placesOf(BoardFixture &board, const QString &piece, QPoint corner)
{
    const QSize size = board.window(piece).size();
    const QPoint middle = corner + QPoint(size.width() / 2, size.height() / 2);
    toolkit::ChildForm &tray = board.window(u"Dialog40");
    if (QRect(board.corner(u"Dialog40"), tray.size()).contains(middle))
        return {{board::Place::Kind::Tray, {}}};
    const QPoint a10 = kPublishedPieces.at(0).corner, b10 = kPublishedPieces.at(1).corner,
                 a9 = kPublishedPieces.at(10).corner;
    const double file = double(corner.x() - a10.x()) / (b10.x() - a10.x());
    const double down = double(corner.y() - a10.y()) / (a9.y() - a10.y());
    QList<board::Place> places;
    for (const double f : {std::floor(file), std::ceil(file)}) {
        for (const double d : {std::floor(down), std::ceil(down)}) {
            const board::Square square{1 + int(f), 10 - int(d)};
            const board::Place place{board::Place::Kind::Square, square};
            if (square.file >= 1 && square.file <= 10 && square.rank >= 1 && square.rank <= 10 &&
                !places.contains(place))
                places << place;
        }
    }
    return places;
}

// What a screen reader is told, against the player's inputs: one message at the most for each
// input (a press or release of the mouse, a key, a shortcut), told where the keyboard is, in the
// panel while it is the active window, else on the board. Read from the accessibility events and
// the input events themselves, not from the program's tables. And where the pieces lie, from
// their windows: a lift by the keys is from the place where the piece lies, and a move ended
// without a step leaves the piece exactly where it lay, under the pieces it lay under (a piece
// the mouse held, above them all: its press raised it, as a click does).
class Listener : public QObject
{
public:
    explicit Listener(BoardFixture *&board) : m_board(board)
    {
        s_listener = this;
        QAccessible::installUpdateHandler(&Listener::heard);
        QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
        qApp->installEventFilter(this);
    }
    ~Listener() override
    {
        QAccessible::installUpdateHandler(nullptr);
        s_listener = nullptr;
    }

    // Follows the moves of a board just made.
    void watch(BoardFixture &board)
    {
        board::MovePath &path = *board::MovePath::of(board.forms());
        m_before = m_pressed = lyingNow(board);
        m_lifted.reset();
        connect(&path, &board::MovePath::liftChanged, this, [this, &board, &path] {
            toolkit::ChildForm *piece = path.liftedPiece();
            if (!piece || !m_board) // none, or a board going away
                return;
            const QString name = piece->objectName();
            m_lifted = m_before.value(name);
            const QList<board::Place> places = placesOf(board, name, m_lifted->corner);
            if (!places.contains(path.liftedFrom()))
                breaks(QStringLiteral("%1 lifted from %2, but it lies at %3,%4")
                           .arg(name, placeName(path.liftedFrom()))
                           .arg(m_lifted->corner.x())
                           .arg(m_lifted->corner.y()));
        });
        connect(&path, &board::MovePath::wentBack, this,
                [this, &board](toolkit::ChildForm &piece, const board::Place &, bool byKeys) {
                    if (!m_board) // a board going away
                        return;
                    const QString name = piece.objectName();
                    Lying lay = byKeys && m_lifted ? *m_lifted : m_pressed.value(name);
                    // The press of the mouse raised it above all, as a click does.
                    if (!byKeys)
                        lay.under.clear();
                    const Lying now = lyingNow(board).value(name);
                    if (now != lay)
                        breaks(QStringLiteral("%1 went back to %2,%3 under %4, but it lay at "
                                              "%5,%6 under %7")
                                   .arg(name)
                                   .arg(now.corner.x())
                                   .arg(now.corner.y())
                                   .arg(now.under.join(u' '))
                                   .arg(lay.corner.x())
                                   .arg(lay.corner.y())
                                   .arg(lay.under.join(u' ')));
                    if (byKeys)
                        m_lifted.reset();
                    // What the input does next starts from here.
                    m_before = lyingNow(board);
                    if (m_inPress)
                        m_pressed = m_before;
                });
    }

    // What was wrong since the last call, or nothing.
    QString takeBroken() { return std::exchange(m_broken, QString()); }
    // What the test itself did, not the player, was told: no input's.
    void forget()
    {
        m_lastMessage.clear();
        m_broken.clear();
        if (m_board)
            m_before = m_pressed = lyingNow(*m_board);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            // Each once, as it reaches the window, before any widget.
            if (watched->isWindowType()) {
                m_lastMessage.clear();
                m_inPress = event->type() == QEvent::MouseButtonPress ||
                            event->type() == QEvent::MouseButtonDblClick;
                if (m_board)
                    m_before = lyingNow(*m_board);
                if (m_inPress)
                    m_pressed = m_before;
                if (qEnvironmentVariableIsSet("ZORVEL_TRACE"))
                    qInfo("    input %d", int(event->type()));
            }
            break;
        case QEvent::Shortcut:
            m_lastMessage.clear();
            break;
        default:
            break;
        }
        return false;
    }

private:
    static void heard(QAccessibleEvent *event)
    {
        if (s_listener)
            s_listener->told(*event);
    }

    void told(QAccessibleEvent &event)
    {
        const QString message = board::Announcer::message(event);
        if (message.isEmpty() || !m_board || message.startsWith(QLatin1String("Ajedrez Zorvel.")))
            return;
        if (!m_lastMessage.isEmpty() && m_broken.isEmpty())
            m_broken = QStringLiteral("two messages for one input: \"%1\", then \"%2\"")
                           .arg(m_lastMessage, message);
        m_lastMessage = message;
        if (qEnvironmentVariableIsSet("ZORVEL_TRACE"))
            qInfo("    told: %s", qPrintable(message));
        toolkit::ChildForm *panel = m_board->forms().find(u"Form1");
        const bool inPanel = panel && event.object() && event.object()->isWidgetType() &&
                             panel->isAncestorOf(static_cast<QWidget *>(event.object()));
        const bool keyboardInPanel =
            panel && m_board->frame().clientArea()->activeSubWindow() == panel;
        if (inPanel != keyboardInPanel && m_broken.isEmpty())
            m_broken =
                QStringLiteral("\"%1\" told %2, with the keyboard %3")
                    .arg(message,
                         inPanel ? QStringLiteral("in the panel") : QStringLiteral("on the board"),
                         keyboardInPanel ? QStringLiteral("in the panel")
                                         : QStringLiteral("on the board"));
    }

    void breaks(const QString &rule)
    {
        if (m_broken.isEmpty())
            m_broken = rule;
    }

    static QString placeName(const board::Place &place)
    {
        return place.kind == board::Place::Kind::Tray     ? QStringLiteral("the tray")
               : place.kind == board::Place::Kind::Square ? place.square.name()
                                                          : QStringLiteral("nowhere");
    }

    static inline Listener *s_listener = nullptr;
    BoardFixture *&m_board;
    QString m_lastMessage; // told since the last input
    QString m_broken;
    QMap<QString, Lying>
        m_before; // as the pieces lay when the input came, or its put-back left them
    QMap<QString, Lying> m_pressed; // the same, for the last press of the mouse
    bool m_inPress = false;         // the last input is a press of the mouse
    std::optional<Lying> m_lifted;  // how the piece the keys carry lay when they lifted it
};

} // namespace

class TestRandomPlay : public PolicyTest
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void randomInput_data();
    void randomInput();
};

void TestRandomPlay::initTestCase()
{
    toolkit::setUpApplication(*qApp);
}

void TestRandomPlay::randomInput_data()
{
    QTest::addColumn<unsigned>("seed");
    bool fixed = false;
    const unsigned chosen = qEnvironmentVariableIntValue("ZORVEL_SEED", &fixed);
    if (fixed) {
        QTest::newRow("chosen") << chosen;
        return;
    }
    QTest::newRow("seed 20261212") << 20261212u; // CI runs three streams, chosen by ZORVEL_SEED
}

void TestRandomPlay::randomInput()
{
    QFETCH(unsigned, seed);
    Player player(seed);
    auto board = std::make_unique<BoardFixture>();
    BoardFixture *current = board.get();
    Listener listener(current);
    listener.watch(*board);
    int programs = 1;
    const bool trace = qEnvironmentVariableIsSet("ZORVEL_TRACE"); // every action, as it comes
    QString last;
    for (int event = 1; event <= kEvents; ++event) {
        last = player.act(*board);
        board->settle();
        if (trace)
            qInfo("%d: %s", event, qPrintable(last));
        const QString misheard = listener.takeBroken();
        QVERIFY2(misheard.isEmpty(), qPrintable(QStringLiteral("seed %1, event %2 (%3): %4")
                                                    .arg(seed)
                                                    .arg(event)
                                                    .arg(last, misheard)));
        if (event % kBatch != 0 && event != kEvents)
            continue;
        const QString report =
            QStringLiteral("seed %1, event %2 (%3): ").arg(seed).arg(event).arg(last);
        const QString broken = brokenRule(*board) + brokenChoice(*board);
        QVERIFY2(broken.isEmpty(), qPrintable(report + broken));
        const QString lostOnTheWay = brokenRoundTrip(*board);
        QVERIFY2(lostOnTheWay.isEmpty(), qPrintable(report + lostOnTheWay));
        board->settle();
        listener.forget();
        // Once the player has closed the panel, a fresh start lets the stream go on covering it;
        // so does a long game, whose every round trip would cost more and more.
        if (!board->forms().find(u"Form1") || event % kGame == 0) {
            if (event == kEvents)
                break;
            current = nullptr;
            board.reset();
            board = std::make_unique<BoardFixture>();
            current = board.get();
            listener.watch(*board);
            ++programs;
        }
    }
    qInfo("%d events in %d programs", kEvents, programs);
}

QTEST_MAIN(TestRandomPlay)
#include "tst_randomplay.moc"
