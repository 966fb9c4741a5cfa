// The panel by the keys: its labels' keys, gone with the panel, the switches told, F6 between
// the panel and the board and where it lands, Ctrl+Tab into the panel, and the Tab order.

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

class TestPanelKeys : public ListeningTest
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void panelKeysClickLabels_data();
    void panelKeysClickLabels();
    void switchesTellTheirState_data();
    void switchesTellTheirState();
    void panelKeysGoneWithPanel();
    void f6BetweenPanelAndBoard();
    void f6LandsOnWhatShows_data();
    void f6LandsOnWhatShows();
    void f6BackTellsTheSquare_data();
    void f6BackTellsTheSquare();
    void ctrlTabIntoPanelIsTold();
    void panelTabOrder_data();
    void panelTabOrder();
};

void TestPanelKeys::initTestCase()
{
    toolkit::setUpApplication(*qApp);
}

void TestPanelKeys::panelKeysClickLabels_data()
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

void TestPanelKeys::panelKeysClickLabels()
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

void TestPanelKeys::switchesTellTheirState_data()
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

void TestPanelKeys::switchesTellTheirState()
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

void TestPanelKeys::panelKeysGoneWithPanel()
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

void TestPanelKeys::f6BetweenPanelAndBoard()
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

void TestPanelKeys::f6LandsOnWhatShows_data()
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

void TestPanelKeys::f6LandsOnWhatShows()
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

void TestPanelKeys::f6BackTellsTheSquare_data()
{
    QTest::addColumn<QString>("keys"); // before F6 to the panel and back
    QTest::addColumn<QString>("told"); // once back on the board
    QTest::newRow("a square") << "e2"
                              << "e2: Peón blanco";
    QTest::newRow("a piece carried across the trip") << "e2 Space Up"
                                                     << "e3: vacía; llevas Peón blanco";
}

void TestPanelKeys::f6BackTellsTheSquare()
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
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(&board.cursor());
    QVERIFY(table && table->focusChild());
    QCOMPARE(table->focusChild()->text(QAccessible::Name), told);
}

// Ctrl+Tab steps through the windows one by one; the one that brings the keyboard into the panel
// tells it as F6 does, in the panel, and the keyboard lands on a control there.
void TestPanelKeys::ctrlTabIntoPanelIsTold()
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

void TestPanelKeys::panelTabOrder_data()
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

void TestPanelKeys::panelTabOrder()
{
    QFETCH(QString, keys);
    QFETCH(bool, backwards);
    QFETCH(QStringList, order);
    BoardFixture board;
    board.play(keys);
    // From where the keys left it, each Tab goes to the next control of the order that shows;
    // the labels never take the focus.
    // A screen reader hears the control take the focus, and nothing after it: no stop on the
    // panel's frame, which hands the keyboard on to a control but is told last.
    QStringList visited;
    for (int press = 0; press < order.size(); ++press) {
        heard.clear();
        QTest::keyClick(board.frame().windowHandle(), Qt::Key_Tab,
                        backwards ? Qt::ShiftModifier : Qt::NoModifier);
        QWidget *focus = QApplication::focusWidget();
        visited << (focus ? focus->objectName() : QString());
        const auto lastFocus = std::find_if(heard.crbegin(), heard.crend(), [](const Heard &event) {
            return event.type == QAccessible::Focus;
        });
        QVERIFY2(lastFocus != heard.crend() && lastFocus->source == visited.constLast(),
                 qPrintable(visited.join(QLatin1Char(' ')) + QStringLiteral(" told as ") +
                            (lastFocus == heard.crend() ? QString() : lastFocus->source)));
    }
    // Whatever the start, the controls come in the order, each once a round.
    const qsizetype at = order.indexOf(visited.constFirst());
    QVERIFY2(at >= 0, qPrintable(visited.join(QLatin1Char(' '))));
    QCOMPARE(visited, (order + order).mid(at, order.size()));
}

QTEST_MAIN(TestPanelKeys)
#include "tst_panelkeys.moc"
