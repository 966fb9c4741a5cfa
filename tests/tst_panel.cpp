// The information panel: its controls, its three switches, the new game, focus and the rules
// text, driven with real mouse and key events.

#include "board/announcer.h"
#include "boardfixture.h"
#include "layout.h"
#include "panel/rulestext.h"
#include "testpolicy.h"
#include "toolkit/application.h"
#include "toolkit/controls.h"
#include "toolkit/label.h"

#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QWindow>

#include <set>

namespace {

using Names = std::set<QString>;

// The set sorts its names and drops repeats, so the order in which a list is typed here has no
// bearing on a later comparison.
Names names(std::initializer_list<const char *> list)
{
    Names result;
    for (const char *name : list)
        result.insert(QString::fromLatin1(name));
    return result;
}

// What each switch shows, closed and open.
const Names kAlwaysShown = names({"Label9", "Label10"});
const Names kNewPiecesClosed = names({"Label1"});
// Label2, the label that closes this switch, belongs to the open set, while its opener Label1
// belongs to the closed one. Label5 and Label6 pair with Label3 and Label4 in the same way, so
// flipping a switch swaps one whole set for the other.
const Names kNewPiecesOpen =
    names({"Label2", "Text1", "Picture3", "Picture4", "Picture5", "Picture6", "Label7", "Label8"});
const Names kShortClosed = names({"Label3"});
const Names kShortOpen = names({"Label5", "Picture1"});
const Names kLongClosed = names({"Label4"});
const Names kLongOpen = names({"Label6", "Picture2"});

// Collects the object names of the controls on the panel's surface that are now shown, in a form
// that can be held against expectedControls().
Names visibleControls(toolkit::ChildForm &panel)
{
    Names shown;
    // Direct children only: a text box brings inner widgets of its own, such as its viewport and
    // scroll bars, and these would otherwise turn up as extra names.
    for (QWidget *control : panel.surface()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        // The text that tells a screen reader what the panel's keys did is none of its controls.
        if (control->isVisibleTo(panel.surface()) &&
            control->objectName() != QLatin1String(board::Announcer::kTellingText))
            shown.insert(control->objectName());
    }
    return shown;
}

// Builds the full set for one combination of switches, so that a control wrongly left visible
// fails a test just as a missing one does. For (false, true, false) the result is Label9 and
// Label10, then Label1, then Label5 and Picture1, then Label4.
Names expectedControls(bool newPieces, bool shortCastling, bool longCastling)
{
    Names expected = kAlwaysShown;
    for (const Names &part :
         {newPieces ? kNewPiecesOpen : kNewPiecesClosed, shortCastling ? kShortOpen : kShortClosed,
          longCastling ? kLongOpen : kLongClosed})
        expected.insert(part.begin(), part.end());
    return expected;
}

// Joins the names in the set's sorted order, so equal sets give equal strings and a failed
// QCOMPARE prints both lists in readable form. The order is by text, which puts Label10 before
// Label2.
QString describe(const Names &set)
{
    return QStringList(set.begin(), set.end()).join(QLatin1Char(' '));
}

// The rules text as the player reads it, typed here independently, in Windows-1252 with CR LF.
const QByteArray kRulesBytes = "Este juego de Ajedrez Zorvel consta de \r\n"
                               "cuatro piezas m\xe1s por jugador que en el \r\n"
                               "ajedrez tradicional. Por cada jugador van \r\n"
                               "dos peones  mas y dos piezas llamadas \r\n"
                               "Alfilobalo y Torrebalo. El movimiento del \r\n"
                               "Alfilobalo es tanto de Alfil como Caballo, y \r\n"
                               "el Torrebalo tiene movimiento de Torre y \r\n"
                               "Caballo,  siempre y cuando, tal como en \r\n"
                               "el ajedrez tradicional, lo permita la \r\n"
                               "posici\xf3n. Es de destacar que el Alfilobalo \r\n"
                               "puede ser un Alfil que act\xfa"
                               "a en \r\n"
                               "diagonales Negras o Blancas pues el \r\n"
                               "movimiento de Caballo le permite ese \r\n"
                               "cambio. De la misma manera el \r\n"
                               "Torrebalo , al actuar como Caballo, \r\n"
                               "puede cambiar de columnas y filas . Es \r\n"
                               "necesario aclarar que el Alfilobalo puede \r\n"
                               "optar por ser Caballo o Alfil seg\xfan la \r\n"
                               "voluntad del jugador, as\xed tambi\xe9n el \r\n"
                               "Torrebalo puede asumir el car\xe1"
                               "cter de \r\n"
                               "Torre o Caballo cuando el jugador lo \r\n"
                               "considere necesario. El nombre Ajedrez \r\n"
                               "Zorvel es en honor a Quintaval.  \r\n"
                               "Para mayor informaci\xf3n vea el video \r\n"
                               "publicado en Youtube con el titulo Ajedrez \r\n"
                               "Zorvel o env\xed"
                               "eme un Mail con sus dudas: \r\n"
                               "ajedrez.zorvel@example.com \r\n";

// Windows-1252 agrees with Latin-1 outside 0x80 to 0x9F, which these texts never use.
QByteArray toWindows1252(const QString &text)
{
    // A character outside the shared range makes the whole result empty instead of being replaced
    // by a question mark. The comparison with the non-empty expected bytes then fails, where a
    // silent replacement could hide which text was at fault.
    for (QChar c : text) {
        if (c.unicode() > 0xFF || (c.unicode() >= 0x80 && c.unicode() < 0xA0))
            return {};
    }
    return text.toLatin1();
}

} // namespace

