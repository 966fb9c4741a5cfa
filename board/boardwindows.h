#pragma once

#include "toolkit/windowdefinition.h"

#include <vector>

namespace board {

/// Resource path of the board picture.
inline constexpr const char *kBoardPicture = ":/assets/board.jpg";
/// Resource path of the program's icon.
inline constexpr const char *kProgramIcon = ":/assets/icon/ajedrez-zorvel.ico";

/// Design-time settings of the board window MDIForm1.
toolkit::FrameDefinition boardWindow();

/// Design-time settings of every child window of the board window: the information panel
/// Form1, the captured-pieces tray Dialog40 and the forty pieces.
std::vector<toolkit::WindowDefinition> childWindows();

} // namespace board
