#pragma once

#include "boardview.h"
#include "toolkit/childform.h"

#include <QObject>
#include <QPointer>

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

class QMdiSubWindow;

namespace board {

/// The moves of the run, kept in memory only: every move of a piece (dragged, by keys, by its
/// menu, to the tray) and every new game is one step, which can be undone and redone, restoring
/// the pieces' exact places and the windows' stacking. At most kLimit steps are kept, the oldest
/// dropped; a new step after an undo drops the steps that could have been redone.
class MoveHistory : public QObject
{
    Q_OBJECT
public:
    static constexpr std::size_t kLimit = 10000;

    /// Keeps the history of the board of a runtime whose pieces and tray exist; lives as long as
    /// the frame.
    static MoveHistory &attach(toolkit::Forms &forms);
    /// The history of a runtime's board, if it keeps one.
    static MoveHistory *of(toolkit::Forms &forms);

    /// Notes that a move by the keys or a menu starts: the stacking it starts from is the one now,
    /// before the piece is raised.
    void beginMove();
    /// Notes that a move begun came to nothing (the piece went back): no step.
    void abandonMove();
    /// Notes that a piece now stands elsewhere than at the corner (in twips) it stood at before:
    /// one step, unless the corner is the same.
    void recordMove(toolkit::ChildForm &piece, QPoint fromTwips);
    /// Notes that a piece was moved by the mouse, from where the history last saw it.
    void recordDrop(toolkit::ChildForm &piece);
    /// Runs a new game as one step.
    void newGame(const std::function<void()> &placeAll);

    /// Whether there is a step to undo, or to redo.
    bool canUndo() const { return m_done > 0; }
    bool canRedo() const { return m_done < m_steps.size(); }
    /// Undoes the last step; says what was undone, or that there was nothing.
    QString undo();
    /// Redoes the step last undone; says what was redone, or that there was nothing.
    QString redo();
    /// The last step in words ("Caballo negro de b10 a c8", "Juego nuevo"), or that there is none.
    QString lastMove() const;

    /// How many steps are kept, and roughly how many bytes they take.
    std::size_t size() const { return m_steps.size(); }
    std::size_t bytes() const;

private:
    explicit MoveHistory(toolkit::Forms &forms);

    // Where every window stood and how they were stacked: corners of the pieces in pixels of the
    // client area, by window, and the stacking from the back, as window numbers.
    struct State
    {
        std::vector<QPoint> corners;
        std::vector<std::uint8_t> stacking;
    };
    struct Step
    {
        QString what;   // "Peón blanco de e2 a e4", "Juego nuevo"
        QString undone; // "Peón blanco vuelve a e2"
        QString redone; // "Peón blanco a e4"
        std::vector<std::pair<std::uint8_t, QPoint>> before, after; // the pieces that moved
        std::vector<std::uint8_t> stackingBefore, stackingAfter;
    };

    State capture() const;
    void push(Step step);
    void apply(const std::vector<std::pair<std::uint8_t, QPoint>> &corners,
               const std::vector<std::uint8_t> &stacking);
    void activated(QMdiSubWindow *window);
    int numberOf(const toolkit::ChildForm &window) const;

    toolkit::Forms &m_forms;
    BoardView m_view;
    std::vector<QPointer<toolkit::ChildForm>> m_windows; // the pieces, the tray, the panel
    std::deque<Step> m_steps;
    std::size_t m_done = 0; // steps done; those after it can be redone
    State m_seen;           // the board after the last step, with later clicks' stacking
    bool m_applying = false;
    bool m_moving = false; // a move by the keys or a menu is under way
};

} // namespace board