// Each test that drives the panel builds its own BoardFixture, so open switches, moved pieces and
// typed text do not carry over to the next test or data row. A slot whose name ends in _data fills
// the table for the slot of the same name, which Qt Test then runs once per row.
class TestPanel : public PolicyTest
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void switchTransitions_data();
    void switchTransitions();
    void clickNeedsPressAndReleaseOnLabel_data();
    void clickNeedsPressAndReleaseOnLabel();
    void doubleClickFlipsSwitchOnce_data();
    void doubleClickFlipsSwitchOnce();
    void clickOnInactivePanelRaisesItAndRunsHandler();
    void newGameReturnsEveryPiece();
    void newGameWithPiecesInPlaceChangesNothing();
    void typedTextSurvivesClosing();
    void focusAndTabOrder();
    void showingControlsLeavesFocus_data();
    void showingControlsLeavesFocus();
    void rulesTextContextMenuInSpanish();
    void clickableLabelsShowPointingHand_data();
    void clickableLabelsShowPointingHand();
    void controlsStackedAsDefined();
    void labelsAsPublished_data();
    void labelsAsPublished();
    void picturesClippedToTheirBoxes_data();
    void picturesClippedToTheirBoxes();
    void rulesTextByteForByte();
    void rulesTextScrollsToItsEnd();
};

// Qt Test calls this once before the other slots, so the application is set up before the first
// board is built.
void TestPanel::initTestCase()
{
    toolkit::setUpApplication(*qApp);
}

void TestPanel::switchTransitions_data()
{
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<bool>("newPieces");
    QTest::addColumn<bool>("shortCastling");
    QTest::addColumn<bool>("longCastling");
    // SkipEmptyParts matters for the "start" row: splitting an empty string without it gives a
    // list holding one empty name, and the test would then look for a control with no name. With
    // it the list is empty and nothing is clicked.
    auto row = [](const char *name, const char *clicks, bool a, bool b, bool c) {
        QTest::newRow(name) << QString::fromLatin1(clicks).split(QLatin1Char(' '),
                                                                 Qt::SkipEmptyParts)
                            << a << b << c;
    };
    // Every one of the eight states, reached by opening.
    row("start", "", false, false, false);
    row("open A", "Label1", true, false, false);
    row("open B", "Label3", false, true, false);
    row("open C", "Label4", false, false, true);
    row("open A B", "Label1 Label3", true, true, false);
    // The clicks come in a different order from the columns here, since the state reached must not
    // depend on which switch was opened first.
    row("open A C", "Label4 Label1", true, false, true);
    row("open B C", "Label3 Label4", false, true, true);
    row("open A B C", "Label1 Label3 Label4", true, true, true);
    // Closing one switch leaves the others as they are.
    row("close A", "Label1 Label2", false, false, false);
    row("close B", "Label3 Label5", false, false, false);
    row("close C", "Label4 Label6", false, false, false);
    // Traced: Label1, Label3 and Label4 open all three switches, then Label5 closes the second,
    // which leaves true, false, true.
    row("A B C, close B", "Label1 Label3 Label4 Label5", true, false, true);
    row("A B C, close B then C", "Label1 Label3 Label4 Label5 Label6", true, false, false);
    row("B C, close C", "Label3 Label4 Label6", false, true, false);
    row("A B C, close A", "Label1 Label3 Label4 Label2", false, true, true);
    // The first three clicks open the switches, the next three close them, and the last three open
    // them again in another order, so a switch that worked only once would be caught.
    row("all open and shut twice", "Label1 Label3 Label4 Label2 Label5 Label6 Label4 Label1 Label3",
        true, true, true);
}

// Plays a row's clicks with the mouse, then compares everything visible on the panel with the
// state the row names.
void TestPanel::switchTransitions()
{
    QFETCH(QStringList, clicks);
    QFETCH(bool, newPieces);
    QFETCH(bool, shortCastling);
    QFETCH(bool, longCastling);
    BoardFixture board;
    toolkit::ChildForm &panel = board.window(u"Form1");
    for (const QString &name : clicks) {
        auto &label = panel.control<toolkit::Label>(name);
        // A click is sent to a point and not to a label, so a hidden label would pass it to
        // whatever lies there. This check stops a row whose clicks are out of order, such as
        // Label2 before Label1.
        QVERIFY2(label.isVisible(), qPrintable(name + QLatin1String(" cannot be clicked")));
        // Mouse events go to the frame's window, so a point inside a control has to be mapped to
        // the frame's coordinates first.
        board.click(label.mapTo(&board.frame(), label.rect().center()));
    }
    const Names expected = expectedControls(newPieces, shortCastling, longCastling);
    QCOMPARE(describe(visibleControls(panel)), describe(expected));
    // With both diagrams open the long castling lies in front, and each switch still has
    // exactly one label shown.
    QCOMPARE(panel.control<toolkit::Label>(QStringLiteral("Label1")).Visible(),
             newPieces ? toolkit::kFalse : toolkit::kTrue);
}

