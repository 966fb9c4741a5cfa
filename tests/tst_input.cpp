// The keys' tables and values, without a window: the key map, the square parser, what the keys
// wait for against everything that ends it, and the history's bound and serial numbers.

#include "board/boardgeometry.h"
#include "board/boardinput.h"
#include "board/keymap.h"
#include "board/movehistory.h"
#include "board/squaretyping.h"
#include "testpolicy.h"

#include <QSet>
#include <QTest>

using board::BoardCommand;

namespace {

// An invalid square becomes "none", so a wrong result still gives a readable mismatch such as
// "square none" instead of asking an invalid square for its name.
QString squareName(board::Square square)
{
    return square.isValid() ? square.name() : QStringLiteral("none");
}

// Results are compared as words, so a data row can hold a whole run of outcomes in one string.
// NoSquare and NoFile add the typed text, so a row checks what is reported back as well as the
// kind.
QString inWords(const board::Typed &typed)
{
    switch (typed.kind) {
    case board::Typed::Kind::Nothing:
        return QStringLiteral("nothing");
    case board::Typed::Kind::Open:
        return QStringLiteral("open");
    case board::Typed::Kind::Square:
        return QStringLiteral("square ") + squareName(typed.square);
    case board::Typed::Kind::NoSquare:
        return QStringLiteral("nosquare ") + typed.name;
    case board::Typed::Kind::NoFile:
        return QStringLiteral("nofile ") + typed.name;
    }
    // The switch has no default, so a compiler that warns about unhandled enumerators can point to
    // a new kind. Until it has a case, such a kind gives an empty string, which equals none of the
    // expected outcomes.
    return {};
}

// The same idea for what BoardInput answers. GoTo and Look both carry a square and differ in the
// word before it, so a row can tell going to a1 from looking at a1.
QString inWords(const board::Input &input)
{
    switch (input.kind) {
    case board::Input::Kind::Nothing:
        return QStringLiteral("nothing");
    case board::Input::Kind::Waiting:
        return QStringLiteral("waiting");
    case board::Input::Kind::GoTo:
        return QStringLiteral("goto ") + squareName(input.square);
    case board::Input::Kind::Look:
        return QStringLiteral("look ") + squareName(input.square);
    case board::Input::Kind::NoSquare:
        return QStringLiteral("nosquare ") + input.text;
    case board::Input::Kind::NoFile:
        return QStringLiteral("nofile ") + input.text;
    case board::Input::Kind::FindKind:
        // Only the kinds that the rows expect have names here. A row for a further kind needs its
        // own case, or it reads "kind other" whichever kind was found.
        switch (input.pieceKind) {
        case board::PieceKind::Torre:
            return QStringLiteral("kind Torre");
        case board::PieceKind::Torrebalo:
            return QStringLiteral("kind Torrebalo");
        case board::PieceKind::Alfil:
            return QStringLiteral("kind Alfil");
        default:
            return QStringLiteral("kind other");
        }
    case board::Input::Kind::NoSuchKind:
        return QStringLiteral("nokind ") + input.text;
    case board::Input::Kind::Cancelled:
        return QStringLiteral("cancelled");
    }
    return {};
}

// Tells what the input still waits for after the last key. waitsEnd() compares this apart from the
// outcome, because "waiting" alone doesn't say whether a square or a kind's letter is due.
QString inWords(board::BoardInput::Waiting waiting)
{
    switch (waiting) {
    case board::BoardInput::Waiting::Nothing:
        return QStringLiteral("nothing");
    case board::BoardInput::Waiting::Square:
        return QStringLiteral("square");
    case board::BoardInput::Waiting::LookedSquare:
        return QStringLiteral("looked square");
    case board::BoardInput::Waiting::KindLetter:
        return QStringLiteral("kind letter");
    }
    return {};
}

} // namespace

// Qt Test runs each private slot as a test, except that one ending in _data fills the table for
// the slot named before the suffix, which then runs once per row. Q_OBJECT stands in a .cpp file
// here, so the .moc include at the end is needed and must come after the class.
class TestInput : public PolicyTest
{
    Q_OBJECT

private Q_SLOTS:
    void keyRowsAreExact();
    void keysFindTheirCommand_data();
    void keysFindTheirCommand();
    void squaresTyped_data();
    void squaresTyped();
    void waitsEnd_data();
    void waitsEnd();
    void historyBoundAndSerials();
    void squareUnderAPoint();
};

