#include "announcer.h"

#include <QAccessible>
#include <QWidget>

#include <utility>

namespace board {

Announcer::Announcer(QWidget &table, int squareCells, std::function<QString()> here)
    : m_table(table), m_squareCells(squareCells), m_here(std::move(here))
{
    m_presented.setSingleShot(true);
    m_presented.setInterval(kPresented);
    QObject::connect(&m_presented, &QTimer::timeout, &table, [this] { presented(); });
}

void Announcer::focusSquare(int cell)
{
    if (cell != m_spoken)
        sendFocus(cell);
}

void Announcer::tell(const QString &text, int squareCell)
{
    // A new object takes the focus for every message. The two of a square take turns whatever
    // had the focus since: a screen reader may still hold the one told last.
    m_lastTold = 1 - m_lastTold;
    m_told.at(std::size_t(m_lastTold)) = text;
    sendFocus(tellingCell(squareCell, m_lastTold));
}

void Announcer::rowRead(int cell)
{
    if (cell == m_focused && cell >= m_squareCells && !m_messageTaken && !m_presented.isActive())
        m_presented.start();
}

void Announcer::presented()
{
    if (m_focused < m_squareCells)
        return;
    m_messageTaken = true;
    // A screen reader that keeps names hears of the cell's new one, and does not speak it. Orca
    // also keeps what it worked out of an object until it handles the next event of any object
    // but a cell's name: the table's name, unchanged, is such an event, and is not spoken either.
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(&m_table);
    if (QAccessibleInterface *cell = table ? table->child(m_focused) : nullptr) {
        QAccessibleEvent renamed(cell, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&renamed);
        QAccessibleEvent anew(table, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&anew);
    }
}

QString Announcer::toldIn(int cell) const
{
    const int index = cell - m_squareCells;
    if (index < 0 || index >= m_squareCells * kTellingPerSquare)
        return {};
    if (cell == m_focused && m_messageTaken)
        return m_here();
    return m_told.at(std::size_t(index % kTellingPerSquare));
}

void Announcer::setFocused(int cell)
{
    // Only the square with the focus counts as shown (see the board's table): a screen reader
    // that keeps what it was told of the cells hears of the change.
    const int before = std::exchange(m_focused, cell);
    if (before == cell)
        return;
    m_presented.stop();
    m_messageTaken = false;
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
    setFocused(cell);
    m_spoken = cell;
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(&m_table);
    if (QAccessibleInterface *focused = table ? table->child(cell) : nullptr) {
        QAccessibleEvent event(focused, QAccessible::Focus);
        QAccessible::updateAccessibility(&event);
    }
}

QString Announcer::message(QAccessibleEvent &event)
{
    QAccessibleInterface *source = event.accessibleInterface();
    // A square's cell, or a cell that tells: whatever of the board's table takes the focus; or
    // a text that tells elsewhere.
    if (event.type() != QAccessible::Focus || !source)
        return {};
    if ((source->parent() && source->parent()->role() == QAccessible::Table) ||
        (event.object() && event.object()->objectName() == QLatin1String(kTellingText)))
        return source->text(QAccessible::Name);
    return {};
}

} // namespace board