// The last column says whether the gesture counts as a click. Just the first row does: left
// button, with both the press and the release on the label.
void TestPanel::clickNeedsPressAndReleaseOnLabel_data()
{
    QTest::addColumn<bool>("pressOn");
    QTest::addColumn<bool>("releaseOn");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<bool>("clicks");
    QTest::newRow("pressed and released on it") << true << true << Qt::LeftButton << true;
    QTest::newRow("released beside it") << true << false << Qt::LeftButton << false;
    QTest::newRow("pressed beside it") << false << true << Qt::LeftButton << false;
    QTest::newRow("right button") << true << true << Qt::RightButton << false;
}

void TestPanel::clickNeedsPressAndReleaseOnLabel()
{
    QFETCH(bool, pressOn);
    QFETCH(bool, releaseOn);
    QFETCH(Qt::MouseButton, button);
    QFETCH(bool, clicks);
    BoardFixture board;
    toolkit::ChildForm &panel = board.window(u"Form1");
    auto &label = panel.control<toolkit::Label>(QStringLiteral("Label1"));
    board.click(board.clientPoint(panel)); // the panel active, so that only the label is clicked
    const QPoint on = label.mapTo(&board.frame(), label.rect().center());
    // Same column as the label's centre, but 100 pixels below its top edge, which takes the point
    // off the label while it stays in line with it.
    const QPoint beside = label.mapTo(&board.frame(), QPoint(label.width() / 2, 100));
    QWindow *window = board.frame().windowHandle();

    // The events are sent one by one because the fixture's click() takes a single point. Qt
    // delivers a release to the widget that took the press, even when the pointer has left it, so
    // the label itself has to notice that the release fell outside.
    QTest::mouseMove(window, pressOn ? on : beside);
    QTest::mousePress(window, button, Qt::NoModifier, pressOn ? on : beside);
    QTest::mouseMove(window, releaseOn ? on : beside);
    QTest::mouseRelease(window, button, Qt::NoModifier, releaseOn ? on : beside);
    // The two checks look at both halves of the switch: a click that counts hides Label1 and shows
    // Text1, and one that does not leaves Label1 visible and Text1 hidden.
    QCOMPARE(label.isVisible(), !clicks);
    QCOMPARE(panel.Item(QStringLiteral("Text1"), 1).isVisible(), clicks);
}

void TestPanel::doubleClickFlipsSwitchOnce_data()
{
    QTest::addColumn<QString>("opener");
    QTest::addColumn<QString>("closer");
    QTest::newRow("new pieces") << "Label1"
                                << "Label2";
    QTest::newRow("short castling") << "Label3"
                                    << "Label5";
    QTest::newRow("long castling") << "Label4"
                                   << "Label6";
}

// A double click contains two presses at one point. If the second counted as a click of its own,
// it would hit the closing label that has just appeared and undo the first, and the switch would
// seem not to react.
void TestPanel::doubleClickFlipsSwitchOnce()
{
    QFETCH(QString, opener);
    QFETCH(QString, closer);
    BoardFixture board;
    toolkit::ChildForm &panel = board.window(u"Form1");
    auto &open = panel.control<toolkit::Label>(opener);
    auto &close = panel.control<toolkit::Label>(closer);
    // Where the two labels overlap, so that the second click lands on the label just shown.
    const QRect both = open.geometry() & close.geometry();
    // Both geometries are relative to the surface that holds the labels, so the shared point is
    // mapped from the surface and not from either label.
    const QPoint at = panel.surface()->mapTo(&board.frame(), both.center());

    board.doubleClick(at);
    QVERIFY(!open.isVisible());
    QVERIFY(close.isVisible());
    // The same point now lies on the closing label, so the second double click tests the way back,
    // again with a single flip.
    board.doubleClick(at);
    QVERIFY(open.isVisible());
    QVERIFY(!close.isVisible());
}

