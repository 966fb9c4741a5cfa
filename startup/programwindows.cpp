#include "programwindows.h"

#include "board/boardwindows.h"
#include "board/newgame.h"
#include "panel/panelcontrols.h"

namespace startup {

std::vector<toolkit::WindowDefinition> childWindows()
{
    // The panel's frame is the board's, its contents the panel's; the new game behind one of its
    // labels moves the board's pieces.
    toolkit::WindowDefinition panel = board::panelFrame();
    panel.controls = panel::panelElements();
    panel.clickHandlers = panel::panelClickHandlers();
    panel.clickHandlers.push_back({QStringLiteral("Label9"), board::Label9_Click});

    std::vector<toolkit::WindowDefinition> windows{std::move(panel), board::tray()};
    for (toolkit::WindowDefinition &piece : board::pieceWindows())
        windows.push_back(std::move(piece));
    return windows;
}

} // namespace startup
