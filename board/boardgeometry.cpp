#include "boardgeometry.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace board {

namespace {

// The squares of the board picture: regular columns, and the rows as the picture draws them.
constexpr int kSquaresLeft = 59;
constexpr double kColumnPitch = 70.4;
constexpr std::array<int, 11> kRowEdges{26, 91, 162, 233, 303, 373, 443, 514, 585, 654, 724};

int columnEdge(int k)
{
    return kSquaresLeft + static_cast<int>(std::lround(kColumnPitch * k));
}

} // namespace

QRect boardSquare(int column, int row)
{
    const int left = columnEdge(column - 1);
    const int top = kRowEdges.at(static_cast<std::size_t>(row - 1));
    return {left, top, columnEdge(column) - left,
            kRowEdges.at(static_cast<std::size_t>(row)) - top};
}

std::optional<std::pair<int, int>> boardSquareAt(QPoint point)
{
    const auto row = std::ranges::upper_bound(kRowEdges, point.y()) - kRowEdges.begin();
    if (row < 1 || row >= int(kRowEdges.size()))
        return std::nullopt;
    // The column's edge at or left of the point: the pitch's guess, then the exact edge.
    int column = int(std::floor((point.x() - kSquaresLeft) / kColumnPitch)) + 1;
    if (columnEdge(column - 1) > point.x())
        --column;
    else if (columnEdge(column) <= point.x())
        ++column;
    if (column < 1 || column > 10)
        return std::nullopt;
    return std::pair(column, int(row));
}

} // namespace board
