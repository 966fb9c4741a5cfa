// The board played from the keyboard: the square cursor, lifting, carrying and putting down
// pieces, the tray, the readings, what assistive technology is told, and the panel's keys.

#include "board/boardkeyboard.h"
#include "board/squarecursor.h"
#include "boardfixture.h"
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
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <private/qguiapplication_p.h>

namespace {

// What assistive technology was told: every event on a board square's cell, every changed
// description of a window, and every window's change of its active state.
struct Heard
{
    QAccessible::Event type;
    QString source;
    QString text;
    QAccessibleInterface *told = nullptr; // the object that told it
};
QList<Heard> heard;

void listen(QAccessibleEvent *event)
{
    QAccessibleInterface *source = event->accessibleInterface();
    if (const QString message = board::Announcer::message(*event); !message.isEmpty())
        heard.append({event->type(), QStringLiteral("cell"), message, source});
    else if (!source)
        return;
    else if (event->type() == QAccessible::Focus && source->role() == QAccessible::MenuItem)
        heard.append({event->type(), QStringLiteral("menu"), source->text(QAccessible::Name)});
    else if (event->type() == QAccessible::DescriptionChanged && event->object())
        heard.append(
            {event->type(), event->object()->objectName(), source->text(QAccessible::Description)});
    else if (event->type() == QAccessible::StateChanged && event->object() &&
             static_cast<QAccessibleStateChangeEvent *>(event)->changedStates().active)
        heard.append({event->type(), event->object()->objectName(), QStringLiteral("active")});
}

// The last thing a screen reader would speak of the board: the name of the cell it was last
// sent to or told about.
QString lastSpoken()
{
    for (auto event = heard.crbegin(); event != heard.crend(); ++event) {
        if (event->source == QLatin1String("cell"))
            return event->text;
    }
    return {};
}

board::SquareCursor &cursorOf(BoardFixture &board)
{
    return *board.frame().findChild<board::SquareCursor *>();
}

} // namespace

class TestKeyboard : public PolicyTest
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void keysMovePieces_data();
    void keysMovePieces();
    void typedSquares_data();
    void typedSquares();
    void readings_data();
    void readings();
    void readingsShownBesideCursor_data();
    void readingsShownBesideCursor();
    void readingStaysUntilDismissed();
    void readingDismissed_data();
    void readingDismissed();
    void carriedPieceLooksLifted();
    void cursorShownOverPanel();
    void cursorHiddenWhileKeyboardElsewhere();
    void fullTrayKeepsCaptionsReadable();
    void keyMovesAreLikeDrags();
    void cursorDrawnOnlyForKeys_data();
    void cursorDrawnOnlyForKeys();
    void mouseDropTellsItsSquareOnce();
    void coveredPiecesReachableByMouse_data();
    void coveredPiecesReachableByMouse();
    void trayWalkedAsItLies_data();
    void trayWalkedAsItLies();
    void boardAsTable();
    void messagesTakeTurns_data();
    void messagesTakeTurns();
    void messageGivesWayToWhereTheCursorIs_data();
    void messageGivesWayToWhereTheCursorIs();
    void panelKeysClickLabels_data();
    void panelKeysClickLabels();
    void panelKeysGoneWithPanel();
    void keysDiscoverableBySight();
    void rankTenToldOnce();
    void keyHelpFollowsReadme();
    void startTellsOfHelp();
    void switchesTellTheirState_data();
    void switchesTellTheirState();
    void f6BetweenPanelAndBoard();
    void f6LandsOnWhatShows_data();
    void f6LandsOnWhatShows();
    void f6BackTellsTheSquare_data();
    void f6BackTellsTheSquare();
    void screenReaderFollowsCursor_data();
    void screenReaderFollowsCursor();
    void submenuShutTellsItsEntry_data();
    void submenuShutTellsItsEntry();
    void toldWhereTheKeyboardIs_data();
    void toldWhereTheKeyboardIs();
    void ctrlTabIntoPanelIsTold();
    void trayToldWithPieceInHand_data();
    void trayToldWithPieceInHand();
    void panelTabOrder_data();
    void panelTabOrder();
    void focusedPictureBoxShowsFocus();
    void menuLeavesFrameActive_data();
    void menuLeavesFrameActive();

private:
    QAccessible::UpdateHandler m_previousHandler = nullptr;
};

void TestKeyboard::initTestCase()
{
    toolkit::setUpApplication(*qApp);
}

void TestKeyboard::init()
{
    PolicyTest::init();
    heard.clear();
    m_previousHandler = QAccessible::installUpdateHandler(listen);
    // What a screen reader's bridge does: Qt then sends its accessibility events.
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
}

void TestKeyboard::cleanup()
{
    QAccessible::installUpdateHandler(m_previousHandler);
    PolicyTest::cleanup();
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
    QTRY_COMPARE(cursorOf(board).square().name(), square);
}

void TestKeyboard::readings_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("spoken");
    QTest::newRow("empty tray") << "T"
                                << "Bandeja: vacía";
    QTest::newRow("tray, as it lies, from the left") << "e9 Space Delete b10 Space Delete T"
                                                     << "Bandeja: Peón negro, Caballo negro";
    QTest::newRow("an empty rank") << "e5 R"
                                   << "Fila 5: vacía";
    // A piece lifted from beneath another and put back lies beneath it again, and an undo and a
    // redo of the move that made the pile leave it as that move did.
    QTest::newRow("a put-back leaves the pile as it lay")
        << "e2 Space e9 Space PageDown Space Escape V e9"
        << "e9: Peón blanco sobre Peón negro";
    QTest::newRow("so does a put-down where it was lifted")
        << "e2 Space e9 Space PageDown Space Space V e9"
        << "e9: Peón blanco sobre Peón negro";
    QTest::newRow("and the move that made it, undone and redone")
        << "e2 Space e9 Space PageDown Space Escape Ctrl+Z Ctrl+Y V e9"
        << "e9: Peón blanco sobre Peón negro";
    QTest::newRow("a rank of pawns")
        << "e2 Space e4 Space b2 Space Delete R"
        << "Fila 2: a2: Peón blanco; c2: Peón blanco; d2: Peón blanco; f2: Peón blanco; "
           "g2: Peón blanco; h2: Peón blanco; i2: Peón blanco; j2: Peón blanco";
    QTest::newRow("the position, by side and kind")
        << "P"
        << "Posición. Blancas: Rey f1; Dama e1; Torres a1, j1; Torrebalo g1; Alfilobalo d1; "
           "Alfiles c1, h1; Caballos b1, i1; Peones a2, b2, c2, d2, e2, f2, g2, h2, i2, j2. "
           "Negras: Rey f10; Dama e10; Torres a10, j10; Torrebalo g10; Alfilobalo d10; "
           "Alfiles c10, h10; Caballos b10, i10; Peones a9, b9, c9, d9, e9, f9, g9, h9, i9, j9. "
           "Bandeja: vacía";
    QTest::newRow("a side's lone pieces, and the tray")
        << "f10 Space Delete e10 Space e4 Space P"
        << "Posición. Blancas: Rey f1; Dama e1; Torres a1, j1; Torrebalo g1; Alfilobalo d1; "
           "Alfiles c1, h1; Caballos b1, i1; Peones a2, b2, c2, d2, e2, f2, g2, h2, i2, j2. "
           "Negras: Dama e4; Torres a10, j10; Torrebalo g10; Alfilobalo d10; "
           "Alfiles c10, h10; Caballos b10, i10; Peones a9, b9, c9, d9, e9, f9, g9, h9, i9, j9. "
           "Bandeja: Rey negro";
    QTest::newRow("a square") << "e2 Space e9 Space e8 e9"
                              << "e9: Peón blanco sobre Peón negro";
    QTest::newRow("a square to be read") << "V"
                                         << "Ver casilla";
    QTest::newRow("a square read") << "e4 V e10"
                                   << "e10: Dama negra";
    QTest::newRow("a file") << "e4 Shift+R"
                            << "Columna e: e1: Dama blanca; e2: Peón blanco; e9: Peón negro; "
                               "e10: Dama negra";
    QTest::newRow("the diagonals")
        << "e4 X"
        << "Diagonales de e4. De b1 a j9: b1: Caballo blanco; c2: Peón blanco; j9: Peón negro. "
           "De h1 a a8: h1: Alfil blanco; g2: Peón blanco";
    QTest::newRow("a corner's one diagonal") << "a1 X"
                                             << "Diagonales de a1. De a1 a j10: b2: Peón blanco; "
                                                "i9: Peón negro; j10: Torre negra";
    QTest::newRow("the move before the last") << "e2 Space e4 Space b10 Space c8 Space U Shift+U"
                                              << "Jugada 1 de 2: Peón blanco de e2 a e4";
    QTest::newRow("also without the last read first")
        << "e2 Space e4 Space b10 Space c8 Space Shift+U"
        << "Jugada 1 de 2: Peón blanco de e2 a e4";
    QTest::newRow("none before the first") << "e2 Space e4 Space b10 Space c8 Space Shift+U Shift+U"
                                           << "No hay jugadas anteriores";
    QTest::newRow("a move since starts again from the last")
        << "e2 Space e4 Space b10 Space c8 Space Shift+U d2 Space d4 Space Shift+U"
        << "Jugada 2 de 3: Caballo negro de b10 a c8";
    QTest::newRow("where the kings are") << "L R"
                                         << "Rey blanco: f1. Rey negro: f10";
    QTest::newRow("a kind whose letter is a file")
        << "L A"
        << "Alfiles blancos: c1, h1. Alfiles negros: c10, h10";
    QTest::newRow("one on the tray, one moved")
        << "a10 Space Delete j10 Space e5 Space L T"
        << "Torres blancas: a1, j1. Torres negras: e5, bandeja";
    QTest::newRow("the new pieces by Shift") << "L Shift+T"
                                             << "Torrebalo blanco: g1. Torrebalo negro: g10";
    QTest::newRow("and the other") << "L Shift+A"
                                   << "Alfilobalo blanco: d1. Alfilobalo negro: d10";
    QTest::newRow("a letter of no kind") << "L K"
                                         << "Ninguna pieza con la letra k";
    QTest::newRow("a shortcut after L ends it") << "e5 L F1 R"
                                                << "Fila 5: vacía";
    QTest::newRow("so does one of the panel's") << "e5 L Alt+N R"
                                                << "Fila 5: vacía";
    QTest::newRow("Escape ends it") << "L Escape"
                                    << "Cancelado";
    QTest::newRow("a1, a pause, and a 5 is no square") << "a1 Pause 5"
                                                       << "No hay casilla 5";
    QTest::newRow("V b1, a pause, and a 0") << "V b1 Pause 0"
                                            << "No hay casilla 0";
    QTest::newRow("a half-typed square ends at a shortcut") << "e F1 4"
                                                            << "No hay casilla 4";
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
    QTest::newRow("back on the board") << "e4 End Home"
                                       << "e4: vacía";
}

