#pragma once

#include "piecetable.h"
#include "squaretyping.h"

#include <QKeyCombination>

#include <optional>

namespace board {

/// What keys pressed on the board come to while the keys wait for more.
struct Input
{
    enum class Kind
    {
        Nothing,    // nothing to do yet, or nothing was waited for
        Waiting,    // more is waited for: a square's name half typed, V, L
        GoTo,       // a square typed: the cursor goes there
        Look,       // a square typed after V: it is read where it is
        NoSquare,   // a name typed that is no square
        NoFile,     // a letter typed that is no file
        FindKind,   // a kind's letter after L
        NoSuchKind, // another letter after L
        Cancelled,  // Escape ended the wait
    };
    Kind kind = Kind::Nothing;
    Square square;
    QString text; // the name that is no square, or the letter that names no kind
    PieceKind pieceKind = PieceKind::Peon;
};

/// What the board's keys wait for, as one value: nothing, a square's name half typed (also
/// "a1", waiting for a 0), V and a square, or L and a piece's letter. Every key that is no part
/// of it, every shortcut and every press of the mouse ends it through interrupt(); Escape ends it
/// too, and says so.
class BoardInput
{
public:
    enum class Waiting
    {
        Nothing,
        Square,       // a square's name half typed
        LookedSquare, // V, and a square's name perhaps half typed
        KindLetter,   // L
    };

    Waiting waiting() const;
    /// Whether "a1" waits for a 0: once the wait is over, expire() ends it.
    bool waitsForZero() const { return m_typing.waitsForZero(); }

    /// V: the next square typed is read, not gone to.
    Input lookAtSquare();
    /// L: the next letter names a kind of piece.
    Input findKind();

    /// A key pressed on the board, with the text it types: what it comes to as part of what is
    /// waited for or a square's name; none when it is no part of either (the caller then
    /// interrupts and runs the key's command).
    std::optional<Input> key(QKeyCombination keys, const QString &text);
    /// The wait for a 0 after "a1" is over: the square is a1.
    Input expire();
    /// Ends whatever is waited for; "a1" typed comes to a1.
    Input interrupt();

private:
    Input typed(const Typed &typed);

    SquareTyping m_typing;
    bool m_looking = false;
    bool m_findingKind = false;
};

} // namespace board
