// What the keys read without moving anything: the readings and queries, what is shown beside
// the cursor and how long, F1's help against the README's table of keys, and what tells a
// player who sees the board that there are keys.

#include "board/boardkeyboard.h"
#include "board/squarecursor.h"
#include "boardfixture.h"
#include "heard.h"
#include "layout.h"
#include "testpolicy.h"
#include "toolkit/application.h"
#include "toolkit/controls.h"
#include "toolkit/label.h"

#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QPainter>
#include <QRegularExpression>
#include <QScreen>
#include <QSet>
#include <QTest>
#include <QTimer>

#include <limits>

// Plays scripts of key names on a chess board and compares what is spoken, and what is drawn
// beside the cursor, with the exact Spanish text expected. Each test that plays keys builds its
// own BoardFixture, so no board position carries over from one row to the next. A script goes in
// through play(), and the result is read from lastSpoken(), from the cursor's note() or from the
// label named SquareCursorNote. The table-driven tests take their rows from the function of the
// same name ending in _data. The last test looks at tooltips and at pixels grabbed from the
// panel's labels instead of at speech.
class TestReadings : public ListeningTest
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test finds these slots by name and runs the tests in the order declared. initTestCase
    // runs once before them, and a slot ending in _data is called to fill the table of the test
    // whose name it extends, so the two names must stay paired.
    void initTestCase();
    void readings_data();
    void readings();
    void readingsShownBesideCursor_data();
    void readingsShownBesideCursor();
    void readingStaysUntilDismissed();
    void noteSizedByItsText_data();
    void noteSizedByItsText();
    void readingDismissed_data();
    void readingDismissed();
    void keyHelpFollowsReadme();
    void keyHelpSaysWhatEachKeyDoes_data();
    void keyHelpSaysWhatEachKeyDoes();
    void startTellsOfHelp();
    void keysDiscoverableBySight();
};

void TestReadings::initTestCase()
{
    // Runs before any board is built, so every fixture below is created in an application already
    // set up.
    toolkit::setUpApplication(*qApp);
}