void TestKeyboard::readings()
{
    QFETCH(QString, keys);
    QFETCH(QString, spoken);
    BoardFixture board;
    board.play(keys);
    QCOMPARE(lastSpoken(), spoken);
}

void TestKeyboard::readingsShownBesideCursor_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("shown"); // empty: nothing
    QTest::newRow("the tray") << "T"
                              << "Bandeja: vacía";
    QTest::newRow("a rank") << "e5 R"
                            << "Fila 5: vacía";
    QTest::newRow("the last move") << "e2 Space e4 Space U"
                                   << "Peón blanco de e2 a e4";
    QTest::newRow("an undo") << "e2 Space e4 Space Ctrl+Z"
                             << "Deshecho: Peón blanco vuelve a e2";
    QTest::newRow("the edge") << "j1 Right"
                              << "Borde del tablero. j1: Torre blanca";
    QTest::newRow("no such square") << "e4 e0"
                                    << "No hay casilla e0";
    QTest::newRow("no rank 11") << "a11"
                                << "No hay casilla a11";
    QTest::newRow("no such file") << "k5"
                                  << "No hay columna k";
    QTest::newRow("nothing to lift") << "e5 Space"
                                     << "Nada que levantar en e5";
    QTest::newRow("a move shows nothing: the piece shows it") << "e2 Space e4 Space"
                                                              << "";
    QTest::newRow("a step leaves a reading with its square") << "e4 R Left Left Up"
                                                             << "";
    QTest::newRow("and going to the tray") << "e5 R End"
                                           << "Bandeja: vacía";
    QTest::newRow("an undo by a mouse player shows nothing") << "Ctrl+Z"
                                                             << "";
}

