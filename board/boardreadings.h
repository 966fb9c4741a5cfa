#pragma once

#include "boardview.h"
#include "piecetable.h"

#include <QString>

namespace board::readings {

/// What the keys read of the board, as it stands now: the pieces on a rank, on a file, on the
/// two diagonals through a square, the whole position with the tray, and where the pieces of a
/// kind lie. Each is a sentence made from what the view reads off the windows.
QString rank(const BoardView &view, int rank);
QString file(const BoardView &view, int file);
QString diagonals(const BoardView &view, Square square);
QString position(const BoardView &view);
QString whereAre(const BoardView &view, PieceKind kind);

} // namespace board::readings
