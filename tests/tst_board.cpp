// The board window, the tray and the forty pieces as the start-up procedure leaves them, and what
// the player's mouse and keys do to them.

#include "board/boardwindows.h"
#include "boardfixture.h"
#include "layout.h"
#include "testpolicy.h"
#include "toolkit/application.h"
#include "toolkit/label.h"
#include "toolkit/twips.h"

#include <QApplication>
#include <QImage>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QScrollBar>
#include <QStyleHints>
#include <QTest>
#include <QTimer>

using toolkit::twipsToPixels;

namespace {

// The 65 pixels of the client and a border of 3 on either side.
constexpr int kPieceWidth = 71;
// With 40 pixels of client and 3 of bottom border, this leaves at most 25 for everything above the
// client.
constexpr int kPieceMaxHeight = 68;
constexpr QSize kPieceClient{65, 40};

QStringList pieceNames()
{
    QStringList names;
    for (const PublishedPiece &piece : kPublishedPieces)
        names << QString::fromLatin1(piece.window);
    return names;
}

// The fixed format lets single pixels be compared with those of a grabbed window converted the
// same way.
QImage boardPicture()
{
    QImage picture(QString::fromLatin1(board::kBoardPicture));
    return picture.convertToFormat(QImage::Format_RGB32);
}

// Records the frame's state when its first child window is created.
class FirstChildWatcher : public QObject
{
public:
    // Set by the first match and never cleared, so later child windows cannot overwrite the
    // recorded state.
    bool seen = false;
    Qt::WindowStates frameState;
    bool frameVisible = false;

protected:
    // Installed on the application, the filter sees the events of all its objects. Widgets gain
    // many kinds of children, hence the cast to QMdiSubWindow before anything is recorded.
    // Returning false lets every event continue, so watching does not alter the start-up.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!seen && event->type() == QEvent::ChildAdded) {
            auto *child = static_cast<QChildEvent *>(event)->child();
            if (qobject_cast<QMdiSubWindow *>(child)) {
                seen = true;
                // The parent of a widget is itself a widget, which makes the cast valid; window()
                // then climbs from it to the top-level frame.
                QWidget *frame = static_cast<QWidget *>(watched)->window();
                frameState = frame->windowState();
                frameVisible = frame->isVisible();
            }
        }
        return false;
    }
};

} // namespace

// Each test builds its own BoardFixture, so pieces moved or windows closed in one test or row are
// back in place for the next. The stacking lists run from back to front, which is why constLast()
// stands for the topmost window throughout.
class TestBoard : public PolicyTest
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void piecesStandOnTheirStartSquares_data();
    void piecesStandOnTheirStartSquares();
    void sideWindowsAtTheirPlaces_data();
    void sideWindowsAtTheirPlaces();
    void figureDrawnAtClientTopLeft_data();
    void figureDrawnAtClientTopLeft();
    void stackingAfterStartup();
    void frameMaximizedBeforeFirstChild();
    void boardPictureDrawnOnceAtTopLeft_data();
    void boardPictureDrawnOnceAtTopLeft();
    void dragByCaptionMovesPiece_data();
    void dragByCaptionMovesPiece();
    void dragByFigureOrTouch_data();
    void dragByFigureOrTouch();
    void clickOnSideWindowUnderPiece_data();
    void clickOnSideWindowUnderPiece();
    void closingPanelKeepsStacking_data();
    void closingPanelKeepsStacking();
    void clickRaisesPiece();
    void nothingClosesPiecesOrTray_data();
    void nothingClosesPiecesOrTray();
    void closeRefusedWithoutControlBox_data();
    void closeRefusedWithoutControlBox();
    void captionDoubleClickDoesNothing();
    void playerMayClosePanel();
    void panelWindowMenuOffersMoveAndClose();
    void windowMenuStaysShut_data();
    void windowMenuStaysShut();
    void trayLabel();
    void mouseNeitherMovesNorClosesTray();
    void restoredFrameScrollsPictureWithPieces();
    void closingFrameEndsEventLoop();
};

// Qt Test calls this once before the first test, so the application is set up before any board
// exists.
void TestBoard::initTestCase()
{
    toolkit::setUpApplication(*qApp);
}

void TestBoard::piecesStandOnTheirStartSquares_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QPoint>("corner");
    for (const PublishedPiece &piece : kPublishedPieces) {
        QTest::newRow(piece.window) << QString::fromLatin1(piece.window)
                                    << QString::fromUtf16(piece.caption) << piece.corner;
    }
}

