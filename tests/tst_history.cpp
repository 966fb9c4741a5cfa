// Undo and redo of every move, the last move in words, and a piece's own menu.

#include "board/movepath.h"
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
#include <QElapsedTimer>
#include <QMdiArea>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

namespace {

// Opens a piece's menu and walks it with the keys to a choice: "e4" under "Mover … a", "bandeja",
// "deshacer" or "rehacer"; "none" shuts it with Escape; the keys wait as long as the menu is to
// linger first. The menu runs a loop of its own, so the
// keys are sent from a timer once it shows. A right click opens it on a point of the frame, with no
// entry chosen; with no point, Shift+F10 does, and its first entry is chosen as it shows.
void chooseFromMenu(BoardFixture &board, std::optional<QPoint> at, const QString &choice,
                    std::chrono::milliseconds linger = {})
{
    QElapsedTimer shown; // how long the menu has shown: a player may read it a while
    QStringList keys;    // to the menus that open one inside the other
    if (choice == QLatin1String("bandeja"))
        keys = {QStringLiteral("Down Down Enter")};
    else if (choice == QLatin1String("deshacer"))
        keys = {QStringLiteral("Down Down Down Enter")};
    else if (choice == QLatin1String("rehacer"))
        keys = {QStringLiteral("Down Down Down Down Enter")};
    else if (choice == QLatin1String("none"))
        keys = {QStringLiteral("Down Escape")};
    else {
        const int file = choice.at(0).unicode() - u'a';
        const int fromTop = 10 - choice.mid(1).toInt();
        keys = {QStringLiteral("Down Right"),
                QStringLiteral("Down ").repeated(file).append(QStringLiteral("Right")),
                QStringLiteral("Down ").repeated(fromTop).append(QStringLiteral("Enter"))};
    }
    const bool firstChosen = !at;
    if (firstChosen)
        keys.first().remove(0, QStringLiteral("Down ").size());
    bool first = true;
    int waited = 0; // ticks
    QTimer walker;
    QObject::connect(&walker, &QTimer::timeout, &walker, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu || !menu->isVisible())
            return;
        if (!shown.isValid())
            shown.start();
        if (first && shown.elapsed() < linger.count())
            return;
        // The keys wait for the first entry to be chosen, as a player waits to hear it.
        if (first && firstChosen && !menu->activeAction() && ++waited < 200)
            return;
        if (std::exchange(first, false) && (menu->activeAction() != nullptr) != firstChosen) {
            QTest::qFail(firstChosen ? "the menu opened by the keys chose no entry"
                                     : "the menu opened by the mouse chose an entry",
                         __FILE__, __LINE__);
            keys.clear();
            walker.stop();
            menu->close();
            return;
        }
        if (keys.isEmpty()) {
            walker.stop();
            return;
        }
        for (const QString &key : keys.takeFirst().split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const Qt::Key code = key == QLatin1String("Down")     ? Qt::Key_Down
                                 : key == QLatin1String("Right")  ? Qt::Key_Right
                                 : key == QLatin1String("Escape") ? Qt::Key_Escape
                                                                  : Qt::Key_Return;
            QTest::keyClick(menu, code);
        }
    });
    walker.start(10);
    if (at) {
        QTest::mouseMove(board.frame().windowHandle(), *at);
        QTest::mouseClick(board.frame().windowHandle(), Qt::RightButton, Qt::NoModifier, *at);
    } else {
        QTest::keyClick(board.frame().windowHandle(), Qt::Key_F10, Qt::ShiftModifier);
    }
    QTRY_VERIFY(keys.isEmpty() && !QApplication::activePopupWidget());
    // The window manager gives the frame back the focus the menu had; offscreen, the test does.
    board.frame().activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), &board.frame());
}

QPoint delta(const QString &word)
{
    const QStringList parts = word.split(QLatin1Char(','));
    return {parts.at(0).toInt(), parts.at(1).toInt()};
}

