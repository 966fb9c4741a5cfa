// The layout on other screens: denser ones (device pixel ratios 1.25, 1.5, 2) and smaller ones
// (1366 x 768, 1280 x 720). The suite runs once for each screen; what it checks depends on the
// screen it finds. Positions never adapt to the screen.

#include "board/boardwindows.h"
#include "board/squarecursor.h"
#include "boardfixture.h"
#include "heard.h"
#include "layout.h"
#include "testpolicy.h"
#include "toolkit/application.h"
#include "toolkit/label.h"
#include "toolkit/picturestore.h"

#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QWindow>

#include <algorithm>

namespace {

// The client area the whole layout needs: the panel's right edge, the tray's bottom edge.
constexpr QSize kLayout{1362, 738};

} // namespace

class TestScreens : public PolicyTest
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void piecesStayOnTheirSquares();
    void picturesMatchTheScreen();
    void labelsKeepTheirLineCounts();
    void scrollBarsReachPanelAndTray();
    void viewFollowsKeyboardCursor();
    void startViewShowsFirstRank();
    void restoredFrameFitsScreen();
    void keyboardNeverOutOfSight_data();
    void keyboardNeverOutOfSight();
    void oneDragReachesAnySquare_data();
    void oneDragReachesAnySquare();
    void heldAtAnEdgeViewStopsAtTheWindows_data();
    void heldAtAnEdgeViewStopsAtTheWindows();
    void focusRingStandsOut_data();
    void focusRingStandsOut();
    void scrollTellsNothing();
    void f6ShowsThePanelsCaptionBar();
    void tallTargetShowsItsTopLeftFirst();
    void readingsFitBesideCursor_data();
    void readingsFitBesideCursor();
};

void TestScreens::initTestCase()
{
    toolkit::setUpApplication(*qApp);
    const QScreen *screen = QGuiApplication::primaryScreen();
    qInfo("screen %dx%d logical pixels at %.2f device pixels each", screen->size().width(),
          screen->size().height(), screen->devicePixelRatio());
}

void TestScreens::piecesStayOnTheirSquares()
{
    BoardFixture board;
    for (const PublishedPiece &piece : kPublishedPieces) {
        toolkit::ChildForm &window = board.window(QString::fromLatin1(piece.window));
        QVERIFY2(window.pos() == piece.corner + board.frame().clientOrigin(), piece.window);
        QCOMPARE(window.width(), 71);
        QVERIFY(window.height() <= 68);
        QCOMPARE(window.surface()->size(), QSize(65, 40));
    }
    QCOMPARE(board.window(u"Form1").pos(), QPoint(800, 27) + board.frame().clientOrigin());
    QCOMPARE(board.window(u"Dialog40").pos(), QPoint(800, 607) + board.frame().clientOrigin());
}

void TestScreens::picturesMatchTheScreen()
{
    BoardFixture board;
    const toolkit::Picture &pictures =
        board.forms().pictures().picture(QString::fromLatin1(board::kBoardPicture));
    const qreal ratio = QGuiApplication::primaryScreen()->devicePixelRatio();
    const QPixmap &picture = pictures.forRatio(ratio);
    // Always the board's logical size, so that the squares stay under the pieces...
    QCOMPARE(picture.deviceIndependentSize(), QSizeF(853, 842));
    // ... and on a dense screen drawn from the picture with twice the pixels, not enlarged; a
    // window at one device pixel a pixel draws the plain picture, pixel for pixel.
    QCOMPARE(picture.devicePixelRatio(), ratio > 1.0 ? 2.0 : 1.0);
    QCOMPARE(pictures.forRatio(1.0).devicePixelRatio(), 1.0);

    // A square's colour where the square lies, in the screen's own pixels.
    const QImage screen = board.frame().clientArea()->viewport()->grab().toImage();
    // d4, a light square, never covered at start, where the view shows it.
    const QPoint square = QPoint(300, 270) + board.frame().clientArea()->origin();
    const QColor drawn = screen.pixelColor((square * screen.devicePixelRatio()));
    QVERIFY2(drawn.red() > 150 && drawn.red() - drawn.blue() > 20, qPrintable(drawn.name()));
}