void TestReadings::readings_data()
{
    // A script is a row of key names parted by spaces, with a square such as e9 written as one
    // word. The second column is the whole of the last message, compared exactly, so a changed
    // comma fails the row.
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("spoken");
    QTest::newRow("empty tray") << "T"
                                << "Bandeja: vacía";
    // The pawn is sent to the tray before the knight and is named first.
    QTest::newRow("tray, as it lies, from the left") << "e9 Space Delete b10 Space Delete T"
                                                     << "Bandeja: Peón negro, Caballo negro";
    QTest::newRow("an empty rank") << "e5 R"
                                   << "Fila 5: vacía";
    // A piece lifted from beneath another and put back lies beneath it again, and an undo and a
    // redo of the move that made the pile leave it as that move did.
    QTest::newRow("a put-back leaves the pile as it lay")
        << "e2 Space e9 Space PageDown Space Escape V e9"
        << "e9: Peón blanco sobre Peón negro";
    // The second Space after Page Down puts the lifted pawn down on the square it came from, where
    // the row above used Escape. Both must leave the white pawn on top.
    QTest::newRow("so does a put-down where it was lifted")
        << "e2 Space e9 Space PageDown Space Space V e9"
        << "e9: Peón blanco sobre Peón negro";
    QTest::newRow("and the move that made it, undone and redone")
        << "e2 Space e9 Space PageDown Space Escape Ctrl+Z Ctrl+Y V e9"
        << "e9: Peón blanco sobre Peón negro";
    // Delete leaves the cursor on b2, so R reads rank 2. Of its ten pawns, e2 has moved and b2 is
    // on the tray, which leaves eight, and the two empty squares are passed over in silence.
    QTest::newRow("a rank of pawns")
        << "e2 Space e4 Space b2 Space Delete R"
        << "Fila 2: a2: Peón blanco; c2: Peón blanco; d2: Peón blanco; f2: Peón blanco; "
           "g2: Peón blanco; h2: Peón blanco; i2: Peón blanco; j2: Peón blanco";
    // A kind with one piece is named in the singular (Rey f1) and one with several in the plural,
    // with its squares in order of file (Torres a1, j1).
    QTest::newRow("the position, by side and kind")
        << "P"
        << "Posición. Blancas: Rey f1; Dama e1; Torres a1, j1; Torrebalo g1; Alfilobalo d1; "
           "Alfiles c1, h1; Caballos b1, i1; Peones a2, b2, c2, d2, e2, f2, g2, h2, i2, j2. "
           "Negras: Rey f10; Dama e10; Torres a10, j10; Torrebalo g10; Alfilobalo d10; "
           "Alfiles c10, h10; Caballos b10, i10; Peones a9, b9, c9, d9, e9, f9, g9, h9, i9, j9. "
           "Bandeja: vacía";
    // The black king goes to the tray and the queen to e4. The king must then vanish from the
    // black list and be told with the tray, while the queen keeps her place in the order of kinds
    // at her new square.
    QTest::newRow("a side's lone pieces, and the tray")
        << "f10 Space Delete e10 Space e4 Space P"
        << "Posición. Blancas: Rey f1; Dama e1; Torres a1, j1; Torrebalo g1; Alfilobalo d1; "
           "Alfiles c1, h1; Caballos b1, i1; Peones a2, b2, c2, d2, e2, f2, g2, h2, i2, j2. "
           "Negras: Dama e4; Torres a10, j10; Torrebalo g10; Alfilobalo d10; "
           "Alfiles c10, h10; Caballos b10, i10; Peones a9, b9, c9, d9, e9, f9, g9, h9, i9, j9. "
           "Bandeja: Rey negro";
    // The cursor steps off to e8 and comes back, so that what is heard is the reading of the
    // square and not the words of the move. The upper piece is named first.
    QTest::newRow("a square") << "e2 Space e9 Space e8 e9"
                              << "e9: Peón blanco sobre Peón negro";
    // V by itself waits for a square, and the prompt is what is heard until one is typed.
    QTest::newRow("a square to be read") << "V"
                                         << "Ver casilla";
    QTest::newRow("a square read") << "e4 V e10"
                                   << "e10: Dama negra";
    QTest::newRow("a file") << "e4 Shift+R"
                            << "Columna e: e1: Dama blanca; e2: Peón blanco; e9: Peón negro; "
                               "e10: Dama negra";
    // Each diagonal is told from its lower end: b1 up to j9, then h1 up to a8. Empty squares on
    // them are left out, so f5 or d5 is not mentioned.
    QTest::newRow("the diagonals")
        << "e4 X"
        << "Diagonales de e4. De b1 a j9: b1: Caballo blanco; c2: Peón blanco; j9: Peón negro. "
           "De h1 a a8: h1: Alfil blanco; g2: Peón blanco";
    // The other diagonal through a corner is the corner square alone and is not told. The rook on
    // a1 itself is not listed either, since the reading covers what lies along the diagonal from
    // the square.
    QTest::newRow("a corner's one diagonal") << "a1 X"
                                             << "Diagonales de a1. De a1 a j10: b2: Peón blanco; "
                                                "i9: Peón negro; j10: Torre negra";
    // U reads move 2, the last, and Shift+U steps back from there to move 1 of 2.
    QTest::newRow("the move before the last") << "e2 Space e4 Space b10 Space c8 Space U Shift+U"
                                              << "Jugada 1 de 2: Peón blanco de e2 a e4";
    QTest::newRow("also without the last read first")
        << "e2 Space e4 Space b10 Space c8 Space Shift+U"
        << "Jugada 1 de 2: Peón blanco de e2 a e4";
    QTest::newRow("none before the first") << "e2 Space e4 Space b10 Space c8 Space Shift+U Shift+U"
                                           << "No hay jugadas anteriores";
    // The first Shift+U had gone back to move 1. Playing d2 to d4 makes three moves and returns
    // the reader to the last, so the next Shift+U tells move 2 and not that there are none before.
    QTest::newRow("a move since starts again from the last")
        << "e2 Space e4 Space b10 Space c8 Space Shift+U d2 Space d4 Space Shift+U"
        << "Jugada 2 de 3: Caballo negro de b10 a c8";
    // Moves as a player counts them: the trip of a piece taken to the tray, and a new game, are
    // told by the move they came after.
    QTest::newRow("a capture is one move")
        << "e2 Space e4 Space d9 Space d5 Space d5 Space Delete e4 Space d5 Space b10 Space c8 "
           "Space Shift+U"
        << "Jugada 3 de 4: Peón blanco de e4 a d5";
    // Five things happen here but four are counted: e4 is move 1, d5 move 2, the taken pawn's trip
    // to the tray has no number, the capture on d5 is move 3 and c8 move 4. The second Shift+U
    // therefore lands on the trip, told as coming after move 2.
    QTest::newRow("the piece taken, after the move before")
        << "e2 Space e4 Space d9 Space d5 Space d5 Space Delete e4 Space d5 Space b10 Space c8 "
           "Space Shift+U Shift+U"
        << "Tras la jugada 2: Peón negro de d5 a la bandeja";
    // A third step back passes the trip and reaches move 2, still counted out of 4.
    QTest::newRow("the move before it keeps its number")
        << "e2 Space e4 Space d9 Space d5 Space d5 Space Delete e4 Space d5 Space b10 Space c8 "
           "Space Shift+U Shift+U Shift+U"
        << "Jugada 2 de 4: Peón negro de d9 a d5";
    // With no move before it to be told by, the trip to the tray gets words of its own.
    QTest::newRow("before the first move")
        << "e9 Space Delete e2 Space e4 Space Shift+U"
        << "Antes de la primera jugada: Peón negro de e9 a la bandeja";
    // The history runs on through a new game: e4 is move 1, then comes the new game, then d4, and
    // one step back from d4 finds the new game.
    QTest::newRow("a new game") << "e2 Space e4 Space Alt+J d2 Space d4 Space Shift+U"
                                << "Tras la jugada 1: Juego nuevo";
    // After L the next letter names a kind of piece, so R here means Rey and does not read the
    // rank.
    QTest::newRow("where the kings are") << "L R"
                                         << "Rey blanco: f1. Rey negro: f10";
    // A would otherwise begin the name of a square on file a. After L it must be taken as the
    // bishops' letter.
    QTest::newRow("a kind whose letter is a file")
        << "L A"
        << "Alfiles blancos: c1, h1. Alfiles negros: c10, h10";
    // One rook on the tray is told by the bare word bandeja, after the squares. From two upwards a
    // count is given, as the next row shows.
    QTest::newRow("one on the tray, one moved")
        << "a10 Space Delete j10 Space e5 Space L T"
        << "Torres blancas: a1, j1. Torres negras: e5, bandeja";
    QTest::newRow("two on the tray, counted")
        << "e9 Space Delete d9 Space Delete e2 Space e5 Space L P"
        << "Peones blancos: a2, b2, c2, d2, e5, f2, g2, h2, "
           "i2, j2. Peones negros: a9, b9, c9, f9, g9, h9, "
           "i9, j9, 2 en la bandeja";
    // Torre and Torrebalo share a first letter, as do Alfil and Alfilobalo, and Shift tells the
    // second of each pair from the first.
    QTest::newRow("the new pieces by Shift") << "L Shift+T"
                                             << "Torrebalo blanco: g1. Torrebalo negro: g10";
    QTest::newRow("and the other") << "L Shift+A"
                                   << "Alfilobalo blanco: d1. Alfilobalo negro: d10";
    QTest::newRow("a letter of no kind") << "L K"
                                         << "Ninguna pieza con la letra k";
    // F1 must cancel the wait for a letter. If it lasted, the R that follows would look for kings
    // instead of reading rank 5.
    QTest::newRow("a shortcut after L ends it") << "e5 L F1 R"
                                                << "Fila 5: vacía";
    QTest::newRow("so does one of the panel's") << "e5 L Alt+N R"
                                                << "Fila 5: vacía";
    QTest::newRow("Escape ends it") << "L Escape"
                                    << "Cancelado";
    // Ranks go up to 10, so a 1 may still grow into 10 while typing goes on. Once the pause has
    // closed the name, a digit stands alone and is refused as a square of its own.
    QTest::newRow("a1, a pause, and a 5 is no square") << "a1 Pause 5"
                                                       << "No hay casilla 5";
    // Without the pause the same keys would spell b10, so this row shows that the pause closes the
    // name after V as well.
    QTest::newRow("V b1, a pause, and a 0") << "V b1 Pause 0"
                                            << "No hay casilla 0";
    // F1 drops the typed e, so the 4 is refused alone and not joined to it as e4.
    QTest::newRow("a half-typed square ends at a shortcut") << "e F1 4"
                                                            << "No hay casilla 4";
    // Two steps back reach move 1 of 3. Ctrl+Z then takes back d4, and f4 becomes the new move 3,
    // so one step back must tell move 2, Black's knight to c8. A reader still standing at move 1
    // would say that no moves come before.
    QTest::newRow("a move after an undo starts the moves again")
        << "e2 Space e4 Space b10 Space c8 Space d2 Space d4 Space Shift+U Shift+U Ctrl+Z f2 Space "
           "f4 Space Shift+U"
        << "Jugada 2 de 3: Caballo negro de b10 a c8";
    QTest::newRow("a piece's menu where no piece is") << "e5 Shift+F10"
                                                      << "Ninguna pieza en e5";
    QTest::newRow("a piece's letter about to be typed") << "L"
                                                        << "Buscar pieza";
    QTest::newRow("an empty tray, from the cursor") << "End"
                                                    << "Bandeja: vacía";
    // Home returns the cursor to the square it left for the tray, here e4.
    QTest::newRow("back on the board") << "e4 End Home"
                                       << "e4: vacía";
}

