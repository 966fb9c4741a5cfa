/*
 * One table holds the board's keys, the command each runs, its traits and its Spanish help, so key
 * lookup and the help text cannot drift apart. A pressed combination is first stripped of
 * modifiers that don't matter, then compared for exact equality, with the rows to find a command
 * or with a second, smaller table to find a kind of piece. Which of the two lookups applies is the
 * caller's choice, since the same letter can stand in both: T reads the tray as a command but
 * names Torre as a kind. Nothing here changes at run time.
 */
#include "keymap.h"

namespace board {

namespace {

// Help shared by several rows is a named array because keyHelpLines() compares addresses, not
// text. Repeating the literal in each row would not guarantee one address, and the line could be
// listed twice.
constexpr char16_t kArrows[] =
    u"Flechas: mueven el cursor una casilla; en la bandeja van de pieza en "
    u"pieza como están, y al salir de ella vuelven al tablero";
constexpr char16_t kLift[] =
    u"Espacio o Intro: levanta la pieza elegida; otra vez, la deja donde está el cursor";
constexpr char16_t kPile[] =
    u"Av Pág y Re Pág: recorren las piezas de la casilla, de arriba abajo, o las de la bandeja";
constexpr char16_t kTrayAndBoard[] = u"Fin: el cursor va a la bandeja; Inicio: vuelve al tablero";
constexpr char16_t kRankAndFile[] = u"R: lee la fila del cursor; Mayúsculas+R, su columna";
constexpr char16_t kMoves[] = u"U: lee la última jugada; Mayúsculas+U, las anteriores, una a una";
constexpr char16_t kMenu[] = u"Menú o Mayúsculas+F10: el menú de la pieza";
constexpr char16_t kUndo[] = u"Control+Z: deshace; Control+Y o Control+Mayúsculas+Z: rehace";

using enum BoardCommand;

// The keypad's Enter is no key of the board: it is the screen reader's where-am-I, which may
// reach the program when the screen reader is slow to answer for it.
// Keys with Ctrl work from any window of the frame; the rules text keeps Ctrl+Z for its own
// typing, as Qt gives a text box the standard editing keys before any shortcut. Letters a to j
// and digits type squares: no row takes them.
const KeyRow kRows[] = {
    {Qt::Key_Left, CursorLeft, false, kArrows},
    {Qt::Key_Right, CursorRight, false, kArrows},
    {Qt::Key_Up, CursorUp, false, kArrows},
    {Qt::Key_Down, CursorDown, false, kArrows},
    {{}, {}, false, u"Una letra y un número, como e4 o a10: el cursor va a esa casilla"},
    {Qt::Key_Space, LiftOrPutDown, false, kLift},
    {Qt::Key_Return, LiftOrPutDown, false, kLift},
    {Qt::Key_Escape, PutBack, false, u"Escape: la devuelve a donde estaba",
     ShowsCursor | OnlyEndsAMove},
    {Qt::Key_Delete, ToTray, false, u"Supr: la lleva a la bandeja"},
    {Qt::Key_PageDown, PileDown, false, kPile},
    {Qt::Key_PageUp, PileUp, false, kPile},
    {Qt::Key_End, CursorToTray, false, kTrayAndBoard},
    {Qt::Key_Home, CursorToBoard, false, kTrayAndBoard},
    {Qt::Key_V, LookAtSquare, false, u"V y una casilla: lee esa casilla sin mover el cursor",
     ShowsCursor | WaitsForSquare},
    {Qt::Key_T, ReadTray, false, u"T: lee la bandeja"},
    {Qt::Key_R, ReadRank, false, kRankAndFile},
    {Qt::SHIFT | Qt::Key_R, ReadFile, false, kRankAndFile},
    {Qt::Key_X, ReadDiagonals, false, u"X: lee las diagonales del cursor"},
    {Qt::Key_P, ReadPosition, false, u"P: lee la posición"},
    {Qt::Key_L, FindPiece, false,
     u"L y la letra de una pieza (R Rey, D Dama, T Torre, Mayúsculas+T Torrebalo, A Alfil, "
     u"Mayúsculas+A Alfilobalo, C Caballo, P Peón): lee dónde están las de esa clase",
     ShowsCursor | WaitsForKind},
    {Qt::Key_U, ReadLastMove, false, kMoves},
    {Qt::SHIFT | Qt::Key_U, ReadEarlierMove, false, kMoves},
    {Qt::Key_Menu, PieceMenu, false, kMenu, 0},
    {Qt::SHIFT | Qt::Key_F10, PieceMenu, false, kMenu, 0},
    {Qt::CTRL | Qt::Key_Z, Undo, true, kUndo, ShowsCursor | OnlyEndsAMove},
    {Qt::CTRL | Qt::Key_Y, Redo, true, kUndo},
    {Qt::CTRL | Qt::SHIFT | Qt::Key_Z, Redo, true, kUndo},
    {Qt::Key_F6, PanelOrBoard, true, u"F6: pasa del tablero al panel y vuelve", 0, true},
    {{}, {}, false, u"Alt+N, Alt+C y Alt+L: los interruptores del panel", 0, true},
    {{}, {}, false, u"Alt+J: juego nuevo", 0, true},
    {Qt::Key_F1, Help, true, u"F1: esta ayuda"},
};

// The letters that name a kind after L.
struct KindLetter
{
    QKeyCombination keys;
    PieceKind kind;
};

// Shift is part of the match: T gives Torre, Shift+T Torrebalo, and Shift+R nothing.
const KindLetter kKindLetters[] = {
    {Qt::Key_R, PieceKind::Rey},     {Qt::Key_D, PieceKind::Dama},
    {Qt::Key_T, PieceKind::Torre},   {Qt::SHIFT | Qt::Key_T, PieceKind::Torrebalo},
    {Qt::Key_A, PieceKind::Alfil},   {Qt::SHIFT | Qt::Key_A, PieceKind::Alfilobalo},
    {Qt::Key_C, PieceKind::Caballo}, {Qt::Key_P, PieceKind::Peon},
};

// Qt marks keys of the keypad with a modifier of their own, so without this a keypad arrow would
// not equal its row. Shift, Ctrl, Alt and Meta stay and still tell rows apart.
QKeyCombination withoutKeypad(QKeyCombination keys)
{
    return QKeyCombination(
        keys.keyboardModifiers() & ~(Qt::KeypadModifier | Qt::GroupSwitchModifier), keys.key());
}

} // namespace

std::span<const KeyRow> keyRows()
{
    return kRows;
}

// The first row of a command answers for it, so rows that share a command, such as Space and
// Return, must carry the same traits.
unsigned traitsOf(BoardCommand command)
{
    for (const KeyRow &row : kRows) {
        if (row.command == command)
            return row.traits;
    }
    return 0;
}

std::optional<BoardCommand> commandOf(QKeyCombination keys)
{
    keys = withoutKeypad(keys);
    for (const KeyRow &row : kRows) {
        // Rows without a command exist only for their help text and must not take part in the
        // match.
        if (row.command && row.keys == keys)
            return row.command;
    }
    return std::nullopt;
}

std::optional<PieceKind> kindOf(QKeyCombination keys)
{
    keys = withoutKeypad(keys);
    for (const KindLetter &letter : kKindLetters) {
        if (letter.keys == keys)
            return letter.kind;
    }
    return std::nullopt;
}

// Modifiers are ignored here. The main Enter key is Qt::Key_Return, so it is not caught.
bool belongsToScreenReader(QKeyCombination keys)
{
    return keys.key() == Qt::Key_Enter;
}

// Shift+T arrives as a press of Shift and then one of T; this tells the first from a key with a
// meaning of its own.
bool isModifierAlone(int key)
{
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_CapsLock:
        return true;
    default:
        return false;
    }
}

QStringList keyHelpLines(bool panelShown)
{
    QStringList lines;
    const char16_t *last = nullptr;
    for (const KeyRow &row : kRows) {
        if (row.needsPanel && !panelShown)
            continue;
        // Only the row listed just before is compared, so rows sharing a help text must stay
        // adjacent: the four arrow rows give one line.
        if (row.help != last)
            lines << QString::fromUtf16(row.help);
        last = row.help;
    }
    return lines;
}

} // namespace board
