#pragma once

class QAccessibleInterface;
class QObject;
class QString;

namespace board {

/// What assistive technology is told of the board: a table named "Tablero" whose cells are the
/// hundred squares, each named by what stands on it, in rows that are the ranks (row 1 is rank
/// 1) and columns that are the files. For QAccessible's factory.
QAccessibleInterface *accessibleBoard(const QString &className, QObject *object);

} // namespace board