// Plays a script of steps separated by ";": "drag PIECE DX,DY", "click PIECE", "keys WORDS",
// "captionclick PIECE", "click X,Y", "rightclick X,Y" (at a point of the frame), "menu PIECE
// CHOICE" (a right click on its figure), "captionmenu PIECE CHOICE" (on its caption), "keymenu
// CHOICE" (Shift+F10), "slowkeymenu CHOICE" (the same, read a while first), "hold PIECE DX,DY"
// (pressed on its caption and moved, not let go), "release DX,DY" (moved on and let go), "label
// NAME" (a click on a label of the panel), "newgame" (Alt+J), "undo", "redo", "redo2"
// (Ctrl+Shift+Z).
void run(BoardFixture &board, const QString &script)
{
    QWindow *window = board.frame().windowHandle();
    static QPoint pointer; // where a hold has the mouse
    for (const QString &step : script.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList words = step.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const QString verb = words.value(0);
        if (verb == QLatin1String("drag")) {
            const QPoint from = board.captionPoint(board.window(words.at(1)));
            board.drag(from, from + delta(words.at(2)));
        } else if (verb == QLatin1String("hold")) {
            const QPoint from = board.captionPoint(board.window(words.at(1)));
            QTest::mouseMove(window, from);
            QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, from);
            for (int i = 1; i <= 5; ++i)
                QTest::mouseMove(window, from + delta(words.at(2)) * i / 5);
            pointer = from + delta(words.at(2));
        } else if (verb == QLatin1String("release")) {
            const QPoint from = pointer;
            for (int i = 1; i <= 5; ++i)
                QTest::mouseMove(window, from + delta(words.at(1)) * i / 5);
            QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, from + delta(words.at(1)));
        } else if (verb == QLatin1String("captionclick")) {
            board.click(board.captionPoint(board.window(words.at(1))));
        } else if (verb == QLatin1String("click") && words.at(1).contains(u',')) {
            board.click(delta(words.at(1)));
        } else if (verb == QLatin1String("rightclick")) {
            QTest::mouseMove(window, delta(words.at(1)));
            QTest::mouseClick(window, Qt::RightButton, Qt::NoModifier, delta(words.at(1)));
        } else if (verb == QLatin1String("click")) {
            board.click(board.clientPoint(board.window(words.at(1))));
        } else if (verb == QLatin1String("label")) {
            auto &label = board.window(u"Form1").control<toolkit::Label>(words.at(1));
            board.click(label.mapTo(&board.frame(), label.rect().center()));
        } else if (verb == QLatin1String("keys")) {
            board.play(words.mid(1).join(QLatin1Char(' ')));
        } else if (verb == QLatin1String("menu")) {
            chooseFromMenu(board, board.clientPoint(board.window(words.at(1))), words.at(2));
        } else if (verb == QLatin1String("captionmenu")) {
            chooseFromMenu(board, board.captionPoint(board.window(words.at(1))), words.at(2));
        } else if (verb == QLatin1String("keymenu")) {
            chooseFromMenu(board, std::nullopt, words.at(1));
        } else if (verb == QLatin1String("slowkeymenu")) {
            chooseFromMenu(board, std::nullopt, words.at(1), std::chrono::milliseconds(1500));
        } else if (verb == QLatin1String("newgame")) {
            QTest::keyClick(window, Qt::Key_J, Qt::AltModifier);
        } else if (verb == QLatin1String("undo")) {
            QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
        } else if (verb == QLatin1String("redo")) {
            QTest::keyClick(window, Qt::Key_Y, Qt::ControlModifier);
        } else if (verb == QLatin1String("redo2")) {
            QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        } else {
            QFAIL(qPrintable(QStringLiteral("no such step: ") + step));
        }
        board.settle();
    }
}

} // namespace

class TestHistory : public ListeningTest
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void stepsUndoneAndRedone_data();
    void stepsUndoneAndRedone();
    void undoAndRedoRestoreStacking_data();
    void undoAndRedoRestoreStacking();
    void textBoxKeepsItsUndo();
    void historyIsBounded();
    void menuOffersWhatCanBeDone_data();
    void menuOffersWhatCanBeDone();
    void menuKeysReachEveryEntry_data();
    void menuKeysReachEveryEntry();
    void interruptionsAreTold_data();
    void interruptionsAreTold();
    void farPieceComesBack();
    void onlyAPieceHeldMoves();
    void trayCursorIsAPlace();
    void cursorWhereThePieceWentBack_data();
    void cursorWhereThePieceWentBack();
    void menuOpensOnlyOnPieces();
};

void TestHistory::initTestCase()
{
    toolkit::setUpApplication(*qApp);
}