void TestBoard::piecesStandOnTheirStartSquares()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QPoint, corner);
    BoardFixture board;
    toolkit::ChildForm &piece = board.window(name);

    QVERIFY(piece.isVisible());
    QCOMPARE(piece.windowTitle(), caption);
    QCOMPARE(piece.pos(), corner);
    QCOMPARE(piece.width(), kPieceWidth);
    // The height is only bounded, unlike the width, which must be exact.
    QVERIFY2(piece.height() <= kPieceMaxHeight, qPrintable(QString::number(piece.height())));
    QCOMPARE(piece.surface()->size(), kPieceClient);
    // A border of three pixels on the left, right and bottom; the caption bar above.
    const QPoint client = piece.surface()->mapTo(&piece, QPoint(0, 0));
    // With 3 pixels on the left, a client of 65 and an outer width of 71, the right border must be
    // 3 as well.
    QCOMPARE(client.x(), 3);
    // What is left of the outer height beneath the client is the bottom border: a window 68 high
    // with its client at y 25 gives 68 - 25 - 40 = 3.
    QCOMPARE(piece.height() - client.y() - kPieceClient.height(), 3);
}

void TestBoard::sideWindowsAtTheirPlaces_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QPoint>("corner");
    QTest::addColumn<QSize>("outer");
    QTest::addColumn<QSize>("client");
    // The panel: client 8340 x 7920 twips inside a 3-pixel border and a 22-pixel caption bar.
    QTest::newRow("panel") << "Form1" << QPoint(800, 27) << QSize(562, 556) << QSize(556, 528);
    // The tray has neither border nor caption bar.
    QTest::newRow("tray") << "Dialog40" << QPoint(800, 607) << QSize(478, 131) << QSize(478, 131);
}

// At 15 twips to the pixel the panel's client is 556 x 528. Two borders of 3 make it 562 wide, and
// border, caption bar, client and border add up to 3 + 22 + 528 + 3 = 556 high. For the tray the
// outer and client sizes must be equal.
void TestBoard::sideWindowsAtTheirPlaces()
{
    QFETCH(QString, name);
    QFETCH(QPoint, corner);
    QFETCH(QSize, outer);
    QFETCH(QSize, client);
    BoardFixture board;
    toolkit::ChildForm &window = board.window(name);
    QVERIFY(window.isVisible());
    QCOMPARE(window.pos(), corner);
    QCOMPARE(window.size(), outer);
    QCOMPARE(window.surface()->size(), client);
}

void TestBoard::figureDrawnAtClientTopLeft_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("figure");
    QTest::addColumn<bool>("dark");
    QStringList seen;
    for (const PublishedPiece &piece : kPublishedPieces) {
        const QString figure = QString::fromLatin1(piece.figure);
        // Pieces that share a figure would repeat the same comparison, so only the first piece
        // with each figure gets a row.
        if (seen.contains(figure))
            continue;
        seen << figure;
        QTest::newRow(piece.window) << QString::fromLatin1(piece.window) << figure
                                    << figure.contains(QLatin1String("/dark-"));
    }
}

void TestBoard::figureDrawnAtClientTopLeft()
{
    QFETCH(QString, name);
    QFETCH(QString, figure);
    QFETCH(bool, dark);
    BoardFixture board;
    toolkit::ChildForm &piece = board.window(name);
    const QImage drawn = piece.surface()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage expected = QImage(figure).convertToFormat(QImage::Format_RGB32);
    // The strip beside the figure has a different palette role in each set: Button behind the dark
    // pieces, ButtonText behind the light ones.
    const QColor background = piece.palette().color(dark ? QPalette::Button : QPalette::ButtonText);

    // The size is compared first because the loop below matches pixels one to one; a grab at
    // another device pixel ratio would stop here.
    QCOMPARE(drawn.size(), kPieceClient);
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            // A figure 52 pixels wide leaves x 52 to 64 to the background. Only x needs this
            // choice: the client is 40 high and the figures are expected to be taller, so y stays
            // inside the picture.
            const QRgb want = x < expected.width() ? expected.pixel(x, y) : background.rgb();
            if (drawn.pixel(x, y) != want)
                QFAIL(qPrintable(QStringLiteral("pixel %1,%2 differs").arg(x).arg(y)));
        }
    }
}

void TestBoard::stackingAfterStartup()
{
    BoardFixture board;
    // From the back: the panel, the tray, the light back row, then Dialog to Dialog29.
    QStringList expected{QStringLiteral("Form1"), QStringLiteral("Dialog40")};
    // The loops yield 10, 1 and 29 names, the forty pieces, on top of the panel and the tray. The
    // first dark piece has no number and is therefore added by itself.
    for (int number = 30; number <= 39; ++number)
        expected << QStringLiteral("Dialog%1").arg(number);
    expected << QStringLiteral("Dialog");
    for (int number = 1; number <= 29; ++number)
        expected << QStringLiteral("Dialog%1").arg(number);
    QCOMPARE(board.stackingOrder(), expected);
    QCOMPARE(board.activeWindow(), QStringLiteral("Dialog29"));
}

