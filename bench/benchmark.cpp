// Measures the program against the toolkit's floor (bench/floor.h) on the offscreen platform:
// (a) start-up until the frame is painted, (b) one drag step of a piece, (c) the new game,
// (d) opening and closing the three switches; and the peak resident memory of each.
// Usage: benchmark                  both sides, each in a process of its own, and the ratios
//        benchmark --side program   one side only, its times on stdout

#include "bench/floor.h"
#include "board/boardwindows.h"
#include "board/movepath.h"
#include "board/newgame.h"
#include "board/piecetable.h"
#include "panel/switches.h"
#include "startup/module1.h"
#include "startup/programwindows.h"
#include "toolkit/application.h"
#include "toolkit/forms.h"
#include "toolkit/runtimeerror.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#if defined(Q_OS_WIN)
// psapi.h needs the types windows.h declares, so windows.h comes first.
#include <psapi.h>
#include <windows.h>
#else
#include <sys/resource.h>
#endif

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace {

constexpr int kStartups = 25;
constexpr int kDragSteps = 2000;
constexpr int kResets = 60;
constexpr int kSwitchRounds = 60;
constexpr QPoint kDragStep{3, -2};

// A quick run (--quick) takes every measure a few times and counts no instructions: it shows that
// the benchmark runs and judges its goals, not how fast the program is.
bool quick = false;
int rounds(int full)
{
    return quick ? std::min(full, 3) : full;
}

// Median time of one run of an operation, in microseconds; set-up runs untimed before each.
double median(int runs, const std::function<void()> &setUp, const std::function<void()> &operation)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        setUp();
        QElapsedTimer timer;
        timer.start();
        operation();
        times.push_back(timer.nsecsElapsed() / 1000.0);
    }
    std::ranges::sort(times);
    return times[times.size() / 2];
}

// Whatever the operation left to repaint is painted before the clock stops.
void paintPending()
{
    QCoreApplication::processEvents();
}

// The operations of one side, built afresh for each start-up.
struct Side
{
    virtual ~Side() = default;
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual QWidget &piece(int index) = 0;
    virtual void newGame() = 0;
    virtual void switches() = 0;
};

struct ProgramSide : Side
{
    std::unique_ptr<toolkit::Forms> forms;
    void start() override
    {
        forms = std::make_unique<toolkit::Forms>(board::boardWindow(), startup::childWindows());
        startup::Main(*forms);
        if (!QTest::qWaitForWindowExposed(&forms->frame()))
            qFatal("the program's frame was never exposed");
    }
    void stop() override { forms.reset(); }
    QWidget &piece(int index) override { return (*forms)[board::kPieceTable[index].window]; }
    void newGame() override { board::Label9_Click((*forms)[u"Form1"]); }
    void switches() override
    {
        toolkit::ChildForm &panel = (*forms)[u"Form1"];
        for (auto handler : {panel::Label1_Click, panel::Label3_Click, panel::Label4_Click,
                             panel::Label2_Click, panel::Label5_Click, panel::Label6_Click}) {
            handler(panel);
            paintPending();
        }
    }
};

struct FloorSide : Side
{
    std::unique_ptr<bench::Floor> floor;
    void start() override { floor = std::make_unique<bench::Floor>(); }
    void stop() override { floor.reset(); }
    QWidget &piece(int index) override { return *floor->pieces()[index]; }
    void newGame() override { floor->placePieces(); }
    // The floor has no controls: it repaints the panel as often as the switches make it.
    void switches() override
    {
        for (int i = 0; i < 6; ++i) {
            floor->panel().widget()->update();
            paintPending();
        }
    }
};

std::map<std::string, double> measure(Side &side)
{
    std::map<std::string, double> results;
    results["startup"] = median(
        rounds(kStartups), [&] { side.stop(); },
        [&] {
            side.start();
            paintPending();
        });

    QWidget &pawn = side.piece(24); // a light pawn, in the middle of row 9
    const QPoint home = pawn.pos();
    int step = 0;
    results["drag"] = median(
        rounds(kDragSteps),
        [&] {
            if (++step % 40 == 0)
                pawn.move(home); // back and forth across the board
        },
        [&] {
            pawn.move(pawn.pos() + kDragStep);
            paintPending();
        });

    results["newgame"] = median(
        rounds(kResets),
        [&] {
            for (int i = 0; i < 40; ++i)
                side.piece(i).move(side.piece(i).pos() + QPoint(37, 55));
            paintPending();
        },
        [&] {
            side.newGame();
            paintPending();
        });

    results["switches"] = median(
        rounds(kSwitchRounds), [] {}, [&] { side.switches(); });
    side.stop();
    return results;
}

