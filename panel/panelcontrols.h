#pragma once

#include "toolkit/windowdefinition.h"

#include <vector>

namespace panel {

/// One control of the information panel.
using PanelElement = toolkit::ControlDefinition;

/// Resource paths of the two castling diagrams.
inline constexpr const char *kShortCastlingPicture = ":/assets/castling-short.jpg";
inline constexpr const char *kLongCastlingPicture = ":/assets/castling-long.jpg";

/// Every control of the panel Form1, windowed controls and labels, each group listed from the
/// front to the back.
const std::vector<PanelElement> &panelElements();

/// The click handlers of the panel's three switches.
std::vector<toolkit::ClickHandler> panelClickHandlers();

} // namespace panel
