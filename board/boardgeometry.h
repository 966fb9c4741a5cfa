#pragma once

#include <QPoint>
#include <QRect>

namespace board {

/// The square of a column and a row (1 to 10, from the left and from the top) on the board
/// picture, in pixels.
QRect boardSquare(int column, int row);

} // namespace board
