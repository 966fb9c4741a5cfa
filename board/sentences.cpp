/*
 * Turns pieces, places and lists handed in by the caller into Spanish sentences, keeping no state
 * between calls. Short phrases come first: a piece's description, and a place with or without its
 * preposition. The longer sentences are put together from these, so a move, its undoing and its
 * redoing share their wording. The lists of pieces by side and kind also look each window's object
 * name up in the piece table and pass over windows that have no entry. Most texts end without a
 * full stop, because the functions that join several of them put the separators in.
 */
#include "sentences.h"

#include "piecetable.h"
#include "toolkit/childform.h"

#include <QStringList>

#include <algorithm>
#include <tuple>

namespace board::say {

namespace {

// A place after a preposition: "a e4", "a la bandeja"; anywhere else, "fuera del tablero".
QString placeAfter(const QString &preposition, const Place &place)
{
    // The preposition is dropped here, since "fuera del tablero" already tells both where and
    // whereto: a move reads "Peón blanco fuera del tablero", not "a fuera del tablero".
    if (place.kind == Place::Kind::Elsewhere)
        return QStringLiteral("fuera del tablero");
    // The tray takes its article here, which say::place leaves out. The square is read only when
    // the place is neither elsewhere nor the tray.
    return preposition + QLatin1Char(' ') +
           (place.kind == Place::Kind::Tray ? QStringLiteral("la bandeja") : place.square.name());
}

// A place as the end of a move: "a e4", "a la bandeja", "fuera del tablero".
QString toPlace(const Place &place)
{
    return placeAfter(QStringLiteral("a"), place);
}

// A place where something is: "en e4", "en la bandeja", "fuera del tablero".
QString inPlace(const Place &place)
{
    return placeAfter(QStringLiteral("en"), place);
}

// A place as the start of a move: "de e2", "de la bandeja", "de fuera del tablero".
QString fromPlace(const Place &place)
{
    // The start of a move can't go through placeAfter, which would lose the "de" before "fuera del
    // tablero". The tray is handled apart because say::place gives a bare "bandeja" with no
    // article.
    if (place.kind == Place::Kind::Tray)
        return QStringLiteral("de la bandeja");
    // The say:: is needed: the parameter hides the function of the same name.
    return QStringLiteral("de ") + say::place(place);
}

// Keeps the order of the list, so the caller decides that the topmost piece comes first. An empty
// list gives "vacía", which suits a square or the tray; a caller for whom that word makes no sense
// has to test for an empty list first, as movedTo does. The pointers are dereferenced unchecked,
// so none may be null.
QString names(const QList<toolkit::ChildForm *> &pieces, const QString &separator)
{
    QStringList names;
    for (const toolkit::ChildForm *one : pieces)
        names << piece(*one);
    return names.isEmpty() ? QStringLiteral("vacía") : names.join(separator);
}

} // namespace

QString piece(const toolkit::ChildForm &piece)
{
    return piece.definition().description;
}

QString place(const Place &place)
{
    switch (place.kind) {
    case Place::Kind::Square:
        return place.square.name();
    case Place::Kind::Tray:
        return QStringLiteral("bandeja");
    case Place::Kind::Elsewhere:
        break;
    }
    return QStringLiteral("fuera del tablero");
}

// Reading from the top down, the separator itself tells the pile: a black knight above a white
// pawn on e4 gives "e4: Caballo negro sobre Peón blanco".
QString square(Square square, const QList<toolkit::ChildForm *> &topmostFirst)
{
    return square.name() + QStringLiteral(": ") + names(topmostFirst, QStringLiteral(" sobre "));
}

// The carried piece is not taken out of the list here. The caller removes it first, or it would be
// told both as standing on the square and as being in hand.
QString squareWhileCarrying(Square at, const QList<toolkit::ChildForm *> &topmostFirst,
                            const toolkit::ChildForm &carried)
{
    return whileCarrying(square(at, topmostFirst), carried);
}

QString inTurn(const QStringList &parts)
{
    QString text;
    for (const QString &part : parts) {
        // Looks at how the text so far ends, so a part that brings its own full stop doesn't get a
        // second one: "A." and "B" give "A. B", and so do "A" and "B". Nothing is put before the
        // first part.
        if (!text.isEmpty())
            text += text.endsWith(u'.') ? QStringLiteral(" ") : QStringLiteral(". ");
        text += part;
    }
    return text;
}

// Joined with a semicolon, so that the reading and the piece in hand stay one sentence when inTurn
// sets it among others.
QString whileCarrying(const QString &reading, const toolkit::ChildForm &carried)
{
    return reading + QStringLiteral("; llevas ") + piece(carried);
}

// Commas rather than "sobre": the pieces on the tray are listed, not told as lying on one another.
QString tray(const QList<toolkit::ChildForm *> &topmostFirst)
{
    return QStringLiteral("Bandeja: ") + names(topmostFirst, QStringLiteral(", "));
}

// Goes through the whole list once for each side and kind, which gives the fixed order of the
// sentence whatever order the pieces come in. A kind missing from kOrder would drop out of the
// text without notice, so a new PieceKind has to be added there too.
QString position(const QList<std::pair<const toolkit::ChildForm *, Square>> &onBoard)
{
    // The kinds as players count them, the most valuable first.
    constexpr PieceKind kOrder[] = {PieceKind::Rey,       PieceKind::Dama,       PieceKind::Torre,
                                    PieceKind::Torrebalo, PieceKind::Alfilobalo, PieceKind::Alfil,
                                    PieceKind::Caballo,   PieceKind::Peon};
    QStringList sides;
    for (const auto &[set, side] : {std::pair{PieceSet::Light, QStringLiteral("Blancas")},
                                    std::pair{PieceSet::Dark, QStringLiteral("Negras")}}) {
        QStringList kinds;
        for (const PieceKind kind : kOrder) {
            QList<Square> squares;
            for (const auto &[one, square] : onBoard) {
                const PieceEntry *entry = pieceEntry(one->objectName());
                if (entry && entry->set == set && entry->kind == kind)
                    squares.append(square);
            }
            // Sorted by the numbers of file and rank, not by the names: as text, "a10" would come
            // before "a2".
            std::sort(squares.begin(), squares.end(), [](Square a, Square b) {
                return std::pair(a.file, a.rank) < std::pair(b.file, b.rank);
            });
            QStringList names;
            for (const Square square : std::as_const(squares))
                names << square.name();
            // A kind with no piece on the board is left out; two or more squares make the name
            // plural. Rooks on a1 and j1 give "Torres a1, j1", a king on f1 gives "Rey f1".
            if (!names.isEmpty())
                kinds << kindName(kind, names.size() > 1) + QLatin1Char(' ') +
                             names.join(QStringLiteral(", "));
        }
        // A side is named even with nothing on the board, as in "Negras: ninguna".
        sides << side + QStringLiteral(": ") +
                     (kinds.isEmpty() ? QStringLiteral("ninguna")
                                      : kinds.join(QStringLiteral("; ")));
    }
    return sides.join(QStringLiteral(". "));
}

QString moveEntry(const toolkit::ChildForm &one, const Place &place)
{
    return QStringLiteral("Mover ") + piece(one) + QLatin1Char(' ') + fromPlace(place) +
           QStringLiteral(" a");
}

QString pieceMenu(const toolkit::ChildForm &one, const Place &place)
{
    return QStringLiteral("Menú de ") + piece(one) + QLatin1Char(' ') + inPlace(place);
}

// Unlike position, this leaves out a side that has no piece of the kind, so the result is empty
// when neither side has one.
QString whereAre(PieceKind kind, const QList<std::pair<const toolkit::ChildForm *, Place>> &pieces)
{
    // Squares in the order of the files, then the tray, then anywhere else.
    const auto order = [](const Place &place) {
        // The kind of place has to be compared first: it brings all pieces on the tray, and all
        // those elsewhere, next to each other, which the counting below relies on.
        const int where = place.kind == Place::Kind::Square ? 0
                          : place.kind == Place::Kind::Tray ? 1
                                                            : 2;
        return std::tuple(where, place.square.file, place.square.rank);
    };
    QStringList sides;
    for (const PieceSet set : {PieceSet::Light, PieceSet::Dark}) {
        QList<Place> places;
        for (const auto &[one, place] : pieces) {
            const PieceEntry *entry = pieceEntry(one->objectName());
            if (entry && entry->set == set && entry->kind == kind)
                places.append(place);
        }
        if (places.isEmpty())
            continue;
        std::ranges::sort(places, {}, order);
        // Each square once; the tray, or anywhere else, once with how many lie there: "2 en la
        // bandeja".
        QStringList names;
        // Each pass takes one run of places. With a1, tray, tray, the first pass adds "a1" and
        // moves on by 1; the second counts 2, adds "2 en la bandeja" and moves on to 3, the end.
        for (qsizetype at = 0; at < places.size();) {
            const Place &one = places.at(at);
            qsizetype many = 1;
            // A square stops the count at 1, so a1 and j1 stay two names although their kind is
            // the same.
            while (one.kind != Place::Kind::Square && at + many < places.size() &&
                   places.at(at + many).kind == one.kind)
                ++many;
            // A counted group needs the preposition, "2 en la bandeja"; a single piece has the
            // bare "bandeja".
            names << (many > 1 ? QString::number(many) + QLatin1Char(' ') + inPlace(one)
                               : say::place(one));
            at += many;
        }
        // The plural follows the number of pieces, not of names: two black rooks on the tray make
        // one name but still read "Torres negras: 2 en la bandeja".
        sides << pieceDescription(set, kind, places.size() > 1) + QStringLiteral(": ") +
                     names.join(QStringLiteral(", "));
    }
    return sides.join(QStringLiteral(". "));
}

QString findPiece()
{
    return QStringLiteral("Buscar pieza");
}

QString noSuchKind(QChar letter)
{
    return QStringLiteral("Ninguna pieza con la letra ") + letter;
}

QString switched(const QString &name, bool open)
{
    return name + (open ? QStringLiteral(", abierto") : QStringLiteral(", cerrado"));
}

QString noSuchSquare(const QString &typed)
{
    return QStringLiteral("No hay casilla ") + typed;
}

QString noSuchFile(QChar letter)
{
    return QStringLiteral("No hay columna ") + letter;
}

// The ending agrees with the kind's name, "Dama negra de la bandeja, levantada"; a window without
// an entry in the piece table gets the masculine form.
QString lifted(const toolkit::ChildForm &one, const Place &from)
{
    const PieceEntry *entry = pieceEntry(one.objectName());
    return piece(one) + QLatin1Char(' ') + fromPlace(from) +
           (entry && isFeminine(entry->kind) ? QStringLiteral(", levantada")
                                             : QStringLiteral(", levantado"));
}

QString nothingToLift(const Place &place)
{
    return QStringLiteral("Nada que levantar ") + inPlace(place);
}

QString noPiece(const Place &place)
{
    return QStringLiteral("Ninguna pieza ") + inPlace(place);
}

QString stays(const toolkit::ChildForm &one, const Place &place)
{
    return piece(one) + QStringLiteral(" sigue ") + inPlace(place);
}

QString cancelled()
{
    return QStringLiteral("Cancelado");
}

// The index counts from 0 at the top and is told from 1: index 1 of count 2 on e9 reads "e9, 2 de
// 2: Peón negro". Neither number is checked against the other.
QString pileItem(const Place &place, int index, int count, const toolkit::ChildForm &one)
{
    // The tray opens the sentence here, so it takes a capital that say::place doesn't give.
    const QString where =
        place.kind == Place::Kind::Tray ? QStringLiteral("Bandeja") : say::place(place);
    return where + QStringLiteral(", ") + QString::number(index + 1) + QStringLiteral(" de ") +
           QString::number(count) + QStringLiteral(": ") + piece(one);
}

QString pileEnd(bool bottom, const QString &item)
{
    return (bottom ? QStringLiteral("Última pieza. ") : QStringLiteral("Primera pieza. ")) + item;
}

QString movedTo(const toolkit::ChildForm &one, const Place &place,
                const QList<toolkit::ChildForm *> &covered)
{
    QString told = piece(one) + QLatin1Char(' ') + toPlace(place);
    // Without this test an empty list would read ", sobre vacía".
    if (!covered.isEmpty())
        told += QStringLiteral(", sobre ") + names(covered, QStringLiteral(" sobre "));
    return told;
}

// The letter is the first character of a square's name on that file; rank 1 merely completes the
// square. The entries of the list are finished readings and are joined as they come.
QString file(int file, const QStringList &occupied)
{
    return QStringLiteral("Columna ") + Square{file, 1}.name().at(0) + QStringLiteral(": ") +
           (occupied.isEmpty() ? QStringLiteral("vacía") : occupied.join(QStringLiteral("; ")));
}

QString rank(int rank, const QStringList &occupied)
{
    return QStringLiteral("Fila ") + QString::number(rank) + QStringLiteral(": ") +
           (occupied.isEmpty() ? QStringLiteral("vacía") : occupied.join(QStringLiteral("; ")));
}

// Each entry holds the two ends of a diagonal and the readings along it. One with nothing on it is
// still told, as "De h1 a a8: vacía".
QString diagonals(Square square,
                  const QList<std::pair<std::pair<Square, Square>, QStringList>> &fromLowerEnd)
{
    QStringList told{QStringLiteral("Diagonales de ") + square.name()};
    for (const auto &[ends, occupied] : fromLowerEnd) {
        told << QStringLiteral("De ") + ends.first.name() + QStringLiteral(" a ") +
                    ends.second.name() + QStringLiteral(": ") +
                    (occupied.isEmpty() ? QStringLiteral("vacía")
                                        : occupied.join(QStringLiteral("; ")));
    }
    return told.join(QStringLiteral(". "));
}

QString lookAt()
{
    return QStringLiteral("Ver casilla");
}

QString earlierMove(int number, int count, const QString &move)
{
    return QStringLiteral("Jugada ") + QString::number(number) + QStringLiteral(" de ") +
           QString::number(count) + QStringLiteral(": ") + move;
}

// Zero moves gets its own wording, since there is no move number to name: 0 gives "Antes de la
// primera jugada: …", 2 gives "Tras la jugada 2: …".
QString earlierStep(int movesBefore, const QString &step)
{
    const QString after = movesBefore == 0
                              ? QStringLiteral("Antes de la primera jugada")
                              : QStringLiteral("Tras la jugada ") + QString::number(movesBefore);
    return after + QStringLiteral(": ") + step;
}

QString noEarlierMove()
{
    return QStringLiteral("No hay jugadas anteriores");
}

QString panelReached(const QString &panel, const QList<std::pair<QString, QString>> &keys)
{
    QStringList told;
    for (const auto &[key, name] : keys)
        told << key + QStringLiteral(": ") + name;
    // Added after the panel's own keys, so the way back to the board is told last, and is told
    // even when the list of keys is empty.
    told << QStringLiteral("F6: el tablero");
    return panel + QStringLiteral(". ") + told.join(QStringLiteral("; "));
}

QString keyHelp(const QStringList &lines)
{
    return (QStringList{QStringLiteral("Teclas del tablero")} + lines + QStringList{brailleHint()})
        .join(QStringLiteral(". "));
}

QString brailleHint()
{
    return QStringLiteral("En braille cada mensaje queda en la línea hasta el siguiente: uno largo "
                          "se lee con «Desplazar la línea braille a la derecha», y «¿Dónde "
                          "estoy?» de Orca lo repite con la fila y la columna de su casilla");
}

QString keysTip()
{
    return QStringLiteral("F1: teclas");
}

// Spells out the words of keysTip rather than calling it, so a change to that key's text has to be
// made in both.
QString welcome()
{
    return QStringLiteral("Ajedrez Zorvel. F1: teclas. Tablero de diez por diez");
}

QString back(const toolkit::ChildForm &one, const Place &place)
{
    return piece(one) + QStringLiteral(" vuelve ") + toPlace(place);
}

QString nothingLifted()
{
    return QStringLiteral("Ninguna pieza levantada");
}

QString edge(const QString &square)
{
    return QStringLiteral("Borde del tablero. ") + square;
}

QString move(const toolkit::ChildForm &one, const Place &from, const Place &to)
{
    return piece(one) + QLatin1Char(' ') + fromPlace(from) + QLatin1Char(' ') + toPlace(to);
}

QString newGame()
{
    return QStringLiteral("Juego nuevo");
}

// Only the starting place is needed, as undoing takes the piece back there.
QString undoneMove(const toolkit::ChildForm &one, const Place &from)
{
    return QStringLiteral("Deshecho: ") + back(one, from);
}

QString undoneNewGame()
{
    return QStringLiteral("Deshecho: juego nuevo");
}

// Goes through movedTo, so a redone move names what it covers in the same words as the move
// itself.
QString redoneMove(const toolkit::ChildForm &one, const Place &to,
                   const QList<toolkit::ChildForm *> &covered)
{
    return QStringLiteral("Rehecho: ") + movedTo(one, to, covered);
}

QString redoneNewGame()
{
    return QStringLiteral("Rehecho: juego nuevo");
}

QString nothingToUndo()
{
    return QStringLiteral("Nada que deshacer");
}

QString nothingToRedo()
{
    return QStringLiteral("Nada que rehacer");
}

QString noMoveYet()
{
    return QStringLiteral("Ninguna jugada todavía");
}

} // namespace board::say