void TestKeyboard::readingsShownBesideCursor()
{
    QFETCH(QString, keys);
    QFETCH(QString, shown);
    BoardFixture board;
    board.play(keys);
    board::SquareCursor &cursor = cursorOf(board);
    QCOMPARE(cursor.note(), shown);
    if (shown.isEmpty())
        return;
    // What a screen reader hears, drawn beside the cursor's square inside the view.
    QCOMPARE(lastSpoken(), shown);
    auto *note = board.frame().findChild<QLabel *>(QStringLiteral("SquareCursorNote"));
    QVERIFY(note && note->isVisible());
    const QRect view(board.frame().clientArea()->viewport()->mapTo(&board.frame(), QPoint()),
                     board.frame().clientArea()->viewport()->size());
    QVERIFY(view.contains(note->geometry()));
    QVERIFY(!note->geometry().intersects(cursor.geometry().adjusted(3, 3, -3, -3)));
    QVERIFY(note->geometry().adjusted(-80, -80, 80, 80).intersects(cursor.geometry()));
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
    board::SquareCursor &cursor = cursorOf(board);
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

void TestKeyboard::readingStaysUntilDismissed()
{
    BoardFixture board;
    board.play(QStringLiteral("e5 P"));
    const QString position = cursorOf(board).note();
    QVERIFY(!position.isEmpty());
    // Polled all along for longer than a player needs to read five lines: it never changes.
    QVERIFY(!QTest::qWaitFor([&] { return cursorOf(board).note() != position; }, 8000));
    QCOMPARE(cursorOf(board).note(), position);
}

void TestKeyboard::readingDismissed_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("note");   // what shows beside the cursor after the last key
    QTest::addColumn<QString>("square"); // where the cursor is then
    QTest::addColumn<bool>("carrying");
    QTest::newRow("Escape puts it away, and does no more") << "e4 R Escape"
                                                           << ""
                                                           << "e4" << false;
    QTest::newRow("any other key") << "e4 R Delete"
                                   << "Ninguna pieza levantada"
                                   << "e4" << false;
    QTest::newRow("but a name being typed keeps it") << "e4 R e"
                                                     << "Fila 4: vacía"
                                                     << "e4" << false;
    QTest::newRow("a shortcut") << "e4 R Ctrl+Y"
                                << "Nada que rehacer"
                                << "e4" << false;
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

void TestKeyboard::readingDismissed()
{
    QFETCH(QString, keys);
    QFETCH(QString, note);
    QFETCH(QString, square);
    QFETCH(bool, carrying);
    BoardFixture board;
    board.play(keys);
    board::SquareCursor &cursor = cursorOf(board);
    QCOMPARE(cursor.note(), note);
    QCOMPARE(cursor.square().name(), square);
    QCOMPARE(cursor.isCarrying(), carrying);
    // And the mouse: a press anywhere.
    board.play(QStringLiteral("T"));
    QVERIFY(!cursor.note().isEmpty());
    board.click(QPoint(1500, 900));
    QVERIFY(cursor.note().isEmpty());
}

void TestKeyboard::carriedPieceLooksLifted()
{
    BoardFixture board;
    const QPoint e5(341, 373); // the square's corner on the board picture
    const QRect around(e5 - QPoint(8, 8), QSize(86, 86));
    // What the screen shows, as drawn and flushed, not drawn afresh.
    const auto shown = [&] {
        return board.frame()
            .screen()
            ->grabWindow(board.frame().winId())
            .toImage()
            .convertToFormat(QImage::Format_RGB32)
            .copy(around);
    };
    const QColor selection = board.frame().palette().color(QPalette::Highlight);
    const QColor textGround = board.frame().palette().color(QPalette::Base);
    const QPoint band = QPoint(3, 30) + QPoint(8, 8); // inside the square, in the region shown
    board.play(QStringLiteral("e2 Space e5"));
    // Carried: a band of the selection colour inside the cursor's two.
    QTRY_COMPARE(shown().pixelColor(band), selection);
    QCOMPARE(shown().pixelColor(QPoint(30, 3) + QPoint(8, 8)), selection);
    QCOMPARE(shown().pixelColor(QPoint(66, 30) + QPoint(8, 8)), selection);
    const QImage carried = shown();
    // Put down: the two alone, and the piece beneath shows again where the band was.
    board.play(QStringLiteral("Space"));
    QTRY_VERIFY(shown().pixelColor(band) != selection);
    QCOMPARE(shown().pixelColor(QPoint(1, 30) + QPoint(8, 8)), textGround);
    const QImage down = shown();
    QCOMPARE(down,
             board.frame().grab().toImage().convertToFormat(QImage::Format_RGB32).copy(around));
    // Lifted again and put back, it is drawn carried and then not.
    board.play(QStringLiteral("Space"));
    QTRY_COMPARE(shown(), carried);
    board.play(QStringLiteral("Escape"));
    QTRY_COMPARE(shown(), down);
}

void TestKeyboard::cursorShownOverPanel()
{
    BoardFixture board;
    // The panel dragged over the board, its left edge at 500: over most of file g and all of h.
    toolkit::ChildForm &panel = board.window(u"Form1");
    board.drag(board.captionPoint(panel), board.captionPoint(panel) - QPoint(300, 0));
    QCOMPARE(panel.pos().x() - board.frame().clientOrigin().x(), 500);
    board.play(QStringLiteral("F6"));
    QCOMPARE(board.activeWindow(), QStringLiteral("Dialog29"));
    const QColor text = board.frame().palette().color(QPalette::Text);
    const QColor selection = board.frame().palette().color(QPalette::Highlight);
    const auto at = [&](QPoint point) {
        return board.frame().grab().toImage().pixelColor(point);
    };
    // h5's corner on the board picture, under the panel: the cursor's dark band just outside
    // it, drawn over the panel.
    const QPoint h5(552, 373);
    QVERIFY(at(h5 + QPoint(-2, 30)) != text);
    board.play(QStringLiteral("h5"));
    QTRY_COMPARE(at(h5 + QPoint(-2, 30)), text);
    // A piece carried beneath the panel looks carried there: the band of the selection colour.
    board.play(QStringLiteral("h2 Space Up Up Up"));
    QCOMPARE(cursorOf(board).square().name(), QStringLiteral("h5"));
    QTRY_COMPARE(at(h5 + QPoint(3, 30)), selection);
    // And where g5 shows left of the panel, the cursor is drawn there too.
    board.play(QStringLiteral("Escape g5"));
    QTRY_COMPARE(at(QPoint(481 - 2, 373 + 30)), text);
}

void TestKeyboard::cursorHiddenWhileKeyboardElsewhere()
{
    BoardFixture board;
    board.play(QStringLiteral("e4"));
    QVERIFY(cursorOf(board).isVisible());
    board.play(QStringLiteral("F6"));
    QCOMPARE(board.activeWindow(), QStringLiteral("Form1"));
    QVERIFY(!cursorOf(board).isVisible());
    QVERIFY(!cursorOf(board).isShown());
    // Back on the board it shows at once, where the keys left it.
    board.play(QStringLiteral("F6"));
    QVERIFY(cursorOf(board).isVisible());
    QCOMPARE(cursorOf(board).square().name(), QStringLiteral("e4"));
    board.play(QStringLiteral("Down"));
    QVERIFY(cursorOf(board).isVisible());
    QCOMPARE(cursorOf(board).square().name(), QStringLiteral("e3"));
}

void TestKeyboard::fullTrayKeepsCaptionsReadable()
{
    BoardFixture board;
    // Eighteen pieces sent to the tray, which holds twelve side by side: the dark back row and
    // eight of its pawns.
    QStringList sent;
    for (const char *rank : {"10", "9"}) {
        for (const char file : QByteArrayLiteral("abcdefghij")) {
            if (sent.size() < 18)
                sent << QChar::fromLatin1(file) + QString::fromLatin1(rank);
        }
    }
    QStringList trayOrder; // back to front
    const QRect tray = board.window(u"Dialog40").geometry();
    for (const QString &square : std::as_const(sent)) {
        board.play(square + QStringLiteral(" Space Delete"));
        trayOrder << board.activeWindow();
        QVERIFY2(tray.contains(board.window(trayOrder.constLast()).geometry()),
                 qPrintable(trayOrder.constLast()));
        // Sixteen fit with the left part of every caption, where the name begins, in sight:
        // twelve side by side, then four down the tray's right edge over the others' figures.
        if (trayOrder.size() != 16)
            continue;
        for (int index = 0; index < trayOrder.size(); ++index) {
            toolkit::ChildForm &piece = board.window(trayOrder.at(index));
            const int bar = piece.surface()->mapTo(&piece, QPoint()).y();
            QRegion covered;
            for (int above = index + 1; above < trayOrder.size(); ++above)
                covered += board.window(trayOrder.at(above)).geometry();
            const QRegion caption = QRegion(QRect(piece.pos(), QSize(40, bar))) & covered;
            QVERIFY2(caption.isEmpty(),
                     qPrintable(QStringLiteral("%1: %2 pixels of its caption's start covered")
                                    .arg(trayOrder.at(index))
                                    .arg(caption.boundingRect().width())));
        }
    }
    // Then they overlap further, but none lies exactly on another.
    QSet<QPoint> corners;
    for (const QString &name : std::as_const(trayOrder))
        corners.insert(board.window(name).pos());
    QCOMPARE(corners.size(), trayOrder.size());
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
    QVERIFY(!cursorOf(board).isShown());
    board.play(QStringLiteral("Space Escape"));
    QCOMPARE(cursorOf(board).square().name(), QStringLiteral("e5"));
    QVERIFY(cursorOf(board).isShown());
    // The tray keeps its place beneath a piece laid on it by keys.
    board.play(QStringLiteral("Space Delete"));
    board.click(board.window(u"Dialog40").mapTo(&board.frame(), QPoint(470, 120)));
    QCOMPARE(board.stackingOrder().indexOf(QStringLiteral("Dialog40")) <
                 board.stackingOrder().indexOf(QStringLiteral("Dialog24")),
             true);
    board.forms()[u"Form1"].control<toolkit::Label>(QStringLiteral("Label9")).press();
    QCOMPARE(board.corner(u"Dialog24"), publishedCorner("Dialog24"));
}

void TestKeyboard::cursorDrawnOnlyForKeys_data()
{
    QTest::addColumn<QString>("square");
    QTest::addColumn<QPoint>("topLeft"); // the square's corner on the board picture
    QTest::newRow("light square, empty") << "a5" << QPoint(59, 373);
    QTest::newRow("dark square, empty") << "b5" << QPoint(129, 373);
    QTest::newRow("under a dark pawn") << "e9" << QPoint(341, 91);
    QTest::newRow("under a light rook") << "j1" << QPoint(693, 654);
}

void TestKeyboard::cursorDrawnOnlyForKeys()
{
    QFETCH(QString, square);
    QFETCH(QPoint, topLeft);
    BoardFixture board;
    const QImage before = board.frame().grab().toImage();
    board.play(square);
    QTRY_VERIFY(cursorOf(board).isShown());
    QTRY_COMPARE(cursorOf(board).square().name(), square);
    // A dark band just outside the square's corner, a light one just inside, in the colours of
    // the scheme's text and text background.
    const QImage drawn = board.frame().grab().toImage();
    const QColor dark = board.frame().palette().color(QPalette::Text);
    const QColor light = board.frame().palette().color(QPalette::Base);
    for (const QPoint offset : {QPoint(-2, -2), QPoint(30, -1), QPoint(-1, 30)})
        QCOMPARE(drawn.pixelColor(topLeft + offset), dark);
    for (const QPoint offset : {QPoint(1, 1), QPoint(30, 0), QPoint(0, 30)})
        QCOMPARE(drawn.pixelColor(topLeft + offset), light);
    // A press of the mouse hides it: the board is again exactly as the start-up drew it.
    board.click(QPoint(1500, 900));
    QVERIFY(!cursorOf(board).isShown());
    QCOMPARE(board.frame().grab().toImage(), before);
}

void TestKeyboard::mouseDropTellsItsSquareOnce()
{
    BoardFixture board;
    heard.clear();
    toolkit::ChildForm &pawn = board.window(u"Dialog24");
    const QPoint from = board.captionPoint(pawn);
    QWindow *window = board.frame().windowHandle();
    QTest::mouseMove(window, from);
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, from);
    for (int step = 1; step <= 10; ++step)
        QTest::mouseMove(window, from - QPoint(0, 282 * step / 10));
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, from - QPoint(0, 282));
    QList<Heard> descriptions;
    for (const Heard &event : std::as_const(heard)) {
        if (event.type == QAccessible::DescriptionChanged)
            descriptions.append(event);
    }
    QCOMPARE(descriptions.size(), 1);
    QCOMPARE(descriptions.first().source, QStringLiteral("Dialog24"));
    QCOMPARE(descriptions.first().text, QStringLiteral("e6"));
    QCOMPARE(lastSpoken(), QStringLiteral("Peón blanco a e6"));
    QCOMPARE(heard.constLast().source, QStringLiteral("cell")); // told last, after the description
    // Onto the tray, and off the board.
    board.drag(board.captionPoint(pawn), QPoint(1000, 650));
    QCOMPARE(lastSpoken(), QStringLiteral("Peón blanco a la bandeja"));
    board.drag(board.captionPoint(pawn), QPoint(1500, 900));
    QCOMPARE(lastSpoken(), QStringLiteral("Peón blanco fuera del tablero"));
}

