#pragma once

#include "boardview.h"

#include <QChar>
#include <QString>

namespace board {

/// What typing one more character of a square's name came to.
struct Typed
{
    enum class Kind
    {
        Nothing,  // nothing typed, or a square half typed forgotten
        Open,     // a file letter, or "a1", which a 0 may still make "a10"
        Square,   // a square named in full
        NoSquare, // a name typed in full that is no square ("e0", "a11", a digit alone)
        NoFile    // a letter past the files ("k"); the digits after it are no square either
    };
    Kind kind = Kind::Nothing;
    Square square;
    QString name; // the name that is no square, or the letter that is no file
};

/// Turns typed characters into squares: a file letter "a" to "j", then its rank. "a1" waits for
/// a 0 that makes it "a10": until the wait ends, or another key comes, it is no square yet. A
/// letter past "j" is no file, and the rank typed after it is told no more.
class SquareTyping
{
public:
    /// Whether a character may be one of a square's name: a letter or a digit.
    static bool takes(QChar character);
    /// Feeds a character of a square's name; a file letter after "a1" ends it as a1 and starts
    /// another name.
    Typed feed(QChar character);
    /// Whether "a1" (or any file and 1) waits for a 0.
    bool waitsForZero() const
    {
        return m_typed.size() == 2 && isFile(m_typed.front()) && m_typed.back() == u'1';
    }
    /// Ends what is typed: "a1" comes to a1; a file letter alone is forgotten.
    Typed end();
    /// Whether anything is typed.
    bool isOpen() const { return !m_typed.isEmpty(); }

private:
    static bool isFile(QChar character) { return character >= u'a' && character <= u'j'; }

    QString m_typed; // the file letter and the rank's digits typed so far
};

} // namespace board
