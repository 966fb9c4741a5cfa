#pragma once

#include "boardview.h"

#include <QChar>
#include <QString>

namespace board {

/// Turns typed characters into squares: a file letter "a" to "j", then its rank. "a1" is a square
/// at once, and stays open for a 0 that makes it "a10". Any other key forgets what was typed.
class SquareTyping
{
public:
    /// Whether a character belongs to a square's name being typed now (a file letter, or a digit
    /// after a file letter).
    bool takes(QChar character) const;
    /// Feeds a character; returns the square it completes, or no square.
    Square feed(QChar character);
    /// The name typed in full that is no square ("e0", "a11"), after the character that ended it;
    /// empty after any other.
    QString refused() const { return m_refused; }
    /// Whether something is typed that the next character may continue: a file letter, or "a1",
    /// which a 0 makes "a10".
    bool isOpen() const { return !m_typed.isEmpty(); }
    /// Forgets a square half typed.
    void forget() { m_typed.clear(); }

private:
    QString m_typed; // the file letter and the rank's digits typed so far
    QString m_refused;
};

} // namespace board
