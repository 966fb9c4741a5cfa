// What assistive technology is told of the board: the board as a table, the messages that take
// the focus in turn and give way to where the cursor is, a drop told once, the focus following
// the cursor, a piece's menu, and each message told where the keyboard is.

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

class TestTelling : public ListeningTest
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void mouseDropTellsItsSquareOnce();
    void messagesTakeTurns_data();
    void messagesTakeTurns();
    void messageGivesWayToWhereTheCursorIs_data();
    void messageGivesWayToWhereTheCursorIs();
    void boardAsTable();
    void placeToldOnlyWhenItChanges_data();
    void placeToldOnlyWhenItChanges();
    void rankTenToldOnce();
    void screenReaderFollowsCursor_data();
    void screenReaderFollowsCursor();
    void submenuShutTellsItsEntry_data();
    void submenuShutTellsItsEntry();
    void toldWhereTheKeyboardIs_data();
    void toldWhereTheKeyboardIs();
    void trayToldWithPieceInHand_data();
    void trayToldWithPieceInHand();
    void menuLeavesFrameActive_data();
    void menuLeavesFrameActive();
};

void TestTelling::initTestCase()
{
    toolkit::setUpApplication(*qApp);
}

void TestTelling::mouseDropTellsItsSquareOnce()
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

void TestTelling::messagesTakeTurns_data()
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
void TestTelling::messagesTakeTurns()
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

void TestTelling::messageGivesWayToWhereTheCursorIs_data()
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
void TestTelling::messageGivesWayToWhereTheCursorIs()
{
    QFETCH(QString, keys);
    QFETCH(QString, message);
    QFETCH(QString, where);
    BoardFixture board;
    board.play(keys);
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(&board.cursor());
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

void TestTelling::placeToldOnlyWhenItChanges_data()
{
    QTest::addColumn<QPoint>("by");        // the pawn on e2 moved by so many pixels
    QTest::addColumn<QStringList>("told"); // the descriptions told of it
    QTest::newRow("within its square") << QPoint(2, -1) << QStringList();
    QTest::newRow("to the next square") << QPoint(71, 0) << QStringList{QStringLiteral("f2")};
}

// A window's place is told when it changes, never again for the same (a scroll of the view moves
// every window by a step, and a screen reader would hear forty repeats).
void TestTelling::placeToldOnlyWhenItChanges()
{
    QFETCH(QPoint, by);
    QFETCH(QStringList, told);
    BoardFixture board;
    toolkit::ChildForm &pawn = board.window(u"Dialog24");
    const QPoint start = pawn.pos();
    const qsizetype from = heard.size();
    pawn.move(start + by);
    QStringList descriptions;
    for (qsizetype i = from; i < heard.size(); ++i) {
        if (heard.at(i).type == QAccessible::DescriptionChanged &&
            heard.at(i).source == QLatin1String("Dialog24"))
            descriptions << heard.at(i).text;
    }
    QCOMPARE(descriptions, told);
}

void TestTelling::boardAsTable()
{
    BoardFixture board;
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(&board.cursor());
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

void TestTelling::rankTenToldOnce()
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

void TestTelling::screenReaderFollowsCursor_data()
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
void TestTelling::screenReaderFollowsCursor()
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
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(&board.cursor());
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

void TestTelling::submenuShutTellsItsEntry_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Left") << int(Qt::Key_Left);
    QTest::newRow("Escape") << int(Qt::Key_Escape);
}

// A submenu shut from the keys leaves the keyboard on the entry that opened it, and a screen
// reader is told that entry, as for any entry the keyboard comes to.
void TestTelling::submenuShutTellsItsEntry()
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

void TestTelling::toldWhereTheKeyboardIs_data()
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
void TestTelling::toldWhereTheKeyboardIs()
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

void TestTelling::trayToldWithPieceInHand_data()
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
void TestTelling::trayToldWithPieceInHand()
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
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(&board.cursor());
    QVERIFY(table && table->focusChild());
    QCOMPARE(table->focusChild()->text(QAccessible::Name), told);
}

// A piece's menu opened from the keys and closed: the frame never stopped being the active window,
// and assistive technology hears nothing of its activation (a screen reader names the frame at
// each). The menu comes with its first entry chosen.
void TestTelling::menuLeavesFrameActive_data()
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

void TestTelling::menuLeavesFrameActive()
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

QTEST_MAIN(TestTelling)
#include "tst_telling.moc"