void TestKeyboard::messagesTakeTurns_data()
{
    QTest::addColumn<QString>("keys");
    // Undo activates a window, which takes the keyboard focus from the board between the
    // put-down and the undo's message.
    QTest::newRow("a put-down, then undo") << "f2 Space Up Up Space Ctrl+Z";
    QTest::newRow("the same reading twice") << "T T";
    QTest::newRow("a lift after the edge") << "j9 Right Space";
}

// A screen reader speaks what takes the focus, and nothing when the focus goes to the object it
// already holds: two messages in a row never come from the same object.
void TestKeyboard::messagesTakeTurns()
{
    QFETCH(QString, keys);
    BoardFixture board;
    board.play(keys);
    QList<Heard> told;
    for (const Heard &event : std::as_const(heard)) {
        if (event.source == QLatin1String("cell") && event.type == QAccessible::Focus)
            told.append(event);
    }
    QVERIFY(told.size() >= 2);
    const Heard &last = told.at(told.size() - 1), &before = told.at(told.size() - 2);
    QVERIFY2(last.told != before.told, qPrintable(before.text + QStringLiteral(" / ") + last.text));
}

void TestKeyboard::messageGivesWayToWhereTheCursorIs_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("where");
    QTest::newRow("a new game") << "e2 Alt+J"
                                << "Juego nuevo"
                                << "e2: Peón blanco";
    QTest::newRow("a put-back") << "e2 Space e4 Escape"
                                << "Peón blanco vuelve a e2"
                                << "e2: Peón blanco";
    QTest::newRow("on the tray") << "e2 Space Delete End Space Escape"
                                 << "vuelve"
                                 << "Bandeja, 1 de 1: Peón blanco";
}

// A screen reader's where-am-I presents the object with the focus again, braille line included:
// once a message was presented (the screen reader read its cell's row, as Orca's braille does),
// its cell says where the cursor stands, with no new focus and nothing spoken.
void TestKeyboard::messageGivesWayToWhereTheCursorIs()
{
    QFETCH(QString, keys);
    QFETCH(QString, message);
    QFETCH(QString, where);
    BoardFixture board;
    board.play(keys);
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(&cursorOf(board));
    QAccessibleInterface *told = table->focusChild();
    QVERIFY(told && table->indexOfChild(told) >= 100);
    QVERIFY2(told->text(QAccessible::Name).contains(message),
             qPrintable(told->text(QAccessible::Name)));
    const qsizetype spoken = heard.size();
    // The screen reader presents it: the row, then each shown cell's name, the message's.
    const int row = told->tableCellInterface()->rowIndex();
    for (int column = 0; column < 10; ++column)
        table->tableInterface()->cellAt(row, column);
    QVERIFY(told->text(QAccessible::Name).contains(message));
    QTRY_COMPARE(told->text(QAccessible::Name), where);
    QCOMPARE(table->focusChild(), told);
    QCOMPARE(heard.size(), spoken);
    // The next message is told anew, in the other cell.
    board.play(QStringLiteral("F1"));
    QVERIFY(table->focusChild() != told);
    QVERIFY(lastSpoken().startsWith(QLatin1String("Teclas")));
}

void TestKeyboard::boardAsTable()
{
    BoardFixture board;
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(&cursorOf(board));
    QVERIFY(table);
    QCOMPARE(table->role(), QAccessible::Table);
    QCOMPARE(table->text(QAccessible::Name), QStringLiteral("Tablero"));
    // The squares, and the cells that tell what happened.
    QCOMPARE(table->childCount(), 100 * (1 + board::Announcer::kTellingPerSquare));
    // Row by row from a1; a piece under its name.
    QCOMPARE(table->child(0)->text(QAccessible::Name), QStringLiteral("a1: Torre blanca"));
    QCOMPARE(table->child(54)->text(QAccessible::Name), QStringLiteral("e6: vacía"));
    QCOMPARE(table->child(99)->text(QAccessible::Name), QStringLiteral("j10: Torre negra"));
    QCOMPARE(table->child(54)->role(), QAccessible::Cell);
    QCOMPARE(table->indexOfChild(table->child(54)), 54);
    QCOMPARE(table->child(54)->parent(), table);
    // Ten rows, each a rank (a screen reader's "where am I" says "row 4 of 10" on e4), ten
    // columns, each a file, and no headers: the square's name says both, and a braille line
    // that began with them would push the square off a small display.
    QAccessibleTableInterface *grid = table->tableInterface();
    QVERIFY(grid);
    QCOMPARE(grid->rowCount(), 10);
    QCOMPARE(grid->columnCount(), 10);
    QCOMPARE(grid->cellAt(5, 4), table->child(54));
    QCOMPARE(grid->cellAt(0, 0)->text(QAccessible::Name), QStringLiteral("a1: Torre blanca"));
    QCOMPARE(grid->cellAt(3, 4)->text(QAccessible::Name), QStringLiteral("e4: vacía"));
    QCOMPARE(grid->cellAt(10, 0), nullptr);
    QAccessibleTableCellInterface *e6cell = table->child(54)->tableCellInterface();
    QVERIFY(e6cell);
    QCOMPARE(e6cell->rowIndex() + 1, 6);
    QCOMPARE(e6cell->columnIndex(), 4);
    QCOMPARE(e6cell->table(), table);
    QVERIFY(e6cell->columnHeaderCells().isEmpty());
    QVERIFY(e6cell->rowHeaderCells().isEmpty());
    const auto cellAt = [&](int index) {
        return table->child(index)->tableCellInterface();
    };
    QCOMPARE(cellAt(9)->rowIndex(), 0); // j1
    QCOMPARE(cellAt(9)->columnIndex(), 9);
    QCOMPARE(cellAt(90)->rowIndex(), 9); // a10
    QCOMPARE(cellAt(90)->columnIndex(), 0);
    // After them the cells that tell, two on each square, in the same order.
    for (int index = 100; index < table->childCount(); ++index) {
        QAccessibleTableCellInterface *told = table->child(index)->tableCellInterface();
        QVERIFY(told);
        QCOMPARE(told->rowIndex() * 10 + told->columnIndex(), (index - 100) / 2);
        QCOMPARE(table->child(index)->role(), QAccessible::Cell);
    }
    // The cell under a point of the screen is that square's.
    const QPoint e6 = board.frame().mapToGlobal(QPoint(375, 340));
    QCOMPARE(table->childAt(e6.x(), e6.y()), table->child(54));
    // The cursor's cell has the focus; a step moves it there and tells it.
    board.play(QStringLiteral("e6"));
    QVERIFY(table->child(54)->state().focused);
    QCOMPARE(table->focusChild(), table->child(54));
    QCOMPARE(grid->selectedCells(), QList<QAccessibleInterface *>{table->child(54)});
    // A screen reader reads every shown cell of a row it comes into: only the cursor's is.
    QVERIFY(!table->child(54)->state().offscreen);
    QVERIFY(table->child(55)->state().offscreen);
    QCOMPARE(heard.constLast().type, QAccessible::Focus);
    QCOMPARE(heard.constLast().text, QStringLiteral("e6: vacía"));
    // A message takes the square's place in its row and column while it has the focus, where a
    // screen reader that looks up the focused cell by its row and column (Orca's braille) finds
    // it; the square is there again at the next step.
    board.play(QStringLiteral("T"));
    QAccessibleInterface *told = table->focusChild();
    QVERIFY(told && told != table->child(54));
    QCOMPARE(told->text(QAccessible::Name), lastSpoken());
    QCOMPARE(told->tableCellInterface()->rowIndex(), 5);
    QCOMPARE(told->tableCellInterface()->columnIndex(), 4);
    QCOMPARE(grid->cellAt(5, 4), told);
    QCOMPARE(grid->cellAt(5, 5), table->child(55));
    QCOMPARE(grid->selectedCells(), QList<QAccessibleInterface *>{told});
    board.play(QStringLiteral("Right Left"));
    QCOMPARE(grid->cellAt(5, 4), table->child(54));
}

