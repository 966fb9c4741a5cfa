#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace tools {

/// Sizes in pixels of the pictures of the desktop icon.
inline constexpr int kDesktopIconSizes[] = {16, 24, 32, 48, 64, 128, 256};

/// Draws the program's icon for the desktop at a size in pixels: the light Torrebalo on a light
/// square inside the board's wooden frame. Small sizes are drawn for their pixels, the figure
/// without its inner lines; larger ones are the scalable icon drawn at that size.
QImage drawDesktopIcon(int size, const QString &chessFamily);

/// The same icon as a scalable picture (SVG) of 256 x 256 units.
QByteArray drawDesktopIconSvg(const QString &chessFamily);

} // namespace tools
