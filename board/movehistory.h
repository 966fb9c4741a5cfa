#pragma once

#include <QPoint>

#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

namespace board {

/// One step of the history, as values: the windows (by number) that moved, with their corners in
/// pixels of the client area before and after, and the stacking of all the windows (their
/// numbers from the back) before and after. A move has one window; a new game has every window
/// it moved.
struct Step
{
    enum class Kind : std::uint8_t
    {
        Move,
        NewGame
    };
    using Corners = std::vector<std::pair<std::uint8_t, QPoint>>;

    Kind kind = Kind::Move;
    std::uint64_t serial = 0; // given by the history: each step pushed has a new one
    Corners before, after;
    std::vector<std::uint8_t> stackingBefore, stackingAfter;
};

/// The steps of the run, kept in memory only. At most kLimit steps are kept, the oldest dropped;
/// a new step after an undo drops the steps that could have been redone. It moves nothing
/// itself: the move path applies what it hands back.
class MoveHistory
{
public:
    static constexpr std::size_t kLimit = 10000;

    /// Adds a step after those done.
    void push(Step step);
    /// Whether there is a step to undo, or to redo.
    bool canUndo() const { return m_done > 0; }
    bool canRedo() const { return m_done < m_steps.size(); }
    /// The step to undo, now counted as not done; none when there is nothing to undo.
    const Step *undo() { return canUndo() ? &m_steps[--m_done] : nullptr; }
    /// The step to redo, now counted as done; none when there is nothing to redo.
    const Step *redo() { return canRedo() ? &m_steps[m_done++] : nullptr; }
    /// The last step done, if any.
    const Step *last() const { return canUndo() ? &m_steps[m_done - 1] : nullptr; }
    /// A step done, counted back from the last (1); none beyond the first.
    const Step *done(std::size_t back) const
    {
        return back >= 1 && back <= m_done ? &m_steps[m_done - back] : nullptr;
    }
    /// How many steps are done.
    std::size_t doneCount() const { return m_done; }
    /// The serial number of the last step done (0 with none): it changes with every step
    /// pushed, undone or redone.
    std::uint64_t lastSerial() const { return canUndo() ? m_steps[m_done - 1].serial : 0; }

    /// How many steps are kept, and roughly how many bytes they take.
    std::size_t size() const { return m_steps.size(); }
    std::size_t bytes() const;

private:
    std::deque<Step> m_steps;
    std::size_t m_done = 0; // steps done; those after it can be redone
    std::uint64_t m_pushed = 0;
};

} // namespace board