void TestScreens::labelsKeepTheirLineCounts()
{
    BoardFixture board;
    for (const PublishedLabel &published : kPublishedLabels) {
        auto &label = board.window(QString::fromLatin1(published.window))
                          .control<toolkit::Label>(QString::fromLatin1(published.label));
        label.show();
        QVERIFY2(drawnLineCount(label) == published.lines, published.label);
    }
}

void TestScreens::scrollBarsReachPanelAndTray()
{
    BoardFixture board;
    toolkit::MdiClientArea *area = board.frame().clientArea();
    QWidget *viewport = area->viewport();
    const bool fits =
        viewport->width() >= kLayout.width() && viewport->height() >= kLayout.height();
    QTRY_COMPARE(area->horizontalScrollBar()->isVisible() || area->verticalScrollBar()->isVisible(),
                 !fits);

    // The scroll bars bring each of the panel and the tray wholly into view, where it fits.
    for (const char16_t *name : {u"Form1", u"Dialog40"}) {
        const QRect content =
            board.window(name).geometry().translated(-board.frame().clientOrigin());
        area->horizontalScrollBar()->setValue(content.right() + 1 - viewport->width());
        area->verticalScrollBar()->setValue(content.bottom() + 1 - viewport->height());
        // A window taller or wider than the view (the panel, on a small screen scaled) shows its
        // far edges.
        QRect geometry = board.window(name).geometry();
        const QRect reached(geometry.bottomRight() - QPoint(viewport->width(), viewport->height()) +
                                QPoint(1, 1),
                            viewport->size());
        geometry = geometry.intersected(reached);
        QVERIFY2(viewport->rect().contains(geometry),
                 qPrintable(QStringLiteral("%1 at %2,%3 %4x%5 in a view of %6x%7")
                                .arg(QString::fromUtf16(name))
                                .arg(geometry.x())
                                .arg(geometry.y())
                                .arg(geometry.width())
                                .arg(geometry.height())
                                .arg(viewport->width())
                                .arg(viewport->height())));
    }

    // Scrolled to the far corner, the picture moved with the pieces: they still stand on their
    // squares.
    area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->maximum());
    area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    const QPoint origin = board.frame().clientOrigin();
    QCOMPARE(origin,
             -QPoint(area->horizontalScrollBar()->value(), area->verticalScrollBar()->value()));
    for (const PublishedPiece &piece : kPublishedPieces)
        QCOMPARE(board.window(QString::fromLatin1(piece.window)).pos() - origin, piece.corner);
    // Where the window draws at a whole ratio, the picture is drawn pixel for pixel: the plain one
    // at 1, the one with twice the pixels at 2 (at ratios between, that one is reduced smoothly).
    // A window's ratio is its own: Qt 6.8's offscreen screens report their ratio but draw at 1.
    const QImage screen = viewport->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal drawnAt = screen.devicePixelRatio();
    qInfo("the view drawn at %.2f device pixels a pixel", drawnAt);
    if (drawnAt == 1.0 || drawnAt == 2.0) {
        const int scale = int(drawnAt);
        const QImage picture =
            QImage(toolkit::scaledPicturePath(QString::fromLatin1(board::kBoardPicture), scale))
                .convertToFormat(QImage::Format_RGB32);
        const QPoint square(720, 480); // j7, uncovered and in view in every case
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                const QPoint inPicture = square * scale + QPoint(x, y);
                QCOMPARE(QColor(screen.pixel(inPicture + origin * scale)),
                         QColor(picture.pixel(inPicture)));
            }
        }
    }

    // A new game while scrolled puts the pieces on their squares, not on the view's corner.
    toolkit::ChildForm &rook = board.window(u"Dialog39");
    board.drag(board.captionPoint(rook), board.captionPoint(rook) + QPoint(-200, -300));
    auto &newGame = board.window(u"Form1").control<toolkit::Label>(QStringLiteral("Label9"));
    board.click(newGame.mapTo(&board.frame(), newGame.rect().center()));
    QCOMPARE(rook.pos() - board.frame().clientOrigin(), QPoint(696, 653));
}

