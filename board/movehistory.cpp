#include "movehistory.h"

#include "toolkit/forms.h"
#include "toolkit/twips.h"

namespace board {

namespace {

using toolkit::kTwipsPerPixel;

// A place as the end of a move: "a e4", "a la bandeja", "fuera del tablero".
QString toPlace(const QString &place)
{
    if (place == QLatin1String("bandeja"))
        return QStringLiteral("a la bandeja");
    if (place == QLatin1String("fuera del tablero"))
        return place;
    return QStringLiteral("a ") + place;
}

// A place as the start of a move: "de e2", "de la bandeja", "de fuera del tablero".
QString fromPlace(const QString &place)
{
    if (place == QLatin1String("bandeja"))
        return QStringLiteral("de la bandeja");
    return QStringLiteral("de ") + place;
}

} // namespace

MoveHistory &MoveHistory::attach(toolkit::Forms &forms)
{
    return *new MoveHistory(forms);
}

MoveHistory *MoveHistory::of(toolkit::Forms &forms)
{
    return forms.frame().findChild<MoveHistory *>(QString(), Qt::FindDirectChildrenOnly);
}

MoveHistory::MoveHistory(toolkit::Forms &forms)
    : QObject(&forms.frame()), m_forms(forms), m_view(forms)
{
    QMdiArea *area = forms.frame().clientArea();
    for (QMdiSubWindow *window : area->subWindowList(QMdiArea::CreationOrder))
        m_windows.emplace_back(qobject_cast<toolkit::ChildForm *>(window));
    m_seen = capture();
    connect(area, &QMdiArea::subWindowActivated, this, &MoveHistory::activated);
}

int MoveHistory::numberOf(const toolkit::ChildForm &window) const
{
    for (std::size_t number = 0; number < m_windows.size(); ++number) {
        if (m_windows[number] == &window)
            return int(number);
    }
    return -1;
}

MoveHistory::State MoveHistory::capture() const
{
    State state;
    const QPoint origin = m_forms.frame().clientOrigin();
    for (const QPointer<toolkit::ChildForm> &window : m_windows)
        state.corners.push_back(window ? window->pos() - origin : QPoint());
    for (QMdiSubWindow *window :
         m_forms.frame().clientArea()->subWindowList(QMdiArea::StackingOrder)) {
        if (const int number = numberOf(*qobject_cast<toolkit::ChildForm *>(window)); number >= 0)
            state.stacking.push_back(std::uint8_t(number));
    }
    return state;
}

void MoveHistory::activated(QMdiSubWindow *)
{
    // A click raises a window without moving anything: no step, but the stacking a later step
    // starts from.
    if (!m_applying && !m_moving)
        m_seen.stacking = capture().stacking;
}

void MoveHistory::beginMove()
{
    m_seen.stacking = capture().stacking;
    m_moving = true;
}

void MoveHistory::abandonMove()
{
    m_moving = false;
    m_seen.stacking = capture().stacking;
}

void MoveHistory::recordMove(toolkit::ChildForm &piece, QPoint fromTwips)
{
    m_moving = false;
    const int number = numberOf(piece);
    const QPoint from = fromTwips / kTwipsPerPixel;
    const State now = capture();
    if (number < 0 || now.corners.at(std::size_t(number)) == from) {
        m_seen.stacking = now.stacking;
        return;
    }
    const QString name = BoardView::pieceName(piece);
    const QString start = m_view.placeAt(piece, fromTwips);
    const QString end = m_view.placeOf(piece);
    push({.what = name + QLatin1Char(' ') + fromPlace(start) + QLatin1Char(' ') + toPlace(end),
          .undone = name + QStringLiteral(" vuelve ") + toPlace(start),
          .redone = name + QLatin1Char(' ') + toPlace(end),
          .before = {{std::uint8_t(number), from}},
          .after = {{std::uint8_t(number), now.corners.at(std::size_t(number))}},
          .stackingBefore = m_seen.stacking,
          .stackingAfter = now.stacking});
}

void MoveHistory::recordDrop(toolkit::ChildForm &piece)
{
    const int number = numberOf(piece);
    if (number >= 0)
        recordMove(piece, m_seen.corners.at(std::size_t(number)) * kTwipsPerPixel);
}

void MoveHistory::newGame(const std::function<void()> &placeAll)
{
    const State before = capture();
    placeAll();
    const State after = capture();
    Step step{.what = QStringLiteral("Juego nuevo"),
              .undone = QStringLiteral("juego nuevo"),
              .redone = QStringLiteral("juego nuevo"),
              .before = {},
              .after = {},
              .stackingBefore = before.stacking,
              .stackingAfter = after.stacking};
    for (std::size_t number = 0; number < m_windows.size(); ++number) {
        if (before.corners[number] != after.corners[number]) {
            step.before.emplace_back(std::uint8_t(number), before.corners[number]);
            step.after.emplace_back(std::uint8_t(number), after.corners[number]);
        }
    }
    // A new game with every piece at home changes nothing, and is no step.
    if (!step.before.empty())
        push(std::move(step));
}

void MoveHistory::push(Step step)
{
    m_steps.erase(m_steps.begin() + std::ptrdiff_t(m_done), m_steps.end());
    m_steps.push_back(std::move(step));
    if (m_steps.size() > kLimit)
        m_steps.pop_front();
    m_done = m_steps.size();
    m_seen = capture();
}

void MoveHistory::apply(const std::vector<std::pair<std::uint8_t, QPoint>> &corners,
                        const std::vector<std::uint8_t> &stacking)
{
    m_applying = true;
    for (const auto &[number, corner] : corners) {
        if (toolkit::ChildForm *window = m_windows.at(number))
            window->Move(float(corner.x() * kTwipsPerPixel), qint16(corner.y() * kTwipsPerPixel));
    }
    QList<QMdiSubWindow *> backToFront;
    for (std::uint8_t number : stacking) {
        if (toolkit::ChildForm *window = m_windows.at(number))
            backToFront.append(window);
    }
    m_forms.frame().clientArea()->restoreStacking(backToFront);
    m_applying = false;
    m_seen = capture();
}

QString MoveHistory::undo()
{
    if (!canUndo())
        return QStringLiteral("Nada que deshacer");
    const Step &step = m_steps[--m_done];
    apply(step.before, step.stackingBefore);
    return QStringLiteral("Deshecho: ") + step.undone;
}

QString MoveHistory::redo()
{
    if (!canRedo())
        return QStringLiteral("Nada que rehacer");
    const Step &step = m_steps[m_done++];
    apply(step.after, step.stackingAfter);
    return QStringLiteral("Rehecho: ") + step.redone;
}

QString MoveHistory::lastMove() const
{
    return canUndo() ? m_steps[m_done - 1].what : QStringLiteral("Ninguna jugada todavía");
}

std::size_t MoveHistory::bytes() const
{
    std::size_t total = sizeof(*this);
    for (const Step &step : m_steps) {
        total += sizeof(Step);
        for (const QString *text : {&step.what, &step.undone, &step.redone})
            total += std::size_t(text->capacity()) * sizeof(QChar);
        total += (step.before.capacity() + step.after.capacity()) *
                     sizeof(std::pair<std::uint8_t, QPoint>) +
                 step.stackingBefore.capacity() + step.stackingAfter.capacity();
    }
    return total;
}

} // namespace board