// Every row with a key is the one that key reaches, and no key has two rows.
void TestInput::keyRowsAreExact()
{
    QSet<int> seen;
    int commands = 0;
    for (const board::KeyRow &row : board::keyRows()) {
        // Help text is required of every row, including those without a command. The pointer is
        // tested before it is read, so a null help fails the check instead of crashing.
        QVERIFY(row.help && *row.help);
        // A row without a command must leave its keys at the default value. It is skipped before
        // the duplicate check, so several such rows don't count as one key used twice.
        if (!row.command) {
            QCOMPARE(row.keys, QKeyCombination());
            continue;
        }
        ++commands;
        const QString keys = QKeySequence(row.keys).toString();
        // toCombined() packs the modifiers and the key into one integer, so R and Shift+R are
        // different entries while two rows for plain R collide.
        QVERIFY2(!seen.contains(row.keys.toCombined()), qPrintable(keys + " has two rows"));
        seen.insert(row.keys.toCombined());
        // The lookup must lead back to the row's own command, which ties the table to commandOf()
        // in both directions.
        QVERIFY2(board::commandOf(row.keys) == row.command, qPrintable(keys));
    }
    // Without this an empty or badly cut table would pass, since the loop would check nothing. It
    // counts rows with a command, so two keys for one command count twice.
    QVERIFY(commands > 20);
}

void TestInput::keysFindTheirCommand_data()
{
    QTest::addColumn<QKeyCombination>("keys");
    QTest::addColumn<int>("command"); // -1: none
    QTest::newRow("R reads the rank") << QKeyCombination(Qt::Key_R) << int(BoardCommand::ReadRank);
    QTest::newRow("Shift+R the file")
        << QKeyCombination(Qt::SHIFT | Qt::Key_R) << int(BoardCommand::ReadFile);
    QTest::newRow("U the last move")
        << QKeyCombination(Qt::Key_U) << int(BoardCommand::ReadLastMove);
    QTest::newRow("Shift+U the ones before")
        << QKeyCombination(Qt::SHIFT | Qt::Key_U) << int(BoardCommand::ReadEarlierMove);
    // Qt has two codes for these keys: Key_Return for the main one and Key_Enter for the keypad's.
    // The rows below depend on the two staying apart.
    QTest::newRow("Enter lifts") << QKeyCombination(Qt::Key_Return)
                                 << int(BoardCommand::LiftOrPutDown);
    // The screen reader's where-am-I, let through when it answers too late.
    QTest::newRow("the keypad's Enter is no key of the board")
        << QKeyCombination(Qt::KeypadModifier | Qt::Key_Enter) << -1;
    QTest::newRow("nor with Shift")
        << QKeyCombination(Qt::KeypadModifier | Qt::ShiftModifier, Qt::Key_Enter) << -1;
    // For an arrow the keypad modifier makes no difference: Up with it finds the same command as
    // the plain arrow.
    QTest::newRow("the keypad's arrows are the arrows")
        << QKeyCombination(Qt::KeypadModifier | Qt::Key_Up) << int(BoardCommand::CursorUp);
    QTest::newRow("the Menu key") << QKeyCombination(Qt::Key_Menu) << int(BoardCommand::PieceMenu);
    QTest::newRow("Ctrl+Shift+Z redoes")
        << QKeyCombination(Qt::CTRL | Qt::SHIFT | Qt::Key_Z) << int(BoardCommand::Redo);
    // From here on an extra modifier must lead to no command, not fall back to the plain key.
    // Ctrl+R is not R, although R alone reads the rank.
    QTest::newRow("Shift+Space is no key of the board")
        << QKeyCombination(Qt::SHIFT | Qt::Key_Space) << -1;
    QTest::newRow("nor Ctrl+R") << QKeyCombination(Qt::CTRL | Qt::Key_R) << -1;
    QTest::newRow("nor Alt+Up") << QKeyCombination(Qt::ALT | Qt::Key_Up) << -1;
    QTest::newRow("nor a file's letter") << QKeyCombination(Qt::Key_E) << -1;
}

void TestInput::keysFindTheirCommand()
{
    QFETCH(QKeyCombination, keys);
    QFETCH(int, command);
    const std::optional<BoardCommand> found = board::commandOf(keys);
    // No command becomes -1 so that one integer column can hold both answers.
    QCOMPARE(found ? int(*found) : -1, command);
}