void TestScreens::viewFollowsKeyboardCursor()
{
    BoardFixture board;
    QWidget *viewport = board.frame().clientArea()->viewport();
    const QRect view(viewport->mapTo(&board.frame(), QPoint()), viewport->size());
    // Every square of the bottom rank and back to the top corner: the cursor drawn whole, in view.
    QStringList squares;
    for (const char file : QByteArrayLiteral("abcdefghij"))
        squares << QChar::fromLatin1(file) + QStringLiteral("1");
    squares << QStringLiteral("a10") << QStringLiteral("j10") << QStringLiteral("j1");
    for (const QString &square : std::as_const(squares)) {
        board.play(square);
        const auto *cursor =
            board.frame().findChild<board::SquareCursor *>(QStringLiteral("SquareCursor"));
        // A square of rank 1 waits a moment for the 0 of rank 10.
        QTRY_COMPARE(cursor->square().name(), square);
        QVERIFY(cursor->isDrawn());
        QVERIFY2(view.contains(cursor->geometry()),
                 qPrintable(QStringLiteral("%1 drawn at %2,%3 in a view of %4x%5")
                                .arg(square)
                                .arg(cursor->x())
                                .arg(cursor->y())
                                .arg(view.width())
                                .arg(view.height())));
        // The square the cursor frames is the square named: it holds the middle of the piece
        // that starts there (the back rows in the published order, rank 10 first, rank 1 last).
        const int file = square.at(0).toLatin1() - 'a';
        const PublishedPiece &piece = kPublishedPieces.at((square.endsWith(u"10") ? 0 : 30) + file);
        const QPoint middle =
            piece.corner + QPoint(35, 31) + board.frame().clientOrigin() + view.topLeft();
        QVERIFY2(cursor->geometry().adjusted(3, 3, -3, -3).contains(middle), qPrintable(square));
    }
}

void TestScreens::startViewShowsFirstRank()
{
    BoardFixture board;
    QWidget *viewport = board.frame().clientArea()->viewport();
    const QRect view(viewport->mapTo(&board.frame(), QPoint()), viewport->size());
    // The light rooks on a1 and j1 whole in the view, whatever the screen.
    for (const char16_t *rook : {u"Dialog30", u"Dialog39"}) {
        toolkit::ChildForm &window = board.window(rook);
        QTRY_VERIFY(view.contains(QRect(window.mapTo(&board.frame(), QPoint()), window.size())));
    }
    // Where the whole board fits, the view is as it always was.
    if (board.frame().clientArea()->verticalScrollBar()->maximum() <= 0)
        QCOMPARE(board.frame().clientArea()->verticalScrollBar()->value(), 0);
}

void TestScreens::restoredFrameFitsScreen()
{
    BoardFixture board;
    board.frame().showNormal();
    QTRY_VERIFY(!board.frame().isMaximized());
    // Restored, the frame is its own size, 716 x 543 pixels, where the screen holds that with
    // room for a caption bar; it never reaches the screen's edge, so the window manager's caption
    // bar has room above it.
    const QSize room = board.frame().screen()->availableGeometry().size();
    const QSize own(716, 543);
    QVERIFY2(board.frame().width() <= room.width() && board.frame().height() < room.height(),
             qPrintable(QStringLiteral("%1x%2 on %3x%4")
                            .arg(board.frame().width())
                            .arg(board.frame().height())
                            .arg(room.width())
                            .arg(room.height())));
    if (room.width() >= own.width() && room.height() >= own.height() + 40)
        QCOMPARE(board.frame().size(), own);
}