void TestKeyboard::panelKeysClickLabels_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QStringList>("visible");
    QTest::addColumn<QStringList>("hidden");
    const auto list = [](const char *names) {
        return QString::fromLatin1(names).split(QLatin1Char(' '));
    };
    QTest::newRow("Alt+N opens the new pieces")
        << "Alt+N" << list("Label2 Text1 Picture3 Picture6 Label7 Label8") << list("Label1");
    QTest::newRow("Alt+N again shuts them")
        << "Alt+N,Alt+N" << list("Label1") << list("Label2 Text1 Picture3 Label7 Label8");
    QTest::newRow("Alt+C opens the short castling")
        << "Alt+C" << list("Label5 Picture1") << list("Label3");
    QTest::newRow("Alt+C again shuts it")
        << "Alt+C,Alt+C" << list("Label3") << list("Label5 Picture1");
    QTest::newRow("Alt+L opens the long castling")
        << "Alt+L" << list("Label6 Picture2") << list("Label4");
    QTest::newRow("Alt+L again shuts it")
        << "Alt+L,Alt+L" << list("Label4") << list("Label6 Picture2");
    QTest::newRow("switches stay independent")
        << "Alt+N,Alt+L,Alt+C,Alt+C" << list("Label2 Label3 Label6 Picture2")
        << list("Label1 Label5 Picture1");
}

void TestKeyboard::panelKeysClickLabels()
{
    QFETCH(QString, keys);
    QFETCH(QStringList, visible);
    QFETCH(QStringList, hidden);
    BoardFixture board;
    toolkit::ChildForm &panel = board.window(u"Form1");
    // From the board, as a click on the panel's label works from anywhere.
    QTest::keySequence(board.frame().windowHandle(), QKeySequence(keys));
    for (const QString &name : visible) {
        QWidget *control = panel.surface()->findChild<QWidget *>(name);
        QVERIFY2(control && control->isVisible(), qPrintable(name));
    }
    for (const QString &name : hidden)
        QVERIFY2(!panel.surface()->findChild<QWidget *>(name)->isVisible(), qPrintable(name));
}

void TestKeyboard::rankTenToldOnce()
{
    BoardFixture board;
    board.play(QStringLiteral("i10"));
    QTRY_COMPARE(lastSpoken(), QStringLiteral("i10: Caballo negro"));
    for (const Heard &event : std::as_const(heard))
        QVERIFY2(!event.text.startsWith(QLatin1String("i1:")), qPrintable(event.text));
    // "a1" alone is told once it is clear no 0 follows.
    board.play(QStringLiteral("a1"));
    QTRY_COMPARE(lastSpoken(), QStringLiteral("a1: Torre blanca"));
}

// F1 tells, in Spanish, one sentence for each row of the README's table of keys, in its order,
// naming the same keys.
void TestKeyboard::keyHelpFollowsReadme()
{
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
    QFile readme(QStringLiteral(SOURCE_DIR "/README.md"));
    QVERIFY(readme.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString text = QString::fromUtf8(readme.readAll());
    const qsizetype start = text.indexOf(QStringLiteral("| keys | what they do |"));
    QVERIFY(start >= 0);
    QStringList rows = text.mid(start, text.indexOf(QStringLiteral("\n\n"), start) - start)
                           .split(QLatin1Char('\n'));
    rows.remove(0, 2); // the heading and its rule

    BoardFixture board;
    board.play(QStringLiteral("F1"));
    QStringList sentences = lastSpoken().split(QStringLiteral(". "));
    QCOMPARE(sentences.takeFirst(), QStringLiteral("Teclas del tablero"));
    // Last, how a braille reader reads a long message, in Orca's words: the README says it in the
    // same words.
    const QString braille = sentences.takeLast();
    QVERIFY2(braille.contains(QStringLiteral("«Desplazar la línea braille a la derecha»")),
             qPrintable(braille));
    QVERIFY2(text.simplified().contains(braille), qPrintable(braille));
    QCOMPARE(sentences.size(), rows.size());
    static const QRegularExpression quoted(QStringLiteral("`([^`]+)`"));
    for (qsizetype row = 0; row < rows.size(); ++row) {
        const QString keys = rows.at(row).section(QLatin1Char('|'), 1, 1);
        QStringList named;
        for (const QRegularExpressionMatch &match : quoted.globalMatch(keys))
            named << spanish.value(match.captured(1), match.captured(1));
        if (keys.contains(QStringLiteral("arrow keys")))
            named << QStringLiteral("Flechas");
        QVERIFY2(!named.isEmpty(), qPrintable(keys));
        for (const QString &key : std::as_const(named)) {
            QVERIFY2(sentences.at(row).contains(key),
                     qPrintable(key + QStringLiteral(" in: ") + sentences.at(row)));
        }
    }
    // Also beside the cursor, for a player who sees it, whole inside the view and clear of the
    // cursor's square.
    QCOMPARE(cursorOf(board).note(), lastSpoken());
    auto *note = board.frame().findChild<QLabel *>(QStringLiteral("SquareCursorNote"));
    QVERIFY(note && note->isVisible());
    const QRect view(board.frame().clientArea()->viewport()->mapTo(&board.frame(), QPoint()),
                     board.frame().clientArea()->viewport()->size());
    QVERIFY2(view.contains(note->geometry()),
             qPrintable(QStringLiteral("%1 x %2").arg(note->width()).arg(note->height())));
    QVERIFY(!note->geometry().intersects(cursorOf(board).geometry().adjusted(3, 3, -3, -3)));
}

// Once the frame has the keyboard, the player hears where help is; once only.
void TestKeyboard::startTellsOfHelp()
{
    BoardFixture board;
    QTRY_VERIFY(!lastSpoken().isEmpty());
    QCOMPARE(lastSpoken(), QStringLiteral("Ajedrez Zorvel. F1: teclas. Tablero de diez por diez"));
    // Where help is, within the first 40 cells of a braille line that begins with the words.
    QVERIFY(lastSpoken().indexOf(QStringLiteral("F1: teclas")) + 10 <= 40);
    // The frame activated again (after another application, say) says nothing more.
    {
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
    QCOMPARE(std::count_if(heard.cbegin(), heard.cend(),
                           [](const Heard &one) {
                               return one.text.startsWith(QStringLiteral("Ajedrez Zorvel."));
                           }),
             1);
}

void TestKeyboard::switchesTellTheirState_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("click"); // a label clicked after the keys, if any
    QTest::addColumn<QString>("spoken");
    QTest::newRow("new pieces opened") << "Alt+N"
                                       << ""
                                       << "Nuevas Piezas, abierto";
    QTest::newRow("and closed") << "Alt+N Alt+N"
                                << ""
                                << "Nuevas Piezas, cerrado";
    QTest::newRow("short castling") << "Alt+C"
                                    << ""
                                    << "Enroque corto, abierto";
    QTest::newRow("long castling closed") << "Alt+L Alt+L"
                                          << ""
                                          << "Enroque Largo, cerrado";
    QTest::newRow("by a click") << ""
                                << "Label4"
                                << "Enroque Largo, abierto";
    QTest::newRow("a closing label clicked") << "Alt+C"
                                             << "Label5"
                                             << "Enroque corto, cerrado";
}

void TestKeyboard::switchesTellTheirState()
{
    QFETCH(QString, keys);
    QFETCH(QString, click);
    QFETCH(QString, spoken);
    BoardFixture board;
    board.play(keys);
    if (!click.isEmpty()) {
        auto &label = board.window(u"Form1").control<toolkit::Label>(click);
        board.click(label.mapTo(&board.frame(), label.rect().center()));
    }
    QCOMPARE(lastSpoken(), spoken);
}

void TestKeyboard::panelKeysGoneWithPanel()
{
    BoardFixture board;
    board.play(QStringLiteral("e2 Space Up Space"));
    QTest::keySequence(board.frame().windowHandle(), QKeySequence(QStringLiteral("Alt+J")));
    QCOMPARE(board.corner(u"Dialog24"), publishedCorner("Dialog24"));
    QCOMPARE(board.activeWindow(), QStringLiteral("Dialog24")); // the new game activates nothing
    board.play(QStringLiteral("e2 Space Up Space"));
    QVERIFY(board.window(u"Form1").close());
    QTest::keySequence(board.frame().windowHandle(), QKeySequence(QStringLiteral("Alt+J")));
    QCOMPARE(board.corner(u"Dialog24"), QPoint(340, 518));
    QTRY_VERIFY(!board.forms().find(u"Form1"));
    // The help tells only the keys that do something now.
    board.play(QStringLiteral("F1"));
    const QString help = lastSpoken();
    QVERIFY(help.contains(QStringLiteral("Control+Z")));
    for (const QString &gone :
         {QStringLiteral("Alt+N"), QStringLiteral("Alt+J"), QStringLiteral("F6")})
        QVERIFY2(!help.contains(gone), qPrintable(help));
}

void TestKeyboard::keysDiscoverableBySight()
{
    BoardFixture board;
    // The pointer resting on a piece, on the tray or on the board itself: a tooltip tells of F1.
    QWidget *viewport = board.frame().clientArea()->viewport();
    toolkit::ChildForm &pawn = board.window(u"Dialog24");
    toolkit::ChildForm &tray = board.window(u"Dialog40");
    const QPoint empty = viewport->mapTo(&board.frame(), QPoint(300, 270)); // d4, empty
    for (const QPoint at :
         {board.clientPoint(pawn), board.captionPoint(pawn), board.clientPoint(tray), empty}) {
        // Qt shows the tooltip of the widget under the pointer, or else of its nearest parent
        // that has one.
        QWidget *under = board.frame().childAt(at);
        while (under && under->toolTip().isEmpty())
            under = under->parentWidget();
        QVERIFY(under);
        QCOMPARE(under->toolTip(), QStringLiteral("F1: teclas"));
    }
    // Alt held down shows each panel label's letter at its top right corner; let go, it goes.
    auto &label = board.window(u"Form1").control<toolkit::Label>(QStringLiteral("Label1"));
    const QImage before = label.grab().toImage();
    QWindow *window = board.frame().windowHandle();
    QTest::keyPress(window, Qt::Key_Alt, Qt::AltModifier);
    const QImage held = label.grab().toImage();
    QTest::keyRelease(window, Qt::Key_Alt, Qt::NoModifier);
    const QImage after = label.grab().toImage();
    QCOMPARE(after, before);
    QVERIFY(held != before);
    // Only the corner: the caption stays whole.
    const QRect corner(label.width() - 20, 0, 20, 20);
    QCOMPARE(held.copy(QRect(0, 0, label.width() - 24, label.height())),
             before.copy(QRect(0, 0, label.width() - 24, label.height())));
    QVERIFY(held.copy(corner) != before.copy(corner));
}

void TestKeyboard::f6BetweenPanelAndBoard()
{
    BoardFixture board;
    board.play(QStringLiteral("F6"));
    QCOMPARE(board.activeWindow(), QStringLiteral("Form1"));
    // Keys on the panel leave the board alone.
    board.play(QStringLiteral("Up Space"));
    QCOMPARE(board.corner(u"Dialog29"), publishedCorner("Dialog29"));
    board.play(QStringLiteral("F6"));
    QCOMPARE(board.activeWindow(), QStringLiteral("Dialog29"));
    board.play(QStringLiteral("Space Up Space"));
    QCOMPARE(board.corner(u"Dialog29"), QPoint(692, 518));
}

void TestKeyboard::f6LandsOnWhatShows_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("told");
    // Each switch by its name, whether it is open, and its key; not the captions of the labels
    // that show ("Clck y sale "), which say nothing of the switch.
    const QString panel = QStringLiteral("Diferencias con el ajedrez tradicional. ");
    const QString shut = QStringLiteral("Alt+N: Nuevas Piezas, cerrado; ");
    const QString castlings =
        QStringLiteral("Alt+C: Enroque corto, cerrado; Alt+L: Enroque Largo, cerrado; ");
    const QString end = QStringLiteral("Alt+J: Juego nuevo; F6: el tablero");
    QTest::newRow("at the start") << "F6" << panel + shut + castlings + end;
    QTest::newRow("the rules open")
        << "Alt+N F6" << panel + "Alt+N: Nuevas Piezas, abierto; " + castlings + end;
    QTest::newRow("the rules closed again") << "Alt+N Alt+N F6" << panel + shut + castlings + end;
    QTest::newRow("a diagram open")
        << "Alt+C F6"
        << panel + shut + "Alt+C: Enroque corto, abierto; Alt+L: Enroque Largo, cerrado; " + end;
    QTest::newRow("back from the board")
        << "F6 Alt+N Alt+N F6 F6" << panel + shut + castlings + end;
}