void TestInput::squaresTyped_data()
{
    QTest::addColumn<QString>("typed"); // characters, "end" where the wait for a 0 ends
    QTest::addColumn<QString>("outcome");
    QTest::newRow("e4") << "e 4"
                        << "open | square e4";
    // After a1 the rank may still become 10, so the square is held back as "open". Only rank 1 has
    // this wait: e4 is reported at once.
    QTest::newRow("a1 waits for a 0") << "a 1"
                                      << "open | open";
    QTest::newRow("a10") << "a 1 0"
                         << "open | open | square a10";
    QTest::newRow("a1, once the wait is over") << "a 1 end"
                                               << "open | open | square a1";
    QTest::newRow("a1, expire, 0") << "a 1 end 0"
                                   << "open | open | square a1 | nosquare 0";
    // The second digit belongs to the rank, so a1 is not reported first and 5 is not taken as a
    // key of its own.
    QTest::newRow("a15 is none") << "a 1 5"
                                 << "open | open | nosquare a15";
    // A letter can't continue the rank, so it settles a1 and at the same time starts the next
    // square: "b" answers a1, then "2" answers b2.
    QTest::newRow("a1, then the next square") << "a 1 b 2"
                                              << "open | open | square a1 | square b2";
    QTest::newRow("e0 is none") << "e 0"
                                << "open | nosquare e0";
    QTest::newRow("j11 is none") << "j 1 1"
                                 << "open | open | nosquare j11";
    QTest::newRow("a digit alone") << "5"
                                   << "nosquare 5";
    // Once k has been refused, the digits after it are swallowed as "open". Otherwise the 5 would
    // be reported a second time, as a digit without a file.
    QTest::newRow("k is no file, and its rank is told no more") << "k 5"
                                                                << "nofile k | open";
    QTest::newRow("nor rank 10") << "k 1 0 e 2"
                                 << "nofile k | open | open | open | square e2";
    QTest::newRow("another file") << "e f 3"
                                  << "open | open | square f3";
    // end() completes a square only if a rank has been typed. With the file alone it gives nothing
    // and drops the e, so the 4 stands without a file.
    QTest::newRow("a file alone, ended, is forgotten") << "e end 4"
                                                       << "open | nothing | nosquare 4";
}

void TestInput::squaresTyped()
{
    QFETCH(QString, typed);
    QFETCH(QString, outcome);
    board::SquareTyping typing;
    QStringList outcomes;
    for (const QString &token : typed.split(u' ')) {
        // "end" is compared first, because feeding its first character would type the file e. Each
        // token adds exactly one outcome, so "a 1 0" must give three.
        outcomes << inWords(token == QLatin1String("end") ? typing.end() : typing.feed(token[0]));
    }
    QCOMPARE(outcomes.join(QStringLiteral(" | ")), outcome);
    // A wait for a 0 may be left over only when the last token was a 1, as in "a 1". It is a
    // one-way check: "j 1 1" also ends in 1 and passes whether or not a wait remains.
    QVERIFY(!typing.waitsForZero() || typed.endsWith(QLatin1String("1")));
}