void TestScreens::keyboardNeverOutOfSight_data()
{
    QTest::addColumn<QString>("keys");
    // From a1, where the view scrolls to on a small screen, away from the panel.
    QTest::newRow("F6 to the panel") << "a1 F6";
    QTest::newRow("the rules open, Tab") << "a1 F6 Alt+N Tab";
    QTest::newRow("and Tab again") << "a1 F6 Alt+N Tab Tab";
    QTest::newRow("a diagram open, Tab") << "a1 F6 Alt+L Tab";
    QTest::newRow("all open, Tab round") << "a1 F6 Alt+N Alt+C Alt+L Tab Tab Tab Tab Tab Tab Tab";
    QTest::newRow("all open, Shift+Tab") << "a1 F6 Alt+N Alt+C Alt+L Shift+Tab Shift+Tab";
    QTest::newRow("F6 back to the board") << "a1 F6 F6";
}

void TestScreens::keyboardNeverOutOfSight()
{
    QFETCH(QString, keys);
    BoardFixture board;
    board.play(keys);
    QWidget *viewport = board.frame().clientArea()->viewport();
    const QRect view(viewport->mapTo(&board.frame(), QPoint()), viewport->size());
    const auto *cursor =
        board.frame().findChild<board::SquareCursor *>(QStringLiteral("SquareCursor"));
    if (board.activeWindow() != QStringLiteral("Form1")) {
        // Back on the board, the cursor shows at once, before any other key.
        QVERIFY(cursor->isShown());
        QVERIFY(cursor->isDrawn());
        return;
    }
    // On the panel: the control with the keyboard in the view, from its top left corner (where
    // the panel itself has it, the panel's top left).
    QWidget *focus = QApplication::focusWidget();
    QVERIFY(focus && board.window(u"Form1").isAncestorOf(focus));
    const QRect control(focus->mapTo(&board.frame(), QPoint()), focus->size());
    const QRect corner(control.topLeft(), control.size().boundedTo(QSize(120, 120)));
    QVERIFY2(view.contains(corner), qPrintable(focus->objectName()));
}

void TestScreens::oneDragReachesAnySquare_data()
{
    QTest::addColumn<bool>("byCaption");
    QTest::newRow("by its caption") << true;
    QTest::newRow("by its figure") << false;
}

void TestScreens::oneDragReachesAnySquare()
{
    QFETCH(bool, byCaption);
    BoardFixture board;
    toolkit::MdiClientArea *area = board.frame().clientArea();
    QScrollBar *vertical = area->verticalScrollBar();
    vertical->setValue(vertical->maximum()); // the view on the board's bottom, as a player left it
    toolkit::ChildForm &pawn = board.window(u"Dialog28"); // i2
    const QPoint grip = byCaption ? board.captionPoint(pawn) : board.clientPoint(pawn);
    const QPoint inPawn = grip - pawn.mapTo(&board.frame(), QPoint());
    const QRect view(area->viewport()->mapTo(&board.frame(), QPoint()), area->viewport()->size());
    QWindow *window = board.frame().windowHandle();
    // Up against the view's top edge and held there: the view scrolls to the board's top rank,
    // the pawn along.
    QTest::mouseMove(window, grip);
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, grip);
    const QPoint edge(grip.x(), view.top() + 4);
    for (int step = 1; step <= 8; ++step)
        QTest::mouseMove(window, grip + (edge - grip) * step / 8);
    toolkit::ChildForm &knight = board.window(u"Dialog8"); // i10, on the board's top rank
    const auto knightShown = [&] {
        return view.contains(QRect(knight.mapTo(&board.frame(), QPoint()), knight.size()));
    };
    // Until the board's top edge shows, where the view stops.
    QTRY_VERIFY(area->origin().y() >= 0);
    QVERIFY(knightShown());
    // Then onto i10, where the dark knight stands, and let go: one drag, one step.
    const QPoint i10 = knight.mapTo(&board.frame(), QPoint()) + inPawn;
    for (int step = 1; step <= 4; ++step)
        QTest::mouseMove(window, edge + (i10 - edge) * step / 4);
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, i10);
    QCOMPARE(board.corner(u"Dialog28"), board.corner(u"Dialog8"));
}