void TestHistory::stepsUndoneAndRedone_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("piece");
    QTest::addColumn<QPoint>("corner"); // outer corner in pixels of the client area
    QTest::addColumn<QString>("said");
    const QPoint e2 = publishedCorner("Dialog24"), e9 = publishedCorner("Dialog15");
    QTest::newRow("a drag undone") << "drag Dialog24 0,-142; undo"
                                   << "Dialog24" << e2 << "Deshecho: Peón blanco vuelve a e2";
    QTest::newRow("and redone") << "drag Dialog24 0,-142; undo; redo"
                                << "Dialog24" << e2 - QPoint(0, 142) << "Rehecho: Peón blanco a e4";
    QTest::newRow("Ctrl+Shift+Z redoes too")
        << "drag Dialog24 0,-142; undo; redo2"
        << "Dialog24" << e2 - QPoint(0, 142) << "Rehecho: Peón blanco a e4";
    QTest::newRow("two drags, two undos")
        << "drag Dialog24 0,-142; drag Dialog24 3,-71; undo; undo"
        << "Dialog24" << e2 << "Deshecho: Peón blanco vuelve a e2";
    QTest::newRow("a drag off the board undone")
        << "drag Dialog24 0,300; undo"
        << "Dialog24" << e2 << "Deshecho: Peón blanco vuelve a e2";
    QTest::newRow("a key move undone") << "keys e2 Space Up Up Space; undo"
                                       << "Dialog24" << e2 << "Deshecho: Peón blanco vuelve a e2";
    QTest::newRow("a key move redone, centred")
        << "keys e2 Space Up Up Space; undo; redo"
        << "Dialog24" << QPoint(340, 447) << "Rehecho: Peón blanco a e4";
    // A redo says what the piece lies on as the move did.
    QTest::newRow("a capture by keys redone")
        << "keys e2 Space e9 Space; undo; redo"
        << "Dialog24" << QPoint(340, 116) << "Rehecho: Peón blanco a e9, sobre Peón negro";
    QTest::newRow("Ctrl+Z while carrying puts back")
        << "keys e2 Space Up Up; undo"
        << "Dialog24" << e2 << "Peón blanco vuelve a e2";
    QTest::newRow("to the tray by keys, undone")
        << "keys e9 Space Delete; undo"
        << "Dialog15" << e9 << "Deshecho: Peón negro vuelve a e9";
    QTest::newRow("by the menu to a square")
        << "menu Dialog24 e4"
        << "Dialog24" << QPoint(340, 447) << "Peón blanco a e4";
    QTest::newRow("by the menu, undone") << "menu Dialog24 e4; undo"
                                         << "Dialog24" << e2 << "Deshecho: Peón blanco vuelve a e2";
    QTest::newRow("by the menu to the tray")
        << "menu Dialog15 bandeja"
        << "Dialog15" << QPoint(800, 607) << "Peón negro a la bandeja";
    QTest::newRow("undo from the menu") << "drag Dialog24 0,-142; menu Dialog23 deshacer"
                                        << "Dialog24" << e2 << "Deshecho: Peón blanco vuelve a e2";
    QTest::newRow("redo from the menu")
        << "drag Dialog24 0,-142; undo; menu Dialog23 rehacer"
        << "Dialog24" << e2 - QPoint(0, 142) << "Rehecho: Peón blanco a e4";
    QTest::newRow("a new game undone")
        << "drag Dialog15 0,142; drag Dialog24 0,-142; newgame; undo"
        << "Dialog15" << e9 + QPoint(0, 142) << "Deshecho: juego nuevo";
    QTest::newRow("a new game redone") << "drag Dialog15 0,142; newgame; undo; redo"
                                       << "Dialog15" << e9 << "Rehecho: juego nuevo";
    QTest::newRow("a new move drops redo")
        << "drag Dialog24 0,-142; undo; drag Dialog23 0,-142; redo"
        << "Dialog24" << e2 << "Nada que rehacer";
    QTest::newRow("and the move undone before is gone")
        << "drag Dialog24 0,-142; undo; drag Dialog23 0,-142; undo; undo"
        << "Dialog24" << e2 << "Nada que deshacer";
    QTest::newRow("a click is no step") << "drag Dialog24 0,-142; click Dialog23; undo"
                                        << "Dialog24" << e2 << "Deshecho: Peón blanco vuelve a e2";
    QTest::newRow("nor one on a caption")
        << "drag Dialog24 0,-142; captionclick Dialog23; undo"
        << "Dialog24" << e2 << "Deshecho: Peón blanco vuelve a e2";
    QTest::newRow("nothing to undo") << "undo"
                                     << "Dialog24" << e2 << "Nada que deshacer";
    QTest::newRow("the last move")
        << "drag Dialog1 71,142; keys U"
        << "Dialog1" << publishedCorner("Dialog1") + QPoint(71, 142) << "Caballo negro de b10 a c8";
    QTest::newRow("the last move to the tray")
        << "keys e2 Space Delete U"
        << "Dialog24" << QPoint(800, 607) << "Peón blanco de e2 a la bandeja";
    QTest::newRow("the last move a new game") << "drag Dialog24 0,-142; newgame; keys U"
                                              << "Dialog24" << e2 << "Juego nuevo";
    QTest::newRow("no move yet") << "keys U"
                                 << "Dialog24" << e2 << "Ninguna jugada todavía";
    QTest::newRow("a lift put down where it was lifted is no step")
        << "keys e2 Space Space; undo"
        << "Dialog24" << e2 << "Nada que deshacer";

    // Commands in the middle of a move: a piece carried by the keys is put back where it was
    // lifted, a piece the mouse holds back where it was taken hold of, neither a step; then the
    // command acts. The history then agrees with the board, and no redo is lost.
    const QPoint b2 = publishedCorner("Dialog21"), c2 = publishedCorner("Dialog22"),
                 d2 = publishedCorner("Dialog23");
    QTest::newRow("Ctrl+Y while carrying puts back first")
        << "keys e2 Space Up Up; redo"
        << "Dialog24" << e2 << "Peón blanco vuelve a e2. Nada que rehacer";
    QTest::newRow("and leaves nothing to undo") << "keys e2 Space Up Up; redo; undo"
                                                << "Dialog24" << e2 << "Nada que deshacer";
    QTest::newRow("a new game while carrying puts back, and the cursor follows")
        << "keys e2 Space Up Up; newgame; keys Up"
        << "Dialog24" << e2 << "e3: vacía";
    QTest::newRow("and the next Space lifts nothing")
        << "keys e2 Space Up Up; newgame; keys Up Space"
        << "Dialog24" << e2 << "Nada que levantar en e3";
    QTest::newRow("a click on the new game while carrying puts back, no step")
        << "keys e2 Space Up Up; label Label9; undo; undo"
        << "Dialog24" << e2 << "Nada que deshacer";
    QTest::newRow("a click on a piece while carrying puts back")
        << "keys e2 Space Up Up; click Dialog30"
        << "Dialog24" << e2 << "Peón blanco vuelve a e2";
    QTest::newRow("and records nothing") << "keys e2 Space Up Up; click Dialog30; undo"
                                         << "Dialog24" << e2 << "Nada que deshacer";
    QTest::newRow("a right click on the board while carrying puts back")
        << "keys e2 Space Up Up; rightclick 375,410; undo"
        << "Dialog24" << e2 << "Nada que deshacer";
    QTest::newRow("Ctrl+Z in mid-drag lets go of the held piece, and no more")
        << "drag Dialog21 0,-142; hold Dialog22 0,-71; undo; release 0,-71"
        << "Dialog22" << c2 << "Peón blanco vuelve a c2";
    QTest::newRow("and the drag before is next")
        << "drag Dialog21 0,-142; hold Dialog22 0,-71; undo; release 0,-71; undo"
        << "Dialog21" << b2 << "Deshecho: Peón blanco vuelve a b2";
    QTest::newRow("Escape in mid-drag puts the held piece back")
        << "hold Dialog24 0,-71; keys Escape; release 0,-71"
        << "Dialog24" << e2 << "Peón blanco vuelve a e2";
    QTest::newRow("and records nothing") << "hold Dialog24 0,-71; keys Escape; release 0,-71; undo"
                                         << "Dialog24" << e2 << "Nada que deshacer";
    QTest::newRow("Ctrl+Y in mid-drag redoes")
        << "drag Dialog24 0,-142; undo; hold Dialog23 0,-71; redo; release 0,-71"
        << "Dialog24" << e2 - QPoint(0, 142)
        << "Peón blanco vuelve a d2. Rehecho: Peón blanco a e4";
    QTest::newRow("and the held piece is back")
        << "drag Dialog24 0,-142; undo; hold Dialog23 0,-71; redo; release 0,-71"
        << "Dialog23" << d2 << "Peón blanco vuelve a d2. Rehecho: Peón blanco a e4";
    QTest::newRow("a piece's menu in mid-drag keeps the redo")
        << "drag Dialog24 0,-142; undo; hold Dialog23 0,-71; keymenu rehacer; release 0,-71"
        << "Dialog24" << e2 - QPoint(0, 142)
        << "Peón blanco vuelve a d2. Rehecho: Peón blanco a e4";
    QTest::newRow("a new game in mid-drag")
        << "drag Dialog21 0,-142; hold Dialog22 0,-71; newgame; release 0,-71"
        << "Dialog21" << b2 << "Peón blanco vuelve a c2. Juego nuevo";
    QTest::newRow("undone, brings back the drag before")
        << "drag Dialog21 0,-142; hold Dialog22 0,-71; newgame; release 0,-71; undo"
        << "Dialog21" << b2 - QPoint(0, 142) << "Deshecho: juego nuevo";
    QTest::newRow("and not the hold")
        << "drag Dialog21 0,-142; hold Dialog22 0,-71; newgame; release 0,-71; undo"
        << "Dialog22" << c2 << "Deshecho: juego nuevo";
    QTest::newRow("a drag back to its own pixel is no step")
        << "drag Dialog23 0,-142; hold Dialog24 0,-71; release 0,71; undo"
        << "Dialog23" << d2 << "Deshecho: Peón blanco vuelve a d2";
    QTest::newRow("a piece's menu to the square it stands on is no step")
        << "menu Dialog24 e2; undo"
        << "Dialog24" << e2 << "Nada que deshacer";
    QTest::newRow("and says it stays") << "menu Dialog24 e2"
                                       << "Dialog24" << e2 << "Peón blanco sigue en e2";
    // The keys' place: the piece chosen in a pile is forgotten whenever the cursor goes
    // elsewhere, and an undo leaves the keyboard on the board.
    QTest::newRow("a pile's choice ends with a move by the menu")
        << "keys e2 Space e9 Space f2 Space d9 Space e9 PageDown; keymenu d9; keys Space"
        << "Dialog15" << QPoint(270, 95) << "Peón negro de d9, levantado";
    QTest::newRow("an undo keeps the keyboard on the board")
        << "click Dialog40; keys F6 F6 c2 Space Up Space; undo; keys Up"
        << "Dialog22" << c2 << "c3: vacía";
    QTest::newRow("a half-typed square is forgotten at an arrow")
        << "keys b2 Space a1 Up Right 0 Space"
        << "Dialog21" << b2 << "Peón blanco vuelve a b2";
    QTest::newRow("the menu by the keys, for the piece under the cursor")
        << "click Dialog27; keys a1; keymenu bandeja"
        << "Dialog30" << QPoint(800, 607) << "Torre blanca a la bandeja";
    QTest::newRow("the menu while carrying puts back first, then moves")
        << "keys e2 Space Up Up; keymenu e6; undo"
        << "Dialog24" << e2 << "Deshecho: Peón blanco vuelve a e2";
    QTest::newRow("a right click on an inactive piece's caption")
        << "click Dialog27; captionmenu Dialog30 bandeja"
        << "Dialog30" << QPoint(800, 607) << "Torre blanca a la bandeja";
}

