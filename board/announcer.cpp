#include "announcer.h"

#include <QAccessible>
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <utility>

namespace board {

void Announcer::focusSquare(int cell, const QString &name)
{
    regainFocus();
    if (ZORVEL_QT_ANNOUNCES && cell == m_spoken) {
        // Its cell had lost the focus to a message only: a screen reader still holds it.
        setFocused(cell);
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
        regainFocus();
        setFocused(squareCell);
        announce(text);
    }
}

void Announcer::focusMovedOnBoard()
{
#if ZORVEL_QT_ANNOUNCES
    if (m_spoken >= 0) {
        // After Qt's own news of the window, which comes once the keyboard has moved: with the
        // next message, or else as soon as Qt is done.
        m_regain = true;
        QTimer::singleShot(0, &m_table, [this] { regainFocus(); });
        return;
    }
#endif
    focusLeft();
}

void Announcer::regainFocus()
{
    if (std::exchange(m_regain, false) && m_spoken >= 0)
        sendFocus(m_spoken);
}

QString Announcer::toldIn(int cell) const
{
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
    setFocused(cell);
    m_spoken = cell;
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(&m_table);
    if (QAccessibleInterface *focused = table ? table->child(cell) : nullptr) {
        QAccessibleEvent event(focused, QAccessible::Focus);
        QAccessible::updateAccessibility(&event);
    }
}

void Announcer::announce([[maybe_unused]] const QString &text)
{
#if ZORVEL_QT_ANNOUNCES
    // From what a screen reader holds as its focus: the square's cell, else the widget with the
    // keyboard focus (the piece a lift activated). Orca drops a second announcement within a
    // tenth of a second from anything else, as a flood.
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(&m_table);
    QAccessibleInterface *held = table && m_spoken >= 0 ? table->child(m_spoken) : nullptr;
    if (!held && QApplication::focusWidget())
        held = QAccessible::queryAccessibleInterface(QApplication::focusWidget());
    if (!held)
        held = table;
    if (held) {
        QAccessibleAnnouncementEvent event(held, text);
        QAccessible::updateAccessibility(&event);
    }
#endif
}

QString Announcer::message(QAccessibleEvent &event)
{
#if ZORVEL_QT_ANNOUNCES
    if (event.type() == QAccessible::Announcement)
        return static_cast<QAccessibleAnnouncementEvent &>(event).message();
#endif
    QAccessibleInterface *source = event.accessibleInterface();
    // A square's cell, or a cell that tells: whatever of the board's table takes the focus.
    if (event.type() == QAccessible::Focus && source && source->parent() &&
        source->parent()->role() == QAccessible::Table)
        return source->text(QAccessible::Name);
    return {};
}

} // namespace board
