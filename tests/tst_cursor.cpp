// The keys' cursor as drawn: its frame on the pixels and on the screen as flushed, a carried
// piece that looks lifted, the cursor over the panel and hidden while the keyboard is elsewhere,
// a full tray's captions, and the focus shown on a picture of the panel.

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

class TestCursor : public ListeningTest
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void carriedPieceLooksLifted();
    void cursorShownOverPanel();
    void cursorHiddenWhileKeyboardElsewhere();
    void fullTrayKeepsCaptionsReadable();
    void cursorDrawnOnlyForKeys_data();
    void cursorDrawnOnlyForKeys();
    void focusedPictureBoxShowsFocus();
};

void TestCursor::initTestCase()
{
    toolkit::setUpApplication(*qApp);
}

void TestCursor::carriedPieceLooksLifted()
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

void TestCursor::cursorShownOverPanel()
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
    // h5's corner on the board picture, under the panel: the cursor's dark band just inside
    // that light square, drawn over the panel.
    const QPoint h5(552, 373);
    QVERIFY(at(h5 + QPoint(1, 30)) != text);
    board.play(QStringLiteral("h5"));
    QTRY_COMPARE(at(h5 + QPoint(1, 30)), text);
    // A piece carried beneath the panel looks carried there: the band of the selection colour.
    board.play(QStringLiteral("h2 Space Up Up Up"));
    QCOMPARE(board.cursor().square().name(), QStringLiteral("h5"));
    QTRY_COMPARE(at(h5 + QPoint(3, 30)), selection);
    // And where g5 shows left of the panel, the cursor is drawn there too.
    board.play(QStringLiteral("Escape g5"));
    QTRY_COMPARE(at(QPoint(481 - 2, 373 + 30)), text);
}

void TestCursor::cursorHiddenWhileKeyboardElsewhere()
{
    BoardFixture board;
    board.play(QStringLiteral("e4"));
    QVERIFY(board.cursor().isDrawn());
    board.play(QStringLiteral("F6"));
    QCOMPARE(board.activeWindow(), QStringLiteral("Form1"));
    QVERIFY(!board.cursor().isDrawn());
    QVERIFY(!board.cursor().isShown());
    // The keys that work from anywhere and show the cursor on the board leave it hidden there.
    board.play(QStringLiteral("Ctrl+Z Ctrl+Y F1"));
    QCOMPARE(board.activeWindow(), QStringLiteral("Form1"));
    QVERIFY(!board.cursor().isShown());
    // Back on the board it shows at once, where the keys left it.
    board.play(QStringLiteral("F6"));
    QVERIFY(board.cursor().isDrawn());
    QCOMPARE(board.cursor().square().name(), QStringLiteral("e4"));
    board.play(QStringLiteral("Down"));
    QVERIFY(board.cursor().isDrawn());
    QCOMPARE(board.cursor().square().name(), QStringLiteral("e3"));
}

void TestCursor::fullTrayKeepsCaptionsReadable()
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

void TestCursor::cursorDrawnOnlyForKeys_data()
{
    QTest::addColumn<QString>("square");
    QTest::addColumn<QPoint>("topLeft"); // the square's corner on the board picture
    QTest::addColumn<bool>("lightSquare");
    QTest::newRow("dark square, empty") << "a5" << QPoint(59, 373) << false;
    QTest::newRow("light square, empty") << "b5" << QPoint(129, 373) << true;
    QTest::newRow("under a dark pawn") << "e9" << QPoint(341, 91) << false;
    QTest::newRow("under a light rook") << "j1" << QPoint(693, 654) << true;
}

void TestCursor::cursorDrawnOnlyForKeys()
{
    QFETCH(QString, square);
    QFETCH(QPoint, topLeft);
    QFETCH(bool, lightSquare);
    BoardFixture board;
    const QImage before = board.frame().grab().toImage();
    board.play(square);
    QTRY_VERIFY(board.cursor().isShown());
    QTRY_COMPARE(board.cursor().square().name(), square);
    // In the colours of the scheme's text and text background: the dark band just inside a
    // light square's corner and the light one just outside, the other way round on a dark one.
    const QImage drawn = board.frame().grab().toImage();
    const QColor dark = board.frame().palette().color(QPalette::Text);
    const QColor light = board.frame().palette().color(QPalette::Base);
    for (const QPoint offset : {QPoint(-2, -2), QPoint(30, -1), QPoint(-1, 30)})
        QCOMPARE(drawn.pixelColor(topLeft + offset), lightSquare ? light : dark);
    for (const QPoint offset : {QPoint(1, 1), QPoint(30, 0), QPoint(0, 30)})
        QCOMPARE(drawn.pixelColor(topLeft + offset), lightSquare ? dark : light);
    // A press of the mouse hides it: the board is again exactly as the start-up drew it.
    board.click(QPoint(1500, 900));
    QVERIFY(!board.cursor().isShown());
    QCOMPARE(board.frame().grab().toImage(), before);
}

void TestCursor::focusedPictureBoxShowsFocus()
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

QTEST_MAIN(TestCursor)
#include "tst_cursor.moc"
