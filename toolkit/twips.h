#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace toolkit {

/// Twips in one logical pixel at 96 dots per inch.
inline constexpr int kTwipsPerPixel = 15;

/// Converts a length in twips to logical pixels, rounded to the nearest pixel.
int twipsToPixels(double twips);

/// Converts a point in twips to logical pixels.
QPoint twipsToPixels(double left, double top);

/// Converts a size in twips to logical pixels.
QSize twipsToPixels(QSize twips);

/// Converts a rectangle given in twips (left, top, width, height) to logical pixels.
QRect twipsToPixels(QRect twips);

} // namespace toolkit
