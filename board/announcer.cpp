#include "announcer.h"

#include <QAccessible>
#include <QWidget>

#include <utility>

namespace board {

void Announcer::focusSquare(int cell, const QString &name)
{
    if (cell != m_spoken)
        sendFocus(cell);
    else if (cell == m_named)
        // The screen reader holds the cell under a message's name: its own name is news.
        tell(name, -1);
}

void Announcer::tell(const QString &text, int squareCell)
{
    // Not the cell that took the focus last, even where the keyboard went elsewhere since: a
    // screen reader that heard nothing of a piece's window the keyboard went to holds it still.
    if (squareCell >= 0 && squareCell < m_squareCells && squareCell != m_lastFocus) {
        m_named = squareCell;
        m_namedBy = text;
        // A screen reader that kept the cell's name learns the new one before the focus comes.
        nameChanged(squareCell);
        sendFocus(squareCell);
        return;
    }
    // A new object takes the focus for every message: its own name, and (see the board's table)
    // its own place, a pixel within the square. The two take turns whatever had the focus since:
    // a screen reader may still hold the one told last.
    m_lastTold = 1 - m_lastTold;
    m_told.at(std::size_t(m_lastTold)) = text;
    sendFocus(m_squareCells + m_lastTold);
}

QString Announcer::toldIn(int cell) const
{
    if (cell >= 0 && cell == m_named)
        return m_namedBy;
    const int index = cell - m_squareCells;
    return index >= 0 && index < kTellingCells ? m_told.at(std::size_t(index)) : QString();
}

void Announcer::setFocused(int cell)
{
    // Only the square with the focus counts as shown (see the board's table): a screen reader
    // that keeps what it was told of the cells hears of the change.
    const int before = std::exchange(m_focused, cell);
    if (before == cell)
        return;
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(&m_table);
    const auto tellShown = [&](int square, QAccessible::Event type) {
        if (QAccessibleInterface *one =
                table && square >= 0 && square < m_squareCells ? table->child(square) : nullptr) {
            QAccessibleEvent event(one, type);
            QAccessible::updateAccessibility(&event);
        }
    };
    tellShown(before, QAccessible::ObjectHide);
    tellShown(cell, QAccessible::ObjectShow);
}

void Announcer::sendFocus(int cell)
{
    // A square's cell named by a message takes its own name back once it loses the focus.
    const int renamed = m_named != cell ? std::exchange(m_named, -1) : -1;
    setFocused(cell);
    m_spoken = m_lastFocus = cell;
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(&m_table);
    if (QAccessibleInterface *focused = table ? table->child(cell) : nullptr) {
        QAccessibleEvent event(focused, QAccessible::Focus);
        QAccessible::updateAccessibility(&event);
    }
    nameChanged(renamed);
}

void Announcer::nameChanged(int cell)
{
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(&m_table);
    if (QAccessibleInterface *one = table && cell >= 0 ? table->child(cell) : nullptr) {
        QAccessibleEvent event(one, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

QString Announcer::message(QAccessibleEvent &event)
{
    QAccessibleInterface *source = event.accessibleInterface();
    // A square's cell, or a cell that tells: whatever of the board's table takes the focus.
    if (event.type() == QAccessible::Focus && source && source->parent() &&
        source->parent()->role() == QAccessible::Table)
        return source->text(QAccessible::Name);
    return {};
}

} // namespace board
