#pragma once

#include "piecetable.h"

#include <QKeyCombination>
#include <QStringList>

#include <optional>
#include <span>

namespace board {

/// What the board's keys do: each key is one of these commands.
enum class BoardCommand
{
    CursorLeft,
    CursorRight,
    CursorUp,
    CursorDown,
    LiftOrPutDown,
    PutBack,
    ToTray,
    PileDown,
    PileUp,
    CursorToTray,
    CursorToBoard,
    LookAtSquare,
    ReadTray,
    ReadRank,
    ReadFile,
    ReadDiagonals,
    ReadPosition,
    FindPiece,
    ReadLastMove,
    ReadEarlierMove,
    PieceMenu,
    Undo,
    Redo,
    PanelOrBoard,
    Help,
};

/// What a command does besides its own work, as the columns of its rows.
enum CommandTrait : unsigned
{
    /// Shows the cursor where the player's attention is before it runs.
    ShowsCursor = 1u << 0,
    /// With a move under way, ending that move is all it does (Escape, Ctrl+Z).
    OnlyEndsAMove = 1u << 1,
    /// Waits for a square's name, which is then read where it is (V).
    WaitsForSquare = 1u << 2,
    /// Waits for a piece's letter (L).
    WaitsForKind = 1u << 3,
};

/// One row of the board's keys: a key with its modifiers, the command it runs, whether it works
/// from any window of the frame (a shortcut) or only while a piece or the tray is the active
/// window, the sentence of the key help that tells it, the command's traits, and whether it does
/// anything only while the panel shows. Rows that share a sentence are told together. A row with
/// no key is told by the help but read elsewhere: squares typed by name, the panel's keys.
struct KeyRow
{
    QKeyCombination keys;
    std::optional<BoardCommand> command;
    bool anywhere;
    const char16_t *help;
    unsigned traits = ShowsCursor;
    bool needsPanel = false;
};

/// Every row, in the order the help tells them.
std::span<const KeyRow> keyRows();

/// The traits of a command, as its rows give them.
unsigned traitsOf(BoardCommand command);

/// The command of a key pressed on the board, matched exactly with its modifiers (Shift and
/// none, the keypad's keys as the others); none for a key no row has.
std::optional<BoardCommand> commandOf(QKeyCombination keys);

/// The kind a letter names after L, as Spanish notation writes it: R, D, T, A, C, P, and the two
/// new pieces by the letters of those they grow from with Shift; none for any other key.
std::optional<PieceKind> kindOf(QKeyCombination keys);

/// Whether a key is the screen reader's own, which reaches the program only when the screen reader
/// was too slow to keep it (the keypad's Enter, Orca's where-am-I): the board takes no notice.
bool belongsToScreenReader(QKeyCombination keys);

/// Whether a key is a modifier pressed alone (Shift, Ctrl, Caps Lock …): part of the next key.
bool isModifierAlone(int key);

/// The key help's sentences, one for each sentence of the rows, in order: of the keys that do
/// something now, those that need the panel only while it shows.
QStringList keyHelpLines(bool panelShown);

} // namespace board
