#include "squaretyping.h"

namespace board {

bool SquareTyping::takes(QChar character) const
{
    return (character >= u'a' && character <= u'j') || (character.isDigit() && !m_typed.isEmpty());
}

Square SquareTyping::feed(QChar character)
{
    m_refused.clear();
    if (!takes(character)) {
        forget();
        return {};
    }
    if (!character.isDigit()) {
        m_typed = character;
        return {};
    }
    m_typed += character;
    const Square square = Square::named(m_typed);
    if (!square.isValid())
        m_refused = m_typed;
    // After a 1 a 0 may still follow: "a1", then "a10".
    if (!square.isValid() || !m_typed.endsWith(u'1') || m_typed.size() != 2)
        forget();
    return square;
}

} // namespace board
