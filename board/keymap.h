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

/// One row of the board's keys: a key with its modifiers, the command it runs, whether it works
/// from any window of the frame (a shortcut) or only while a piece or the tray is the active
/// window, the sentence of the key help that tells it, and whether it does anything only while
/// the panel shows. Rows that share a sentence are told together. A row with no key is told by
/// the help but read elsewhere: squares typed by name, the panel's keys.
struct KeyRow
{
    QKeyCombination keys;
    std::optional<BoardCommand> command;
    bool anywhere;
    const char16_t *help;
    bool needsPanel = false;
};

/// Every row, in the order the help tells them.
std::span<const KeyRow> keyRows();

/// The command of a key pressed on the board, matched exactly with its modifiers (Shift and
/// none, the keypad's keys as the others); none for a key no row has.
std::optional<BoardCommand> commandOf(QKeyCombination keys);

/// The kind a letter names after L, as Spanish notation writes it: R, D, T, A, C, P, and the two
/// new pieces by the letters of those they grow from with Shift; none for any other key.
std::optional<PieceKind> kindOf(QKeyCombination keys);

/// Whether a key is a modifier pressed alone (Shift, Ctrl, Caps Lock …): part of the next key.
bool isModifierAlone(int key);

/// The key help's sentences, one for each sentence of the rows, in order: of the keys that do
/// something now, those that need the panel only while it shows.
QStringList keyHelpLines(bool panelShown);

} // namespace board