void TestReadings::readings()
{
    QFETCH(QString, keys);
    QFETCH(QString, spoken);
    BoardFixture board;
    board.play(keys);
    // The last message alone is compared. Whatever the earlier keys of a script made the board say
    // goes unchecked in this test.
    QCOMPARE(lastSpoken(), spoken);
}

void TestReadings::readingsShownBesideCursor_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("shown"); // empty: nothing
    QTest::newRow("the tray") << "T"
                              << "Bandeja: vacía";
    QTest::newRow("a rank") << "e5 R"
                            << "Fila 5: vacía";
    // U tells the last move without its number, unlike the readings by Shift+U.
    QTest::newRow("the last move") << "e2 Space e4 Space U"
                                   << "Peón blanco de e2 a e4";
    QTest::newRow("an undo") << "e2 Space e4 Space Ctrl+Z"
                             << "Deshecho: Peón blanco vuelve a e2";
    // The cursor has no file to the right of j, so it stays on j1, and the note gives both the
    // edge and the square where it still stands.
    QTest::newRow("the edge") << "j1 Right"
                              << "Borde del tablero. j1: Torre blanca";
    QTest::newRow("no such square") << "e4 e0"
                                    << "No hay casilla e0";
    QTest::newRow("no rank 11") << "a11"
                                << "No hay casilla a11";
    // The letter k is already past the last file, j, so the note speaks of the file and not of a
    // square k5.
    QTest::newRow("no such file") << "k5"
                                  << "No hay columna k";
    QTest::newRow("nothing to lift") << "e5 Space"
                                     << "Nada que levantar en e5";
    QTest::newRow("a move shows nothing: the piece shows it") << "e2 Space e4 Space"
                                                              << "";
    // The steps end on c5. The rank read from e4 would no longer fit the cursor's place, so the
    // note must be gone.
    QTest::newRow("a step leaves a reading with its square") << "e4 R Left Left Up"
                                                             << "";
    QTest::newRow("and going to the tray") << "e5 R End"
                                           << "Bandeja: vacía";
    // After the mouse, which hides the cursor, an undo or a redo shows it where the piece went,
    // with what it did: a mouse player sees the keys' words too.
    QTest::newRow("nothing to undo, after the mouse") << "Click Ctrl+Z"
                                                      << "Nada que deshacer";
    QTest::newRow("nothing to redo, after the mouse") << "Click Ctrl+Y"
                                                      << "Nada que rehacer";
    QTest::newRow("an undo after the mouse") << "e2 Space e4 Space Click Ctrl+Z"
                                             << "Deshecho: Peón blanco vuelve a e2";
    // Ctrl+Shift+Z is tried here for redo, and Ctrl+Y in the row for nothing to redo, so both keys
    // are covered.
    QTest::newRow("a redo after the mouse") << "e2 Space e4 Space Ctrl+Z Click Ctrl+Shift+Z"
                                            << "Rehecho: Peón blanco a e4";
}