void TestKeyboard::f6LandsOnWhatShows()
{
    QFETCH(QString, keys);
    QFETCH(QString, told);
    BoardFixture board;
    board.play(keys);
    QCOMPARE(board.activeWindow(), QStringLiteral("Form1"));
    QWidget *focus = QApplication::focusWidget();
    QVERIFY(focus);
    QVERIFY2(focus->isVisible(), qPrintable(focus->objectName()));
    QVERIFY(board.window(u"Form1").isAncestorOf(focus));
    QCOMPARE(lastSpoken(), told);
}

void TestKeyboard::f6BackTellsTheSquare_data()
{
    QTest::addColumn<QString>("keys"); // before F6 to the panel and back
    QTest::addColumn<QString>("told"); // once back on the board
    QTest::newRow("a square") << "e2"
                              << "e2: Peón blanco";
    QTest::newRow("a piece carried across the trip") << "e2 Space Up"
                                                     << "e3: vacía; llevas Peón blanco";
}

void TestKeyboard::f6BackTellsTheSquare()
{
    QFETCH(QString, keys);
    QFETCH(QString, told);
    BoardFixture board;
    board.play(keys);
    board.play(QStringLiteral("F6"));
    QCOMPARE(board.activeWindow(), QStringLiteral("Form1"));
    heard.clear();
    // Back on the board, the screen reader's focus is on the cursor's square, and it is told
    // with what is in hand: not the piece's window the keyboard lands in.
    board.play(QStringLiteral("F6"));
    QTRY_COMPARE(lastSpoken(), told);
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(&cursorOf(board));
    QVERIFY(table && table->focusChild());
    QCOMPARE(table->focusChild()->text(QAccessible::Name), told);
}

void TestKeyboard::screenReaderFollowsCursor_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("menu");   // letters typed into the piece's menu, after the keys
    QTest::addColumn<QString>("square"); // where the cursor ends
    QTest::addColumn<QString>("told");   // what the screen reader heard last
    QTest::newRow("an undo") << "f2 Space Up Up Space a9 Ctrl+Z"
                             << ""
                             << "f2"
                             << "Deshecho: Peón blanco vuelve a f2";
    QTest::newRow("a redo") << "f2 Space Up Up Space Ctrl+Z a9 Ctrl+Y"
                            << ""
                            << "f4"
                            << "Rehecho: Peón blanco a f4";
    QTest::newRow("a redo of a capture") << "e2 Space e9 Space a5 Ctrl+Z Ctrl+Y"
                                         << ""
                                         << "e9"
                                         << "Rehecho: Peón blanco a e9, sobre Peón negro";
    QTest::newRow("an undo, the piece on the tray") << "e9 Space Delete a5 Ctrl+Z"
                                                    << ""
                                                    << "e9"
                                                    << "Deshecho: Peón negro vuelve a e9";
    QTest::newRow("a move from the menu") << "e2 Shift+F10"
                                          << "m d 5"
                                          << "d5"
                                          << "Peón blanco a d5";
    QTest::newRow("an undo from the menu") << "e2 Space e4 Space a9 e4 Shift+F10"
                                           << "d"
                                           << "e2"
                                           << "Deshecho: Peón blanco vuelve a e2";
    QTest::newRow("an undo after the menu sent the piece to the tray")
        << "e2 Shift+F10 Ctrl+Z"
        << "b"
        << "e2"
        << "Deshecho: Peón blanco vuelve a e2";
    QTest::newRow("Home from the tray") << "e9 Space Delete e5 End Space Home"
                                        << ""
                                        << "e5"
                                        << "e5: vacía; llevas Peón negro";
    QTest::newRow("F6 there and back") << "g7 F6 F6"
                                       << ""
                                       << "g7"
                                       << "g7: vacía";
}