void TestHistory::stepsUndoneAndRedone()
{
    QFETCH(QString, script);
    QFETCH(QString, piece);
    QFETCH(QPoint, corner);
    QFETCH(QString, said);
    BoardFixture board;
    run(board, script);
    QCOMPARE(board.corner(piece), corner);
    QCOMPARE(lastSpoken(), said);
}

void TestHistory::undoAndRedoRestoreStacking_data()
{
    QTest::addColumn<QString>("before"); // what makes the stacking the step starts from
    QTest::addColumn<QString>("step");
    QTest::addColumn<QString>("then"); // clicks after the step, which are none
    QTest::newRow("a pawn dropped on another") << "click Dialog24"
                                               << "drag Dialog24 0,-491"
                                               << "";
    QTest::newRow("a pawn put on another by keys") << "keys e2"
                                                   << "keys Space e9 Space"
                                                   << "";
    QTest::newRow("a new game") << "drag Dialog24 0,-491; click Dialog15"
                                << "newgame"
                                << "";
    QTest::newRow("a rook on the tray under the panel") << "click Dialog39"
                                                        << "drag Dialog39 200,20"
                                                        << "click Form1";
    QTest::newRow("a knight from its place on the tray to a square")
        << "keys e9 Space Delete b10 Space Delete"
        << "keys End Space e5 Space"
        << "";
    QTest::newRow("a pawn from under another on the tray")
        << "keys e9 Space Delete b10 Space Delete"
        << "keys End Right Space e5 Space"
        << "";
}

