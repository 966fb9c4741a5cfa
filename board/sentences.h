#pragma once

#include "boardview.h"
#include "piecetable.h"

#include <QList>
#include <QString>

namespace toolkit {
class ChildForm;
} // namespace toolkit

namespace board {

/// Every sentence a player hears of the board, made from values when it is needed.
namespace say {

/// What one input tells, its parts in the order they happened, each a sentence: "Peón blanco
/// vuelve a c2. Rehecho: Caballo blanco a c3".
QString inTurn(const QStringList &parts);

/// A piece: "Torre negra", "Peón blanco".
QString piece(const toolkit::ChildForm &piece);
/// A place alone: "e4", "bandeja", "fuera del tablero".
QString place(const Place &place);
/// A square and what stands on it, topmost first: "e4: vacía", "e4: Caballo negro sobre Peón
/// blanco".
QString square(Square square, const QList<toolkit::ChildForm *> &topmostFirst);
/// The same with a piece in hand: "e4: vacía; llevas Peón blanco".
QString squareWhileCarrying(Square square, const QList<toolkit::ChildForm *> &topmostFirst,
                            const toolkit::ChildForm &carried);
/// Any place's reading with a piece in hand: "Bandeja, 1 de 1: Peón negro; llevas Peón blanco".
QString whileCarrying(const QString &reading, const toolkit::ChildForm &carried);
/// The tray: "Bandeja: vacía", "Bandeja: Caballo negro, Peón blanco".
QString tray(const QList<toolkit::ChildForm *> &topmostFirst);

/// The pieces on the board by side and kind, each kind's squares in the order of the files:
/// "Blancas: Rey f1; Dama e1; Torres a1, j1; …; Peones a2, b2. Negras: …".
QString position(const QList<std::pair<const toolkit::ChildForm *, Square>> &onBoard);

/// Where the pieces of a kind lie, the light side's first, each side's squares in the order of
/// the files, then the tray: "Rey blanco: f1. Rey negro: f10", "Torres blancas: a1, j1. Torres
/// negras: a10, bandeja".
QString whereAre(PieceKind kind, const QList<std::pair<const toolkit::ChildForm *, Place>> &pieces);
/// A piece's letter about to be typed: "Buscar pieza"; a letter that names none: "Ninguna pieza
/// con la letra k".
QString findPiece();
QString noSuchKind(QChar letter);

/// One of the panel's switches pressed: "Nuevas Piezas, abierto", "Enroque corto, cerrado".
QString switched(const QString &name, bool open);

/// A typed name that is no square: "No hay casilla a11".
QString noSuchSquare(const QString &typed);
/// A typed letter that is no file: "No hay columna k".
QString noSuchFile(QChar letter);

/// A piece lifted by the keys: "Peón blanco de e2, levantado", "Dama negra de la bandeja,
/// levantada".
QString lifted(const toolkit::ChildForm &piece, const Place &from);
/// Nothing lies where the keys would lift: "Nada que levantar en e4", "Nada que levantar en la
/// bandeja".
QString nothingToLift(const Place &place);
/// Where the keys look for a piece and find none: "Ninguna pieza en e5".
QString noPiece(const Place &place);
/// A piece moved to where it already stands: "Peón blanco sigue en e2".
QString stays(const toolkit::ChildForm &piece, const Place &place);
/// Escape ended what the keys waited for (a square, a piece's letter).
QString cancelled();
/// One piece of a pile or of the tray, counted from the top: "e9, 2 de 2: Peón negro", "Bandeja,
/// 1 de 3: Caballo negro"; at either end of it, walking on: "Última pieza. e9, 2 de 2: Peón negro".
QString pileItem(const Place &place, int index, int count, const toolkit::ChildForm &piece);
QString pileEnd(bool bottom, const QString &item);
/// A piece come to a place, and what it now lies on there: "Peón blanco a e4", "Dama negra a e7,
/// sobre Caballo blanco", "Peón blanco a la bandeja", "Peón blanco fuera del tablero".
QString movedTo(const toolkit::ChildForm &piece, const Place &place,
                const QList<toolkit::ChildForm *> &covered = {});
/// A piece put back where it was lifted: "Peón blanco vuelve a e2".
QString back(const toolkit::ChildForm &piece, const Place &place);
/// The cursor's file, topmost first on each square: "Columna e: e1: Dama blanca; e2: Peón
/// blanco; …", "Columna e: vacía".
QString file(int file, const QStringList &occupied);
/// The cursor's rank in the same way: "Fila 5: vacía".
QString rank(int rank, const QStringList &occupied);
/// The diagonals through a square, from their lower end, with what stands on them:
/// "Diagonales de e4. De b1 a j9: c3: Alfil blanco. De h1 a a8: vacía".
QString diagonals(Square square,
                  const QList<std::pair<std::pair<Square, Square>, QStringList>> &fromLowerEnd);
/// A square about to be read without moving the cursor: "Ver casilla".
QString lookAt();
/// The steps before the last one, read back one at a time, numbered as a player counts moves:
/// "Jugada 2 de 5: Peón blanco de e2 a e4"; a step that is no move (a piece taken to the tray, a
/// new game) by the move it came after: "Tras la jugada 2: Peón negro de e4 a la bandeja",
/// "Antes de la primera jugada: …"; past the first: "No hay jugadas anteriores".
QString earlierMove(int number, int count, const QString &move);
QString earlierStep(int movesBefore, const QString &step);
QString noEarlierMove();
/// The panel reached from the board by F6: its name and the keys of the labels it shows:
/// "Diferencias con el ajedrez tradicional. Alt+N: Nuevas Piezas; …; F6: el tablero".
QString panelReached(const QString &panel, const QList<std::pair<QString, QString>> &keys);
/// The short key help, one line for each sentence of the keys, and what is told once at
/// start-up.
/// How a braille reader reads a long message and has one said again, in Orca's own Spanish words:
/// the last sentence of the keys' help.
QString brailleHint();
QString keyHelp(const QStringList &lines);
QString welcome();
/// What the mouse pointer resting on the board tells a player who sees it.
QString keysTip();

/// Delete with nothing lifted.
QString nothingLifted();
/// The cursor stopped at the edge, on a square: "Borde del tablero. a10: Torre negra".
QString edge(const QString &square);

/// A move in words: "Caballo negro de b10 a c8", "Peón blanco de e2 a la bandeja".
QString move(const toolkit::ChildForm &piece, const Place &from, const Place &to);
/// A piece's own menu: "Menú de Peón blanco en e2", "Menú de Torre negra en la bandeja".
/// A piece's menu's first entry, whose submenus hold the squares: "Mover Peón blanco de e2 a".
QString moveEntry(const toolkit::ChildForm &piece, const Place &place);
QString pieceMenu(const toolkit::ChildForm &piece, const Place &place);
/// A whole new game in words.
QString newGame();
/// A move undone: "Deshecho: Peón blanco vuelve a e2"; a new game undone: "Deshecho: juego
/// nuevo".
QString undoneMove(const toolkit::ChildForm &piece, const Place &from);
QString undoneNewGame();
/// A move redone, with what it covers as the move said it: "Rehecho: Peón blanco a e4",
/// "Rehecho: Caballo negro a f2, sobre Peón blanco"; a new game redone: "Rehecho: juego nuevo".
QString redoneMove(const toolkit::ChildForm &piece, const Place &to,
                   const QList<toolkit::ChildForm *> &covered);
QString redoneNewGame();
/// Nothing to undo, to redo, or no move yet.
QString nothingToUndo();
QString nothingToRedo();
QString noMoveYet();

} // namespace say
} // namespace board
