#pragma once

#include <QColor>
#include <QPalette>

class QWidget;

namespace toolkit {

/// The system colours the program paints with, by their Windows index.
enum class SysColor
{
    COLOR_WINDOW = 5,
    COLOR_WINDOWTEXT = 8,
    COLOR_BTNFACE = 15,
    COLOR_BTNTEXT = 18,
    COLOR_BTNHIGHLIGHT = 20,
};

/// The palette role that carries a system colour in the current colour scheme.
QPalette::ColorRole paletteRole(SysColor color);

/// Resolves a system colour through the palette that the widget uses now.
QColor resolve(SysColor color, const QWidget &widget);

} // namespace toolkit