void TestReadings::readingsShownBesideCursor()
{
    QFETCH(QString, keys);
    QFETCH(QString, shown);
    BoardFixture board;
    board.play(keys);
    board::SquareCursor &cursor = board.cursor();
    QCOMPARE(cursor.note(), shown);
    // A move speaks but shows no note, so rows that expect an empty note stop here. The comparison
    // with speech below would fail for them.
    if (shown.isEmpty())
        return;
    // What a screen reader hears, drawn beside the cursor's square inside the view.
    QCOMPARE(lastSpoken(), shown);
    auto *note = board.frame().findChild<QLabel *>(QStringLiteral("SquareCursorNote"));
    QVERIFY(note && note->isVisible());
    // The viewport's rectangle is moved into the frame's coordinates, so that it can be compared
    // with the geometry of the note.
    const QRect view(board.frame().clientArea()->viewport()->mapTo(&board.frame(), QPoint()),
                     board.frame().clientArea()->viewport()->size());
    QVERIFY(view.contains(note->geometry()));
    // The cursor's rectangle is drawn in by 3 pixels on each side first, so the note may touch or
    // overlap its outer rim but not the square within.
    QVERIFY(!note->geometry().intersects(cursor.geometry().adjusted(3, 3, -3, -3)));
    // Near means that the note, grown by 80 pixels on each side, reaches the cursor.
    QVERIFY(note->geometry().adjusted(-80, -80, 80, 80).intersects(cursor.geometry()));
}

void TestReadings::readingStaysUntilDismissed()
{
    BoardFixture board;
    board.play(QStringLiteral("e5 P"));
    const QString position = board.cursor().note();
    // Without this check a note that was never shown would also count as one that never changed.
    QVERIFY(!position.isEmpty());
    // Polled all along for longer than a player needs to read five lines: it never changes.
    QVERIFY(!QTest::qWaitFor([&] { return board.cursor().note() != position; }, 8000));
    // qWaitFor gives false when its condition was not met in the 8000 ms, which is the result
    // wanted above, so a passing run takes the full eight seconds.
    QCOMPARE(board.cursor().note(), position);
}

void TestReadings::readingDismissed_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("note");   // what shows beside the cursor after the last key
    QTest::addColumn<QString>("square"); // where the cursor is then
    QTest::addColumn<bool>("carrying");
    QTest::newRow("Escape puts it away, and does no more") << "e4 R Escape"
                                                           << ""
                                                           << "e4" << false;
    // Delete with nothing lifted moves no piece. Its refusal takes the place of the rank in the
    // note.
    QTest::newRow("any other key") << "e4 R Delete"
                                   << "Ninguna pieza levantada"
                                   << "e4" << false;
    // The e could be the start of a square's name, and until the name is whole the cursor has not
    // moved, so the rank read from e4 still fits.
    QTest::newRow("but a name being typed keeps it") << "e4 R e"
                                                     << "Fila 4: vacía"
                                                     << "e4" << false;
    QTest::newRow("a shortcut") << "e4 R Ctrl+Y"
                                << "Nada que rehacer"
                                << "e4" << false;
    // The piece lifted on e2 has been carried to e3. One Escape must clear the note, put the pawn
    // back and take the cursor home to e2, with no second press needed.
    QTest::newRow("Escape while carrying also puts the piece back") << "e2 Space Up R Escape"
                                                                    << ""
                                                                    << "e2" << false;
    QTest::newRow("another reading takes its place") << "e4 R T"
                                                     << "Bandeja: vacía"
                                                     << "e4" << false;
    QTest::newRow("a step") << "e4 R Right"
                            << ""
                            << "f4" << false;
}

