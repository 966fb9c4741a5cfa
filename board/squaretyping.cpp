/*
 * Gathers typed characters into a square's name in m_typed, which lives on between calls, and
 * reports after each one what the name has come to.
 */
#include "squaretyping.h"

namespace board {

bool SquareTyping::takes(QChar character)
{
    return (character >= u'a' && character <= u'z') || (character >= u'0' && character <= u'9');
}

Typed SquareTyping::feed(QChar character)
{
    if (!takes(character))
        return end();
    if (!character.isDigit()) {
        // After "a1" and then "b", a1 is returned while "b" already starts the next name.
        const Typed ended = waitsForZero() ? end() : Typed{};
        m_typed = character;
        if (ended.kind == Typed::Kind::Square)
            return ended;
        if (!isFile(character))
            return {Typed::Kind::NoFile, {}, character};
        return {Typed::Kind::Open, {}, {}};
    }
    // The rank after a letter that is no file: told already.
    if (!m_typed.isEmpty() && !isFile(m_typed.front()))
        return {Typed::Kind::Open, {}, {}};
    m_typed += character;
    if (waitsForZero())
        return {Typed::Kind::Open, {}, {}};
    // Emptied before the name is judged, so that a bad name such as "a11" leaves nothing behind
    // for the next key.
    const QString typed = std::exchange(m_typed, {});
    const Square square = Square::named(typed);
    if (!square.isValid())
        return {Typed::Kind::NoSquare, {}, typed};
    return {Typed::Kind::Square, square, {}};
}

Typed SquareTyping::end()
{
    const bool zero = waitsForZero();
    const QString typed = std::exchange(m_typed, {});
    if (zero)
        return {Typed::Kind::Square, Square::named(typed), {}};
    return {};
}

} // namespace board
