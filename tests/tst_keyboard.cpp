// Pieces moved by the keys: the square cursor's steps and edges, typed squares, lifting,
// carrying and putting down, Escape and Delete, piles walked and the piece chosen lifted, the tray
// walked and a piece brought back from it, and key moves that end as drags end.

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
#include <QRegularExpression>
#include <QScreen>
#include <QSet>
#include <QTest>
#include <QTimer>

class TestKeyboard : public ListeningTest
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void keysMovePieces_data();
    void keysMovePieces();
    void typedSquares_data();
    void typedSquares();
    void coveredPiecesReachableByMouse_data();
    void coveredPiecesReachableByMouse();
    void trayWalkedAsItLies_data();
    void trayWalkedAsItLies();
    void keyMovesAreLikeDrags();
};

void TestKeyboard::initTestCase()
{
    toolkit::setUpApplication(*qApp);
}

void TestKeyboard::keysMovePieces_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("piece");
    QTest::addColumn<QPoint>("corner"); // outer corner in pixels of the client area
    QTest::addColumn<QString>("spoken");
    // Centred on a square: the square's middle, from the board's published edges, less half
    // the 71 x 64 window (35, 31).
    QTest::newRow("lift the active pawn, one up, put down")
        << "Space Up Space"
        << "Dialog29" << QPoint(692, 518) << "Peón blanco a j3";
    QTest::newRow("Enter lifts and puts down too")
        << "Enter Up Up Enter"
        << "Dialog29" << QPoint(692, 447) << "Peón blanco a j4";
    // The keypad's Enter is the screen reader's where-am-I: should it reach the board, it
    // neither lifts nor puts down.
    QTest::newRow("the keypad's Enter lifts nothing")
        << "e2 KeypadEnter Up"
        << "Dialog24" << publishedCorner("Dialog24") << "e3: vacía";
    QTest::newRow("nor puts down what is carried")
        << "e2 Space Up Up KeypadEnter"
        << "Dialog24" << QPoint(340, 447) << "e4: vacía; llevas Peón blanco";
    QTest::newRow("a move undone")
        << "e2 Space Up Up Space Ctrl+Z"
        << "Dialog24" << publishedCorner("Dialog24") << "Deshecho: Peón blanco vuelve a e2";
    QTest::newRow("and redone, centred")
        << "e2 Space Up Up Space Ctrl+Z Ctrl+Y"
        << "Dialog24" << QPoint(340, 447) << "Rehecho: Peón blanco a e4";
    // A square the piece is carried over is read as it lies, with the piece in hand apart.
    QTest::newRow("lifted, carried centred")
        << "e2 Space Up Up"
        << "Dialog24" << QPoint(340, 447) << "e4: vacía; llevas Peón blanco";
    QTest::newRow("carried over another piece")
        << "e2 Space e9"
        << "Dialog24" << QPoint(340, 95) << "e9: Peón negro; llevas Peón blanco";
    QTest::newRow("lift says what and where")
        << "e2 Space"
        << "Dialog24" << QPoint(340, 588) << "Peón blanco de e2, levantado";
    QTest::newRow("a feminine piece is lifted in the feminine")
        << "e10 Space"
        << "Dialog5" << QPoint(340, 27) << "Dama negra de e10, levantada";
    QTest::newRow("and a rook") << "j1 Space"
                                << "Dialog39" << QPoint(692, 657)
                                << "Torre blanca de j1, levantada";
    QTest::newRow("a piece's letter after L moves nothing")
        << "e2 Space Up L D 5 Space"
        << "Dialog24" << QPoint(340, 518) << "Peón blanco a e3";
    QTest::newRow("Escape with nothing lifted says so")
        << "e2 Escape"
        << "Dialog24" << publishedCorner("Dialog24") << "Ninguna pieza levantada";
    QTest::newRow("a new game by its key is told")
        << "e2 Space e4 Space Alt+J"
        << "Dialog24" << publishedCorner("Dialog24") << "Juego nuevo";
    QTest::newRow("also where nothing had moved")
        << "Alt+J"
        << "Dialog24" << publishedCorner("Dialog24") << "Juego nuevo";
    QTest::newRow("a Torrebalo is masculine")
        << "g10 Space"
        << "Dialog3" << QPoint(481, 27) << "Torrebalo negro de g10, levantado";
    QTest::newRow("Escape puts it back on its pixels")
        << "e2 Space Up Up Left Escape"
        << "Dialog24" << publishedCorner("Dialog24") << "Peón blanco vuelve a e2";
    QTest::newRow("Escape after carrying far")
        << "a10 Space Down Down Down Right Escape"
        << "Dialog" << publishedCorner("Dialog") << "Torre negra vuelve a a10";
    QTest::newRow("a rook over the pawns to a8")
        << "a10 Space Down Down Space"
        << "Dialog" << QPoint(58, 166) << "Torre negra a a8";
    QTest::newRow("Delete lays it on the tray's first place")
        << "e9 Space Delete"
        << "Dialog15" << QPoint(800, 607) << "Peón negro a la bandeja";
    QTest::newRow("a second piece beside the first")
        << "e9 Space Delete d9 Space Delete"
        << "Dialog16" << QPoint(871, 607) << "Peón negro a la bandeja";
    // A piece put down on another lies a caption bar (21 pixels) lower than centred, so that the
    // name of the one beneath stays in sight.
    QTest::newRow("put down on another piece")
        << "e2 Space e9 Space"
        << "Dialog24" << QPoint(340, 116) << "Peón blanco a e9, sobre Peón negro";
    QTest::newRow("a pile told topmost first")
        << "e2 Space e9 Space Left Right"
        << "Dialog24" << QPoint(340, 116) << "e9: Peón blanco sobre Peón negro";
    QTest::newRow("the topmost of a pile is lifted")
        << "e2 Space e9 Space Space Down Space"
        << "Dialog24" << QPoint(340, 166) << "Peón blanco a e8";
    QTest::newRow("the one beneath is next")
        << "e2 Space e9 Space Space Down Space Up Space"
        << "Dialog15" << QPoint(340, 95) << "Peón negro de e9, levantado";
    // A pile is walked from the top down, and the piece chosen is lifted. The third piece on a
    // square lies a little to the right as well, clear of the start of both captions beneath.
    QTest::newRow("a pile walked down")
        << "b1 Space e9 Space e2 Space e9 Space PageDown"
        << "Dialog24" << QPoint(356, 116) << "e9, 2 de 3: Caballo blanco";
    QTest::newRow("to its bottom") << "b1 Space e9 Space e2 Space e9 Space PageDown PageDown"
                                   << "Dialog24" << QPoint(356, 116) << "e9, 3 de 3: Peón negro";
    QTest::newRow("past its bottom, says so")
        << "b1 Space e9 Space e2 Space e9 Space PageDown PageDown PageDown"
        << "Dialog24" << QPoint(356, 116) << "Última pieza. e9, 3 de 3: Peón negro";
    QTest::newRow("and back up") << "b1 Space e9 Space e2 Space e9 Space PageDown PageDown PageUp"
                                 << "Dialog24" << QPoint(356, 116) << "e9, 2 de 3: Caballo blanco";
    QTest::newRow("the piece under another lifted")
        << "e2 Space e9 Space PageDown Space"
        << "Dialog15" << QPoint(340, 95) << "Peón negro de e9, levantado";
    QTest::newRow("and carried away from under it")
        << "e2 Space e9 Space PageDown Space Down Space"
        << "Dialog15" << QPoint(340, 166) << "Peón negro a e8";
    QTest::newRow("a step forgets the choice")
        << "e2 Space e9 Space PageDown Down Up Space"
        << "Dialog24" << QPoint(340, 95) << "Peón blanco de e9, levantado";
    QTest::newRow("an undo and a redo take the cursor to and from the tray")
        << "d2 Space Delete Ctrl+Z Ctrl+Y Space"
        << "Dialog23" << QPoint(800, 607) << "Peón blanco de la bandeja, levantado";
    QTest::newRow("and back") << "d2 Space Delete Ctrl+Z Ctrl+Y Ctrl+Z Space"
                              << "Dialog23" << QPoint(270, 588) << "Peón blanco de d2, levantado";
    QTest::newRow("so do an undo and a redo")
        << "e2 Space e9 Space PageDown Ctrl+Z Ctrl+Y Space"
        << "Dialog24" << QPoint(340, 95) << "Peón blanco de e9, levantado";
    QTest::newRow("a piece put down where it was lifted goes back")
        << "e9 Space Space"
        << "Dialog15" << publishedCorner("Dialog15") << "Peón negro vuelve a e9";
    QTest::newRow("a1, a pause, and a 0 is no rank 10")
        << "e2 Space a1 Pause 0 Space"
        << "Dialog24" << QPoint(58, 678) << "Peón blanco a a1, sobre Torre blanca";
    // The tray: End goes there, left and right walk it, and a piece lifted there goes to any
    // square.
    QTest::newRow("End goes to the tray, its first piece as it lies")
        << "e9 Space Delete b10 Space Delete End"
        << "Dialog15" << QPoint(800, 607) << "Bandeja, 1 de 2: Peón negro";
    QTest::newRow("right walks it")
        << "e9 Space Delete b10 Space Delete End Right"
        << "Dialog15" << QPoint(800, 607) << "Bandeja, 2 de 2: Caballo negro";
    QTest::newRow("a piece lifted from the tray")
        << "e9 Space Delete b10 Space Delete End Space"
        << "Dialog15" << QPoint(800, 607) << "Peón negro de la bandeja, levantado";
    QTest::newRow("put on a square") << "e9 Space Delete b10 Space Delete End Space e5 Space"
                                     << "Dialog15" << QPoint(340, 376) << "Peón negro a e5";
    QTest::newRow("Home takes it to the cursor's square")
        << "e9 Space Delete e5 End Space Home Space"
        << "Dialog15" << QPoint(340, 376) << "Peón negro a e5";
    QTest::newRow("Escape puts it back on the tray")
        << "e9 Space Delete End Space e5 Escape"
        << "Dialog15" << QPoint(800, 607) << "Peón negro vuelve a la bandeja";
    QTest::newRow("down again on the tray, where it lay")
        << "e9 Space Delete End Space Space"
        << "Dialog15" << QPoint(800, 607) << "Peón negro vuelve a la bandeja";
    QTest::newRow("a carried piece put down on the tray")
        << "e2 Space End Space"
        << "Dialog24" << QPoint(800, 607) << "Peón blanco a la bandeja";
    QTest::newRow("nothing on the tray to lift")
        << "End Space"
        << "Dialog29" << publishedCorner("Dialog29") << "Nada que levantar en la bandeja";
    // A square read after V: neither the cursor nor the piece it carries moves.
    QTest::newRow("a square read without moving")
        << "e2 Space e4 V e9"
        << "Dialog24" << QPoint(340, 447) << "e9: Peón negro";
    QTest::newRow("edge: the cursor stays and says so")
        << "Right Right"
        << "Dialog29" << publishedCorner("Dialog29") << "Borde del tablero. j2: Peón blanco";
    QTest::newRow("edge while carrying")
        << "a10 Space Up"
        << "Dialog" << QPoint(58, 27) << "Borde del tablero. a10: Torre negra";
    QTest::newRow("nothing to lift")
        << "e5 Space"
        << "Dialog24" << publishedCorner("Dialog24") << "Nada que levantar en e5";
    QTest::newRow("Delete with nothing lifted")
        << "e2 Delete"
        << "Dialog24" << publishedCorner("Dialog24") << "Ninguna pieza levantada";
}