// The most memory the process has held resident so far, in KiB: the one call that differs
// between systems.
long peakResidentKiB()
{
#if defined(Q_OS_WIN)
    PROCESS_MEMORY_COUNTERS counters{};
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return long(counters.PeakWorkingSetSize / 1024);
#else
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
#if defined(Q_OS_MACOS)
    return usage.ru_maxrss / 1024; // bytes there
#else
    return usage.ru_maxrss;
#endif
#endif
}

std::unique_ptr<Side> makeSide(QApplication &application, const QString &name)
{
    if (name == QLatin1String("program")) {
        toolkit::guarded([&] { toolkit::setUpApplication(application); });
        return std::make_unique<ProgramSide>();
    }
    // Qt as it comes: its own style and fonts.
    return std::make_unique<FloorSide>();
}

// The history of moves: one undo of a new game, repainted, and what 10,000 steps take.
std::map<std::string, double> measureHistory(ProgramSide &side)
{
    std::map<std::string, double> results;
    side.start();
    board::MovePath &path = *board::MovePath::of(*side.forms);
    results["undonewgame"] = median(
        rounds(kResets),
        [&] {
            for (int i = 0; i < 40; ++i)
                side.piece(i).move(side.piece(i).pos() + QPoint(37, 55));
            side.newGame();
            paintPending();
        },
        [&] {
            path.undo();
            paintPending();
        });
    toolkit::ChildForm &pawn = (*side.forms)[u"Dialog24"];
    for (std::size_t step = 0; step < board::MoveHistory::kLimit; ++step)
        path.moveTo(pawn, board::Square{5, step % 2 ? 2 : 3});
    results["historykib"] = double(path.history().bytes()) / 1024.0;
    side.stop();
    return results;
}

int runSide(QApplication &application, const QString &name)
{
    std::unique_ptr<Side> side = makeSide(application, name);
    for (const auto &[key, value] : measure(*side))
        std::printf("%s %.1f\n", key.c_str(), value);
    if (auto *program = dynamic_cast<ProgramSide *>(side.get())) {
        for (const auto &[key, value] : measureHistory(*program))
            std::printf("%s %.1f\n", key.c_str(), value);
    }
    std::printf("peak %ld\n", peakResidentKiB());
    return 0;
}

// One start-up and no more: the process prints its peak memory and leaves as soon as the frame is
// painted and the event queue is empty, so that a count covers exactly that.
[[noreturn]] void startOnly(QApplication &application, const QString &name)
{
    std::unique_ptr<Side> side = makeSide(application, name);
    side->start();
    paintPending();
    std::printf("peak %ld\n", peakResidentKiB());
    std::fflush(stdout);
    std::_Exit(0);
}

// The peak resident memory of one start-up of a side, in KiB.
long startupPeakKiB(const QString &self, const QString &side)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(self, {QStringLiteral("--start"), side});
    if (!child.waitForFinished(-1) || child.exitCode() != 0)
        qFatal("the %s side failed to start", qPrintable(side));
    return child.readAllStandardOutput().trimmed().split(' ').value(1).toLong();
}

// Instructions one start-up of a side takes, from the start of its process, counted by callgrind;
// 0 where valgrind cannot be run.
double startupInstructions(const QString &self, const QString &side)
{
    QTemporaryDir scratch;
    const QString counts = scratch.filePath(QStringLiteral("callgrind.out"));
    QProcess valgrind;
    valgrind.setStandardOutputFile(QProcess::nullDevice());
    valgrind.start(QStringLiteral("valgrind"), {QStringLiteral("--tool=callgrind"),
                                                QStringLiteral("--callgrind-out-file=") + counts,
                                                self, QStringLiteral("--start"), side});
    if (!valgrind.waitForFinished(-1) || valgrind.exitCode() != 0)
        return 0;
    QFile file(counts);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    for (QByteArray line = file.readLine(); !line.isEmpty(); line = file.readLine()) {
        if (line.startsWith("summary:") || line.startsWith("totals:"))
            return line.split(' ').value(1).trimmed().toDouble();
    }
    return 0;
}

struct SideRun
{
    std::map<std::string, double> times;
    long peakKiB = 0;
};

SideRun runChild(const QString &self, const QString &side)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QStringList arguments{QStringLiteral("--side"), side};
    if (quick)
        arguments.append(QStringLiteral("--quick"));
    child.start(self, arguments);
    if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit ||
        child.exitCode() != 0)
        qFatal("the %s side failed", qPrintable(side));
    SideRun run;
    for (const QByteArray &line : child.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() != 2)
            continue;
        if (fields[0] == "peak")
            run.peakKiB = fields[1].toLong();
        else
            run.times[fields[0].toStdString()] = fields[1].toDouble();
    }
    return run;
}

} // namespace

