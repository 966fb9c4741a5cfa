#pragma once

#include <QString>

namespace panel {

/// The rules text of the information panel: 27 lines, each ending in CR LF.
QString rulesText();

} // namespace panel
