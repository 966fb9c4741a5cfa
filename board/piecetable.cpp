/*
 * Keeps the pieces' fixed data in two tables and answers lookups on them. kFigures has a row for
 * each kind, reached through figure(); kPieceTable has a row for each piece window, reached
 * through pieceEntry(). Window numbers do not follow the columns (Dialog6 stands fourth, Dialog3
 * seventh), so look a piece up by window name and not by position. The left edges are 1065 apart,
 * from 850 to 10435, but the tops of the light pawns are 8765 for six and 8760 for four, so they
 * are listed and not calculated.
 */
#include "piecetable.h"

namespace board {

namespace {

using enum PieceSet;
using enum PieceKind;

// What depends on the kind alone and is shared by both sets; the colour is added by the functions
// below.
struct Figure
{
    PieceKind kind;
    // Part of the picture's resource path, so it must match the file name; plain ASCII, as it is
    // read as Latin-1.
    const char *stem;
    QSize size;
    const char16_t *name;   // in words
    // Written out because adding an "s" does not always do: Alfil gives Alfiles, Rey gives Reyes.
    const char16_t *plural; // of the name
    // Chooses the ending of the colour word: "Torre negra", but "Rey negro".
    bool feminine;
};

// The order of the rows is free, since figure() compares kinds and does not index.
constexpr Figure kFigures[] = {
    {Torre, "torre", {63, 51}, u"Torre", u"Torres", true},
    {Caballo, "caballo", {59, 47}, u"Caballo", u"Caballos", false},
    {Alfil, "alfil", {55, 44}, u"Alfil", u"Alfiles", false},
    {Alfilobalo, "alfilobalo", {60, 50}, u"Alfilobalo", u"Alfilobalos", false},
    {Dama, "dama", {58, 41}, u"Dama", u"Damas", true},
    {Rey, "rey", {58, 46}, u"Rey", u"Reyes", false},
    {Torrebalo, "torrebalo", {55, 62}, u"Torrebalo", u"Torrebalos", false},
    {Peon, "peon", {52, 47}, u"Peón", u"Peones", false},
};

const Figure &figure(PieceKind kind)
{
    for (const Figure &candidate : kFigures) {
        if (candidate.kind == kind)
            return candidate;
    }
    // Reaching this is undefined behaviour, so a new PieceKind needs its row in kFigures before
    // anything asks for it.
    Q_UNREACHABLE();
}

} // namespace

// clang-format off
const std::array<PieceEntry, 40> kPieceTable = {{
    {u"Dialog",   Dark,  Torre,      u"      Torre ",  1,  1,   850,  370},
    {u"Dialog1",  Dark,  Caballo,    u"    Caballo",   2,  1,  1915,  370},
    {u"Dialog2",  Dark,  Alfil,      u"   Alfil",      3,  1,  2980,  370},
    {u"Dialog6",  Dark,  Alfilobalo, u"   Alfilobalo", 4,  1,  4045,  370},
    {u"Dialog5",  Dark,  Dama,       u"      Dama",    5,  1,  5110,  370},
    {u"Dialog4",  Dark,  Rey,        u"  Rey",         6,  1,  6175,  370},
    {u"Dialog3",  Dark,  Torrebalo,  u"Torrebalo",     7,  1,  7240,  370},
    {u"Dialog7",  Dark,  Alfil,      u"       Alfil",  8,  1,  8305,  370},
    {u"Dialog8",  Dark,  Caballo,    u"    Caballo",   9,  1,  9370,  370},
    {u"Dialog9",  Dark,  Torre,      u"     Torre",   10,  1, 10435,  370},
    {u"Dialog10", Dark,  Peon,       u"      Peon",    1,  2,   850, 1390},
    {u"Dialog11", Dark,  Peon,       u"      Peon",    2,  2,  1915, 1390},
    {u"Dialog12", Dark,  Peon,       u"      Peon",    3,  2,  2980, 1390},
    {u"Dialog16", Dark,  Peon,       u"      Peon",    4,  2,  4045, 1390},
    {u"Dialog15", Dark,  Peon,       u"      Peon",    5,  2,  5110, 1390},
    {u"Dialog14", Dark,  Peon,       u"      Peon",    6,  2,  6175, 1390},
    {u"Dialog13", Dark,  Peon,       u"      Peon",    7,  2,  7240, 1390},
    {u"Dialog17", Dark,  Peon,       u"      Peon",    8,  2,  8305, 1390},
    {u"Dialog18", Dark,  Peon,       u"      Peon",    9,  2,  9370, 1390},
    {u"Dialog19", Dark,  Peon,       u"      Peon",   10,  2, 10435, 1390},
    {u"Dialog20", Light, Peon,       u"   Peon",       1,  9,   850, 8765},
    {u"Dialog21", Light, Peon,       u"  Peon",        2,  9,  1915, 8765},
    {u"Dialog22", Light, Peon,       u"  Peon",        3,  9,  2980, 8765},
    {u"Dialog23", Light, Peon,       u"  Peon",        4,  9,  4045, 8765},
    {u"Dialog24", Light, Peon,       u"  Peon",        5,  9,  5110, 8765},
    {u"Dialog25", Light, Peon,       u"  Peon",        6,  9,  6175, 8765},
    {u"Dialog26", Light, Peon,       u"  Peon",        7,  9,  7240, 8760},
    {u"Dialog27", Light, Peon,       u"  Peon",        8,  9,  8305, 8760},
    {u"Dialog28", Light, Peon,       u"  Peon",        9,  9,  9370, 8760},
    {u"Dialog29", Light, Peon,       u"  Peon",       10,  9, 10435, 8760},
    {u"Dialog30", Light, Torre,      u"   Torre",      1, 10,   850, 9800},
    {u"Dialog31", Light, Caballo,    u"   Caballo",    2, 10,  1915, 9800},
    {u"Dialog32", Light, Alfil,      u"   Alfil",      3, 10,  2980, 9800},
    {u"Dialog33", Light, Alfilobalo, u"  Alfilobalo",  4, 10,  4045, 9800},
    {u"Dialog34", Light, Dama,       u"   Dama",       5, 10,  5110, 9800},
    {u"Dialog35", Light, Rey,        u"   Rey",        6, 10,  6175, 9800},
    {u"Dialog36", Light, Torrebalo,  u"   Torrebalo",  7, 10,  7240, 9800},
    {u"Dialog37", Light, Alfil,      u"    Alfil",     8, 10,  8305, 9800},
    {u"Dialog38", Light, Caballo,    u"   Caballo",    9, 10,  9370, 9800},
    {u"Dialog39", Light, Torre,      u"   Torre",     10, 10, 10435, 9800},
}};
// clang-format on

QString pieceWindowName(int number)
{
    // The first window has no number: 0 gives "Dialog", 12 gives "Dialog12", as kPieceTable spells
    // them.
    return number == 0 ? QStringLiteral("Dialog") : QStringLiteral("Dialog%1").arg(number);
}

QSize figureSize(PieceKind kind)
{
    return figure(kind).size;
}

QString kindStem(PieceKind kind)
{
    return QString::fromLatin1(figure(kind).stem);
}

QString kindName(PieceKind kind, bool plural)
{
    // The names are UTF-16 literals, which keeps the accent of "Peón".
    return QString::fromUtf16(plural ? figure(kind).plural : figure(kind).name);
}

bool isFeminine(PieceKind kind)
{
    return figure(kind).feminine;
}

// Compares the whole name, case included. Null means the window is no piece; otherwise the pointer
// leads into the constant table and stays valid.
const PieceEntry *pieceEntry(QStringView window)
{
    for (const PieceEntry &entry : kPieceTable) {
        if (window == QStringView(entry.window))
            return &entry;
    }
    return nullptr;
}

QString pieceDescription(PieceSet set, PieceKind kind, bool plural)
{
    const Figure &piece = figure(kind);
    // The colour agrees with the kind's gender, not with the set.
    const char *colour =
        set == Dark ? (piece.feminine ? "negra" : "negro") : (piece.feminine ? "blanca" : "blanco");
    // A plain "s" is enough for the colour, as all four words end in a vowel: "Peones blancos",
    // "Torres negras".
    return kindName(kind, plural) + QLatin1Char(' ') + QLatin1String(colour) +
           (plural ? QStringLiteral("s") : QString());
}

QString figurePath(PieceSet set, PieceKind kind)
{
    // A dark Alfil gives ":/assets/dark-alfil.jpg". Both parts go into one arg() call, which fills
    // the two places in a single pass.
    return QStringLiteral(":/assets/%1-%2.jpg")
        .arg(set == Dark ? QLatin1String("dark") : QLatin1String("light"), kindStem(kind));
}

} // namespace board
