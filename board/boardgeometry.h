#pragma once

#include <QPoint>
#include <QRect>

#include <optional>
#include <utility>

namespace board {

/// The square of a column and a row (1 to 10, from the left and from the top) on the board
/// picture, in pixels.
QRect boardSquare(int column, int row);

/// The column and the row of the square a point of the board picture lies on; none off the
/// squares. The same squares as boardSquare's, found without trying each.
std::optional<std::pair<int, int>> boardSquareAt(QPoint point);

} // namespace board