void TestKeyboard::keysMovePieces()
{
    QFETCH(QString, keys);
    QFETCH(QString, piece);
    QFETCH(QPoint, corner);
    QFETCH(QString, spoken);
    BoardFixture board;
    board.play(keys);
    QCOMPARE(board.corner(piece), corner);
    QCOMPARE(lastSpoken(), spoken);
}

void TestKeyboard::typedSquares_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("square");
    QTest::newRow("starts on the active piece") << "Space Escape"
                                                << "j2";
    QTest::newRow("first arrow shows where it stands") << "Up"
                                                       << "j2";
    QTest::newRow("the next steps from there") << "Up Up"
                                               << "j3";
    QTest::newRow("back from the panel, shown at once") << "e4 F6 F6 Down"
                                                        << "e3";
    QTest::newRow("an undo takes it to the piece") << "e2 Space e4 Space a5 Ctrl+Z"
                                                   << "e2";
    QTest::newRow("a redo too") << "e2 Space e4 Space Ctrl+Z a5 Ctrl+Y"
                                << "e4";
    QTest::newRow("a new game undone leaves it") << "e2 Space e4 Space a5 Ctrl+Z Ctrl+Y b7 "
                                                    "Ctrl+Z"
                                                 << "e2";
    QTest::newRow("e4") << "e4"
                        << "e4";
    QTest::newRow("a1") << "a1"
                        << "a1";
    QTest::newRow("a10") << "a10"
                         << "a10";
    QTest::newRow("j10 then left") << "j10 Left"
                                   << "i10";
    QTest::newRow("capital letters") << "E4"
                                     << "e4";
    QTest::newRow("no such rank") << "e4 e0"
                                  << "e4";
    QTest::newRow("no such file") << "e4 k3"
                                  << "e4";
    QTest::newRow("rank without file") << "e4 Left 5"
                                       << "d4";
    QTest::newRow("a1, then the next square") << "a1 b2"
                                              << "b2";
    QTest::newRow("bottom-left edge") << "a1 Down Left"
                                      << "a1";
    QTest::newRow("a rank-1 square read stays") << "e4 V a1 Right"
                                                << "f4";
    QTest::newRow("a rank-10 square read stays") << "e4 V a10 Up"
                                                 << "e5";
    QTest::newRow("from the tray, up to where it was") << "e4 End Up"
                                                       << "e4";
    QTest::newRow("from the tray, to a square typed") << "e4 End c3"
                                                      << "c3";
    QTest::newRow("a shortcut forgets a half-typed square") << "e F1 4"
                                                            << "j2";
    QTest::newRow("and a square to be read") << "V F1 b3"
                                             << "b3";
    QTest::newRow("so does a click") << "V Click b3"
                                     << "b3";
    QTest::newRow("a1 read, a pause, and a 0") << "V b1 Pause 0"
                                               << "j2";
    // The board clicked where no piece is: the cursor shows there at the first key, and the
    // keys go on from there.
    QTest::newRow("a click on an empty square") << "c3 Click Up Up"
                                                << "e6";
    QTest::newRow("and a carry from there") << "Click Down Down Down Down Space"
                                            << "e2";
}