void TestScreens::heldAtAnEdgeViewStopsAtTheWindows_data()
{
    // The edge held against, -1, 0 or 1 on each axis, and whether the piece is then carried back
    // over the tray and let go there, as a capture is.
    QTest::addColumn<QPoint>("towards");
    QTest::addColumn<bool>("overTray");
    QTest::newRow("bottom right corner, then the tray") << QPoint(1, 1) << true;
    QTest::newRow("bottom edge, then the tray") << QPoint(0, 1) << true;
    QTest::newRow("right edge, then the tray") << QPoint(1, 0) << true;
    QTest::newRow("top left corner") << QPoint(-1, -1) << false;
    QTest::newRow("top edge") << QPoint(0, -1) << false;
}

// A piece held against an edge of the view scrolls it until the last window's edge shows there,
// or the board's top left corner; after that nothing moves the view but the player, and a piece
// carried back over the tray lands on it.
void TestScreens::heldAtAnEdgeViewStopsAtTheWindows()
{
    QFETCH(QPoint, towards);
    QFETCH(bool, overTray);
    BoardFixture board;
    toolkit::MdiClientArea *area = board.frame().clientArea();
    QWidget *viewport = area->viewport();
    QScrollBar *across = area->horizontalScrollBar(), *down = area->verticalScrollBar();
    toolkit::ChildForm &pawn = board.window(u"Dialog24"); // e2, in view at start on every screen
    toolkit::ChildForm &tray = board.window(u"Dialog40");
    const QRect view(viewport->mapTo(&board.frame(), QPoint()), viewport->size());
    QWindow *window = board.frame().windowHandle();
    const QPoint grip = board.captionPoint(pawn);
    const auto onEdge = [](int direction, int at, int first, int last) {
        return direction < 0 ? first + 2 : direction > 0 ? last - 2 : at;
    };
    const QPoint edge(onEdge(towards.x(), grip.x(), view.left(), view.right()),
                      onEdge(towards.y(), grip.y(), view.top(), view.bottom()));
    QTest::mouseMove(window, grip);
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, grip);
    for (int step = 1; step <= 8; ++step)
        QTest::mouseMove(window, grip + (edge - grip) * step / 8);
    QTRY_VERIFY_WITH_TIMEOUT(!pawn.isScrollingView(), 15000);
    // Stopped, it tells a screen reader nothing more while it is held there.
    startListening();
    const bool told = QTest::qWaitFor([] { return !heard.isEmpty(); }, 300);
    stopListening();
    QVERIFY2(!told, qPrintable(heard.value(0).source + QLatin1Char(' ') + heard.value(0).text));

    // What there is to see without the piece: every other window, and the board from its top left
    // corner; the view shows its edge on the side held against.
    QRect others;
    for (const QMdiSubWindow *child : area->subWindowList()) {
        if (child != &pawn && child->isVisible())
            others |= child->geometry();
    }
    const QRect shown = viewport->rect();
    const QPoint origin = area->origin();
    const QString where = QStringLiteral("view %1,%2 %3x%4 over windows %5,%6 to %7,%8")
                              .arg(-origin.x())
                              .arg(-origin.y())
                              .arg(shown.width())
                              .arg(shown.height())
                              .arg(others.left() - origin.x())
                              .arg(others.top() - origin.y())
                              .arg(others.right() - origin.x())
                              .arg(others.bottom() - origin.y());
    if (towards.x() > 0)
        QVERIFY2(std::max(others.right(), origin.x() + shown.width() - 1) == shown.right(),
                 qPrintable(where));
    if (towards.y() > 0)
        QVERIFY2(std::max(others.bottom(), origin.y() + shown.height() - 1) == shown.bottom(),
                 qPrintable(where));
    if (towards.x() < 0)
        QVERIFY2(origin.x() == 0, qPrintable(where));
    if (towards.y() < 0)
        QVERIFY2(origin.y() == 0, qPrintable(where));

    // From there the view stays where it stopped, whatever the piece does.
    const QPoint stopped(across->value(), down->value());
    QPoint at = edge;
    if (overTray) {
        const QPoint trayCentre = tray.mapTo(&board.frame(), tray.rect().center());
        const QPoint pawnCentre = pawn.mapTo(&board.frame(), pawn.rect().center());
        at = edge + trayCentre - pawnCentre;
        for (int step = 1; step <= 6; ++step) {
            QTest::mouseMove(window, edge + (at - edge) * step / 6);
            QCOMPARE(QPoint(across->value(), down->value()), stopped);
        }
    }
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, at);
    board.settle();
    QCOMPARE(QPoint(across->value(), down->value()), stopped);
    if (overTray)
        QVERIFY2(tray.geometry().contains(pawn.geometry().center()), qPrintable(where));
}

