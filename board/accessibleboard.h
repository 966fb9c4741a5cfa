#pragma once

class QAccessibleInterface;
class QObject;
class QString;

namespace board {

/// What assistive technology is told of the board: a table named "Tablero" whose cells are the
/// hundred squares, row by row from a10, each named by what stands on it. For QAccessible's
/// factory.
QAccessibleInterface *accessibleBoard(const QString &className, QObject *object);

} // namespace board
