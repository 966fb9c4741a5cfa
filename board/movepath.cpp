#include "movepath.h"

#include "newgame.h"
#include "sentences.h"
#include "toolkit/forms.h"
#include "toolkit/twips.h"

#include <QHash>

namespace board {

namespace {

using toolkit::kTwipsPerPixel;

QHash<const toolkit::Forms *, MovePath *> &paths()
{
    static QHash<const toolkit::Forms *, MovePath *> paths;
    return paths;
}

} // namespace

MovePath &MovePath::attach(toolkit::Forms &forms)
{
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
    for (QMdiSubWindow *window : area->subWindowList(QMdiArea::CreationOrder)) {
        auto *form = qobject_cast<toolkit::ChildForm *>(window);
        m_windows.emplace_back(form);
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
        if (const int number = numberOf(window); number >= 0)
            order.push_back(std::uint8_t(number));
    }
    return order;
}

QPoint MovePath::cornerOf(const toolkit::ChildForm &piece) const
{
    return piece.pos() - m_forms.frame().clientOrigin();
}

MovePath::Start MovePath::startOf(toolkit::ChildForm &piece) const
{
    return {&piece, cornerOf(piece), stacking(), m_view.placeOf(piece)};
}

void MovePath::place(toolkit::ChildForm &piece, QPoint twips)
{
    piece.Move(float(twips.x()), qint16(twips.y()));
}

void MovePath::activated(QMdiSubWindow *)
{
    // A click raises a window without moving anything: no step, but the stacking a later step
    // starts from.
    if (!m_applying && !m_lift.piece)
        m_seenStacking = stacking();
}

void MovePath::record(const Start &start)
{
    toolkit::ChildForm *piece = start.piece;
    const int number = numberOf(piece);
    const std::vector<std::uint8_t> now = stacking();
    if (number >= 0 && cornerOf(*piece) != start.corner) {
        m_history.push({.kind = Step::Kind::Move,
                        .before = {{std::uint8_t(number), start.corner}},
                        .after = {{std::uint8_t(number), cornerOf(*piece)}},
                        .stackingBefore = start.stacking,
                        .stackingAfter = now});
    }
    m_seenStacking = now;
}

MovePath::Start MovePath::takeLift()
{
    Start start = std::exchange(m_lift, {});
    if (start.piece)
        Q_EMIT liftChanged();
    return start;
}

void MovePath::lift(toolkit::ChildForm &piece, const Place &from)
{
    finishMoveUnderWay();
    Start start = startOf(piece);
    start.from = from;
    m_lift = start;
    piece.Show();
    Q_EMIT liftChanged();
    if (from.kind == Place::Kind::Square)
        place(piece, m_view.centredCorner(piece, from.square));
}

void MovePath::carry(Square square)
{
    if (toolkit::ChildForm *piece = m_lift.piece)
        place(*piece, m_view.centredCorner(*piece, square));
}

toolkit::ChildForm *MovePath::putDown()
{
    toolkit::ChildForm *piece = m_lift.piece;
    // Down on the square it was lifted from, or still on the tray it was lifted from, it lies
    // exactly where it lay: no move at all.
    if (piece && m_view.placeOf(*piece) == m_lift.from)
        return putBack();
    const Start start = takeLift();
    if (piece)
        record(start);
    return piece;
}

toolkit::ChildForm *MovePath::putBack()
{
    const Start start = takeLift();
    if (toolkit::ChildForm *piece = start.piece) {
        place(*piece, start.corner * kTwipsPerPixel);
        m_seenStacking = stacking();
    }
    return start.piece;
}

void MovePath::moveTo(toolkit::ChildForm &piece, Square square)
{
    finishMoveUnderWay();
    const Start start = startOf(piece);
    piece.Show();
    place(piece, m_view.centredCorner(piece, square));
    record(start);
}

void MovePath::moveToTray(toolkit::ChildForm &piece)
{
    Start start;
    if (m_lift.piece == &piece && m_lift.from.kind == Place::Kind::Tray && m_view.isOnTray(piece)) {
        putBack(); // lifted from the tray and not carried away: it stays as it lay
        return;
    }
    if (m_lift.piece == &piece) {
        start = takeLift();
    } else {
        finishMoveUnderWay();
        start = startOf(piece);
        piece.Show();
    }
    place(piece, m_view.freeTrayCorner(piece));
    record(start);
}

void MovePath::newGame()
{
    finishMoveUnderWay();
    Step step;
    step.kind = Step::Kind::NewGame;
    step.stackingBefore = stacking();
    std::vector<QPoint> before;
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
    Q_EMIT newGamePlaced();
}

toolkit::ChildForm *MovePath::finishMoveUnderWay()
{
    if (m_lift.piece)
        return putBack();
    // Letting go is heard as the drop it is, and recorded as one.
    if (toolkit::ChildForm *piece = m_hold.piece; piece && piece->isHeld())
        piece->letGoOfPointer();
    m_hold = {};
    return nullptr;
}

void MovePath::held(toolkit::ChildForm &piece)
{
    m_hold = {&piece, cornerOf(piece), {}, {}};
}

void MovePath::letGo(toolkit::ChildForm &piece)
{
    Start start = std::exchange(m_hold, {});
    if (start.piece != &piece)
        return;
    // Qt raised the window at the press, before the move: the stacking the move starts from.
    start.stacking = m_seenStacking;
    record(start);
    Q_EMIT dropped(piece);
}

void MovePath::apply(const Step::Corners &corners, const std::vector<std::uint8_t> &order)
{
    m_applying = true;
    for (const auto &[number, corner] : corners) {
        if (toolkit::ChildForm *window = m_windows.at(number))
            place(*window, corner * kTwipsPerPixel);
    }
    QList<QMdiSubWindow *> backToFront;
    for (std::uint8_t number : order) {
        if (toolkit::ChildForm *window = m_windows.at(number))
            backToFront.append(window);
    }
    m_forms.frame().clientArea()->restoreStacking(backToFront);
    m_applying = false;
    m_seenStacking = stacking();
}

QString MovePath::undo()
{
    // Ctrl+Z while the keys carry a piece undoes the carrying alone.
    if (m_lift.piece) {
        const Place from = m_lift.from;
        toolkit::ChildForm *piece = putBack();
        m_undoneOrRedone = piece;
        return say::back(*piece, from);
    }
    finishMoveUnderWay();
    const Step *step = m_history.undo();
    m_undoneOrRedone = nullptr;
    if (!step)
        return say::nothingToUndo();
    apply(step->before, step->stackingBefore);
    if (step->kind == Step::Kind::Move)
        m_undoneOrRedone = m_windows.at(step->before.front().first);
    return described(*step, true);
}

QString MovePath::redo()
{
    finishMoveUnderWay();
    const Step *step = m_history.redo();
    m_undoneOrRedone = nullptr;
    if (!step)
        return say::nothingToRedo();
    apply(step->after, step->stackingAfter);
    if (step->kind == Step::Kind::Move)
        m_undoneOrRedone = m_windows.at(step->after.front().first);
    return described(*step, false);
}

QString MovePath::described(const Step &step, bool undone) const
{
    if (step.kind == Step::Kind::NewGame)
        return undone ? say::undoneNewGame() : say::redoneNewGame();
    const toolkit::ChildForm *piece = m_windows.at(step.before.front().first);
    if (!piece)
        return {};
    return undone ? say::undoneMove(*piece, m_view.placeAt(*piece, step.before.front().second))
                  : say::redoneMove(*piece, m_view.placeAt(*piece, step.after.front().second));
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

QString MovePath::inWords(const Step &step) const
{
    if (step.kind == Step::Kind::NewGame)
        return say::newGame();
    const toolkit::ChildForm *piece = m_windows.at(step.before.front().first);
    if (!piece)
        return {};
    return say::move(*piece, m_view.placeAt(*piece, step.before.front().second),
                     m_view.placeAt(*piece, step.after.front().second));
}

} // namespace board