// After every command that moves the cursor, the screen reader's focus is on the cursor's square,
// in its rank's row and its file's column (what where-am-I says), named by what was told: never
// on the square the cursor left, nor on a text of the table.
void TestKeyboard::screenReaderFollowsCursor()
{
    QFETCH(QString, keys);
    QFETCH(QString, menu);
    QFETCH(QString, square);
    QFETCH(QString, told);
    BoardFixture board;
    QStringList letters = menu.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QTimer typist;
    connect(&typist, &QTimer::timeout, &typist, [&] {
        auto *open = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (open && open->isVisible() && !letters.isEmpty())
            QTest::keyClicks(open, letters.takeFirst());
    });
    typist.start(10);
    board.play(keys);
    QTRY_VERIFY(letters.isEmpty() && !QApplication::activePopupWidget());
    QTRY_COMPARE(lastSpoken(), told);
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(&cursorOf(board));
    QVERIFY(table);
    QAccessibleInterface *focused = table->focusChild();
    QVERIFY(focused);
    QAccessibleTableCellInterface *cell = focused->tableCellInterface();
    QVERIFY2(cell, qPrintable(focused->text(QAccessible::Name)));
    QCOMPARE(QString(QChar(u'a' + cell->columnIndex())) + QString::number(cell->rowIndex() + 1),
             square);
    QCOMPARE(focused->text(QAccessible::Name), told);
    // The last object the screen reader heard take the focus is that cell.
    const auto last = std::find_if(heard.crbegin(), heard.crend(), [](const Heard &event) {
        return event.type == QAccessible::Focus;
    });
    QVERIFY(last != heard.crend());
    QCOMPARE(last->told, focused);
    // A step off and back reads the square itself again.
    board.play(QStringLiteral("Right Left"));
    QVERIFY2(lastSpoken().startsWith(square + QStringLiteral(": ")), qPrintable(lastSpoken()));
    QCOMPARE(table->focusChild()->text(QAccessible::Name), lastSpoken());
}

void TestKeyboard::submenuShutTellsItsEntry_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Left") << int(Qt::Key_Left);
    QTest::newRow("Escape") << int(Qt::Key_Escape);
}

// A submenu shut from the keys leaves the keyboard on the entry that opened it, and a screen
// reader is told that entry, as for any entry the keyboard comes to.
void TestKeyboard::submenuShutTellsItsEntry()
{
    QFETCH(int, key);
    BoardFixture board;
    board.play(QStringLiteral("e2"));
    int step = 0, waited = 0;
    QStringList told; // the menu entries told after the submenu shut
    QTimer keys;
    connect(&keys, &QTimer::timeout, &keys, [&] {
        auto *open = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!open || !open->isVisible())
            return;
        const bool top = open->objectName() == QLatin1String("PieceMenu");
        if (step == 0 && top && open->activeAction()) {
            QTest::keyClicks(open, QStringLiteral("m"));
            step = 1;
        } else if (step == 1 && !top) {
            heard.clear();
            QTest::keyClick(open, Qt::Key(key));
            step = 2;
        } else if (step == 2 && top) {
            for (const Heard &event : std::as_const(heard)) {
                if (event.source == QLatin1String("menu"))
                    told << event.text;
            }
            // Given the time a screen reader would have: the menus are done with the key.
            if (!told.isEmpty() || ++waited > 20) {
                QTest::keyClick(open, Qt::Key_Escape);
                step = 3;
            }
        }
    });
    keys.start(10);
    board.play(QStringLiteral("Shift+F10"));
    QTRY_VERIFY(step == 3 && !QApplication::activePopupWidget());
    QCOMPARE(told, QStringList{QStringLiteral("Mover Peón blanco de e2 a")});
}

void TestKeyboard::toldWhereTheKeyboardIs_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("told");
    QTest::addColumn<bool>("inPanel"); // told by the panel, not by the board
    QTest::newRow("a switch from the board") << "e2 Alt+N"
                                             << "Nuevas Piezas, abierto" << false;
    QTest::newRow("a switch from the panel") << "e2 F6 Alt+N"
                                             << "Nuevas Piezas, abierto" << true;
    QTest::newRow("twice from the panel") << "F6 Alt+C Alt+C"
                                          << "Enroque corto, cerrado" << true;
    QTest::newRow("a new game from the panel") << "F6 Tab Alt+J"
                                               << "Juego nuevo" << true;
    QTest::newRow("F6 back") << "F6 Alt+N F6"
                             << "j2: Peón blanco" << false;
    // What a key in the panel does to the board is told in the panel; the cursor moves silently.
    QTest::newRow("an undo from the panel") << "e2 Space Up Up Space F6 Ctrl+Z"
                                            << "Deshecho: Peón blanco vuelve a e2" << true;
    QTest::newRow("a put-back from the panel") << "e2 Space Up Up F6 Ctrl+Z"
                                               << "Peón blanco vuelve a e2" << true;
    QTest::newRow("a redo after it") << "e2 Space Up Up Space F6 Ctrl+Z Ctrl+Y"
                                     << "Rehecho: Peón blanco a e4" << true;
}

// A key pressed in the panel is told there: the screen reader's focus does not leave the panel
// for the board (which it would name first), and a key pressed on the board is told there.
void TestKeyboard::toldWhereTheKeyboardIs()
{
    QFETCH(QString, keys);
    QFETCH(QString, told);
    QFETCH(bool, inPanel);
    BoardFixture board;
    board.play(keys);
    QCOMPARE(lastSpoken(), told);
    const auto last = std::find_if(heard.crbegin(), heard.crend(), [](const Heard &event) {
        return event.type == QAccessible::Focus && event.source == QLatin1String("cell");
    });
    QVERIFY(last != heard.crend() && last->told);
    QWidget *panel = &board.window(u"Form1");
    QObject *teller = last->told->object();
    QAccessibleInterface *parent = last->told->parent();
    QVERIFY(parent);
    if (inPanel) {
        QVERIFY(teller && panel->isAncestorOf(qobject_cast<QWidget *>(teller)));
        QCOMPARE(board.activeWindow(), QStringLiteral("Form1"));
    } else {
        QCOMPARE(parent->role(), QAccessible::Table);
        QCOMPARE(parent->text(QAccessible::Name), QStringLiteral("Tablero"));
    }
}

// Ctrl+Tab steps through the windows one by one; the one that brings the keyboard into the panel
// tells it as F6 does, in the panel, and the keyboard lands on a control there.
void TestKeyboard::ctrlTabIntoPanelIsTold()
{
    BoardFixture board;
    board.play(QStringLiteral("e2"));
    // The next window, as the area's Ctrl+Tab activates it once Ctrl is let go.
    QMdiArea &area = *board.frame().clientArea();
    for (int step = 0; step < 50 && board.activeWindow() != QLatin1String("Form1"); ++step)
        area.activateNextSubWindow();
    QCOMPARE(board.activeWindow(), QStringLiteral("Form1"));
    QTRY_VERIFY2(lastSpoken().startsWith(QStringLiteral("Diferencias con el ajedrez tradicional. "
                                                        "Alt+N: Nuevas Piezas, cerrado")),
                 qPrintable(lastSpoken()));
    const auto last = std::find_if(heard.crbegin(), heard.crend(), [](const Heard &event) {
        return event.type == QAccessible::Focus && event.source == QLatin1String("cell");
    });
    QVERIFY(last != heard.crend() && last->told);
    QWidget *panel = &board.window(u"Form1");
    QVERIFY(panel->isAncestorOf(qobject_cast<QWidget *>(last->told->object())));
    QVERIFY(panel->isAncestorOf(QApplication::focusWidget()));
}

void TestKeyboard::trayToldWithPieceInHand_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<bool>("menu"); // then the piece's menu opened by the keys and shut by Escape
    QTest::addColumn<QString>("told");
    QTest::newRow("End") << "e9 Space Delete End" << false << "Bandeja, 1 de 1: Peón negro";
    QTest::newRow("End while carrying") << "e9 Space Delete e2 Space End" << false
                                        << "Bandeja, 1 de 1: Peón negro; llevas Peón blanco";
    QTest::newRow("End while carrying, the tray empty")
        << "e2 Space End" << false << "Bandeja: vacía; llevas Peón blanco";
    QTest::newRow("F6 there and back")
        << "e9 Space Delete End Right F6 F6" << false << "Bandeja, 1 de 1: Peón negro";
    QTest::newRow("F6 there and back, carrying")
        << "e9 Space Delete e2 Space End F6 F6" << false
        << "Bandeja, 1 de 1: Peón negro; llevas Peón blanco";
    QTest::newRow("a menu shut") << "e9 Space Delete b10 Space Delete End Right" << true
                                 << "Bandeja, 2 de 2: Caballo negro";
}