void TestBoard::frameMaximizedBeforeFirstChild()
{
    FirstChildWatcher watcher;
    // The filter must be in place before the fixture is built, because the child windows are
    // created during its construction. It comes off right afterwards, so the rest of the test runs
    // unwatched.
    qApp->installEventFilter(&watcher);
    BoardFixture board;
    qApp->removeEventFilter(&watcher);

    QVERIFY(watcher.seen);
    // These two values were taken at the moment the first child window appeared; the checks on the
    // board's own frame below look at the finished state.
    QVERIFY(watcher.frameState.testFlag(Qt::WindowMaximized));
    QVERIFY(watcher.frameVisible);
    QVERIFY(board.frame().isMaximized());
    QCOMPARE(board.frame().windowTitle(), QStringLiteral("Ajedrez Zorvel"));
    QCOMPARE(board.frame().size(), board.frame().screen()->availableGeometry().size());
}

void TestBoard::boardPictureDrawnOnceAtTopLeft_data()
{
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<bool>("onPicture");
    // Uncovered squares of rows 3 to 8, and the picture's white margin.
    QTest::newRow("square c4") << QPoint(230, 270) << true;
    QTest::newRow("square j7") << QPoint(720, 480) << true;
    QTest::newRow("frame left") << QPoint(50, 300) << true;
    QTest::newRow("margin right") << QPoint(790, 400) << true;
    QTest::newRow("margin below") << QPoint(400, 780) << true;
    // Where a tiled picture would repeat its squares: beside it and below it.
    QTest::newRow("right of panel") << QPoint(1400, 100) << false;
    QTest::newRow("below tray") << QPoint(1000, 900) << false;
    // Both offsets point at a spot where a repeated picture would show something: y 942 is 100
    // pixels into a second copy below, and x 1806 is 100 pixels into a third copy to the right,
    // since 2 x 853 = 1706.
    QTest::newRow("below picture") << QPoint(300, 842 + 100) << false;
    QTest::newRow("far right") << QPoint(1706 + 100, 300) << false;
}

void TestBoard::boardPictureDrawnOnceAtTopLeft()
{
    QFETCH(QPoint, at);
    QFETCH(bool, onPicture);
    BoardFixture board;
    QWidget *viewport = board.frame().clientArea()->viewport();
    // The viewport starts at the frame's own origin, so one point serves for the picture, the
    // viewport and the frame without conversion.
    QCOMPARE(viewport->mapTo(&board.frame(), QPoint(0, 0)), QPoint(0, 0));

    const QImage screen = viewport->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage picture = boardPicture();
    // The picture is read only for points that lie on it; the other rows point outside its 853 x
    // 842 pixels and expect the palette's Light colour.
    const QRgb expected =
        onPicture ? picture.pixel(at) : viewport->palette().color(QPalette::Light).rgb();
    // Wrapped as colours, a mismatch is reported by channel and not as two bare integers.
    QCOMPARE(QColor(screen.pixel(at)), QColor(expected));
}

// The distances are chosen to show that nothing holds a piece back: whole steps of 71 pixels,
// drops onto other windows, a place between squares and one past the left edge of the board.
void TestBoard::dragByCaptionMovesPiece_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QPoint>("delta");
    QTest::newRow("pawn two squares up") << "Dialog24" << QPoint(0, -142);
    QTest::newRow("knight jump") << "Dialog1" << QPoint(71, 142);
    QTest::newRow("rook onto the tray") << "Dialog39" << QPoint(300, 20);
    QTest::newRow("queen onto the panel") << "Dialog5" << QPoint(600, 200);
    QTest::newRow("pawn between squares") << "Dialog13" << QPoint(17, 190);
    QTest::newRow("bottom piece off the board") << "Dialog30" << QPoint(-40, 250);
}

void TestBoard::dragByCaptionMovesPiece()
{
    QFETCH(QString, name);
    QFETCH(QPoint, delta);
    BoardFixture board;
    toolkit::ChildForm &piece = board.window(name);
    const QPoint start = piece.pos();
    const QSize size = piece.size();

    // The two points are worked out before the drag begins, so both refer to the piece's old
    // place.
    board.drag(board.captionPoint(piece), board.captionPoint(piece) + delta);

    // The move must equal the pointer's to the pixel; snapping to a square would fail here, for
    // instance with (17, 190).
    QCOMPARE(piece.pos(), start + delta);
    QCOMPARE(piece.size(), size);
    QCOMPARE(board.activeWindow(), name);
    QCOMPARE(board.stackingOrder().constLast(), name);
}

