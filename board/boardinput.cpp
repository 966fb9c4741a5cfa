/*
 * Turns board keys into squares to go to or read and piece kinds to find, keeping a wait open
 * across several keys. Flags for V and L stand beside the half-typed name, and starting either
 * wait first ends what was pending. A key that gives no value changes nothing here, so the caller
 * must then call interrupt() itself.
 */
#include "boardinput.h"

#include "keymap.h"

namespace board {

namespace {

Input made(Input::Kind kind, Square square = {}, const QString &text = {},
           PieceKind pieceKind = PieceKind::Peon)
{
    Input input;
    input.kind = kind;
    input.square = square;
    input.text = text;
    input.pieceKind = pieceKind;
    return input;
}

} // namespace

BoardInput::Waiting BoardInput::waiting() const
{
    if (m_findingKind)
        return Waiting::KindLetter;
    if (m_looking)
        return Waiting::LookedSquare;
    return m_typing.isOpen() ? Waiting::Square : Waiting::Nothing;
}

Input BoardInput::lookAtSquare()
{
    // The result is dropped, so a caller that wants a pending a1 acted on ends it beforehand.
    interrupt();
    m_looking = true;
    return made(Input::Kind::Waiting);
}

Input BoardInput::findKind()
{
    interrupt();
    m_findingKind = true;
    return made(Input::Kind::Waiting);
}

std::optional<Input> BoardInput::key(QKeyCombination keys, const QString &text)
{
    const Qt::KeyboardModifiers modifiers =
        keys.keyboardModifiers() & ~(Qt::KeypadModifier | Qt::GroupSwitchModifier);
    if (modifiers & ~Qt::ShiftModifier)
        return std::nullopt;
    if (keys.key() == Qt::Key_Escape && waiting() != Waiting::Nothing) {
        // What the name came to is dropped: Escape after a1 cancels rather than going there.
        interrupt();
        return made(Input::Kind::Cancelled);
    }
    if (m_findingKind) {
        if (const std::optional<PieceKind> kind = kindOf(keys)) {
            m_findingKind = false;
            return made(Input::Kind::FindKind, {}, {}, *kind);
        }
        if (text.size() == 1 && text[0].isLetter()) {
            m_findingKind = false;
            // Shift alone decides the case reported, whatever Caps Lock does to the text.
            const bool shift = modifiers & Qt::ShiftModifier;
            return made(Input::Kind::NoSuchKind, {}, shift ? text.toUpper() : text.toLower());
        }
        return std::nullopt;
    }
    // Letters past the files are commands, or no file.
    const QString lower = text.toLower();
    // Up to j a file wins over any command on the same key; from k on the command wins.
    if (lower.size() != 1 || !SquareTyping::takes(lower[0]) || (lower[0] > u'j' && commandOf(keys)))
        return std::nullopt;
    return typed(m_typing.feed(lower[0]));
}

Input BoardInput::expire()
{
    return typed(m_typing.end());
}

Input BoardInput::interrupt()
{
    m_findingKind = false;
    return typed(m_typing.end());
}

Input BoardInput::typed(const Typed &typed)
{
    switch (typed.kind) {
    case Typed::Kind::Open:
        return made(Input::Kind::Waiting);
    case Typed::Kind::Square:
        return made(std::exchange(m_looking, false) ? Input::Kind::Look : Input::Kind::GoTo,
                    typed.square);
    case Typed::Kind::NoSquare:
        m_looking = false;
        return made(Input::Kind::NoSquare, {}, typed.name);
    // V stays set, so a square typed next is still read.
    case Typed::Kind::NoFile:
        return made(Input::Kind::NoFile, {}, typed.name);
    case Typed::Kind::Nothing:
        break;
    }
    // With no name open V ends too, which is how interrupt() clears it when nothing was typed.
    m_looking = m_looking && m_typing.isOpen();
    return {};
}

} // namespace board