void TestKeyboard::typedSquares()
{
    QFETCH(QString, keys);
    QFETCH(QString, square);
    BoardFixture board;
    board.play(keys);
    // A square of rank 1 typed last waits a moment for the 0 of rank 10.
    QTRY_COMPARE(board.cursor().square().name(), square);
}

void TestKeyboard::coveredPiecesReachableByMouse_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QStringList>("beneath"); // on e9, bottom first
    QTest::newRow("one piece put on another") << "e2 Space e9 Space" << QStringList{"Dialog15"};
    QTest::newRow("a third on those two")
        << "b1 Space e9 Space e2 Space e9 Space" << QStringList{"Dialog15", "Dialog31"};
    QTest::newRow("put back on the square it left, it lies there again")
        << "e2 Space e9 Space Space Down Space Up Space" << QStringList{"Dialog24"};
}

void TestKeyboard::coveredPiecesReachableByMouse()
{
    QFETCH(QString, keys);
    QFETCH(QStringList, beneath);
    BoardFixture board;
    board.play(keys);
    // Each one beneath shows the start of its caption bar, where its name begins, to the mouse.
    for (const QString &name : std::as_const(beneath)) {
        toolkit::ChildForm &piece = board.window(name);
        const QPoint at = piece.mapTo(&board.frame(), QPoint(8, piece.contentsMargins().top() / 2));
        QWidget *hit = board.frame().childAt(at);
        while (hit && !qobject_cast<toolkit::ChildForm *>(hit))
            hit = hit->parentWidget();
        QVERIFY2(hit == &piece, qPrintable(name + QStringLiteral(" is covered at its name")));
    }
    // And the bottom one is dragged from there to an empty square.
    toolkit::ChildForm &bottom = board.window(beneath.first());
    const QPoint from = bottom.mapTo(&board.frame(), QPoint(8, bottom.contentsMargins().top() / 2));
    const QPoint before = board.corner(beneath.first());
    board.drag(from, from + QPoint(0, 4 * 71));
    QCOMPARE(board.corner(beneath.first()), before + QPoint(0, 4 * 71));
}