void TestScreens::focusRingStandsOut_data()
{
    QTest::addColumn<QString>("square");
    QTest::addColumn<QPoint>("topLeft"); // the square's corner on the board picture
    QTest::newRow("light square") << "d5" << QPoint(270, 373);
    QTest::newRow("dark square") << "e5" << QPoint(341, 373);
}

// The cursor as a focus indicator at the screen's scale: all around a light and a dark square, a
// band of at least 2 pixels of the player's (more of the screen's) at 3 : 1 against the board.
void TestScreens::focusRingStandsOut()
{
    QFETCH(QString, square);
    QFETCH(QPoint, topLeft);
    BoardFixture board;
    const auto shot = [&] {
        return board.frame().grab().toImage().convertToFormat(QImage::Format_RGB32);
    };
    const QImage unfocused = shot();
    board.play(square);
    QVERIFY(board.cursor().isDrawn());
    const QImage focused = shot();
    toolkit::MdiClientArea *area = board.frame().clientArea();
    const qreal ratio = focused.devicePixelRatio();
    const QRect onFrame(area->viewport()->mapTo(&board.frame(), area->origin() + topLeft),
                        QSize(70, 70));
    const QRect inPixels(QPointF(onFrame.topLeft() * ratio).toPoint(),
                         QSizeF(onFrame.size() * ratio).toSize());
    const QString gap = focusRingGap(unfocused, focused, inPixels, int(2 * ratio));
    QVERIFY2(gap.isEmpty(), qPrintable(gap));
}

// A scroll of the view moves every window, and no piece's place: a screen reader hears nothing.
void TestScreens::scrollTellsNothing()
{
    BoardFixture board;
    toolkit::MdiClientArea *area = board.frame().clientArea();
    QScrollBar *across = area->horizontalScrollBar(), *down = area->verticalScrollBar();
    // Once the start's words are told.
    startListening();
    QTRY_VERIFY(!lastSpoken().isEmpty());
    heard.clear();
    for (int step = 0; step < 20; ++step) {
        QScrollBar *bar = step % 2 ? across : down;
        bar->setValue(step % 4 < 2 ? bar->maximum() : bar->minimum());
        QCoreApplication::processEvents();
    }
    stopListening();
    QStringList told;
    for (const Heard &event : std::as_const(heard))
        told << event.source + QLatin1Char(' ') + event.text;
    QVERIFY2(told.isEmpty(), qPrintable(told.join(QLatin1String(", "))));
}