void TestReadings::readingDismissed()
{
    QFETCH(QString, keys);
    QFETCH(QString, note);
    QFETCH(QString, square);
    QFETCH(bool, carrying);
    BoardFixture board;
    board.play(keys);
    board::SquareCursor &cursor = board.cursor();
    QCOMPARE(cursor.note(), note);
    QCOMPARE(cursor.square().name(), square);
    QCOMPARE(cursor.isCarrying(), carrying);
    // And the mouse: a press anywhere.
    board.play(QStringLiteral("T"));
    // T has put up a note whatever the row left behind, even an empty one, so the mouse press has
    // something to take away.
    QVERIFY(!cursor.note().isEmpty());
    board.click(QPoint(1500, 900));
    QVERIFY(cursor.note().isEmpty());
}

// F1 tells, in Spanish, one sentence for each row of the README's table of keys, in its order,
// naming the same keys.
void TestReadings::noteSizedByItsText_data()
{
    QTest::addColumn<QString>("before"); // a reading shown and dismissed first
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("lines"); // the lines its text takes in the note
    // An empty string stands for a fresh board with nothing shown before. F1 and P put up long
    // notes that Escape dismisses, so a size left over from them would show. Three beginnings by
    // four readings make twelve rows, and the beginning is put in each row's name to keep the
    // names distinct.
    for (const char *before : {"", "F1 Escape", "P Escape"}) {
        QTest::addRow("no move yet, after '%s'", before) << before << "e4 U" << 1;
        QTest::addRow("an empty tray, after '%s'", before) << before << "e4 T" << 1;
        QTest::addRow("an empty square, after '%s'", before) << before << "V e5" << 1;
        // Rank 1 holds ten pieces at the start, which makes its reading long enough to wrap onto a
        // second line.
        QTest::addRow("a rank, after '%s'", before) << before << "e1 R" << 2;
    }
}

// A note is as tall as its own text, whatever was shown before it: a one-line reading on one
// line, a longer one on the lines it takes, and no empty lines below.
void TestReadings::noteSizedByItsText()
{
    QFETCH(QString, before);
    QFETCH(QString, keys);
    QFETCH(int, lines);
    BoardFixture board;
    if (!before.isEmpty())
        board.play(before);
    board.play(keys);
    auto *note = board.frame().findChild<QLabel *>(QStringLiteral("SquareCursorNote"));
    QVERIFY(note && note->isVisible());
    // The lines are counted as drawn, after wrapping, not by line breaks in the text.
    QCOMPARE(drawnLineCount(*note), lines);
    const int spacing = note->fontMetrics().lineSpacing();
    // The note may have some slack but less than one whole spare line. With a spacing of 15 px, a
    // one-line note must be under 30 px high and a two-line note under 45 px.
    QVERIFY2(note->contentsRect().height() < (lines + 1) * spacing,
             qPrintable(QStringLiteral("%1 px for %2 lines of %3 px: \"%4\"")
                            .arg(note->contentsRect().height())
                            .arg(lines)
                            .arg(spacing)
                            .arg(note->text())));
}

