/*
 * Maps each system colour to a palette role and looks it up in the widget's palette at every call,
 * caching nothing.
 */
#include "syscolor.h"

#include <QWidget>

namespace toolkit {

QPalette::ColorRole paletteRole(SysColor color)
{
    switch (color) {
    case SysColor::COLOR_WINDOW:
        return QPalette::Base;
    case SysColor::COLOR_WINDOWTEXT:
        return QPalette::Text;
    case SysColor::COLOR_BTNFACE:
        return QPalette::Button;
    case SysColor::COLOR_BTNTEXT:
        return QPalette::ButtonText;
    case SysColor::COLOR_BTNHIGHLIGHT:
        return QPalette::Light;
    }
    // Reaching this is undefined behaviour, so a new enumerator needs its own case above.
    Q_UNREACHABLE();
}

QColor resolve(SysColor color, const QWidget &widget)
{
    return widget.palette().color(paletteRole(color));
}

} // namespace toolkit