// The tray is told where the cursor comes to it and where the keyboard comes back to it, with the
// piece in hand apart, as a square is.
void TestKeyboard::trayToldWithPieceInHand()
{
    QFETCH(QString, keys);
    QFETCH(bool, menu);
    QFETCH(QString, told);
    BoardFixture board;
    board.play(keys);
    if (menu) {
        QTimer shut;
        connect(&shut, &QTimer::timeout, &shut, [] {
            if (QWidget *open = QApplication::activePopupWidget(); open && open->isVisible())
                QTest::keyClick(open, Qt::Key_Escape);
        });
        shut.start(10);
        heard.clear();
        board.play(QStringLiteral("Shift+F10"));
        QTRY_VERIFY(!QApplication::activePopupWidget());
    }
    QTRY_COMPARE(lastSpoken(), told);
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(&cursorOf(board));
    QVERIFY(table && table->focusChild());
    QCOMPARE(table->focusChild()->text(QAccessible::Name), told);
}

void TestKeyboard::panelTabOrder_data()
{
    QTest::addColumn<QString>("keys");      // to the panel, with what they open
    QTest::addColumn<bool>("backwards");    // Shift+Tab
    QTest::addColumn<QStringList>("order"); // the controls visited, around once and again
    const QStringList all =
        QString::fromLatin1("Text1 Picture1 Picture2 Picture3 Picture4 Picture5 Picture6")
            .split(QLatin1Char(' '));
    QStringList twice = all + all;
    QTest::newRow("all open, Tab") << "F6 Alt+N Alt+C Alt+L" << false << twice;
    QStringList back = twice;
    std::reverse(back.begin(), back.end());
    QTest::newRow("all open, Shift+Tab") << "F6 Alt+N Alt+C Alt+L" << true << back;
    const QStringList figures =
        QString::fromLatin1("Text1 Picture3 Picture4 Picture5 Picture6").split(QLatin1Char(' '));
    QTest::newRow("the new pieces, Tab") << "F6 Alt+N" << false << figures + figures;
    QStringList figuresBack = figures + figures;
    std::reverse(figuresBack.begin(), figuresBack.end());
    QTest::newRow("the new pieces, Shift+Tab") << "F6 Alt+N" << true << figuresBack;
}

void TestKeyboard::panelTabOrder()
{
    QFETCH(QString, keys);
    QFETCH(bool, backwards);
    QFETCH(QStringList, order);
    BoardFixture board;
    board.play(keys);
    // From where the keys left it, each Tab goes to the next control of the order that shows;
    // the labels never take the focus.
    QStringList visited;
    for (int press = 0; press < order.size(); ++press) {
        QTest::keyClick(board.frame().windowHandle(), Qt::Key_Tab,
                        backwards ? Qt::ShiftModifier : Qt::NoModifier);
        QWidget *focus = QApplication::focusWidget();
        visited << (focus ? focus->objectName() : QString());
    }
    // Whatever the start, the controls come in the order, each once a round.
    const qsizetype at = order.indexOf(visited.constFirst());
    QVERIFY2(at >= 0, qPrintable(visited.join(QLatin1Char(' '))));
    QCOMPARE(visited, (order + order).mid(at, order.size()));
}

void TestKeyboard::focusedPictureBoxShowsFocus()
{
    BoardFixture board;
    toolkit::ChildForm &panel = board.window(u"Form1");
    board.play(QStringLiteral("F6"));
    QTest::keySequence(board.frame().windowHandle(), QKeySequence(QStringLiteral("Alt+N")));
    auto *figure = panel.surface()->findChild<toolkit::PictureBox *>(QStringLiteral("Picture3"));
    const QImage unfocused = figure->grab().toImage();
    // Tab from the panel's surface: the rules text, then the short castling (hidden), the long
    // castling (hidden), then this figure.
    QTest::keyClick(board.frame().windowHandle(), Qt::Key_Tab);
    QTest::keyClick(board.frame().windowHandle(), Qt::Key_Tab);
    QTRY_COMPARE(QApplication::focusWidget(), figure);
    QVERIFY(figure->grab().toImage() != unfocused);
    // So does the rules text, not only by its caret: Shift+Tab back to it.
    auto &text = panel.Item(QStringLiteral("Text1"), 1);
    const QImage textUnfocused = text.grab().toImage();
    for (int tab = 0; tab < 8 && QApplication::focusWidget() != &text; ++tab)
        QTest::keyClick(board.frame().windowHandle(), Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), &text);
    // Compared away from the caret, which blinks: the bands run along the box's edges.
    const QRect edge(text.viewport()->x(), text.viewport()->y() + text.viewport()->height() - 6,
                     text.viewport()->width(), 6);
    QVERIFY(text.grab(edge).toImage() != textUnfocused.copy(edge));
}

QTEST_MAIN(TestKeyboard)
// A piece's menu opened from the keys and closed: the frame never stopped being the active window,
// and assistive technology hears nothing of its activation (a screen reader names the frame at
// each). The menu comes with its first entry chosen.
void TestKeyboard::menuLeavesFrameActive_data()
{
    QTest::addColumn<QString>("keys");   // before the menu
    QTest::addColumn<QString>("first");  // its first entry, chosen as it opens
    QTest::addColumn<bool>("keypad");    // the keypad's Enter pressed in it before Escape
    QTest::addColumn<QString>("square"); // the cursor's square, told after Escape; "" on the tray
    QTest::newRow("a piece on a square")
        << "e2"
        << "&Mover Peón blanco de e2 a" << false << "e2: Peón blanco";
    QTest::newRow("the keypad's Enter chooses nothing")
        << "e2"
        << "&Mover Peón blanco de e2 a" << true << "e2: Peón blanco";
    QTest::newRow("a piece under another, chosen")
        << "e2 Space e9 Space PageDown"
        << "&Mover Peón negro de e9 a" << false << "e9: Peón blanco sobre Peón negro";
    QTest::newRow("a piece on the tray") << "e9 Space Delete End"
                                         << "&Mover Peón negro de la bandeja a" << true << "";
}

void TestKeyboard::menuLeavesFrameActive()
{
    QFETCH(QString, keys);
    QFETCH(QString, first);
    QFETCH(bool, keypad);
    QFETCH(QString, square);
    BoardFixture board;
    board.play(keys);
    const QStringList stacking = board.stackingOrder();
    QList<QPoint> corners;
    for (const QString &name : stacking)
        corners.append(board.corner(name));
    heard.clear();
    QString chosen;
    bool stayed = true; // the menu, at its entry, after the keypad's Enter
    int waited = 0;     // ticks
    QTimer closer;
    connect(&closer, &QTimer::timeout, &closer, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu || (!menu->activeAction() && ++waited < 200))
            return;
        closer.stop();
        if (menu->activeAction())
            chosen = menu->activeAction()->text();
        if (keypad) {
            QTest::keyClick(menu, Qt::Key_Enter, Qt::KeypadModifier);
            stayed = QApplication::activePopupWidget() == menu;
        }
        // Shut, and whatever it opened.
        while (QWidget *popup = QApplication::activePopupWidget())
            QTest::keyClick(popup, Qt::Key_Escape);
    });
    closer.start(10);
    QTest::keyClick(board.frame().windowHandle(), Qt::Key_F10, Qt::ShiftModifier);
    QTRY_VERIFY(!QApplication::activePopupWidget());
    // Its first entry says whose menu it is: a screen reader speaks that entry, not the menu.
    QCOMPARE(chosen, first);
    // The keypad's Enter, a screen reader's where-am-I, chose nothing and opened nothing.
    QVERIFY(stayed);
    for (const Heard &event : std::as_const(heard))
        QVERIFY(event.type != QAccessible::StateChanged ||
                event.source != board.frame().objectName());
    // Nothing moved, and back from it the keyboard is on the cursor's square, which is told.
    for (qsizetype index = 0; index < stacking.size(); ++index)
        QCOMPARE(board.corner(stacking.at(index)), corners.at(index));
    if (!square.isEmpty())
        QTRY_COMPARE(lastSpoken(), square);
}

#include "tst_keyboard.moc"
