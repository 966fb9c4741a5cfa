#pragma once

namespace toolkit {
class ChildForm;
class Forms;
} // namespace toolkit

namespace board {

/// Moves the forty piece windows to their start squares in placement order, and nothing else.
void placePiecesOnStartSquares(toolkit::Forms &forms);

/// "Click Juego Nuevo": a new game, every piece back on its start square.
void Label9_Click(toolkit::ChildForm &form);

} // namespace board