// F6 into the panel with nothing in it to take the keyboard: the panel's caption bar, which turns
// active, is in view, wherever the player left the view.
void TestScreens::f6ShowsThePanelsCaptionBar()
{
    BoardFixture board;
    toolkit::MdiClientArea *area = board.frame().clientArea();
    // Once the area has laid out its scroll bars.
    for (QScrollBar *bar : {area->horizontalScrollBar(), area->verticalScrollBar()})
        QTRY_COMPARE(bar->isVisible(), bar->maximum() > bar->minimum());
    area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->minimum());
    board.play(QStringLiteral("F6"));
    QCOMPARE(board.activeWindow(), QStringLiteral("Form1"));
    toolkit::ChildForm &panel = board.window(u"Form1");
    const QRect caption(panel.mapTo(area->viewport(), QPoint()),
                        QSize(panel.width(), panel.surface()->mapTo(&panel, QPoint()).y()));
    QVERIFY2(area->viewport()->rect().contains(caption),
             qPrintable(QStringLiteral("caption bar %1,%2 %3x%4 in a view of %5x%6")
                            .arg(caption.x())
                            .arg(caption.y())
                            .arg(caption.width())
                            .arg(caption.height())
                            .arg(area->viewport()->width())
                            .arg(area->viewport()->height())));
}

// What is larger than the view and begins above and left of it is scrolled to once, until its
// top left corner shows, the same way for whatever takes the keyboard and for the cursor.
void TestScreens::tallTargetShowsItsTopLeftFirst()
{
    BoardFixture board;
    toolkit::MdiClientArea *area = board.frame().clientArea();
    QScrollBar *across = area->horizontalScrollBar(), *down = area->verticalScrollBar();
    for (QScrollBar *bar : {across, down})
        bar->setValue((bar->minimum() + bar->maximum()) / 2);
    const QPoint before(across->value(), down->value());
    const QRect view = area->viewport()->rect();
    area->scrollIntoView(QRect(view.topLeft() - QPoint(10, 10), view.size() + QSize(40, 40)));
    const QPoint expected(std::max(across->minimum(), before.x() - 10),
                          std::max(down->minimum(), before.y() - 10));
    QCOMPARE(QPoint(across->value(), down->value()), expected);
}

void TestScreens::readingsFitBesideCursor_data()
{
    QTest::addColumn<QString>("square");
    QTest::addColumn<QString>("reading");
    QTest::addColumn<int>("lines"); // the most it may take
    for (const char *square : {"e5", "a1", "j1", "a10", "j10", "e4"}) {
        QTest::addRow("help on %s", square) << square << "F1" << 16;
        QTest::addRow("position on %s", square) << square << "P" << 5;
    }
}

void TestScreens::readingsFitBesideCursor()
{
    QFETCH(QString, square);
    QFETCH(QString, reading);
    QFETCH(int, lines);
    BoardFixture board;
    board.play(square + QLatin1Char(' ') + reading);
    const auto *cursor =
        board.frame().findChild<board::SquareCursor *>(QStringLiteral("SquareCursor"));
    QTRY_COMPARE(cursor->square().name(), square);
    const auto *note = board.frame().findChild<QLabel *>(QStringLiteral("SquareCursorNote"));
    QVERIFY(note && note->isVisible() && !note->text().isEmpty());
    // Whole inside the view, clear of the cursor's square, and read in a few lines.
    QWidget *viewport = board.frame().clientArea()->viewport();
    const QRect view(viewport->mapTo(&board.frame(), QPoint()), viewport->size());
    const QString where = QStringLiteral("note %1,%2 %3x%4 in view %5,%6 %7x%8")
                              .arg(note->x())
                              .arg(note->y())
                              .arg(note->width())
                              .arg(note->height())
                              .arg(view.x())
                              .arg(view.y())
                              .arg(view.width())
                              .arg(view.height());
    QVERIFY2(view.contains(note->geometry()), qPrintable(where));
    QVERIFY2(!note->geometry().intersects(cursor->geometry().adjusted(3, 3, -3, -3)),
             qPrintable(where));
    QVERIFY2(note->height() <= lines * note->fontMetrics().lineSpacing() + 12, qPrintable(where));
}

QTEST_MAIN(TestScreens)
#include "tst_screens.moc"
