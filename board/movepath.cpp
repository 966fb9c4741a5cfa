/*
 * Carries out the moves of the board's windows and turns each finished one into a step of the
 * history. A move begins by capturing a Start before anything is raised, and ends either in
 * finish(), which compares the piece with that Start and pushes a step if it differs, or in
 * interrupt(), which goes back to it. Undo and redo replay the corners and stacking held in a
 * step. Windows are known by their index in m_windows, so those indexes must not change while the
 * history lives. Code that changes the stacking here refreshes m_seenStacking afterwards, since a
 * mouse move takes its starting stacking from there.
 */
#include "movepath.h"

#include "newgame.h"
#include "sentences.h"
#include "toolkit/forms.h"

#include <QHash>
#include <QScopedValueRollback>

namespace board {

namespace {

// Keyed by the address of the runtime; the constructor adds the entry and the destructor removes
// it, so of() gives null before and after a path's life.
QHash<const toolkit::Forms *, MovePath *> &paths()
{
    static QHash<const toolkit::Forms *, MovePath *> paths;
    return paths;
}

} // namespace

MovePath &MovePath::attach(toolkit::Forms &forms)
{
    // The frame becomes the QObject parent and deletes the path, so callers must not.
    return *new MovePath(forms);
}

MovePath *MovePath::of(const toolkit::Forms &forms)
{
    return paths().value(&forms);
}

MovePath::MovePath(toolkit::Forms &forms) : QObject(&forms.frame()), m_forms(forms), m_view(forms)
{
    paths().insert(&forms, this);
    QMdiArea *area = forms.frame().clientArea();
    // Creation order gives each window its number. A window that is no ChildForm still takes a
    // null entry, and one destroyed later leaves its entry null, so the numbers after it stay the
    // same.
    for (QMdiSubWindow *window : area->subWindowList(QMdiArea::CreationOrder)) {
        auto *form = qobject_cast<toolkit::ChildForm *>(window);
        m_windows.emplace_back(form);
        // The other windows are numbered too, because they take part in the stacking, but only
        // pieces report drags.
        if (form && BoardView::isPiece(*form)) {
            connect(form, &toolkit::ChildForm::held, this, [this, form] { held(*form); });
            connect(form, &toolkit::ChildForm::dropped, this, [this, form] { letGo(*form); });
        }
    }
    m_seenStacking = stacking();
    connect(area, &QMdiArea::subWindowActivated, this, &MovePath::activated);
    // The windows go after the frame, and Qt activates others as each goes: no longer listened to.
    connect(&forms.frame(), &toolkit::MdiForm::destroying, this, [this, area] {
        area->disconnect(this);
        for (const QPointer<toolkit::ChildForm> &window : m_windows) {
            if (window)
                window->disconnect(this);
        }
    });
}

MovePath::~MovePath()
{
    paths().remove(&m_forms);
}

int MovePath::numberOf(const QMdiSubWindow *window) const
{
    for (std::size_t number = 0; number < m_windows.size(); ++number) {
        // Without the test for null, a null argument would match the entry of a window already
        // destroyed.
        if (window && m_windows[number].data() == window)
            return int(number);
    }
    return -1;
}

std::vector<std::uint8_t> MovePath::stacking() const
{
    std::vector<std::uint8_t> order;
    for (QMdiSubWindow *window :
         m_forms.frame().clientArea()->subWindowList(QMdiArea::StackingOrder)) {
        // Windows without a number are left out; -1 cast to a byte would become 255.
        if (const int number = numberOf(window); number >= 0)
            order.push_back(std::uint8_t(number));
    }
    return order;
}

QPoint MovePath::cornerOf(const toolkit::ChildForm &piece) const
{
    // With the client area's origin at (10, 20), a window at (130, 90) has its corner at (110,
    // 70).
    return piece.pos() - m_forms.frame().clientOrigin();
}

MovePath::Start MovePath::startOf(toolkit::ChildForm &piece) const
{
    // Call this before Show() raises the piece, or the stacking kept would already be the raised
    // one.
    return {&piece, cornerOf(piece), stacking(), m_view.placeOf(piece)};
}

void MovePath::activated(QMdiSubWindow *)
{
    // A click raises a window without moving anything: no step, but the stacking a later step
    // starts from, and the order of a pile.
    if (m_applying || liftedPiece())
        return;
    m_seenStacking = stacking();
    Q_EMIT boardChanged();
}

MovePath::Ended MovePath::finish(const Start &start, bool toThePixel)
{
    toolkit::ChildForm *piece = start.piece;
    if (!piece)
        return {};
    // A move that ends where it began (the same pixel for the mouse, the same square or the tray
    // for the keys and a menu) lies exactly where it lay, and is no step.
    const int number = numberOf(piece);
    const Place place = m_view.placeOf(*piece);
    // A drag of three pixels within one square is a step; keys that carry a piece from e2 to e4
    // and back to e2 make none.
    const bool stays = toThePixel ? cornerOf(*piece) == start.corner : place == start.from;
    if (stays) {
        piece->placeCorner(start.corner);
        restack(start.stacking);
    } else if (!toThePixel && place.kind == Place::Kind::Square)
        piece->placeCorner(m_view.putDownCorner(*piece, place.square));
    // The corner after is read only now, once the piece has its final put-down corner, so that
    // redo brings it to that very pixel.
    if (!stays && number >= 0)
        m_history.push({.kind = Step::Kind::Move,
                        .before = {{std::uint8_t(number), start.corner}},
                        .after = {{std::uint8_t(number), cornerOf(*piece)}},
                        .stackingBefore = start.stacking,
                        .stackingAfter = stacking()});
    m_seenStacking = stacking();
    Q_EMIT boardChanged();
    return {piece, !stays};
}

MovePath::Start MovePath::takeMoving()
{
    // The state is emptied before the signal goes out, so a listener already finds no piece
    // lifted. The flag is cleared even if the piece's window is gone.
    Start start = std::exchange(m_moving, {});
    if (std::exchange(m_byKeys, false) && start.piece)
        Q_EMIT liftChanged();
    return start;
}

bool MovePath::interrupt()
{
    // Read first, because takeMoving() clears the flag.
    const bool byKeys = m_byKeys;
    const Start start = takeMoving();
    toolkit::ChildForm *piece = start.piece;
    if (!piece)
        return false;
    // The mouse lets go first, so that the rest of the drag moves nothing; its drop is no longer
    // this move's.
    if (!byKeys && piece->isHeld())
        piece->letGoOfPointer();
    piece->placeCorner(start.corner);
    // The keys raised it as they lifted it; the mouse's press raised it as any click does.
    if (byKeys)
        restack(start.stacking);
    m_seenStacking = stacking();
    Q_EMIT boardChanged();
    Q_EMIT wentBack(*piece, start.from, byKeys);
    return true;
}

void MovePath::lift(toolkit::ChildForm &piece, const Place &from)
{
    interrupt();
    Start start = startOf(piece);
    start.from = from;
    // Set before Show(), so that activated() sees a lifted piece and leaves m_seenStacking as it
    // was before the lift.
    m_moving = start;
    m_byKeys = true;
    piece.Show();
    Q_EMIT liftChanged();
    if (from.kind == Place::Kind::Square)
        piece.placeCorner(m_view.centredCorner(piece, from.square));
}

void MovePath::carry(Square square)
{
    // Records nothing: a piece carried over e3 to e4 makes a single step, when it is put down.
    if (toolkit::ChildForm *piece = liftedPiece())
        piece->placeCorner(m_view.centredCorner(*piece, square));
}

MovePath::Ended MovePath::putDown()
{
    // A piece held by the mouse does not count as lifted, so its move is left under way.
    if (!liftedPiece())
        return {};
    return finish(takeMoving(), false);
}

MovePath::Ended MovePath::moveTo(toolkit::ChildForm &piece, Square square)
{
    // The piece may itself be the one in hand; it must lie back in its place before its start is
    // captured.
    interrupt();
    const Start start = startOf(piece);
    piece.Show();
    piece.placeCorner(m_view.centredCorner(piece, square));
    return finish(start, false);
}

MovePath::Ended MovePath::moveToTray(toolkit::ChildForm &piece)
{
    Start start;
    if (liftedPiece() == &piece) {
        // Keeps the start of the lift, so undo returns the piece to where it was lifted, not to
        // the square it was carried to.
        start = takeMoving();
    } else {
        interrupt();
        start = startOf(piece);
        piece.Show();
    }
    // Lifted from the tray and still there, it is put back as it lay.
    if (!m_view.isOnTray(piece))
        piece.placeCorner(m_view.freeTrayCorner(piece));
    return finish(start, false);
}

void MovePath::newGame()
{
    interrupt();
    Step step;
    step.kind = Step::Kind::NewGame;
    step.stackingBefore = stacking();
    std::vector<QPoint> before;
    // Indexed by window number; a window that is gone gives the same empty point before and after,
    // and so never counts as moved.
    for (const QPointer<toolkit::ChildForm> &window : m_windows)
        before.push_back(window ? cornerOf(*window) : QPoint());
    placePiecesOnStartSquares(m_forms);
    step.stackingAfter = stacking();
    for (std::size_t number = 0; number < m_windows.size(); ++number) {
        const QPoint after = m_windows[number] ? cornerOf(*m_windows[number]) : QPoint();
        if (before[number] != after) {
            step.before.emplace_back(std::uint8_t(number), before[number]);
            step.after.emplace_back(std::uint8_t(number), after);
        }
    }
    // A new game with every piece at home changes nothing, and is no step.
    if (!step.before.empty())
        m_history.push(std::move(step));
    m_seenStacking = stacking();
    Q_EMIT boardChanged();
    Q_EMIT newGamePlaced();
}

void MovePath::held(toolkit::ChildForm &piece)
{
    interrupt();
    m_moving = startOf(piece);
    m_byKeys = false;
}

void MovePath::letGo(toolkit::ChildForm &piece)
{
    // After interrupt() no piece is set as moving, so a late drop from the same drag ends here.
    if (m_byKeys || m_moving.piece != &piece)
        return;
    Start start = takeMoving();
    // Qt raised the window at the press, before the move: the stacking the move starts from.
    start.stacking = m_seenStacking;
    // A plain click leaves the corner unchanged, and so makes no step and no signal.
    if (finish(start, true).moved)
        Q_EMIT dropped(piece);
}

void MovePath::apply(const Step::Corners &corners, const std::vector<std::uint8_t> &order)
{
    {
        // Activations set off by moving the windows are ignored, so that no half-applied state is
        // noted or announced.
        const QScopedValueRollback applying(m_applying, true);
        for (const auto &[number, corner] : corners) {
            if (toolkit::ChildForm *window = m_windows.at(number))
                window->placeCorner(corner);
        }
    }
    restack(order);
    m_seenStacking = stacking();
    Q_EMIT boardChanged();
}

void MovePath::restack(const std::vector<std::uint8_t> &order)
{
    // Nothing is done when the order already holds, which spares needless activations.
    if (order.empty() || order == stacking())
        return;
    QList<QMdiSubWindow *> backToFront;
    for (std::uint8_t number : order) {
        if (toolkit::ChildForm *window = m_windows.at(number))
            backToFront.append(window);
    }
    // The keyboard stays on the window it was on.
    const QScopedValueRollback applying(m_applying, true);
    m_forms.frame().clientArea()->restoreStacking(backToFront, true);
}

const Step *MovePath::undoOrRedo(bool redo)
{
    // Ending a move pushes no step, so the steps that can be redone are still there.
    interrupt();
    const Step *step = redo ? m_history.redo() : m_history.undo();
    if (step)
        apply(redo ? step->after : step->before, redo ? step->stackingAfter : step->stackingBefore);
    // Points into the history: a step just undone is dropped by the next push, so use it before
    // then.
    return step;
}

toolkit::ChildForm *MovePath::pieceOf(const Step &step) const
{
    // The kind is tested first, because only a move is sure to have exactly one window.
    return step.kind == Step::Kind::Move ? m_windows.at(step.before.front().first).data() : nullptr;
}

QString MovePath::lastMove() const
{
    const Step *step = m_history.last();
    return step ? inWords(*step) : say::noMoveYet();
}

QString MovePath::moveBack(int back) const
{
    const Step *step = back > 0 ? m_history.done(std::size_t(back)) : nullptr;
    return step ? inWords(*step) : QString();
}

bool MovePath::isPlayersMove(int back) const
{
    const Step *step = back > 0 ? m_history.done(std::size_t(back)) : nullptr;
    if (!step || step->kind == Step::Kind::NewGame)
        return false;
    const toolkit::ChildForm *piece = pieceOf(*step);
    // Judged by the corner the step recorded, since the piece may have moved again. If e5 is
    // captured by a move there and the taken piece then goes to the tray, step 1 back is false and
    // step 2 back is true.
    return piece && m_view.placeAt(*piece, step->after.front().second).kind != Place::Kind::Tray;
}

QString MovePath::inWords(const Step &step) const
{
    if (step.kind == Step::Kind::NewGame)
        return say::newGame();
    const toolkit::ChildForm *piece = pieceOf(step);
    if (!piece)
        return {};
    return say::move(*piece, m_view.placeAt(*piece, step.before.front().second),
                     m_view.placeAt(*piece, step.after.front().second));
}

} // namespace board
