#include "newgame.h"

#include "movehistory.h"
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
    // One step of the history, where the board keeps one, so that the new game can be undone.
    if (MoveHistory *history = MoveHistory::of(forms))
        history->newGame([&] { placePiecesOnStartSquares(forms); });
    else
        placePiecesOnStartSquares(forms);
}

} // namespace board