void TestBoard::dragByFigureOrTouch_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("touch");
    QTest::addColumn<bool>("onFigure"); // else on the caption bar
    QTest::addColumn<QPoint>("delta");
    QTest::addColumn<bool>("moves");
    // The threshold is asked of the platform, so the two border rows hold for any setting: with a
    // distance of 10, a pull of 10 pixels moves the piece and one of 9 does not.
    const int distance = QGuiApplication::styleHints()->startDragDistance();
    QTest::newRow("figure, two squares up")
        << "Dialog24" << false << true << QPoint(0, -142) << true;
    QTest::newRow("figure, knight jump") << "Dialog1" << false << true << QPoint(71, 142) << true;
    QTest::newRow("figure, onto the tray")
        << "Dialog39" << false << true << QPoint(300, 20) << true;
    QTest::newRow("figure, just the drag distance")
        << "Dialog13" << false << true << QPoint(distance, 0) << true;
    QTest::newRow("figure, short of the drag distance")
        << "Dialog13" << false << true << QPoint(distance - 1, 0) << false;
    QTest::newRow("figure, a click") << "Dialog30" << false << true << QPoint(0, 0) << false;
    QTest::newRow("touch on the figure") << "Dialog24" << true << true << QPoint(0, -142) << true;
    QTest::newRow("touch on the caption") << "Dialog5" << true << false << QPoint(71, 213) << true;
}

void TestBoard::dragByFigureOrTouch()
{
    QFETCH(QString, name);
    QFETCH(bool, touch);
    QFETCH(bool, onFigure);
    QFETCH(QPoint, delta);
    QFETCH(bool, moves);
    BoardFixture board;
    toolkit::ChildForm &piece = board.window(name);
    const QPoint start = piece.pos();
    // The point (30, 20) is near the middle of the 65 x 40 client, so the press lands on the
    // figure's surface and not on the caption bar.
    const QPoint from = onFigure ? piece.surface()->mapTo(&board.frame(), QPoint(30, 20))
                                 : board.captionPoint(piece);
    if (touch) {
        // The device is static so that all touch rows share one touch screen and do not register
        // another each time.
        static QPointingDevice *const touchscreen = QTest::createTouchDevice();
        QWindow *window = board.frame().windowHandle();
        QTest::touchEvent(window, touchscreen).press(0, from);
        // Each temporary sequence sends its event when it is destroyed at the end of its
        // statement, so press, moves and release arrive one after the other. The moves go in
        // quarters: for (0, -142) the second is at (0, -71) and the fourth at the full distance.
        for (int step = 1; step <= 4; ++step)
            QTest::touchEvent(window, touchscreen).move(0, from + delta * step / 4);
        QTest::touchEvent(window, touchscreen).release(0, from + delta);
    } else {
        board.drag(from, from + delta);
    }

    QCOMPARE(piece.pos(), moves ? start + delta : start);
    // These two checks apply to the rows that do not move as well: a press on the figure activates
    // and raises the piece even when it is no drag.
    QCOMPARE(board.activeWindow(), name);
    QCOMPARE(board.stackingOrder().constLast(), name);
}

void TestBoard::clickOnSideWindowUnderPiece_data()
{
    QTest::addColumn<QString>("side");
    QTest::addColumn<QPoint>("delta"); // the light rook in the corner dragged onto the side window
    QTest::addColumn<QPoint>("at");    // where the side window is clicked, beside the rook
    QTest::addColumn<bool>("raised");
    // The panel can be dragged aside: a click brings it over the pieces lying on it.
    QTest::newRow("panel") << "Form1" << QPoint(300, -300) << QPoint(552, 546) << true;
    // The tray can neither move nor close: a piece lying on it must never be buried.
    QTest::newRow("tray, its empty part")
        << "Dialog40" << QPoint(200, 20) << QPoint(468, 121) << false;
    QTest::newRow("tray, its label") << "Dialog40" << QPoint(200, 20) << QPoint(250, 20) << false;
}