void TestReadings::keyHelpFollowsReadme()
{
    // The README names keys in English and F1 in Spanish. A key not listed here, such as F6 or V,
    // is looked for under its own name, so a new key needs an entry only if its Spanish name
    // differs.
    const QHash<QString, QString> spanish{
        {QStringLiteral("Left"), QStringLiteral("Izquierda")},
        {QStringLiteral("Right"), QStringLiteral("Derecha")},
        {QStringLiteral("Up"), QStringLiteral("Arriba")},
        {QStringLiteral("Down"), QStringLiteral("Abajo")},
        {QStringLiteral("Space"), QStringLiteral("Espacio")},
        {QStringLiteral("Enter"), QStringLiteral("Intro")},
        {QStringLiteral("Escape"), QStringLiteral("Escape")},
        {QStringLiteral("Delete"), QStringLiteral("Supr")},
        {QStringLiteral("Page Down"), QStringLiteral("Av Pág")},
        {QStringLiteral("Page Up"), QStringLiteral("Re Pág")},
        {QStringLiteral("End"), QStringLiteral("Fin")},
        {QStringLiteral("Home"), QStringLiteral("Inicio")},
        {QStringLiteral("Menu"), QStringLiteral("Menú")},
        {QStringLiteral("Shift+F10"), QStringLiteral("Mayúsculas+F10")},
        {QStringLiteral("Shift+R"), QStringLiteral("Mayúsculas+R")},
        {QStringLiteral("Shift+U"), QStringLiteral("Mayúsculas+U")},
        {QStringLiteral("Shift+T"), QStringLiteral("Mayúsculas+T")},
        {QStringLiteral("Shift+A"), QStringLiteral("Mayúsculas+A")},
        {QStringLiteral("Ctrl+Z"), QStringLiteral("Control+Z")},
        {QStringLiteral("Ctrl+Y"), QStringLiteral("Control+Y")},
        {QStringLiteral("Ctrl+Shift+Z"), QStringLiteral("Control+Mayúsculas+Z")},
    };
    // SOURCE_DIR must be defined by the build as a string literal, since it is joined to the file
    // name at compile time.
    QFile readme(QStringLiteral(SOURCE_DIR "/README.md"));
    QVERIFY(readme.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString text = QString::fromUtf8(readme.readAll());
    const qsizetype start = text.indexOf(QStringLiteral("| keys | what they do |"));
    QVERIFY(start >= 0);
    // The table is taken to end at the first blank line after its heading, and each line in
    // between is one row.
    QStringList rows = text.mid(start, text.indexOf(QStringLiteral("\n\n"), start) - start)
                           .split(QLatin1Char('\n'));
    rows.remove(0, 2); // the heading and its rule

    BoardFixture board;
    board.play(QStringLiteral("F1"));
    // Sentences are split at a full stop followed by a space. That pair inside a key's description
    // would add a sentence and upset the match with the rows.
    QStringList sentences = lastSpoken().split(QStringLiteral(". "));
    QCOMPARE(sentences.takeFirst(), QStringLiteral("Teclas del tablero"));
    // Last, how a braille reader reads a long message, in Orca's words: the README says it in the
    // same words.
    const QString braille = sentences.takeLast();
    QVERIFY2(braille.contains(QStringLiteral("«Desplazar la línea braille a la derecha»")),
             qPrintable(braille));
    // simplified() turns line breaks and runs of spaces into single spaces, so the sentence is
    // found in the README even where it wraps there.
    QVERIFY2(text.simplified().contains(braille), qPrintable(braille));
    // Equal counts also make sentences.at(row) below valid for each row.
    QCOMPARE(sentences.size(), rows.size());
    static const QRegularExpression quoted(QStringLiteral("`([^`]+)`"));
    for (qsizetype row = 0; row < rows.size(); ++row) {
        // A row begins with a bar, so field 0 is the empty text before it and field 1 is the
        // column of keys.
        const QString keys = rows.at(row).section(QLatin1Char('|'), 1, 1);
        QStringList named;
        for (const QRegularExpressionMatch &match : quoted.globalMatch(keys))
            named << spanish.value(match.captured(1), match.captured(1));
        // The arrow keys stand in the README as plain words without backquotes, so the pattern
        // does not find them and they are added by hand.
        if (keys.contains(QStringLiteral("arrow keys")))
            named << QStringLiteral("Flechas");
        // With no key found the loop below would check nothing and the row would pass.
        QVERIFY2(!named.isEmpty(), qPrintable(keys));
        for (const QString &key : std::as_const(named)) {
            // This asks only that the name occurs somewhere in the sentence, which is little for a
            // one-letter key such as T. keyHelpSaysWhatEachKeyDoes checks the name at the start of
            // its part, with its meaning.
            QVERIFY2(sentences.at(row).contains(key),
                     qPrintable(key + QStringLiteral(" in: ") + sentences.at(row)));
        }
    }
    // Also beside the cursor, for a player who sees it, whole inside the view and clear of the
    // cursor's square.
    QCOMPARE(board.cursor().note(), lastSpoken());
    auto *note = board.frame().findChild<QLabel *>(QStringLiteral("SquareCursorNote"));
    QVERIFY(note && note->isVisible());
    const QRect view(board.frame().clientArea()->viewport()->mapTo(&board.frame(), QPoint()),
                     board.frame().clientArea()->viewport()->size());
    QVERIFY2(view.contains(note->geometry()),
             qPrintable(QStringLiteral("%1 x %2").arg(note->width()).arg(note->height())));
    QVERIFY(!note->geometry().intersects(board.cursor().geometry().adjusted(3, 3, -3, -3)));
}

void TestReadings::keyHelpSaysWhatEachKeyDoes_data()
{
    // The name must be given in full as F1 joins it, such as "Espacio o Intro", because the
    // pattern expects a colon, a comma or a bracket right after it. "Espacio" alone would find
    // nothing.
    QTest::addColumn<QString>("keys"); // as F1 names them, at the start of their part
    QTest::addColumn<QString>("does"); // a word of what the README says they do
    QTest::newRow("arrows") << "Flechas"
                            << "mueven el cursor";
    QTest::newRow("Space") << "Espacio o Intro"
                           << "levanta";
    QTest::newRow("Escape") << "Escape"
                            << "devuelve";
    QTest::newRow("Delete") << "Supr"
                            << "bandeja";
    QTest::newRow("Page Down") << "Av Pág y Re Pág"
                               << "recorren";
    QTest::newRow("End") << "Fin"
                         << "bandeja";
    QTest::newRow("Home") << "Inicio"
                          << "tablero";
    QTest::newRow("V") << "V y una casilla"
                       << "sin mover";
    QTest::newRow("T") << "T"
                       << "bandeja";
    QTest::newRow("R") << "R"
                       << "fila";
    QTest::newRow("Shift+R") << "Mayúsculas+R"
                             << "columna";
    QTest::newRow("X") << "X"
                       << "diagonales";
    QTest::newRow("P") << "P"
                       << "posición";
    QTest::newRow("L") << "L y la letra de una pieza"
                       << "dónde";
    QTest::newRow("U") << "U"
                       << "última";
    QTest::newRow("Shift+U") << "Mayúsculas+U"
                             << "anteriores";
    QTest::newRow("Menu") << "Menú o Mayúsculas+F10"
                          << "menú de la pieza";
    QTest::newRow("Ctrl+Z") << "Control+Z"
                            << "deshace";
    QTest::newRow("Ctrl+Y") << "Control+Y o Control+Mayúsculas+Z"
                            << "rehace";
    QTest::newRow("F6") << "F6"
                        << "panel";
    QTest::newRow("Alt+N") << "Alt+N, Alt+C y Alt+L"
                           << "interruptores";
    QTest::newRow("Alt+J") << "Alt+J"
                           << "juego nuevo";
    QTest::newRow("F1") << "F1"
                        << "ayuda";
}

// Each key's part of F1's help, from its name to the next part, says what the key does: two keys'
// words swapped are heard as such.
void TestReadings::keyHelpSaysWhatEachKeyDoes()
{
    QFETCH(QString, keys);
    QFETCH(QString, does);
    BoardFixture board;
    board.play(QStringLiteral("F1"));
    // The pattern below captures from after the keys up to the next semicolon, sentence end or end
    // of text. For T, in a made-up help "R: la fila; T: la bandeja; X: otra", it captures "la
    // bandeja". The name is escaped because the plus in Control+Z would otherwise be read as a
    // repeat sign.
    const QString help = lastSpoken();
    // A part starts a sentence or follows "; ", and its keys (and what the keys name, in
    // brackets) are followed by ":" or ",".
    const QRegularExpression part(
        QStringLiteral("(?:^|\\. |; )%1(?: \\([^)]*\\))?[:,] ([^;]*?)(?:;|\\. |$)")
            .arg(QRegularExpression::escape(keys)));
    const QRegularExpressionMatch found = part.match(help);
    QVERIFY2(found.hasMatch(), qPrintable(keys + QStringLiteral(" not in: ") + help));
    QVERIFY2(found.captured(1).contains(does),
             qPrintable(QStringLiteral("%1: \"%2\"").arg(keys, found.captured(1))));
}

// Once the frame has the keyboard, the player hears where help is; once only.
void TestReadings::startTellsOfHelp()
{
    BoardFixture board;
    // The words come once the frame has the keyboard, which may be after the fixture is built, so
    // this waits for them instead of comparing at once.
    QTRY_VERIFY(!lastSpoken().isEmpty());
    // "F1: teclas" begins at position 16 and is 10 characters long, so it ends at 26, well inside
    // the 40 allowed below.
    QCOMPARE(lastSpoken(), QStringLiteral("Ajedrez Zorvel. F1: teclas. Tablero de diez por diez"));
    // Where help is, within the first 40 cells of a braille line that begins with the words.
    QVERIFY(lastSpoken().indexOf(QStringLiteral("F1: teclas")) + 10 <= 40);
    // The frame activated again (after another application, say) says nothing more.
    {
        // Another window takes the activation, and the frame must be seen to lose it. Otherwise
        // activating the frame again would change nothing and the test would prove nothing. The
        // inner block destroys this window before the frame is called back.
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QTRY_VERIFY(!board.frame().isActiveWindow());
    }
    board.frame().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&board.frame()));
    QCoreApplication::sendPostedEvents(); // what the activation queued
    board.play(QStringLiteral("T"));
    QCOMPARE(lastSpoken(), QStringLiteral("Bandeja: vacía"));
    // The whole list of messages is counted, not just the last, so a second greeting spoken before
    // the tray reading would be caught too.
    QCOMPARE(std::count_if(heard.cbegin(), heard.cend(),
                           [](const Heard &one) {
                               return one.text.startsWith(QStringLiteral("Ajedrez Zorvel."));
                           }),
             1);
}