void TestKeyboard::trayWalkedAsItLies_data()
{
    // Nine dark pawns sent to the tray one by one, from a9 to i9: six in its top row, three
    // below, the last one sent the topmost window.
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("number");  // "n de 9" told; 0: the cursor is back on the board
    QTest::addColumn<QPoint>("slot"); // the column and row of the piece the cursor is around
    QTest::newRow("End: top left") << "" << 1 << QPoint(0, 0);
    QTest::newRow("Right: its right neighbour") << "Right" << 2 << QPoint(1, 0);
    QTest::newRow("Right past a row's end: the next row's start")
        << "Right Right Right Right Right Right" << 7 << QPoint(0, 1);
    QTest::newRow("Left at the start stays") << "Left" << 1 << QPoint(0, 0);
    QTest::newRow("Down: the piece below") << "Right Down" << 8 << QPoint(1, 1);
    QTest::newRow("Down where the row below is shorter: its nearest")
        << "Right Right Right Right Down" << 9 << QPoint(2, 1);
    QTest::newRow("Up: back to the row above") << "Down Right Up" << 2 << QPoint(1, 0);
    QTest::newRow("Up from the top row: the board") << "Right Up" << 0 << QPoint();
    QTest::newRow("Page Down goes the same way") << "PageDown PageDown" << 3 << QPoint(2, 0);
}

