// A reproducible stream of random mouse and key input on the real windows: whatever the player
// does, no piece is lost, the switches stay consistent, and Qt has nothing to warn about.
// ZORVEL_SEED=N replays one stream.

#include "boardfixture.h"
#include "layout.h"
#include "testpolicy.h"
#include "toolkit/application.h"
#include "toolkit/controls.h"
#include "toolkit/label.h"

#include <QTest>
#include <QWindow>

#include <memory>
#include <random>

namespace {

constexpr int kEvents = 10000;
constexpr int kBatch = 50;

struct Switch
{
    const char *opener;
    const char *closer;
    QStringList elements;
};

const Switch kSwitches[] = {
    {"Label1",
     "Label2",
     {"Text1", "Picture3", "Picture4", "Picture5", "Picture6", "Label7", "Label8"}},
    {"Label3", "Label5", {"Picture1"}},
    {"Label4", "Label6", {"Picture2"}},
};

const QKeySequence kKeys[] = {
    QKeySequence(Qt::Key_Tab),
    QKeySequence(Qt::SHIFT | Qt::Key_Backtab),
    QKeySequence(Qt::Key_Escape),
    QKeySequence(Qt::Key_Return),
    QKeySequence(Qt::CTRL | Qt::Key_F4),
    QKeySequence(Qt::CTRL | Qt::Key_W),
    QKeySequence(Qt::CTRL | Qt::Key_Tab),
    QKeySequence(Qt::Key_Space),
    QKeySequence(Qt::ALT | Qt::Key_Minus),
    QKeySequence(Qt::Key_Left),
    QKeySequence(Qt::Key_Down),
    QKeySequence(Qt::Key_Backspace),
};

class Player
{
public:
    explicit Player(unsigned seed) : m_random(seed) {}

    // One random action of the player; returns what it was, for the failure report.
    QString act(BoardFixture &board)
    {
        QWindow *window = board.frame().windowHandle();
        const int choice = pick(100);
        if (choice < 30) {
            const QPoint at = anywhere(board);
            QTest::mouseMove(window, at);
            QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, at);
            return QStringLiteral("click %1,%2").arg(at.x()).arg(at.y());
        }
        if (choice < 35) {
            const QPoint at = anywhere(board);
            board.doubleClick(at);
            return QStringLiteral("double-click %1,%2").arg(at.x()).arg(at.y());
        }
        if (choice < 60) {
            const QList<QMdiSubWindow *> windows = board.frame().clientArea()->subWindowList();
            auto *target = static_cast<toolkit::ChildForm *>(windows.at(pick(int(windows.size()))));
            // Anywhere, also beyond the frame's edges.
            const QPoint to(pick(2400) - 240, pick(1400) - 160);
            board.drag(board.captionPoint(*target), to);
            return QStringLiteral("drag %1 to %2,%3")
                .arg(target->objectName())
                .arg(to.x())
                .arg(to.y());
        }
        if (choice < 75) {
            if (toolkit::ChildForm *panel = board.forms().find(u"Form1")) {
                const auto labels = panel->surface()->findChildren<toolkit::Label *>();
                toolkit::Label *label = labels.at(pick(int(labels.size())));
                if (label->isVisible()) {
                    board.click(label->mapTo(&board.frame(), label->rect().center()));
                    return QStringLiteral("click %1").arg(label->objectName());
                }
            }
            return QStringLiteral("nothing");
        }
        if (choice < 90) {
            const QKeySequence &keys = kKeys[pick(int(std::size(kKeys)))];
            board.keys(keys);
            return QStringLiteral("keys %1").arg(keys.toString());
        }
        const char letter = char('a' + pick(26));
        QTest::keyClick(window, letter);
        return QStringLiteral("type %1").arg(QLatin1Char(letter));
    }

private:
    int pick(int range) { return int(m_random() % unsigned(range)); }

    QPoint anywhere(BoardFixture &board)
    {
        return {pick(board.frame().width()), pick(board.frame().height())};
    }

    std::mt19937 m_random;
};

// What must hold whatever happened: every piece and the tray open, each switch showing exactly
// one of its labels with the elements of that state. Returns what is wrong, or nothing.
QString brokenRule(BoardFixture &board)
{
    if (!board.frame().isVisible())
        return QStringLiteral("the board window is gone");
    QStringList windows;
    for (const PublishedPiece &piece : kPublishedPieces)
        windows << QString::fromLatin1(piece.window);
    windows << QStringLiteral("Dialog40");
    for (const QString &name : windows) {
        toolkit::ChildForm *window = board.forms().find(name);
        if (!window || !window->isVisible())
            return name + QLatin1String(" is gone");
    }
    toolkit::ChildForm *panel = board.forms().find(u"Form1");
    if (!panel)
        return {};
    for (const Switch &each : kSwitches) {
        const bool open =
            !panel->control<toolkit::Label>(QString::fromLatin1(each.opener)).isVisibleTo(panel);
        const bool closer =
            panel->control<toolkit::Label>(QString::fromLatin1(each.closer)).isVisibleTo(panel);
        if (open != closer)
            return QStringLiteral("switch %1/%2 shows both or neither label")
                .arg(QLatin1String(each.opener), QLatin1String(each.closer));
        for (const QString &element : each.elements) {
            QWidget *control = panel->surface()->findChild<QWidget *>(element);
            if (!control || control->isVisibleTo(panel) != open)
                return QStringLiteral("%1 does not follow its switch").arg(element);
        }
    }
    return {};
}

} // namespace

class TestRandomPlay : public PolicyTest
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void randomInput_data();
    void randomInput();
};

void TestRandomPlay::initTestCase()
{
    toolkit::setUpApplication(*qApp);
}

void TestRandomPlay::randomInput_data()
{
    QTest::addColumn<unsigned>("seed");
    bool fixed = false;
    const unsigned chosen = qEnvironmentVariableIntValue("ZORVEL_SEED", &fixed);
    if (fixed) {
        QTest::newRow("chosen") << chosen;
        return;
    }
    QTest::newRow("seed 20261212") << 20261212u; // CI runs three streams, chosen by ZORVEL_SEED
}

void TestRandomPlay::randomInput()
{
    QFETCH(unsigned, seed);
    Player player(seed);
    auto board = std::make_unique<BoardFixture>();
    int programs = 1;
    QString last;
    for (int event = 1; event <= kEvents; ++event) {
        last = player.act(*board);
        if (event % kBatch != 0 && event != kEvents)
            continue;
        const QString broken = brokenRule(*board);
        const QString report =
            QStringLiteral("seed %1, event %2 (%3): ").arg(seed).arg(event).arg(last);
        QVERIFY2(broken.isEmpty(), qPrintable(report + broken));
        // Once the player has closed the panel, a fresh start lets the stream go on covering it.
        if (!board->forms().find(u"Form1")) {
            board.reset();
            board = std::make_unique<BoardFixture>();
            ++programs;
        }
    }
    qInfo("%d events in %d programs", kEvents, programs);
}

QTEST_MAIN(TestRandomPlay)
#include "tst_randomplay.moc"