// One click on a window in the background must do two things at once: bring the panel to the front
// and count as a click on the label beneath the pointer. A click spent on activation alone would
// leave Label1 visible.
void TestPanel::clickOnInactivePanelRaisesItAndRunsHandler()
{
    BoardFixture board;
    toolkit::ChildForm &panel = board.window(u"Form1");
    toolkit::ChildForm &queen = board.window(u"Dialog34");
    auto &label = panel.control<toolkit::Label>(QStringLiteral("Label1"));

    // The queen lies over the left part of the label, and is the active window.
    const QPoint labelLeft = label.mapTo(&board.frame(), QPoint(0, 0));
    // The drag moves the queen and also makes it the active window, which the next check confirms.
    // Without that the panel might already be active and the test would prove nothing.
    board.drag(board.captionPoint(queen), labelLeft + QPoint(30, -10));
    QCOMPARE(board.activeWindow(), QStringLiteral("Dialog34"));
    QVERIFY(queen.geometry().intersects(QRect(labelLeft, label.size())));

    // Twenty pixels in from the label's right end, because the queen covers the left part and
    // would take a click made there.
    board.click(label.mapTo(&board.frame(), QPoint(label.width() - 20, label.height() / 2)));
    QCOMPARE(board.activeWindow(), QStringLiteral("Form1"));
    // The stacking order runs from back to front, so the last entry is the window on top.
    QCOMPARE(board.stackingOrder().constLast(), QStringLiteral("Form1"));
    QVERIFY(!label.isVisible());
    QVERIFY(panel.Item(QStringLiteral("Text1"), 1).isVisible());
}

// Scatters eleven pieces, clicks Label9 and expects every piece of the published table back on its
// own corner, with the other windows left where they were.
void TestPanel::newGameReturnsEveryPiece()
{
    BoardFixture board;
    toolkit::ChildForm &panel = board.window(u"Form1");
    toolkit::ChildForm &tray = board.window(u"Dialog40");
    const QPoint trayPoint = tray.mapTo(&board.frame(), QPoint(150, 60));
    const QPoint panelPoint = panel.mapTo(&board.frame(), QPoint(400, 200));
    // Onto other squares, piled, onto the tray, onto the panel, off the board, between squares.
    const std::pair<const char16_t *, QPoint> moves[] = {
        {u"Dialog24", QPoint(0, -142)}, {u"Dialog14", QPoint(0, 142)},
        {u"Dialog1", QPoint(71, 142)},  {u"Dialog16", QPoint(71, 142)},
        {u"Dialog8", QPoint(-71, 213)}, {u"Dialog35", QPoint(0, -250)},
        {u"Dialog29", QPoint(60, 100)}, {u"Dialog3", QPoint(20, 33)},
        {u"Dialog9", QPoint(90, 300)}, // onto the white ground right of the board
    };
    // These pieces are dragged by an offset from where their caption is now. The two in the next
    // loop are dropped at fixed points inside the tray and the panel.
    for (const auto &[name, delta] : moves) {
        toolkit::ChildForm &piece = board.window(name);
        board.drag(board.captionPoint(piece), board.captionPoint(piece) + delta);
    }
    for (const auto &[name, target] :
         {std::pair(u"Dialog30", trayPoint), std::pair(u"Dialog5", panelPoint)}) {
        toolkit::ChildForm &piece = board.window(name);
        board.drag(board.captionPoint(piece), target);
    }
    // Counts the pieces that are away from their starting corners before the new game begins, so
    // that the later check cannot pass merely because the drags failed.
    const auto offSquare = std::ranges::count_if(kPublishedPieces, [&](const auto &piece) {
        return board.window(QString::fromLatin1(piece.window)).pos() != piece.corner;
    });
    // Nine pieces moved by an offset and two dropped at fixed points make eleven. A drag that left
    // its piece in place would lower the count.
    QCOMPARE(offSquare, 11);
    QVERIFY(board.window(u"Dialog5").geometry().intersects(panel.geometry()));

    // The click raises the panel; the new game changes no stacking and no activation.
    QStringList expectedOrder = board.stackingOrder();
    expectedOrder.removeOne(QStringLiteral("Form1"));
    expectedOrder.append(QStringLiteral("Form1"));
    auto &newGame = panel.control<toolkit::Label>(QStringLiteral("Label9"));
    board.click(newGame.mapTo(&board.frame(), QPoint(newGame.width() - 15, newGame.height() / 2)));

    // Goes through the whole table and not just the pieces that were moved, so a new game that
    // disturbed an untouched piece would fail too.
    for (const PublishedPiece &piece : kPublishedPieces) {
        toolkit::ChildForm &window = board.window(QString::fromLatin1(piece.window));
        QVERIFY2(window.pos() == piece.corner, piece.window);
        QVERIFY(window.isVisible());
    }
    QCOMPARE(board.stackingOrder(), expectedOrder);
    QCOMPARE(board.activeWindow(), QStringLiteral("Form1"));
    // The panel and the tray are windows on the same board but not pieces, so the new game must
    // leave their positions alone.
    QCOMPARE(panel.pos(), QPoint(800, 27));
    QCOMPARE(tray.pos(), QPoint(800, 607));
}

void TestPanel::newGameWithPiecesInPlaceChangesNothing()
{
    BoardFixture board;
    toolkit::ChildForm &panel = board.window(u"Form1");
    // Makes the panel active before anything is recorded. Otherwise the first click on Label9
    // would raise it, and the order and the picture would differ for a reason that has nothing to
    // do with the new game.
    board.click(board.clientPoint(panel));
    const QStringList order = board.stackingOrder();
    const QImage before = board.frame().grab().toImage();
    auto &newGame = panel.control<toolkit::Label>(QStringLiteral("Label9"));
    board.click(newGame.mapTo(&board.frame(), newGame.rect().center()));
    // The second click starts a new game straight after another, which must have as little effect
    // as the first.
    board.click(newGame.mapTo(&board.frame(), newGame.rect().center()));
    QCOMPARE(board.stackingOrder(), order);
    // Compares the whole frame pixel by pixel, so even a small change in a caption or a label
    // would show.
    QCOMPARE(board.frame().grab().toImage(), before);
}