void TestBoard::clickOnSideWindowUnderPiece()
{
    QFETCH(QString, side);
    QFETCH(QPoint, delta);
    QFETCH(QPoint, at);
    QFETCH(bool, raised);
    BoardFixture board;
    toolkit::ChildForm &piece = board.window(u"Dialog39");
    toolkit::ChildForm &window = board.window(side);

    board.drag(board.captionPoint(piece), board.captionPoint(piece) + delta);
    // The overlap is a precondition. If the rook had missed the side window, the stacking checks
    // below would say nothing about a covered or uncovered piece.
    QVERIFY(window.geometry().intersects(piece.geometry()));
    QCOMPARE(board.stackingOrder().constLast(), QStringLiteral("Dialog39"));
    const QRect figure(piece.surface()->mapTo(&board.frame(), QPoint(0, 0)),
                       piece.surface()->size());
    // Taken from the frame and not from the piece, the image shows whatever lies on top in that
    // area. It is compared again after the click.
    const QImage before = board.frame().grab(figure).toImage();

    const QPoint click = window.mapTo(&board.frame(), at);
    // The click has to fall beside the rook, or it would reach the piece and not the window under
    // it.
    QVERIFY(!piece.geometry().contains(click));
    board.click(click);
    // The clicked window becomes active in all rows, the tray included. Being active and being on
    // top are separate things here.
    QCOMPARE(board.activeWindow(), side);
    // The pixels must have changed exactly when the side window was raised, for then it covers the
    // figure.
    QCOMPARE(board.frame().grab(figure).toImage() == before, !raised);
    const QStringList order = board.stackingOrder();
    if (raised) {
        QCOMPARE(order.constLast(), side);
    } else {
        // All forty pieces must stay above the tray, not only the one lying on it.
        for (const PublishedPiece &each : kPublishedPieces)
            QVERIFY2(order.indexOf(QLatin1String(each.window)) > order.indexOf(side), each.window);
    }
    // The start (696, 653) is the corner at 10435, 9800 twips in pixels; adding the drag shows
    // that the click has not moved the piece.
    QCOMPARE(piece.pos(), QPoint(696, 653) + delta);
}

void TestBoard::closingPanelKeepsStacking_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("close button") << "button";
    QTest::newRow("window menu") << "menu";
    QTest::newRow("keyboard") << "keys";
}

void TestBoard::closingPanelKeepsStacking()
{
    QFETCH(QString, way);
    BoardFixture board;
    // The panel is deleted in the course of this test. The QPointer then turns null, where a plain
    // reference would dangle.
    QPointer<toolkit::ChildForm> panel = &board.window(u"Form1");
    toolkit::ChildForm &onTray = board.window(u"Dialog39");
    toolkit::ChildForm &onPanel = board.window(u"Dialog5");
    toolkit::ChildForm &onBoard = board.window(u"Dialog24");
    // The three drags give an order that differs from the one at start-up, with Dialog39, Dialog5
    // and Dialog24 raised in turn. A close that rebuilt the initial order would be noticed.
    board.drag(board.captionPoint(onTray), board.captionPoint(onTray) + QPoint(200, 20));
    board.drag(board.captionPoint(onPanel), board.captionPoint(onPanel) + QPoint(600, 200));
    board.drag(board.captionPoint(onBoard), board.captionPoint(onBoard) + QPoint(0, -142));
    board.click(board.clientPoint(*panel));
    QCOMPARE(board.activeWindow(), QStringLiteral("Form1"));
    // Read while the panel is on top, the list without the panel is what must remain. Its last
    // name, the piece dragged last, must also become the active window.
    QStringList expected = board.stackingOrder();
    expected.removeOne(QStringLiteral("Form1"));
    const QRect trayFigure(onTray.surface()->mapTo(&board.frame(), QPoint(0, 0)),
                           onTray.surface()->size());
    const QImage trayBefore = board.frame().grab(trayFigure).toImage();

    if (way == QLatin1String("button")) {
        // The close button sits at the right end of the caption bar of the 562-pixel-wide panel,
        // hence x 548.
        board.click(panel->mapTo(&board.frame(), QPoint(548, 11)));
    } else if (way == QLatin1String("menu")) {
        board.click(panel->mapTo(&board.frame(), QPoint(10, 12)));
        QMenu *menu = panel->systemMenu();
        QTRY_VERIFY(menu->isVisible());
        // The close entry is taken by its place at the end of the menu; the next check makes sure
        // it is the right one, by its shortcut or its text.
        QAction *close = menu->actions().constLast();
        QVERIFY(close->shortcut() == QKeySequence::Close || close->text().contains(u"Cerrar"));
        // The click is given in the menu's own coordinates, which are also those of
        // actionGeometry.
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(close).center());
    } else {
        board.keys(QKeySequence(QKeySequence::Close));
    }

    // Deletion may follow the close only after a return to the event loop, so the check keeps
    // processing events until the pointer is null.
    QTRY_VERIFY(panel.isNull());
    QCOMPARE(board.stackingOrder(), expected);
    QCOMPARE(board.activeWindow(), expected.constLast());
    // The order could be right while the tray was painted over the rook, so the pixels on the tray
    // are compared too.
    QCOMPARE(board.frame().grab(trayFigure).toImage(), trayBefore);
}

