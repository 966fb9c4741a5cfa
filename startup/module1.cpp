#include "module1.h"

#include "board/boardkeyboard.h"
#include "board/movepath.h"
#include "board/newgame.h"
#include "board/piecetable.h"
#include "toolkit/forms.h"

namespace startup {

using board::pieceWindowName;

void Main(toolkit::Forms &forms)
{
    forms.Load(u"MDIForm1");
    forms.frame().setWindowState(toolkit::WindowState::Maximized);
    forms[u"Form1"].Move(12000, 400);
    forms[u"Form1"].Show();
    forms[u"Dialog40"].Show();
    forms[u"Dialog40"].Move(12000, 9100);

    // Every piece stands on its square before the first one is shown; the order of the Show
    // calls alone then stacks them: the light back row lowest, the light pawns on top.
    board::placePiecesOnStartSquares(forms);
    for (int number = 30; number <= 39; ++number)
        forms[pieceWindowName(number)].Show();
    for (int number = 0; number <= 29; ++number)
        forms[pieceWindowName(number)].Show();

    // Every move can be undone; players who do not drag with a mouse move the pieces from the
    // keyboard or from a piece's menu.
    board::BoardKeyboard::attach(forms, board::MovePath::attach(forms));
}

} // namespace startup