// Undone, a step brings back every corner and the stacking it started from; redone, after a
// click that raised another window, those it left.
void TestHistory::undoAndRedoRestoreStacking()
{
    QFETCH(QString, before);
    QFETCH(QString, step);
    QFETCH(QString, then);
    BoardFixture board;
    const auto corners = [&] {
        QList<QPoint> corners;
        for (const PublishedPiece &piece : kPublishedPieces)
            corners << board.corner(QString::fromLatin1(piece.window));
        return corners;
    };
    run(board, before);
    const QStringList stackingBefore = board.stackingOrder();
    const QList<QPoint> cornersBefore = corners();
    run(board, step);
    const QStringList stackingAfter = board.stackingOrder();
    const QList<QPoint> cornersAfter = corners();
    QVERIFY(cornersAfter != cornersBefore);
    run(board, then);
    run(board, QStringLiteral("undo"));
    QCOMPARE(board.stackingOrder(), stackingBefore);
    QCOMPARE(corners(), cornersBefore);
    // A click between raises a window, and is no step.
    run(board, QStringLiteral("click Dialog1; redo"));
    QCOMPARE(board.stackingOrder(), stackingAfter);
    QCOMPARE(corners(), cornersAfter);
}

void TestHistory::textBoxKeepsItsUndo()
{
    BoardFixture board;
    run(board, QStringLiteral("drag Dialog24 0,-142"));
    toolkit::ChildForm &panel = board.window(u"Form1");
    QTest::keyClick(board.frame().windowHandle(), Qt::Key_N, Qt::AltModifier);
    toolkit::TextBox &text = panel.Item(QStringLiteral("Text1"), 1);
    QTRY_VERIFY(text.isVisible());
    const QString rules = text.toPlainText();
    board.click(text.viewport()->mapTo(&board.frame(), QPoint(30, 30)));
    QTRY_COMPARE(QApplication::focusWidget(), &text);
    QTest::keyClicks(&text, QStringLiteral("xy"));
    QVERIFY(text.toPlainText() != rules);
    QTest::keyClick(board.frame().windowHandle(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(text.toPlainText(), rules);
    QCOMPARE(board.corner(u"Dialog24"), publishedCorner("Dialog24") - QPoint(0, 142));
}

void TestHistory::historyIsBounded()
{
    BoardFixture board;
    board::MovePath &path = *board::MovePath::of(board.forms());
    toolkit::ChildForm &pawn = board.window(u"Dialog24");
    // The pawn on e2 to e3 and back, as a piece's menu moves it: the first step, and every odd
    // one, ends on e3.
    const std::size_t steps = board::MoveHistory::kLimit + 5;
    for (std::size_t step = 1; step <= steps; ++step)
        path.moveTo(pawn, board::Square{5, step % 2 ? 3 : 2});
    QCOMPARE(path.history().size(), board::MoveHistory::kLimit);
    while (path.history().canUndo())
        path.undoOrRedo(false);
    // The five oldest steps were dropped: undone, the sixth starts where the fifth ended, on e3.
    QCOMPARE(board.corner(u"Dialog24"), QPoint(340, 518));
}

void TestHistory::menuOffersWhatCanBeDone_data()
{
    QTest::addColumn<QString>("keys");   // played before the menu opens
    QTest::addColumn<QString>("piece");  // whose menu a right click opens
    QTest::addColumn<bool>("undo");      // whether "Deshacer" is offered
    QTest::addColumn<bool>("toTheTray"); // whether "A la bandeja" is
    QTest::addColumn<QString>("e2");     // what the menu says stands on e2
    QTest::addColumn<QString>("name");   // the menu's name for assistive technology
    QTest::addColumn<QString>("first");  // its first entry, which names the piece too
    QTest::newRow("at the start") << ""
                                  << "Dialog24" << false << true << "Peón blanco"
                                  << "Menú de Peón blanco en e2"
                                  << "&Mover Peón blanco de e2 a";
    QTest::newRow("a piece on the tray") << "e2 Space Delete"
                                         << "Dialog24" << true << false << "vacía"
                                         << "Menú de Peón blanco en la bandeja"
                                         << "&Mover Peón blanco de la bandeja a";
    QTest::newRow("another beside it") << "e2 Space Delete"
                                       << "Dialog25" << true << true << "vacía"
                                       << "Menú de Peón blanco en f2"
                                       << "&Mover Peón blanco de f2 a";
}

void TestHistory::menuOffersWhatCanBeDone()
{
    QFETCH(QString, keys);
    QFETCH(QString, piece);
    QFETCH(bool, undo);
    QFETCH(bool, toTheTray);
    QFETCH(QString, e2);
    QFETCH(QString, name);
    QFETCH(QString, first);
    BoardFixture board;
    board.play(keys);
    const QPoint corner = board.corner(piece);
    QString named;
    QStringList offered;
    QHash<QString, bool> enabled;
    QTimer reader;
    connect(&reader, &QTimer::timeout, &reader, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        reader.stop();
        if (QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(menu))
            named = accessible->text(QAccessible::Name);
        for (QAction *action : menu->actions()) {
            if (action->isSeparator())
                continue;
            offered << action->text();
            enabled.insert(action->text(), action->isEnabled());
        }
        QMenu *files = menu->actions().first()->menu();
        for (QAction *file : files->actions()) {
            offered << file->text();
            if (file->text() == QLatin1String("&e")) {
                for (QAction *square : file->menu()->actions())
                    offered << square->text();
            }
        }
        QTest::keyClick(menu, Qt::Key_Escape);
    });
    reader.start(10);
    const QPoint at = board.clientPoint(board.window(piece));
    QTest::mouseClick(board.frame().windowHandle(), Qt::RightButton, Qt::NoModifier, at);
    QTRY_VERIFY(!offered.isEmpty() && !QApplication::activePopupWidget());
    // Each entry with its key underlined (after "&"); the squares with what stands on them.
    QCOMPARE(offered.mid(0, 5),
             QStringList({first, QStringLiteral("A la &bandeja"), QStringLiteral("&Deshacer"),
                          QStringLiteral("&Rehacer"), QStringLiteral("&a")}));
    QCOMPARE(offered.mid(4, 5).join(QString()), QStringLiteral("&a&b&c&d&e"));
    QCOMPARE(offered.mid(9, 10),
             QStringList({QStringLiteral("e1&0: Dama negra"), QStringLiteral("e&9: Peón negro"),
                          QStringLiteral("e&8: vacía"), QStringLiteral("e&7: vacía"),
                          QStringLiteral("e&6: vacía"), QStringLiteral("e&5: vacía"),
                          QStringLiteral("e&4: vacía"), QStringLiteral("e&3: vacía"),
                          QStringLiteral("e&2: ") + e2, QStringLiteral("e&1: Dama blanca")}));
    QCOMPARE(offered.mid(19).join(QString()), QStringLiteral("&f&g&h&i&j"));
    QCOMPARE(enabled.value(QStringLiteral("&Deshacer")), undo);
    QCOMPARE(enabled.value(QStringLiteral("A la &bandeja")), toTheTray);
    QVERIFY(!enabled.value(QStringLiteral("&Rehacer")));
    QCOMPARE(named, name);
    // Nothing moved, and no menu but this one opened.
    QCOMPARE(board.corner(piece), corner);
}

void TestHistory::menuKeysReachEveryEntry_data()
{
    QTest::addColumn<QString>("before");  // keys played on the board first
    QTest::addColumn<QString>("letters"); // typed into the menu opened by Shift+F10, one a menu
    QTest::addColumn<QString>("piece");
    QTest::addColumn<QString>("place"); // where the piece ends, as it describes it
    QTest::newRow("a square: the file, the rank") << "e2"
                                                  << "m d 5"
                                                  << "Dialog24"
                                                  << "d5";
    QTest::newRow("rank 10 by its 0") << "e2"
                                      << "m j 0"
                                      << "Dialog24"
                                      << "j10";
    QTest::newRow("rank 1 by its 1") << "e2"
                                     << "m a 1"
                                     << "Dialog24"
                                     << "a1";
    QTest::newRow("the tray") << "e2"
                              << "b"
                              << "Dialog24"
                              << "bandeja";
    QTest::newRow("undo") << "e2 Space e4 Space"
                          << "d"
                          << "Dialog24"
                          << "e2";
}

void TestHistory::menuKeysReachEveryEntry()
{
    QFETCH(QString, before);
    QFETCH(QString, letters);
    QFETCH(QString, piece);
    QFETCH(QString, place);
    BoardFixture board;
    board.play(before);
    QStringList keys = letters.split(QLatin1Char(' '));
    int idle = 0; // ticks with every letter typed and a menu still open
    QTimer typist;
    QObject::connect(&typist, &QTimer::timeout, &typist, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu || !menu->isVisible())
            return;
        if (!keys.isEmpty()) {
            QTest::keyClicks(menu, keys.takeFirst());
        } else if (++idle > 100) {
            // The letters chose nothing: the menus are shut, and the piece stays.
            while (QWidget *open = QApplication::activePopupWidget())
                open->close();
        }
    });
    typist.start(10);
    QTest::keyClick(board.frame().windowHandle(), Qt::Key_F10, Qt::ShiftModifier);
    QTRY_VERIFY(keys.isEmpty() && !QApplication::activePopupWidget());
    board.frame().activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), &board.frame());
    QTRY_COMPARE(board.window(piece).accessibleDescription(), place);
}