void TestBoard::clickRaisesPiece()
{
    BoardFixture board;
    // Pile the rook on the pawn that stands on top of it, then click the rook's figure.
    toolkit::ChildForm &rook = board.window(u"Dialog30");
    toolkit::ChildForm &pawn = board.window(u"Dialog20");
    // The pawn is pulled 40 pixels down and covers the upper part of the rook while becoming the
    // topmost window.
    board.drag(board.captionPoint(pawn), board.captionPoint(pawn) + QPoint(0, 40));
    QVERIFY(pawn.geometry().intersects(rook.geometry()));
    QCOMPARE(board.stackingOrder().constLast(), QStringLiteral("Dialog20"));

    // At y 35 of the 40-pixel client the point is near the rook's lower edge, the part the pawn
    // leaves free, so the click reaches the rook.
    const QPoint figure = rook.surface()->mapTo(&board.frame(), QPoint(30, 35));
    board.click(figure);
    QCOMPARE(board.activeWindow(), QStringLiteral("Dialog30"));
    QVERIFY(board.stackingOrder().indexOf(u"Dialog30") >
            board.stackingOrder().indexOf(u"Dialog20"));
    // The click must not shift the rook from its start corner at 850, 9800 twips, which is pixel
    // (57, 653).
    QCOMPARE(rook.pos(), twipsToPixels(850, 9800));
}

void TestBoard::nothingClosesPiecesOrTray_data()
{
    QTest::addColumn<QString>("active");
    QTest::addColumn<QKeySequence>("keys");
    // The first dark piece, the last light one and the tray stand for the rest; with seven key
    // combinations each this gives 21 rows.
    for (const char *window : {"Dialog", "Dialog29", "Dialog40"}) {
        for (const char *keys :
             {"Ctrl+F4", "Ctrl+W", "Alt+F4", "Alt+-", "Alt+Space", "Escape", "Ctrl+Shift+F4"}) {
            QTest::addRow("%s %s", window, keys)
                << QString::fromLatin1(window) << QKeySequence(QString::fromLatin1(keys));
        }
    }
}

void TestBoard::nothingClosesPiecesOrTray()
{
    QFETCH(QString, active);
    QFETCH(QKeySequence, keys);
    BoardFixture board;
    // The window is clicked first so that it is the active one when the keys arrive.
    board.click(board.clientPoint(board.window(active)));
    QCOMPARE(board.activeWindow(), active);

    board.keys(keys);
    // A close that had been queued gets 20 milliseconds to take effect; without the wait the
    // checks could pass too early.
    QTest::qWait(20);

    QStringList open = pieceNames() << QStringLiteral("Dialog40");
    for (const QString &name : open) {
        // The lookup result is tested for null before it is used, so a closed window fails with
        // its name and does not crash the test.
        toolkit::ChildForm *window = board.forms().find(name);
        QVERIFY2(window && window->isVisible(), qPrintable(name));
    }
    QVERIFY(board.frame().isVisible());
}

void TestBoard::closeRefusedWithoutControlBox_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("closes");
    QTest::newRow("dark rook") << "Dialog" << false;
    QTest::newRow("light pawn") << "Dialog29" << false;
    QTest::newRow("tray") << "Dialog40" << false;
    QTest::newRow("panel") << "Form1" << true;
}

void TestBoard::closeRefusedWithoutControlBox()
{
    QFETCH(QString, name);
    QFETCH(bool, closes);
    BoardFixture board;
    QPointer<toolkit::ChildForm> window = &board.window(name);
    // Whoever asks: a window without a control box stays open.
    QCOMPARE(window->close(), closes);
    if (closes)
        QTRY_VERIFY(window.isNull());
    else
        QVERIFY(window && window->isVisible());
}

void TestBoard::captionDoubleClickDoesNothing()
{
    BoardFixture board;
    // One board serves all forty pieces here. The clicks may change the stacking, but each piece
    // is compared with its own geometry from just before.
    for (const QString &name : pieceNames()) {
        toolkit::ChildForm &piece = board.window(name);
        const QRect geometry = piece.geometry();
        board.doubleClick(board.captionPoint(piece));
        QVERIFY2(piece.geometry() == geometry, qPrintable(name));
        // These are the states a QMdiSubWindow can be switched to from its caption bar; the
        // geometry check alone would not name them.
        QVERIFY(!piece.isMaximized() && !piece.isShaded() && !piece.isMinimized());
        QVERIFY(piece.isVisible());
    }
}

