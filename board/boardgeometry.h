#pragma once

#include <QPoint>
#include <QRect>
#include <QString>

namespace board {

/// The square of a column and a row (1 to 10, from the left and from the top) on the board
/// picture, in pixels.
QRect boardSquare(int column, int row);

/// The name of the square of the board picture at a point in pixels, in algebraic notation:
/// files a to j from the left, ranks 1 to 10 from the bottom; empty off the squares.
QString squareAt(QPoint point);

} // namespace board