void TestPanel::typedTextSurvivesClosing()
{
    BoardFixture board;
    toolkit::ChildForm &panel = board.window(u"Form1");
    auto &open = panel.control<toolkit::Label>(QStringLiteral("Label1"));
    auto &close = panel.control<toolkit::Label>(QStringLiteral("Label2"));
    // The reference is taken while the text box is still hidden and is used through opening,
    // closing and reopening. The switch therefore has to hide and show one and the same control,
    // not build a new one.
    toolkit::TextBox &text = panel.Item(QStringLiteral("Text1"), 1);

    board.click(open.mapTo(&board.frame(), open.rect().center()));
    board.click(text.viewport()->mapTo(&board.frame(), QPoint(10, 5)));
    // The focus may arrive only after further events are handled, so the check retries for a
    // while. Keys sent too early would miss the text box.
    QTRY_COMPARE(QApplication::focusWidget(), &text);
    // The click left the cursor somewhere in the first line. Ctrl+Home moves it to the very start,
    // so the typed words come right before "Este juego".
    QTest::keyClick(board.frame().windowHandle(), Qt::Key_Home, Qt::ControlModifier);
    for (char c : std::string_view("Hola! "))
        QTest::keyClick(board.frame().windowHandle(), c);
    const QString edited = text.toPlainText();
    QVERIFY(edited.startsWith(QStringLiteral("Hola! Este juego")));

    board.click(close.mapTo(&board.frame(), close.rect().center()));
    QVERIFY(!text.isVisible());
    board.click(open.mapTo(&board.frame(), open.rect().center()));
    QVERIFY(text.isVisible());
    QCOMPARE(text.toPlainText(), edited);
}