void TestBoard::playerMayClosePanel()
{
    BoardFixture board;
    QPointer<toolkit::ChildForm> panel = &board.window(u"Form1");
    board.click(board.clientPoint(*panel));
    QCOMPARE(board.activeWindow(), QStringLiteral("Form1"));
    board.keys(QKeySequence(QKeySequence::Close));
    QTRY_VERIFY(panel.isNull());
    // The close keys must reach the panel alone: the tray and the frame stay open.
    QVERIFY(board.forms().find(u"Dialog40")->isVisible());
    QVERIFY(board.frame().isVisible());
}

void TestBoard::panelWindowMenuOffersMoveAndClose()
{
    BoardFixture board;
    toolkit::ChildForm &panel = board.window(u"Form1");
    QMenu *menu = panel.systemMenu();
    QVERIFY(menu);
    QStringList offered;
    for (QAction *action : menu->actions()) {
        // A subwindow menu can hold hidden entries and separators, so only what the player would
        // see is collected. The ampersands in the expected texts mark the access keys.
        if (action->isVisible() && !action->isSeparator())
            offered << action->text();
    }
    QCOMPARE(offered, QStringList({QStringLiteral("&Mover"), QStringLiteral("&Cerrar")}));

    // The window icon at the left of the caption bar opens it.
    board.click(panel.mapTo(&board.frame(), QPoint(10, 12)));
    QTRY_VERIFY(menu->isVisible());
    menu->close();

    // Pieces and the tray have no window menu at all.
    QVERIFY(!board.window(u"Dialog").systemMenu());
    QVERIFY(!board.window(u"Dialog40").systemMenu());
}

void TestBoard::windowMenuStaysShut_data()
{
    QTest::addColumn<bool>("byIcon");   // else by a right click on the caption
    QTest::addColumn<bool>("byEscape"); // else by a click on the board beside the menu
    QTest::newRow("icon, Escape") << true << true;
    QTest::newRow("icon, click elsewhere") << true << false;
    QTest::newRow("caption, Escape") << false << true;
    QTest::newRow("caption, click elsewhere") << false << false;
}

void TestBoard::windowMenuStaysShut()
{
    QFETCH(bool, byIcon);
    QFETCH(bool, byEscape);
    BoardFixture board;
    toolkit::ChildForm &panel = board.window(u"Form1");
    QWindow *frame = board.frame().windowHandle();
    const QPoint icon = panel.mapTo(&board.frame(), QPoint(10, 12));
    const QPoint caption = panel.mapTo(&board.frame(), QPoint(200, 12));
    // The pointer goes to a blank part of the panel while the menu shows, and the menu is shut
    // there, with Escape or with a click; the caption's menu runs a loop of its own, so this
    // happens from a timer once it shows.
    const QPoint blank = panel.surface()->mapTo(&board.frame(), QPoint(300, 400));
    QMenu *menu = panel.systemMenu();
    // This flag tells a menu that was opened and shut from one that never opened; the wait for a
    // hidden menu alone would pass in both cases.
    bool shown = false;
    QTimer shutter;
    // The timer polls every 10 milliseconds and does nothing until the menu is visible. It stops
    // itself before sending input, so that it cannot fire again while that input is handled.
    connect(&shutter, &QTimer::timeout, &shutter, [&] {
        if (!menu->isVisible())
            return;
        shown = true;
        shutter.stop();
        QTest::mouseMove(frame, blank);
        if (byEscape)
            QTest::keyClick(menu, Qt::Key_Escape);
        else
            QTest::mouseClick(frame, Qt::LeftButton, Qt::NoModifier, blank);
    });
    shutter.start(10);
    // Events go to the frame's native window, so Qt finds the widget under the pointer as it does
    // for real input. The right click may return only after the timer has shut the menu, which is
    // why the timer is started first.
    if (byIcon) {
        board.click(icon);
    } else {
        QTest::mouseMove(frame, caption);
        QTest::mouseClick(frame, Qt::RightButton, Qt::NoModifier, caption);
    }
    QTRY_VERIFY(shown);
    QTRY_VERIFY(!menu->isVisible());

    // The pointer rests on the icon, and a click on the blank surface reaches the surface as an
    // X server delivers it after a menu, with no motion the panel sees: it opens nothing, and
    // the next click on a label is the label's.
    QTest::mouseMove(frame, icon);
    // Sent straight to the surface, this click bypasses the frame's window, so no pointer motion
    // comes before it and the last known position remains the icon.
    QTest::mouseClick(panel.surface(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 400));
    QVERIFY(!menu->isVisible());
    // This covers any popup, not only the menu held in the variable.
    QVERIFY(!QApplication::activePopupWidget());
    board.click(panel.control<toolkit::Label>(QStringLiteral("Label1"))
                    .mapTo(&board.frame(), QPoint(20, 10)));
    QVERIFY(!QApplication::activePopupWidget());
    QVERIFY(panel.control<toolkit::Label>(QStringLiteral("Label2")).isVisible());
}

