#pragma once

#include "fonts.h"
#include "syscolor.h"

#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <vector>

namespace toolkit {

class ChildForm;

/// The border styles of the toolkit's child windows.
enum class BorderStyle
{
    None,            // no border and no caption bar
    FixedSingle,     // thin border, normal caption bar, not resizable
    FixedToolWindow, // thin border, small caption bar, not resizable
};

/// Values of the frame's WindowState.
enum class WindowState
{
    Normal = 0,
    Minimized = 1,
    Maximized = 2
};

/// Values of the Visible flag as the toolkit reads it back.
inline constexpr int kTrue = -1;
inline constexpr int kFalse = 0;

/// The kinds of control a window can hold.
enum class ControlKind
{
    Label,
    PictureBox,
    TextBox
};

/// Design-time settings of a control.
struct ControlDefinition
{
    QString name = {};
    ControlKind kind = ControlKind::Label;
    QString content = {}; // caption, picture resource path, or text
    QRect twips = {};     // left, top, width, height in the window's client area, border included
    bool visible = true;
    FontDescription font = {};
    int tabIndex = 0;
    int index = -1;                          // index within a control array; -1 for none
    Qt::Alignment alignment = Qt::AlignLeft; // of a label's caption
    bool border = false;                     // a single-line border around a label
    QString description = {};                // for assistive technology; a label's is its caption
    QString details = {};                    // for assistive technology: what a label does
    QString shortcut = {}; // a clickable label's key, in QKeySequence's portable text ("Alt+N")
    // A picture's margin, of its corner's colour, is the ground it was taken on (a shot of a
    // window): on a face of another lightness it is left out, as the board window leaves out its
    // own picture's margin, rather than filling the box around what the picture shows.
    bool marginIsGround = false;
};

/// A click handler of a label: receives the window that owns the label.
struct ClickHandler
{
    QString control;
    void (*handler)(ChildForm &window) = nullptr;
};

/// Design-time settings of the MDI frame window.
struct FrameDefinition
{
    QString name = {};
    QString caption = {};
    SysColor background = SysColor::COLOR_BTNHIGHLIGHT;
    QString picture = {}; // resource path of the background picture
    QSize restoredClientTwips = {};
    QStringList icon = {}; // resource paths of the window icon's images (.png or .ico); empty
                           // for the toolkit's own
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
    QString picture = {};             // background picture; empty for none
    QString icon = {};                // shown with a control box (.ico)
    QString description = {};         // for assistive technology; else the caption
    bool keepsItsPlace = false;       // activation never raises it above the windows lying over it
    bool movableByClientArea = false; // dragged by its client area as by its caption bar
    // For assistive technology: where the window lies, told again whenever it moves.
    QString (*describePlace)(const ChildForm &window) = nullptr;
    std::vector<ControlDefinition> controls = {}; // listed from the front to the back
    std::vector<ClickHandler> clickHandlers = {};
};

} // namespace toolkit
