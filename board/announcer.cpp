#include "announcer.h"

#include <QAccessible>
#include <QWidget>

namespace board {

void Announcer::focusSquare(int cell, const QString &name)
{
    if (ZORVEL_QT_ANNOUNCES && cell == m_spoken) {
        // Its cell had lost the focus to a message only: a screen reader still holds it.
        m_focused = cell;
        announce(name);
        return;
    }
    sendFocus(cell);
}

void Announcer::tell(const QString &text, int squareCell)
{
    if constexpr (kTellingCells > 0) {
        // A new object takes the focus for every message: its own name, and (see the board's
        // table) its own place, a pixel within the square. The two take turns whatever had the
        // focus since: a screen reader may still hold the one told last.
        m_lastTold = 1 - m_lastTold;
        m_told.at(std::size_t(m_lastTold)) = text;
        sendFocus(m_squareCells + m_lastTold);
    } else {
        m_focused = squareCell;
        announce(text);
    }
}

QString Announcer::toldIn(int cell) const
{
    const int index = cell - m_squareCells;
    return index >= 0 && index < kTellingCells ? m_told.at(std::size_t(index)) : QString();
}

void Announcer::sendFocus(int cell)
{
    m_focused = m_spoken = cell;
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(&m_table);
    if (QAccessibleInterface *focused = table ? table->child(cell) : nullptr) {
        QAccessibleEvent event(focused, QAccessible::Focus);
        QAccessible::updateAccessibility(&event);
    }
}

void Announcer::announce([[maybe_unused]] const QString &text)
{
#if ZORVEL_QT_ANNOUNCES
    QAccessibleAnnouncementEvent event(&m_table, text);
    QAccessible::updateAccessibility(&event);
#endif
}

QString Announcer::message(QAccessibleEvent &event)
{
#if ZORVEL_QT_ANNOUNCES
    if (event.type() == QAccessible::Announcement)
        return static_cast<QAccessibleAnnouncementEvent &>(event).message();
#endif
    QAccessibleInterface *source = event.accessibleInterface();
    if (event.type() == QAccessible::Focus && source && source->role() == QAccessible::Cell)
        return source->text(QAccessible::Name);
    return {};
}

} // namespace board
