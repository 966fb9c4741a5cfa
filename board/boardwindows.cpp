/*
 * Builds the plain settings records for the board frame, the panel, the tray and the pieces; no
 * window is created here. The window names are a contract with BoardView, which finds the tray as
 * Dialog40 and the panel as Form1 and knows a piece by its name in kPieceTable. Renaming one here
 * alone would hide that window from the view.
 */
#include "boardwindows.h"

#include "boardview.h"
#include "piecetable.h"
#include "sentences.h"
#include "toolkit/forms.h"

namespace board {

namespace {

using toolkit::BorderStyle;
using toolkit::SysColor;

// Twips are 1/1440 inch, so 15 make a pixel at 96 dpi: a piece's client area of 975 by 600 is 65
// by 40 pixels there.
constexpr QSize kBoardClientTwips{10740, 8145};
constexpr QSize kPanelClientTwips{8340, 7920};
constexpr QSize kTrayTwips{7170, 1965};
constexpr QSize kPieceClientTwips{975, 600};

const toolkit::ControlDefinition kTrayLabel{
    .name = QStringLiteral("Label1"),
    .kind = toolkit::ControlKind::Label,
    .content = QStringLiteral("Coloque aqui las piezas capturadas "),
    .twips = QRect(480, 0, 5295, 615),
    .font = {QStringLiteral("MS Sans Serif"), 12, true, true},
};

// Handed to each piece's definition as a callback, so the place is worked out from the windows
// when it is called and follows the piece as it moves. The BoardView is a temporary that only
// refers to the piece's forms.
QString pieceSquare(const toolkit::ChildForm &piece)
{
    return say::place(BoardView(piece.forms()).placeOf(piece));
}

// Everything that differs between pieces comes from the table entry: name, caption, background,
// picture and description. Size, border and behaviour are common to them all.
toolkit::WindowDefinition piece(const PieceEntry &entry)
{
    return {
        .name = QString::fromUtf16(entry.window),
        .caption = QString::fromUtf16(entry.caption),
        .border = BorderStyle::FixedToolWindow,
        .clientTwips = kPieceClientTwips,
        .background =
            entry.set == PieceSet::Dark ? SysColor::COLOR_BTNFACE : SysColor::COLOR_BTNTEXT,
        .picture = figurePath(entry.set, entry.kind),
        .description = pieceDescription(entry.set, entry.kind),
        .movableByClientArea = true,
        .describePlace = pieceSquare,
    };
}

} // namespace

QStringList desktopIcon()
{
    // The sizes task bars and window switchers ask for.
    QStringList images;
    // Each size needs an image of its own under the resource path, such as ajedrez-zorvel-16.png
    // for 16; adding a size here means adding that file.
    for (int size : {16, 24, 32, 48, 64})
        images << QStringLiteral(":/assets/icon/ajedrez-zorvel-%1.png").arg(size);
    return images;
}

toolkit::FrameDefinition boardWindow()
{
    return {
        .name = QStringLiteral("MDIForm1"),
        .caption = QStringLiteral("Ajedrez Zorvel"),
        .background = SysColor::COLOR_BTNHIGHLIGHT,
        .picture = QString::fromLatin1(kBoardPicture),
        .restoredClientTwips = kBoardClientTwips,
        .icon = desktopIcon(),
    };
}

toolkit::WindowDefinition panelFrame()
{
    return {
        .name = QStringLiteral("Form1"),
        .caption = QStringLiteral("Diferencias con el ajedrez tradicional"),
        .border = BorderStyle::FixedSingle,
        .controlBox = true,
        .clientTwips = kPanelClientTwips,
        .background = SysColor::COLOR_BTNFACE,
        .icon = QString::fromLatin1(kProgramIcon),
    };
}

toolkit::WindowDefinition tray()
{
    return {
        .name = QStringLiteral("Dialog40"),
        .caption = QStringLiteral("Guardar Piezas"),
        .border = BorderStyle::None,
        .clientTwips = kTrayTwips,
        .background = SysColor::COLOR_BTNHIGHLIGHT,
        .description = QStringLiteral("Piezas capturadas"),
        .keepsItsPlace = true,
        .controls = {kTrayLabel},
    };
}

std::vector<toolkit::WindowDefinition> pieceWindows()
{
    // The order of kPieceTable carries over to the result, so reordering the table reorders the
    // windows.
    std::vector<toolkit::WindowDefinition> windows;
    for (const PieceEntry &entry : kPieceTable)
        windows.push_back(piece(entry));
    return windows;
}

} // namespace board