void TestHistory::interruptionsAreTold_data()
{
    QTest::addColumn<QString>("before"); // a script played first
    QTest::addColumn<QString>("input");  // one step, told as one message
    QTest::addColumn<QString>("told");
    QTest::addColumn<QString>("after"); // played after, to let go of the mouse
    // The put-back and the command's words, in the order they happened, in one message: a
    // screen reader that hears two focus changes in a row drops the first.
    const QString carrying = QStringLiteral("keys e2 Space Up Up");
    QTest::newRow("Ctrl+Y while carrying") << carrying << "redo"
                                           << "Peón blanco vuelve a e2. Nada que rehacer"
                                           << "";
    QTest::newRow("Ctrl+Z while carrying") << carrying << "undo"
                                           << "Peón blanco vuelve a e2"
                                           << "";
    QTest::newRow("Alt+J while carrying") << carrying << "newgame"
                                          << "Peón blanco vuelve a e2. Juego nuevo"
                                          << "";
    QTest::newRow("a click while carrying") << carrying << "click 375,410"
                                            << "Peón blanco vuelve a e2"
                                            << "";
    // Told once the menu is gone, where nothing cuts it off, with the choice.
    QTest::newRow("Shift+F10 while carrying")
        << carrying << "keymenu e6"
        << "[menú] | Peón blanco vuelve a e2. Peón blanco a e6"
        << "";
    QTest::newRow("and a menu read for a while")
        << carrying << "slowkeymenu e6"
        << "[menú] | Peón blanco vuelve a e2. Peón blanco a e6"
        << "";
    QTest::newRow("and the menu shut with nothing chosen") << carrying << "keymenu none"
                                                           << "[menú] | Peón blanco vuelve a e2"
                                                           << "";
    const QString holding = QStringLiteral("hold Dialog24 0,-142");
    QTest::newRow("a hold let go by Escape") << holding << "keys Escape"
                                             << "Peón blanco vuelve a e2"
                                             << "release 0,71";
    QTest::newRow("a hold let go by Ctrl+Y") << "drag Dialog23 0,-142; undo; " + holding << "redo"
                                             << "Peón blanco vuelve a e2. Rehecho: Peón blanco a d4"
                                             << "release 0,71";
    // Ctrl+Z in the middle of a drag only ends it.
    QTest::newRow("a hold let go by Ctrl+Z") << "drag Dialog23 0,-142; " + holding << "undo"
                                             << "Peón blanco vuelve a e2"
                                             << "release 0,71";
    // A key in the middle of a drag reads the board once the hold is over.
    QTest::newRow("a hold let go by Space, which lifts from where the piece lies")
        << holding << "keys Space"
        << "Peón blanco vuelve a e2. Peón blanco de e2, levantado"
        << "release 0,71";
    QTest::newRow("and Space again puts it back there") << holding + "; keys Space"
                                                        << "keys Space"
                                                        << "Peón blanco vuelve a e2"
                                                        << "release 0,71";
    QTest::newRow("a hold let go by an arrow") << holding << "keys Up"
                                               << "Peón blanco vuelve a e2. e2: Peón blanco"
                                               << "release 0,71";
    // Each key is an input: the file's letter ends the hold, the rank goes there.
    QTest::newRow("a hold let go by a typed square") << holding << "keys c5"
                                                     << "Peón blanco vuelve a e2 | c5: vacía"
                                                     << "release 0,71";
    QTest::newRow("a hold let go by a panel's key")
        << holding << "keys Alt+C"
        << "Peón blanco vuelve a e2. Enroque corto, abierto"
        << "release 0,71";
}