void TestReadings::keysDiscoverableBySight()
{
    BoardFixture board;
    // The pointer resting on a piece, on the tray or on the board itself: a tooltip tells of F1.
    QWidget *viewport = board.frame().clientArea()->viewport();
    toolkit::ChildForm &pawn = board.window(u"Dialog24");
    toolkit::ChildForm &tray = board.window(u"Dialog40");
    const QPoint empty = viewport->mapTo(&board.frame(), QPoint(300, 270)); // d4, empty
    // The points cover a piece's body and its caption, the tray, and bare board, as each may
    // belong to a different widget.
    for (const QPoint at :
         {board.clientPoint(pawn), board.captionPoint(pawn), board.clientPoint(tray), empty}) {
        // Qt shows the tooltip of the widget under the pointer, or else of its nearest parent
        // that has one.
        QWidget *under = board.frame().childAt(at);
        // Climbs from the widget under the point until one has a tooltip. If none has, the climb
        // ends in null and the check after it fails.
        while (under && under->toolTip().isEmpty())
            under = under->parentWidget();
        QVERIFY(under);
        QCOMPARE(under->toolTip(), QStringLiteral("F1: teclas"));
    }
    // Alt held down shows each panel label's letter at its top right corner; let go, it goes.
    auto &label = board.window(u"Form1").control<toolkit::Label>(QStringLiteral("Label1"));
    // Three pictures of one label are taken, before, during and after the press. The first and
    // last must be equal, so nothing of the letter may remain.
    const QImage before = label.grab().toImage();
    // The keys are sent to the frame's window and not to the label, since Alt has to work whatever
    // widget has the focus.
    QWindow *window = board.frame().windowHandle();
    QTest::keyPress(window, Qt::Key_Alt, Qt::AltModifier);
    const QImage held = label.grab().toImage();
    QTest::keyRelease(window, Qt::Key_Alt, Qt::NoModifier);
    const QImage after = label.grab().toImage();
    QCOMPARE(after, before);
    QVERIFY(held != before);
    // Only the corner: the caption stays whole.
    const QRect corner(label.width() - 20, 0, 20, 20);
    // In a label 100 pixels wide, columns 0 to 75 must be unchanged, and something must differ in
    // the 20 by 20 square at the top right, columns 80 to 99. The four columns between belong to
    // neither check.
    QCOMPARE(held.copy(QRect(0, 0, label.width() - 24, label.height())),
             before.copy(QRect(0, 0, label.width() - 24, label.height())));
    QVERIFY(held.copy(corner) != before.copy(corner));
    // Each label's box shows that label's own letter (the last of its key, as the README gives
    // the keys), told apart from the other keys' letters as drawn in the box's bold face.
    const QList<std::pair<const char *, QChar>> keyed = {
        {"Label1", u'N'}, {"Label2", u'N'}, {"Label3", u'C'}, {"Label5", u'C'},
        {"Label4", u'L'}, {"Label6", u'L'}, {"Label9", u'J'}};
    toolkit::ChildForm &panel = board.window(u"Form1");
    // Alt is released in each round before the next label is grabbed, so each plain picture is
    // taken without the box.
    for (const auto &[name, letter] : keyed) {
        auto &each = panel.control<toolkit::Label>(QString::fromLatin1(name));
        const QImage plain = each.grab().toImage();
        QTest::keyPress(window, Qt::Key_Alt, Qt::AltModifier);
        const QImage boxed = each.grab().toImage();
        QTest::keyRelease(window, Qt::Key_Alt, Qt::NoModifier);
        // Starts empty and grows to hold each differing pixel. If the outermost ones were at (80,
        // 2) and (95, 14), the box would be 16 by 13 pixels from (80, 2).
        QRect box; // where the two differ: the box
        for (int y = 0; y < plain.height(); ++y) {
            for (int x = 0; x < plain.width(); ++x) {
                if (plain.pixel(x, y) != boxed.pixel(x, y))
                    box |= QRect(x, y, 1, 1);
            }
        }
        // With no differing pixel the rectangle is still empty, which means that the label showed
        // no letter.
        QVERIFY2(box.isValid(), name);
        // The candidates must be drawn in the same face, weight and size as the letter in the box.
        // If the box's drawing changes, these settings have to change with it or the shapes no
        // longer match.
        QFont face = each.font();
        face.setBold(true);
        face.setItalic(false);
        face.setUnderline(false);
        face.setPixelSize(12);
        // Both pictures are brought to one format so that equal colours give equal pixel values.
        const QImage shown = boxed.copy(box).convertToFormat(QImage::Format_RGB32);
        QChar read;
        qint64 fewest = std::numeric_limits<qint64>::max();
        // These are the letters found in the list above. A label with a new letter needs it added
        // here too, or the nearest of these four would be read instead.
        for (const QChar candidate : {u'N', u'C', u'L', u'J'}) {
            QImage drawn(shown.size(), QImage::Format_RGB32);
            drawn.fill(each.palette().color(QPalette::ToolTipBase));
            QPainter painter(&drawn);
            painter.setFont(face);
            painter.setPen(each.palette().color(QPalette::ToolTipText));
            painter.drawText(drawn.rect(), Qt::AlignCenter, QString(candidate));
            // Painting has to be finished before the pixels of the image are read.
            painter.end();
            // Each differing pixel adds one. The outermost row and column on each side are
            // skipped, because the candidate is drawn without a border.
            qint64 apart = 0; // inside the box's border
            for (int y = 1; y < shown.height() - 1; ++y) {
                for (int x = 1; x < shown.width() - 1; ++x)
                    apart += shown.pixel(x, y) != drawn.pixel(x, y);
            }
            // The closest candidate wins, so small differences in drawing do not matter as long as
            // the right letter is nearest. On a tie the earlier one stays.
            if (apart < fewest) {
                fewest = apart;
                read = candidate;
            }
        }
        QVERIFY2(read == letter,
                 qPrintable(
                     QStringLiteral("%1 shows %2, not %3").arg(QLatin1String(name), read, letter)));
    }
}

// Supplies main(), which creates the application object before any test runs, so qApp is valid in
// initTestCase. The include after it is needed because a class with Q_OBJECT is defined in a
// source file, and its generated code must be compiled along with it.
QTEST_MAIN(TestReadings)
#include "tst_readings.moc"
