#include "newgame.h"

#include "piecetable.h"
#include "toolkit/forms.h"

namespace board {

void placePiecesOnStartSquares(toolkit::Forms &forms)
{
    for (const PieceEntry &piece : kPieceTable)
        forms[piece.window].Move(piece.left, piece.top);
}

void Label9_Click(toolkit::ChildForm &form)
{
    placePiecesOnStartSquares(form.forms());
}

} // namespace board