void TestBoard::trayLabel()
{
    BoardFixture board;
    auto &label = board.window(u"Dialog40").control<toolkit::Label>(QStringLiteral("Label1"));
    // The blank at the end belongs to the expected text.
    QCOMPARE(label.text(), QStringLiteral("Coloque aqui las piezas capturadas "));
    QCOMPARE(label.geometry(), QRect(32, 0, 353, 41));
}

void TestBoard::mouseNeitherMovesNorClosesTray()
{
    BoardFixture board;
    toolkit::ChildForm &tray = board.window(u"Dialog40");
    const QRect geometry = tray.geometry();
    // The three points lie where a border or caption bar would give a grip: the top left corner,
    // the top edge and the bottom right corner, (476, 129) in the 478 x 131 window.
    for (QPoint at : {QPoint(2, 2), QPoint(200, 1), QPoint(tray.width() - 2, tray.height() - 2)}) {
        const QPoint from = tray.mapTo(&board.frame(), at);
        board.drag(from, from + QPoint(-120, -90));
        board.doubleClick(from);
        QCOMPARE(tray.geometry(), geometry);
    }
    QVERIFY(tray.isVisible());
}

void TestBoard::restoredFrameScrollsPictureWithPieces()
{
    BoardFixture board;
    board.frame().showNormal();
    // Leaving the maximized state may take effect later, so the size is waited for before anything
    // depends on it.
    QTRY_COMPARE(board.frame().size(), QSize(716, 543));
    toolkit::MdiClientArea *area = board.frame().clientArea();
    QTRY_VERIFY(area->verticalScrollBar()->isVisible());
    QVERIFY(area->horizontalScrollBar()->isVisible());

    toolkit::ChildForm &tray = board.window(u"Dialog40");
    toolkit::ChildForm &rook = board.window(u"Dialog39");
    QCOMPARE(rook.pos(), twipsToPixels(10435, 9800));

    // Both bars go to their ends, which is the only position where the tray's far corner has to be
    // in view.
    area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->maximum());
    area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    const QPoint scrolled(area->horizontalScrollBar()->value(), area->verticalScrollBar()->value());
    // With no scrolling at all the subtractions below would change nothing and prove nothing.
    QVERIFY(scrolled.x() > 0 && scrolled.y() > 0);
    QCOMPARE(board.frame().clientOrigin(), -scrolled);
    // pos() is relative to the viewport, so a window's position falls by the scrolled distance
    // while its place on the picture stays the same.
    QCOMPARE(rook.pos(), twipsToPixels(10435, 9800) - scrolled);
    // The tray's far corner can be reached.
    QVERIFY(area->viewport()->rect().contains(tray.geometry().bottomRight()));

    // The picture moved with the pieces: the square under the rook is still the rook's square.
    const QImage screen = area->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QPoint onSquare(720, 480); // an uncovered square in the bottom-right part
    // A picture point appears in the viewport at its own coordinates less the scrolled distance,
    // so the same square is read from both images.
    QCOMPARE(QColor(screen.pixel(onSquare - scrolled)), QColor(boardPicture().pixel(onSquare)));

    // Placing a window places it relative to the picture, wherever the view is scrolled.
    rook.Move(850, 4545);
    // 850 and 4545 twips are pixel (57, 303) on the picture; the scrolled distance is then taken
    // off to get the position in the viewport.
    QCOMPARE(rook.pos(), twipsToPixels(850, 4545) - scrolled);
}

void TestBoard::closingFrameEndsEventLoop()
{
    BoardFixture board;
    // A zero timer fires only when events are processed, so the frame closes from inside exec().
    // Closed before that, it could not end a loop that had not begun.
    QTimer::singleShot(0, &board.frame(), [&board] { board.frame().close(); });
    // If the loop is still running after 20 seconds, it ends with 99, which fails the comparison
    // with 0 below.
    QTimer::singleShot(20000, qApp, [] { qApp->exit(99); }); // never hang the suite
    QCOMPARE(qApp->exec(), 0);
}

QTEST_MAIN(TestBoard)
#include "tst_board.moc"
