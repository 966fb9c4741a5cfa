#include "newgame.h"

#include "movepath.h"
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
    toolkit::Forms &forms = form.forms();
    // Through the board's move path, where it has one, so that the new game can be undone.
    if (MovePath *path = MovePath::of(forms))
        path->newGame();
    else
        placePiecesOnStartSquares(forms);
}

} // namespace board