int main(int argc, char *argv[])
{
    // One 1920 x 1080 screen at 96 dpi, as the tests have.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM",
                "offscreen:configfile=" SOURCE_DIR "/tests/screen-1920x1080.json");
    // benchmark [--quick] [--goal-factor F]: every goal multiplied by F (a test sets one that no
    // run can meet). benchmark --side|--start SIDE [--quick]: one side, in a process of its own.
    double goalFactor = 1.0;
    QByteArray role, sideName;
    for (int i = 1; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        if (argument == "--quick") {
            quick = true;
        } else if (argument == "--goal-factor" && i + 1 < argc) {
            bool ok = false;
            goalFactor = QByteArray(argv[++i]).toDouble(&ok);
            if (!ok || goalFactor <= 0) {
                std::fprintf(stderr, "benchmark: --goal-factor takes a positive number\n");
                return 2;
            }
        } else if ((argument == "--side" || argument == "--start") && i + 1 < argc) {
            role = argument;
            sideName = argv[++i];
        } else {
            std::fprintf(stderr, "usage: benchmark [--quick] [--goal-factor F]\n");
            return 2;
        }
    }
    if (role == "--side") {
        QApplication application(argc, argv);
        return runSide(application, QString::fromLocal8Bit(sideName));
    }
    if (role == "--start") {
        QApplication application(argc, argv);
        startOnly(application, QString::fromLocal8Bit(sideName));
    }

    QCoreApplication application(argc, argv);
    const QString self = QCoreApplication::applicationFilePath();
    const SideRun program = runChild(self, QStringLiteral("program"));
    const SideRun floor = runChild(self, QStringLiteral("floor"));
    struct Row
    {
        const char *key;
        const char *what;
        double goal; // 0: none
    };
    const Row rows[] = {
        {"startup", "(a) start-up until painted", 1.2},
        {"drag", "(b) one drag step", 1.5},
        {"newgame", "(c) new game with repaint", 0},
        {"switches", "(d) all three switches open and shut", 0},
    };
    std::printf("%-40s %12s %12s %8s %8s\n", "median time (microseconds)", "program", "floor",
                "ratio", "goal");
    bool met = true;
    for (const Row &row : rows) {
        const double a = program.times.at(row.key), b = floor.times.at(row.key);
        const double ratio = a / b;
        const double goal = row.goal * goalFactor;
        met = met && (goal == 0 || ratio <= goal);
        std::printf("%-40s %12.1f %12.1f %8.2f %8s\n", row.what, a, b, ratio,
                    goal > 0 ? qPrintable(QStringLiteral("<= %1").arg(goal)) : "");
    }
    // Undo keeps no more than the moves it needs: one undo of a new game against a new game.
    const double undo = program.times.at("undonewgame");
    std::printf("%-40s %12.1f %12.1f %8.2f\n", "(e) undo of a new game, against (c)", undo,
                program.times.at("newgame"), undo / program.times.at("newgame"));
    std::printf("%-40s %9.0f KiB\n", "history of 10,000 steps (its containers)",
                program.times.at("historykib"));
    // Memory after the timed runs above (start-ups by the dozen and every operation), then of one
    // start-up alone, which is what a player's program holds.
    std::printf("%-40s %9ld KiB %8ld KiB %8.2f\n", "peak memory, all the runs above",
                program.peakKiB, floor.peakKiB, double(program.peakKiB) / double(floor.peakKiB));
    const long programPeak = startupPeakKiB(self, QStringLiteral("program"));
    const long floorPeak = startupPeakKiB(self, QStringLiteral("floor"));
    const double memoryRatio = double(programPeak) / double(floorPeak);
    const double memoryGoal = 1.2 * goalFactor;
    met = met && memoryRatio <= memoryGoal;
    std::printf("%-40s %9ld KiB %8ld KiB %8.2f %8s\n", "peak memory, one start-up", programPeak,
                floorPeak, memoryRatio, qPrintable(QStringLiteral("<= %1").arg(memoryGoal)));

    // Wall time on a shared machine swings; instructions repeat, and decide.
    if (quick) {
        std::printf("start-up instructions: not counted in a quick run\n");
    } else {
        const double programInstructions = startupInstructions(self, QStringLiteral("program"));
        const double floorInstructions = startupInstructions(self, QStringLiteral("floor"));
        if (programInstructions > 0 && floorInstructions > 0) {
            const double instructionRatio = programInstructions / floorInstructions;
            const double goal = 1.2 * goalFactor;
            met = met && instructionRatio <= goal;
            std::printf("%-40s %10.1f M %10.1f M %8.2f %8s\n",
                        "(a) start-up, instructions (callgrind)", programInstructions / 1e6,
                        floorInstructions / 1e6, instructionRatio,
                        qPrintable(QStringLiteral("<= %1").arg(goal)));
        } else {
            std::printf("start-up instructions: valgrind could not be run\n");
            met = false;
        }
    }
    std::printf("%s\n", met ? "every goal met" : "a goal was missed");
    return met ? 0 : 1;
}
