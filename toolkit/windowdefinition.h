#pragma once

#include "fonts.h"
#include "syscolor.h"

#include <QRect>
#include <QSize>
#include <QString>

#include <functional>

namespace toolkit {

class ChildForm;

/// The border styles of the toolkit's windows.
enum class BorderStyle {
    None,            // no border and no caption bar
    FixedSingle,     // thin border, normal caption bar, not resizable
    Sizable,         // resizable border, normal caption bar
    FixedToolWindow, // thin border, small caption bar, not resizable
};

/// Values of the frame's WindowState.
enum class WindowState { Normal = 0, Minimized = 1, Maximized = 2 };

/// Design-time settings of the MDI frame window.
struct FrameDefinition
{
    QString name = {};
    QString caption = {};
    SysColor background = SysColor::COLOR_BTNHIGHLIGHT;
    QString picture = {}; // resource path of the background picture
    QSize restoredClientTwips = {};
};

/// Design-time settings of a child window of the frame.
struct WindowDefinition
{
    QString name = {};
    QString caption = {};
    BorderStyle border = BorderStyle::FixedSingle;
    bool controlBox = false; // window icon with its menu, and a close button
    QSize clientTwips = {};
    SysColor background = SysColor::COLOR_BTNFACE;
    QString picture = {}; // resource path of the background picture; empty for none
    std::function<void(ChildForm &)> createControls = {};
};

/// Design-time settings of a label control.
struct LabelDefinition
{
    QString name = {};
    QString caption = {};
    QRect twips = {}; // left, top, width, height in the window's client area
    FontDescription font = {};
    bool visible = true;
    Qt::Alignment alignment = Qt::AlignLeft;
    bool border = false; // a single-line border around it
};

} // namespace toolkit