void TestInput::waitsEnd_data()
{
    // Keys pressed on the board: characters; "V" and "L" (their commands); "Shift+T"; "Esc";
    // "Up", any key no part of what is waited for, after which the keys end the wait as every
    // shortcut and press of the mouse does ("!"); "~" where the wait for a 0 ends.
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("outcome"); // of the last
    QTest::addColumn<QString>("waiting"); // after it
    // The order here fixes the order of the three outcomes in each State below. An end added or
    // moved has to be added or moved in every row of kStates too.
    const char *const kEnds[][2] = {
        {"!", "a shortcut or the mouse"}, {"Up", "another key"}, {"Esc", "Escape"}};
    struct State
    {
        const char *keys;
        const char *name;
        const char *ended[3]; // by each of kEnds
    };
    // Seven states by three ends give 21 rows. A finished a1 is still gone to when a shortcut or
    // another key ends the wait, but Escape drops it. With nothing waited for, Escape isn't taken
    // and reads "other: nothing".
    const State kStates[] = {
        {"", "nothing", {"nothing", "other: nothing", "other: nothing"}},
        {"e", "a file", {"nothing", "other: nothing", "cancelled"}},
        {"a 1", "a1", {"goto a1", "other: goto a1", "cancelled"}},
        {"V", "V", {"nothing", "other: nothing", "cancelled"}},
        {"V b", "V and a file", {"nothing", "other: nothing", "cancelled"}},
        {"V b 1", "V and b1", {"look b1", "other: look b1", "cancelled"}},
        {"L", "L", {"nothing", "other: nothing", "cancelled"}},
    };
    for (const State &state : kStates) {
        for (std::size_t end = 0; end < std::size(kEnds); ++end) {
            // The state's keys come first, then the end: "a 1" and "Up" make "a 1 Up". The empty
            // state leaves a leading space, which trimmed() removes below.
            const QString keys = QStringLiteral("%1 %2").arg(QLatin1String(state.keys),
                                                             QLatin1String(kEnds[end][0]));
            QTest::addRow("%s, ended by %s", state.name, kEnds[end][1])
                << keys.trimmed() << QString::fromLatin1(state.ended[end]) << "nothing";
        }
    }
    QTest::newRow("a1, the wait over") << "a 1 ~"
                                       << "goto a1"
                                       << "nothing";
    // The square was already handed out when the wait ended, so a late 0 can't turn a1 into a10.
    // It counts as a digit without a file.
    QTest::newRow("and a 0 after it") << "a 1 ~ 0"
                                      << "nosquare 0"
                                      << "nothing";
    QTest::newRow("V b1, the wait over, 0") << "V b 1 ~ 0"
                                            << "nosquare 0"
                                            << "nothing";
    QTest::newRow("V b10") << "V b 1 0"
                           << "look b10"
                           << "nothing";
    QTest::newRow("V waits for the rank") << "V b"
                                          << "waiting"
                                          << "looked square";
    // Looking holds for one square: b3 uses it up, and c4 is an ordinary square to go to.
    QTest::newRow("then a square is gone to again") << "V b 3 c 4"
                                                    << "goto c4"
                                                    << "nothing";
    QTest::newRow("L T") << "L T"
                         << "kind Torre"
                         << "nothing";
    QTest::newRow("L Shift+T") << "L Shift+T"
                               << "kind Torrebalo"
                               << "nothing";
    // While a kind's letter is waited for, it takes precedence over the files, so the a is not the
    // start of a square.
    QTest::newRow("L and a file's letter") << "L a"
                                           << "kind Alfil"
                                           << "nothing";
    QTest::newRow("L and a letter of no kind") << "L k"
                                               << "nokind k"
                                               << "nothing";
    QTest::newRow("L waits") << "L"
                             << "waiting"
                             << "kind letter";
    // expire() ends nothing but the wait for a 0. A timer that fires late must not cancel the wait
    // for a kind's letter.
    QTest::newRow("the end of a wait for a 0 leaves L") << "L ~"
                                                        << "nothing"
                                                        << "kind letter";
    QTest::newRow("V after a1 goes to a1 first") << "a 1 V"
                                                 << "waiting"
                                                 << "looked square";
}

void TestInput::waitsEnd()
{
    QFETCH(QString, keys);
    QFETCH(QString, outcome);
    QFETCH(QString, waiting);
    board::BoardInput input;
    // Overwritten by every key, so a row checks the outcome of its last key alone, together with
    // what is waited for afterwards.
    QString last;
    for (const QString &key : keys.split(u' ', Qt::SkipEmptyParts)) {
        if (key == QLatin1String("V")) {
            last = inWords(input.lookAtSquare());
        } else if (key == QLatin1String("L")) {
            last = inWords(input.findKind());
        } else if (key == QLatin1String("!")) {
            last = inWords(input.interrupt());
        } else if (key == QLatin1String("~")) {
            last = inWords(input.expire());
        } else {
            const QKeySequence sequence(key == QLatin1String("Esc") ? QStringLiteral("Escape")
                                                                    : key);
            const QKeyCombination combination = sequence[0];
            // A single character is its own text, Shift+T gives "T", and Up and Esc give none. "T"
            // and "Shift+T" therefore send the same text, and the modifier in the combination is
            // all that tells Torre from Torrebalo.
            const QString text = key.size() == 1                           ? key
                                 : key.startsWith(QLatin1String("Shift+")) ? key.right(1).toUpper()
                                                                           : QString();
            const std::optional<board::Input> got = input.key(combination, text);
            // An empty answer means the key is no part of what is waited for. The test then calls
            // interrupt() itself, as the board's user must, and "other: " marks that path: "a 1
            // Up" gives "other: goto a1".
            last = got ? inWords(*got) : QStringLiteral("other: ") + inWords(input.interrupt());
        }
    }
    QCOMPARE(last, outcome);
    QCOMPARE(inWords(input.waiting()), waiting);
}