// Each input is told once, after it is handled, in one message: what was told before belongs to
// the inputs before it.
void TestHistory::interruptionsAreTold()
{
    QFETCH(QString, before);
    QFETCH(QString, input);
    QFETCH(QString, told);
    QFETCH(QString, after);
    BoardFixture board;
    run(board, before);
    const qsizetype from = toldInOrder().size();
    run(board, input);
    const QString heardThen = toldInOrder().mid(from).join(QStringLiteral(" | "));
    run(board, after);
    QCOMPARE(heardThen, told);
    // The held pawn is back where it lay, and the rest of the drag moved nothing.
    if (!after.isEmpty() && !board::MovePath::of(board.forms())->liftedPiece())
        QCOMPARE(board.corner(u"Dialog24"), publishedCorner("Dialog24"));
}

// A piece dragged far below the board, the view scrolled after it, comes back to its pixel.
void TestHistory::farPieceComesBack()
{
    BoardFixture board;
    QMdiArea &area = *board.frame().clientArea();
    toolkit::ChildForm &pawn = board.window(u"Dialog24");
    QScrollBar &bar = *area.verticalScrollBar();
    // Corners count from the board picture's corner, which scrolls with the windows.
    while (board.corner(u"Dialog24").y() < 2400) {
        const QPoint from = board.captionPoint(pawn);
        const QWidget &view = *area.viewport();
        const int bottom = view.mapTo(&board.frame(), QPoint(0, view.height())).y();
        board.drag(from, QPoint(from.x(), bottom - 12));
        QTRY_VERIFY(bar.maximum() > bar.value());
        bar.setValue(bar.maximum());
    }
    const QPoint far = board.corner(u"Dialog24");
    run(board, QStringLiteral("undo; redo"));
    QCOMPARE(board.corner(u"Dialog24"), far);
    QCOMPARE(lastSpoken(), QStringLiteral("Rehecho: Peón blanco fuera del tablero"));
}

