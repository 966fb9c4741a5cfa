/*
 * Adds steps to the undo history, cutting off those that could be redone, and estimates the memory
 * held.
 */
#include "movehistory.h"

namespace board {

void MoveHistory::push(Step step)
{
    m_steps.erase(m_steps.begin() + std::ptrdiff_t(m_done), m_steps.end());
    step.serial = ++m_pushed;
    m_steps.push_back(std::move(step));
    // The 10001st step drops the oldest; m_done, read from the size afterwards, stays within the
    // deque.
    if (m_steps.size() > kLimit)
        m_steps.pop_front();
    m_done = m_steps.size();
}

std::size_t MoveHistory::bytes() const
{
    std::size_t total = sizeof(*this);
    for (const Step &step : m_steps) {
        total += sizeof(Step);
        total +=
            (step.before.capacity() + step.after.capacity()) * sizeof(Step::Corners::value_type) +
            step.stackingBefore.capacity() + step.stackingAfter.capacity();
    }
    return total;
}

} // namespace board
