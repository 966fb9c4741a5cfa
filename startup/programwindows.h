#pragma once

#include "toolkit/windowdefinition.h"

#include <vector>

namespace startup {

/// Design-time settings of every child window of the board window: the information panel Form1
/// with its controls and click handlers, the captured-pieces tray Dialog40 and the forty pieces.
std::vector<toolkit::WindowDefinition> childWindows();

} // namespace startup