// The history keeps its last steps, and "no move since" is told by serial numbers: a step pushed
// after an undo has a number of its own, though it may lie where the undone one lay.
void TestInput::historyBoundAndSerials()
{
    board::MoveHistory history;
    QCOMPARE(history.lastSerial(), 0u);
    // Each step moves piece 0 down by one, from (0, y) to (0, y + 1), so the y in "before"
    // identifies the step later on.
    const auto step = [](int y) {
        board::Step step;
        step.before = {{std::uint8_t(0), QPoint(0, y)}};
        step.after = {{std::uint8_t(0), QPoint(0, y + 1)}};
        return step;
    };
    for (int i = 0; i < 3; ++i)
        history.push(step(i));
    const std::uint64_t third = history.lastSerial();
    // The undone step stays stored for a redo, and the pointer is kept to compare addresses. After
    // the next push it no longer stands for the undone step.
    const board::Step *undone = history.undo();
    const std::uint64_t second = history.lastSerial();
    QVERIFY(second != third);
    history.push(step(10));
    // A plain count would fail here: it would be 3 before the undo and 3 again after the new push,
    // hiding that the last move is a different one.
    QVERIFY(history.lastSerial() != third);
    QVERIFY(history.lastSerial() != second);
    QCOMPARE(history.last(), undone); // where the undone step lay
    // Pushing after an undo discards the undone step, so nothing is left to redo.
    QVERIFY(!history.canRedo());

    // Three steps are already there, so the limit plus five more pushes the oldest eight out:
    // those three and steps 0 to 4.
    for (std::size_t i = 0; i < board::MoveHistory::kLimit + 5; ++i)
        history.push(step(int(i)));
    QCOMPARE(history.size(), board::MoveHistory::kLimit);
    // done() counts back from the newest, starting at 1, so kLimit is the oldest step kept. That
    // is step(5), whose piece stood at (0, 5). One further back gives null.
    QCOMPARE(history.done(board::MoveHistory::kLimit)->before.front().second, QPoint(0, 5));
    QVERIFY(history.done(board::MoveHistory::kLimit + 1) == nullptr);
}

// The square under a point of the board picture: the published squares' middles (columns at
// 850 + 1065 k twips, rows from the top at 390, 1365, ... twips, about 70 pixels each), and every
// pixel of the picture on the one square drawn there, or on none off the squares.
void TestInput::squareUnderAPoint()
{
    // The gaps between rows are uneven (975, 1065, 1050 or 1035), so the tops are listed instead
    // of computed as the columns are.
    constexpr int kRowTops[] = {390, 1365, 2430, 3495, 4545, 5595, 6645, 7710, 8775, 9810};
    for (int column = 1; column <= 10; ++column) {
        for (int row = 1; row <= 10; ++row) {
            // Fifteen twips make a pixel, and 35 is half a square. Column 1, row 1 gives 850 / 15
            // + 35 = 91 and 390 / 15 + 35 = 61, with the division rounding down.
            const QPoint middle((850 + 1065 * (column - 1)) / 15 + 35, kRowTops[row - 1] / 15 + 35);
            QCOMPARE(board::boardSquareAt(middle), std::optional(std::pair(column, row)));
        }
    }
    // One point beyond each side of the squares, then one with negative coordinates, which must
    // also give no square.
    for (const QPoint off :
         {QPoint(10, 400), QPoint(400, 5), QPoint(800, 400), QPoint(400, 800), QPoint(-5, -5)})
        QCOMPARE(board::boardSquareAt(off), std::nullopt);
    for (int y = 0; y < 842; ++y) {
        for (int x = 0; x < 853; ++x) {
            std::optional<std::pair<int, int>> drawn;
            // The slow but plain answer: try each rectangle until one contains the pixel.
            // boardSquareAt() has to agree for all 853 by 842 pixels, including the borders
            // between squares.
            for (int column = 1; column <= 10 && !drawn; ++column) {
                for (int row = 1; row <= 10 && !drawn; ++row) {
                    if (board::boardSquare(column, row).contains(x, y))
                        drawn = std::pair(column, row);
                }
            }
            // Compared by hand so that the message with the coordinates is built for a mismatch
            // alone, not for each of some 718,000 pixels. The first mismatch ends the test.
            if (board::boardSquareAt({x, y}) != drawn)
                QFAIL(qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
        }
    }
}

QTEST_MAIN(TestInput)
#include "tst_input.moc"
