#pragma once

#include <QSize>
#include <QString>

#include <array>

namespace board {

/// The two sides: the dark pieces start on the two top rows, the light ones on the two bottom.
enum class PieceSet
{
    Dark,
    Light
};

/// The kinds of piece, named as their captions name them.
enum class PieceKind
{
    Torre,
    Caballo,
    Alfil,
    Alfilobalo,
    Dama,
    Rey,
    Torrebalo,
    Peon
};

/// One piece window: its name, what it is, its caption and its start square and position.
struct PieceEntry
{
    const char16_t *window;
    PieceSet set;
    PieceKind kind;
    const char16_t *caption; // blanks included
    int column;              // 1 to 10, left to right
    int row;                 // 1 to 10, top to bottom
    float left;              // start position in twips
    qint16 top;
};

/// The forty pieces in placement order: row 1, row 2, row 9, row 10, each from left to right.
extern const std::array<PieceEntry, 40> kPieceTable;

/// Name of piece window number n: "Dialog" for 0, "Dialog1" to "Dialog39" for the others.
QString pieceWindowName(int number);

/// Size in pixels of the figure of a kind of piece.
QSize figureSize(PieceKind kind);

/// Resource path of the figure of a piece of a set and kind.
QString figurePath(PieceSet set, PieceKind kind);

/// Lower-case file name stem of a kind, as the figures are named.
QString kindStem(PieceKind kind);

/// A kind's name in words, singular or plural: "Torre", "Torres", "Peón", "Peones".
QString kindName(PieceKind kind, bool plural);

/// Whether a kind's name is feminine, and the words that tell of it with it: "la Torre", "la Dama".
bool isFeminine(PieceKind kind);

/// The entry of a piece window of a name; none for any other window.
const PieceEntry *pieceEntry(QStringView window);

/// The piece in words, for assistive technology: "Torre negra", "Peón blanco"; several of them:
/// "Torres negras", "Peones blancos".
QString pieceDescription(PieceSet set, PieceKind kind, bool plural = false);

} // namespace board