// Checks that the panel gives no control the focus when it is activated, then walks the Tab key
// once round all its stops.
void TestPanel::focusAndTabOrder()
{
    BoardFixture board;
    toolkit::ChildForm &panel = board.window(u"Form1");
    // Activating the panel at start gives the focus to none of its controls.
    board.click(panel.surface()->mapTo(&board.frame(), QPoint(20, 520)));
    QCOMPARE(board.activeWindow(), QStringLiteral("Form1"));
    // isAncestorOf() is false for the widget itself, so focus on the surface passes here. Focus on
    // a control inside it does not.
    QVERIFY(!QApplication::focusWidget() ||
            !panel.surface()->isAncestorOf(QApplication::focusWidget()));

    // Tab passes over hidden controls, so all three switches are opened first to bring the text
    // and all six pictures into the round.
    for (const char *name : {"Label1", "Label3", "Label4"}) {
        auto &label = panel.control<toolkit::Label>(QString::fromLatin1(name));
        board.click(label.mapTo(&board.frame(), label.rect().center()));
    }
    toolkit::TextBox &text = panel.Item(QStringLiteral("Text1"), 1);
    board.click(text.viewport()->mapTo(&board.frame(), QPoint(20, text.viewport()->height() - 10)));
    QTRY_COMPARE(QApplication::focusWidget(), &text);

    QStringList visited;
    // Seven steps cover six pictures and the return to Text1. This shows that the round is closed,
    // that no label is a stop, and that the text box lets Tab through instead of inserting it.
    for (int i = 0; i < 7; ++i) {
        QTest::keyClick(board.frame().windowHandle(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, QStringList({"Picture1", "Picture2", "Picture3", "Picture4", "Picture5",
                                   "Picture6", "Text1"}));
    // Rules out focus by mouse click as well, which the walk with the Tab key could not show.
    for (auto *label : panel.surface()->findChildren<toolkit::Label *>())
        QCOMPARE(label->focusPolicy(), Qt::NoFocus);
}

void TestPanel::showingControlsLeavesFocus_data()
{
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<bool>("tab"); // into the text by the Tab key, or else by a click
    QTest::newRow("new pieces") << QStringList{"Label1"} << false;
    QTest::newRow("new pieces, tab") << QStringList{"Label1"} << true;
    QTest::newRow("short castling, then new pieces") << QStringList{"Label3", "Label1"} << false;
    QTest::newRow("long castling, then new pieces") << QStringList{"Label4", "Label1"} << false;
    QTest::newRow("all three") << QStringList{"Label1", "Label3", "Label4"} << true;
}

// Opening a switch shows controls that can take the focus, but keys typed afterwards must not land
// in them. The first half types after each click and expects the rules text unchanged; the second
// half enters the text on purpose and expects the same kind of key to work.
void TestPanel::showingControlsLeavesFocus()
{
    QFETCH(QStringList, clicks);
    QFETCH(bool, tab);
    BoardFixture board;
    toolkit::ChildForm &panel = board.window(u"Form1");
    toolkit::TextBox &text = panel.Item(QStringLiteral("Text1"), 1);
    // Read while the text box is still hidden, as the reference for both comparisons below.
    const QString rules = text.toPlainText();
    QWindow *window = board.frame().windowHandle();
    for (const QString &name : clicks) {
        auto &label = panel.control<toolkit::Label>(name);
        board.click(label.mapTo(&board.frame(), label.rect().center()));
        for (char c : std::string_view("xy "))
            QTest::keyClick(window, c);
        // Backspace and Delete would remove characters if the text had the focus, so the test
        // catches lost text as well as added text.
        QTest::keyClick(window, Qt::Key_Backspace);
        QTest::keyClick(window, Qt::Key_Delete);
        // No control has the focus: the panel, or its surface, may.
        QWidget *focus = QApplication::focusWidget();
        // Checked after every click in the row, so the failure names the control that took the
        // focus at that step.
        QVERIFY2(!focus || focus == panel.surface() || !panel.surface()->isAncestorOf(focus),
                 qPrintable(focus ? focus->objectName() : QString()));
    }
    QVERIFY(text.isVisible());
    QCOMPARE(text.toPlainText(), rules);

    // A click into the text, or the Tab key, lets the keys in.
    if (tab)
        QTest::keyClick(window, Qt::Key_Tab);
    else
        board.click(text.viewport()->mapTo(
            &board.frame(), QPoint(text.viewport()->width() - 20, text.viewport()->height() - 10)));
    QTRY_COMPARE(QApplication::focusWidget(), &text);
    QTest::keyClick(window, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(window, 'x');
    // Exactly one character has been added at the front, which also proves that none of the
    // earlier keys were kept and delivered late.
    QCOMPARE(text.toPlainText(), QLatin1Char('x') + rules);
}

void TestPanel::rulesTextContextMenuInSpanish()
{
    BoardFixture board;
    toolkit::ChildForm &panel = board.window(u"Form1");
    auto &open = panel.control<toolkit::Label>(QStringLiteral("Label1"));
    board.click(open.mapTo(&board.frame(), open.rect().center()));
    toolkit::TextBox &text = panel.Item(QStringLiteral("Text1"), 1);
    const QPoint at = text.viewport()->mapTo(&board.frame(), QPoint(40, 200));
    QTest::mouseMove(board.frame().windowHandle(), at);
    QTest::mouseClick(board.frame().windowHandle(), Qt::RightButton, Qt::NoModifier, at);
    // The menu opens while events are being handled, so the test waits for a popup that really is
    // a QMenu before it reads from it.
    QTRY_VERIFY(qobject_cast<QMenu *>(QApplication::activePopupWidget()));
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QStringList entries;
    for (QAction *action : menu->actions()) {
        // Qt puts the shortcut after a tab in the action's text. Taking the part before it turns
        // "&Copiar" followed by a tab and Ctrl+C into "&Copiar", so the list does not depend on
        // the shortcuts of the platform.
        if (!action->isSeparator())
            entries << action->text().section(QLatin1Char('\t'), 0, 0);
    }
    // Closed before the comparison, because a failing QCOMPARE leaves the function at once and the
    // open popup would stay behind for the next test. The entries have been copied by then.
    menu->close();
    QCOMPARE(entries, QStringList({"&Deshacer", "&Rehacer", "Cor&tar", "&Copiar", "&Pegar",
                                   "Borrar", "Seleccionar todo"}));
}

void TestPanel::clickableLabelsShowPointingHand_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("cursor");
    for (const char *name : {"Label1", "Label2", "Label3", "Label4", "Label5", "Label6", "Label9"})
        QTest::newRow(name) << QString::fromLatin1(name) << int(Qt::PointingHandCursor);
    // These labels do nothing when clicked, so they keep the plain arrow.
    for (const char *name : {"Label7", "Label8", "Label10"})
        QTest::newRow(name) << QString::fromLatin1(name) << int(Qt::ArrowCursor);
}

void TestPanel::clickableLabelsShowPointingHand()
{
    QFETCH(QString, name);
    QFETCH(int, cursor);
    BoardFixture board;
    toolkit::ChildForm &panel = board.window(u"Form1");
    // The other switches open, so that the closing labels are in view; the label's own switch
    // stays as it is.
    for (const char *opener : {"Label1", "Label3", "Label4"}) {
        // For Label1 the loop skips Label1, which stays visible. For Label2 nothing is skipped, so
        // Label1 is clicked and Label2 comes into view.
        if (name == QLatin1String(opener))
            continue;
        auto &label = panel.control<toolkit::Label>(QString::fromLatin1(opener));
        board.click(label.mapTo(&board.frame(), label.rect().center()));
    }
    auto &label = panel.control<toolkit::Label>(name);
    QVERIFY(label.isVisible());
    // A point of the label that no other control covers.
    const QPoint at = label.mapTo(&board.frame(), QPoint(4, label.height() / 2));
    QTest::mouseMove(board.frame().windowHandle(), at);
    // Qt sets the cursor of the widget under the pointer on the window that holds it, so it is
    // read from the frame's window. The retry gives the mouse move time to take effect.
    QTRY_COMPARE(int(board.frame().windowHandle()->cursor().shape()), cursor);
}

void TestPanel::controlsStackedAsDefined()
{
    BoardFixture board;
    toolkit::ChildForm &panel = board.window(u"Form1");
    QStringList backToFront;
    // Qt keeps a widget's children in stacking order with the rearmost first, so this list is the
    // order in which overlapping controls cover one another. It is read before any click.
    for (QObject *child : panel.surface()->children())
        backToFront << child->objectName();
    QCOMPARE(backToFront,
             QStringList({"Label1", "Label2", "Label3", "Label4", "Label5", "Label6", "Label7",
                          "Label8", "Label9", "Label10", "Text1", "Picture1", "Picture2",
                          "Picture3", "Picture4", "Picture5", "Picture6"}));
    // Where both castlings are open, only a strip of the short one shows beside the long one.
    for (const char *name : {"Label3", "Label4"}) {
        auto &label = panel.control<toolkit::Label>(QString::fromLatin1(name));
        board.click(label.mapTo(&board.frame(), label.rect().center()));
    }
    // Both images are brought to the same format, so that equal colours compare as equal whatever
    // format the grab or the file came in.
    const QImage surface = panel.surface()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage longCastling =
        QImage(QStringLiteral(":/assets/castling-long.jpg")).convertToFormat(QImage::Format_RGB32);
    // A twip is a fifteenth of a pixel here: 3720 / 15 = 248. The two pixels added skip the
    // border, so picture pixel (100, 150) is looked for at (350, 152) on the surface.
    const QPoint inside = QPoint(248, 0) + QPoint(2, 2); // 3720 twips in, inside the border
    QCOMPARE(QColor(surface.pixel(inside + QPoint(100, 150))),
             QColor(longCastling.pixel(100, 150)));
    QCOMPARE(panel.control<toolkit::PictureBox>(QStringLiteral("Picture1")).geometry().right(),
             248 + 313 - 1);
    // The surface's last column is 555, while Picture1 ends at column 560, so the last five
    // columns of its box are cut off by the panel's edge.
    QCOMPARE(panel.surface()->width(), 556);
}

void TestPanel::labelsAsPublished_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<bool>("underline");
    QTest::addColumn<int>("lines");
    QTest::addColumn<bool>("border");
    // One row for each label in the fixture's table, named by window and label so that a failure
    // tells at once which one it was.
    for (const PublishedLabel &label : kPublishedLabels) {
        QTest::addRow("%s %s", label.window, label.label)
            << QString::fromLatin1(label.window) << QString::fromLatin1(label.label)
            << QString::fromLatin1(label.family) << label.pixelSize << label.bold << label.italic
            << label.underline << label.lines << label.border;
    }
}

void TestPanel::labelsAsPublished()
{
    QFETCH(QString, window);
    QFETCH(QString, name);
    QFETCH(QString, family);
    QFETCH(int, pixelSize);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    QFETCH(bool, underline);
    QFETCH(int, lines);
    QFETCH(bool, border);
    BoardFixture board;
    auto &label = board.window(window).control<toolkit::Label>(name);
    // The font the label is drawn in: the embedded substitute, never a face the machine has.
    const QFontInfo font(label.font());
    QCOMPARE(font.family(), family);
    QCOMPARE(font.pixelSize(), pixelSize);
    QCOMPARE(font.bold(), bold);
    QCOMPARE(font.italic(), italic);
    QCOMPARE(font.underline(), underline);
    // Labels of a closed switch start hidden. Showing the label directly avoids having to click
    // its switch open for each row.
    label.show();
    QCOMPARE(drawnLineCount(label), lines);
    // A border is a line of the text colour all round the label's edge, as drawn.
    const QImage drawn = label.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QColor ink = label.palette().color(label.foregroundRole());
    // One edge pixel of another colour is enough to make this false. A label without a border must
    // therefore have at least one such pixel, and one with a border none on any of its four sides.
    bool framed = true;
    for (int x = 0; x < drawn.width(); ++x)
        framed = framed && drawn.pixelColor(x, 0) == ink &&
                 drawn.pixelColor(x, drawn.height() - 1) == ink;
    for (int y = 0; y < drawn.height(); ++y)
        framed = framed && drawn.pixelColor(0, y) == ink &&
                 drawn.pixelColor(drawn.width() - 1, y) == ink;
    QCOMPARE(framed, border);
}

void TestPanel::rulesTextScrollsToItsEnd()
{
    BoardFixture board;
    toolkit::ChildForm &panel = board.window(u"Form1");
    auto &opener = panel.control<toolkit::Label>(QStringLiteral("Label1"));
    board.click(opener.mapTo(&board.frame(), QPoint(20, 10)));
    toolkit::TextBox &text = panel.Item(QStringLiteral("Text1"), 1);
    QTRY_VERIFY(text.isVisible());
    QScrollBar *bar = text.verticalScrollBar();
    QVERIFY(bar->isVisible());
    // The scroll bar's lower arrow, clicked until the bar is at its end, brings the last line
    // into view (at this font the whole text may already fit).
    const QPoint arrow = bar->mapTo(&board.frame(), QPoint(bar->width() / 2, bar->height() - 4));
    // The limit of 100 keeps a dead arrow from looping for ever; the check after the loop then
    // reports it. If the whole text fits, value and maximum are equal from the start and no click
    // is sent.
    for (int click = 0; click < 100 && bar->value() < bar->maximum(); ++click)
        board.click(arrow);
    QCOMPARE(bar->value(), bar->maximum());
    // A separate cursor on the same document: moving it leaves the text box's own cursor and
    // scroll position alone, so the view stays where the arrow clicks have brought it.
    QTextCursor end(text.document());
    end.movePosition(QTextCursor::End);
    end.movePosition(QTextCursor::PreviousBlock); // the text ends with a line break
    QCOMPARE(end.block().text(), QStringLiteral("ajedrez.zorvel@example.com "));
    // cursorRect() is in viewport coordinates. PreviousBlock has put the cursor at the start of
    // the last written line, so this asks that the start of that line is fully in view.
    QVERIFY(text.viewport()->rect().contains(text.cursorRect(end)));
}

void TestPanel::picturesClippedToTheirBoxes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QSize>("shown");
    // The size is the part of the picture that must appear, not the size of the file. Nine rows
    // lost with 53 still shown means a picture 62 rows high.
    QTest::newRow("Picture3: Torrebalo loses nine rows")
        << "Picture3"
        << ":/assets/dark-torrebalo.jpg" << QSize(55, 53);
    QTest::newRow("Picture5: and two columns") << "Picture5"
                                               << ":/assets/light-torrebalo.jpg" << QSize(53, 53);
    QTest::newRow("Picture4: Alfilobalo fits") << "Picture4"
                                               << ":/assets/dark-alfilobalo.jpg" << QSize(60, 50);
    QTest::newRow("Picture2: long castling loses two rows")
        << "Picture2"
        << ":/assets/castling-long.jpg" << QSize(299, 301);
    QTest::newRow("Picture1: short castling fits")
        << "Picture1"
        << ":/assets/castling-short.jpg" << QSize(302, 299);
}