void TestKeyboard::trayWalkedAsItLies()
{
    QFETCH(QString, keys);
    QFETCH(int, number);
    QFETCH(QPoint, slot);
    BoardFixture board;
    QStringList sent;
    for (const char file : QByteArrayLiteral("abcdefghi"))
        sent << QChar::fromLatin1(file) + QStringLiteral("9 Space Delete");
    board.play(sent.join(QLatin1Char(' ')) + QStringLiteral(" End ") + keys);
    board::SquareCursor &cursor = board.cursor();
    if (number == 0) {
        QVERIFY(!cursor.isOnTray());
        QCOMPARE(cursor.square().name(), QStringLiteral("i9"));
        return;
    }
    QVERIFY(cursor.isOnTray());
    QVERIFY2(lastSpoken().contains(QStringLiteral("Bandeja, %1 de 9: ").arg(number)),
             qPrintable(lastSpoken()));
    // The piece the frame is drawn around, by where it lies on the tray.
    const QRect tray = board.window(u"Dialog40").geometry();
    const QPoint centre = cursor.geometry().center();
    const toolkit::ChildForm *around = nullptr;
    for (const char16_t *pawn : {u"Dialog10", u"Dialog11", u"Dialog12", u"Dialog13", u"Dialog14",
                                 u"Dialog15", u"Dialog16", u"Dialog17", u"Dialog18"}) {
        if (board.window(pawn).geometry().contains(centre))
            around = &board.window(pawn);
    }
    QVERIFY(around);
    QCOMPARE(QPoint((around->x() - tray.x()) / around->width(),
                    (around->y() - tray.y()) / around->height()),
             slot);
}

void TestKeyboard::keyMovesAreLikeDrags()
{
    BoardFixture board;
    // Moved by keys, then dragged by the mouse two squares further up, then a new game.
    board.play(QStringLiteral("e2 Space Up Space"));
    toolkit::ChildForm &pawn = board.window(u"Dialog24");
    QCOMPARE(board.activeWindow(), QStringLiteral("Dialog24"));
    QCOMPARE(board.stackingOrder().constLast(), QStringLiteral("Dialog24"));
    QCOMPARE(pawn.accessibleDescription(), QStringLiteral("e3"));
    const QPoint from = board.captionPoint(pawn);
    board.drag(from, from - QPoint(0, 142));
    QCOMPARE(board.corner(u"Dialog24"), QPoint(340, 518 - 142));
    QCOMPARE(pawn.accessibleDescription(), QStringLiteral("e5"));
    // The mouse press put the keyboard's cursor away, and the next key shows it on the piece
    // the mouse left active.
    QVERIFY(!board.cursor().isShown());
    board.play(QStringLiteral("Space Escape"));
    QCOMPARE(board.cursor().square().name(), QStringLiteral("e5"));
    QVERIFY(board.cursor().isShown());
    // The tray keeps its place beneath a piece laid on it by keys.
    board.play(QStringLiteral("Space Delete"));
    board.click(board.window(u"Dialog40").mapTo(&board.frame(), QPoint(470, 120)));
    QCOMPARE(board.stackingOrder().indexOf(QStringLiteral("Dialog40")) <
                 board.stackingOrder().indexOf(QStringLiteral("Dialog24")),
             true);
    board.forms()[u"Form1"].control<toolkit::Label>(QStringLiteral("Label9")).press();
    QCOMPARE(board.corner(u"Dialog24"), publishedCorner("Dialog24"));
}

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