// The button pressed elsewhere and held across a piece's caption: the piece was never taken hold
// of, and neither moves nor makes a step. (Qt's windows would move by their last press.)
void TestHistory::onlyAPieceHeldMoves()
{
    BoardFixture board;
    toolkit::ChildForm &pawn = board.window(u"Dialog24");
    const QPoint caption = board.captionPoint(pawn);
    board.click(caption);
    const QPoint local = pawn.mapFrom(&board.frame(), caption);
    for (int i = 0; i <= 6; ++i) {
        const QPoint at = local + QPoint(0, 40 * i);
        QMouseEvent move(QEvent::MouseMove, at, pawn.mapToGlobal(at), Qt::NoButton,
                         i == 0 ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&pawn, &move);
    }
    QCOMPARE(board.corner(u"Dialog24"), publishedCorner("Dialog24"));
    run(board, QStringLiteral("undo"));
    QCOMPARE(lastSpoken(), QStringLiteral("Nada que deshacer"));
}

// The cursor on the tray stands on a place of it, not on a piece: a piece that leaves the tray
// takes neither the frame nor the choice with it.
void TestHistory::trayCursorIsAPlace()
{
    BoardFixture board;
    toolkit::ChildForm &pawn = board.window(u"Dialog24");
    run(board, QStringLiteral("drag Dialog24 0,300; captionmenu Dialog24 bandeja; keys End"));
    const board::SquareCursor &cursor = *board.frame().findChild<board::SquareCursor *>();
    const auto inFrame = [&](const QWidget &window) {
        return QRect(window.parentWidget()->mapTo(&board.frame(), window.pos()), window.size());
    };
    QVERIFY(cursor.isOnTray());
    QVERIFY(cursor.geometry().contains(inFrame(pawn)));
    run(board, QStringLiteral("undo"));
    QCOMPARE(lastSpoken(), QStringLiteral("Deshecho: Peón blanco vuelve fuera del tablero"));
    // The pawn is off the board again; the frame is around the tray, which is empty.
    QVERIFY(cursor.isOnTray());
    QVERIFY(!cursor.geometry().intersects(inFrame(pawn)));
    QVERIFY(cursor.geometry().contains(inFrame(board.window(u"Dialog40")).center()));
    run(board, QStringLiteral("keys Space"));
    QCOMPARE(lastSpoken(), QStringLiteral("Nada que levantar en la bandeja"));
    // Back on the tray, the pawn is framed where it lies again.
    run(board, QStringLiteral("redo"));
    QVERIFY(cursor.geometry().contains(inFrame(pawn)));
}

void TestHistory::cursorWhereThePieceWentBack_data()
{
    QTest::addColumn<QString>("before"); // a move under way
    QTest::addColumn<QString>("input");  // which ends it
    QTest::addColumn<QString>("after");  // played after, to let go of the mouse
    QTest::newRow("a hold let go by Escape") << "hold Dialog24 0,-71"
                                             << "keys Escape"
                                             << "release 0,71";
    QTest::newRow("a hold let go by Ctrl+Z") << "hold Dialog24 0,-142"
                                             << "undo"
                                             << "release 0,71";
    QTest::newRow("a carry put back by Escape") << "keys e2 Space Up Up"
                                                << "keys Escape"
                                                << "";
}

// Wherever the move was under way, the cursor stands where the piece went back to.
void TestHistory::cursorWhereThePieceWentBack()
{
    QFETCH(QString, before);
    QFETCH(QString, input);
    QFETCH(QString, after);
    BoardFixture board;
    run(board, before);
    run(board, input);
    const board::CursorPlace place = board.cursor().where();
    run(board, after);
    QVERIFY(!place.onTray);
    QCOMPARE(place.square.name(), QStringLiteral("e2"));
}

void TestHistory::menuOpensOnlyOnPieces()
{
    BoardFixture board;
    bool opened = false;
    QTimer closer;
    connect(&closer, &QTimer::timeout, &closer, [&] {
        if (QWidget *popup = QApplication::activePopupWidget()) {
            opened = true;
            QTest::keyClick(popup, Qt::Key_Escape);
        }
    });
    closer.start(10);
    // e5, empty, and the tray: no piece there.
    for (const QPoint at : {QPoint(375, 410), QPoint(1200, 700)}) {
        QTest::mouseMove(board.frame().windowHandle(), at);
        QTest::mouseClick(board.frame().windowHandle(), Qt::RightButton, Qt::NoModifier, at);
        QCoreApplication::processEvents();
        QVERIFY(!opened);
    }
    // A piece's figure: its menu.
    const QPoint pawn = board.clientPoint(board.window(u"Dialog24"));
    QTest::mouseClick(board.frame().windowHandle(), Qt::RightButton, Qt::NoModifier, pawn);
    QTRY_VERIFY(opened);
}

QTEST_MAIN(TestHistory)
#include "tst_history.moc"