// Pictures are drawn at their own size from the upper left corner of the box, never scaled: what
// is too large is cut off, and what is left over shows the background. The test checks this for
// every pixel inside the border.
void TestPanel::picturesClippedToTheirBoxes()
{
    QFETCH(QString, name);
    QFETCH(QString, picture);
    QFETCH(QSize, shown);
    BoardFixture board;
    auto &box = board.window(u"Form1").control<toolkit::PictureBox>(name);
    box.show();
    const QImage drawn = box.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage image = QImage(picture).convertToFormat(QImage::Format_RGB32);
    const QRect client = box.contentsRect();
    // The border is two pixels wide on each side, so the inner area starts at (2, 2) and is four
    // pixels smaller than the box in both directions.
    QCOMPARE(client.topLeft(), QPoint(2, 2));
    QCOMPARE(client.size(), box.size() - QSize(4, 4));
    const QColor face = box.palette().color(QPalette::Button);
    for (int y = 0; y < client.height(); ++y) {
        for (int x = 0; x < client.width(); ++x) {
            const bool onPicture = x < shown.width() && y < shown.height();
            // For Picture3, pixel (54, 52) still comes from the picture, since 55 by 53 are shown.
            // Pixel (55, 52) would have to be the button colour.
            const QColor want = onPicture ? QColor(image.pixel(x, y)) : face;
            // Stops at the first pixel that differs and gives its place, counted from the inside
            // of the border.
            if (QColor(drawn.pixel(client.topLeft() + QPoint(x, y))) != want)
                QFAIL(qPrintable(QStringLiteral("pixel %1,%2 differs").arg(x).arg(y)));
        }
    }
}

void TestPanel::rulesTextByteForByte()
{
    // In the expected bytes some literals are split right after a hex escape, as in "act\xfa"
    // followed by "a en". Joined, the letter would be read as a further hex digit.
    QCOMPARE(toWindows1252(panel::rulesText()), kRulesBytes);
    QCOMPARE(panel::rulesText().count(QLatin1String("\r\n")), 27);

    BoardFixture board;
    toolkit::TextBox &text = board.window(u"Form1").Item(QStringLiteral("Text1"), 1);
    // The text box gives its text back with bare line feeds, so they are turned into CR LF again
    // before the comparison. A space lost at the end of a line would show here.
    QCOMPARE(text.toPlainText().replace(QLatin1Char('\n'), QLatin1String("\r\n")),
             panel::rulesText());
    QCOMPARE(QFontInfo(text.font()).family(), QStringLiteral("Zorvel Sans"));
    QCOMPARE(text.font().pixelSize(), 12);
}

// Supplies main() and creates the QApplication that initTestCase() sets up.
QTEST_MAIN(TestPanel)
#include "tst_panel.moc"
