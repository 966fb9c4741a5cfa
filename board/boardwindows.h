#pragma once

#include "toolkit/windowdefinition.h"

#include <vector>

namespace board {

/// Resource path of the board picture.
inline constexpr const char *kBoardPicture = ":/assets/board.jpg";
/// Resource path of the program's icon: the toolkit's default application icon.
inline constexpr const char *kProgramIcon = ":/assets/icon/ajedrez-zorvel.ico";

/// Resource paths of the images of the icon the desktop shows for the program, by size.
QStringList desktopIcon();

/// Design-time settings of the board window MDIForm1.
toolkit::FrameDefinition boardWindow();

/// Design-time settings of the information panel Form1's frame, without its contents.
toolkit::WindowDefinition panelFrame();

/// Design-time settings of the captured-pieces tray Dialog40.
toolkit::WindowDefinition tray();

/// Design-time settings of the forty piece windows, in placement order.
std::vector<toolkit::WindowDefinition> pieceWindows();

} // namespace board
