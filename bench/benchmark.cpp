// Measures the program against plain Qt on the offscreen platform. The start-up: the program's
// (program-start) against the floor's (plain-floor, plain Qt Widgets and nothing else, handed the
// program's windows), each a process of its own until its frame is painted and its event queue
// is empty: instructions, peak memory and time. The keys: the instructions of a walk of arrow
// keys and of a lift, carry and put-down, against the same walks before the keys' rework. The
// operations: (b) one drag step of a piece, (c) the new game, (d) opening and closing the three
// switches, against plain Qt windows that do the same (bench/floor.h).
// Usage: benchmark                  everything, and the ratios
//        benchmark --side program   one side's operations only, its times on stdout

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
#include "toolkit/twips.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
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
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace {

constexpr int kStartups = 25;
constexpr int kMemoryStartups = 5;
// Millions of instructions of the program's start-up as measured when its goals were set (Qt 6.4.2
// on Debian 12, built for release; the README's table).
constexpr double kStartupBefore = 234.8;
constexpr int kDragSteps = 2000;
constexpr int kResets = 60;
constexpr int kSwitchRounds = 60;
constexpr QPoint kDragStep{3, -2};

// The goals: the most each ratio may be, in the order of the README's table, which gives the same
// (the suite compares the two). A measure that is none of these is shown with no goal.
struct Goal
{
    const char *what;
    double most;
};
constexpr Goal kGoals[] = {
    {"(a) start-up, instructions (callgrind)", 1.05},
    {"(a) start-up, against its figure", 1.05},
    {"(a) start-up, peak memory", 1.1},
    {"(f) 100 arrow keys told, vs d352bc5", 1.1},
    {"(g) lift, 2 steps, put down, vs d352bc5", 1.1},
    {"(h) 100 arrow keys told, vs plain Qt", 1.1},
    {"(i) drag of 40 moves told, vs plain Qt", 1.1},
    {"(j) 20 scroll steps told, vs plain Qt", 1.1},
    {"(b) one drag step, median", 1.5},
};

double goalOf(const char *what)
{
    for (const Goal &goal : kGoals) {
        if (std::strcmp(goal.what, what) == 0)
            return goal.most;
    }
    return 0;
}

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
    side.start();
    paintPending();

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
            path.undoOrRedo(false);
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

// The machine's environment with some variables set ("NAME=VALUE").
QProcessEnvironment environmentWith(const QStringList &variables)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString &variable : variables)
        environment.insert(variable.section(u'=', 0, 0), variable.section(u'=', 1));
    return environment;
}

// One process run to its end; its standard output, or a fatal error naming it.
QByteArray output(const QString &program, const QStringList &arguments,
                  const QStringList &environment = {})
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.setProcessEnvironment(environmentWith(environment));
    child.start(program, arguments);
    if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit ||
        child.exitCode() != 0)
        qFatal("%s failed", qPrintable(program));
    return child.readAllStandardOutput();
}

// One start-up: a process that leaves once its frame is painted and its event queue is empty.
struct Startup
{
    QString program;
    QStringList arguments;
    QStringList environment = {}; // set besides the machine's ("NAME=VALUE")

    // The peak resident memory of one start-up, in KiB, the median of a few.
    long peakKiB() const
    {
        std::vector<long> peaks;
        for (int i = 0; i < rounds(kMemoryStartups); ++i) {
            const QByteArray last =
                output(program, arguments, environment).trimmed().split('\n').last();
            peaks.push_back(last.split(' ').value(1).toLong());
        }
        std::ranges::sort(peaks);
        return peaks[peaks.size() / 2];
    }

    // The median time of one start-up, process and all, in microseconds.
    double time() const
    {
        return median(
            rounds(kStartups), [] {}, [&] { output(program, arguments); });
    }

    // Instructions counted by callgrind: the whole process, or (with --toggle-collect=F among
    // the options) what a function and its callees take; 0 where valgrind cannot be run.
    double instructions(const QStringList &valgrindOptions = {}) const
    {
        QTemporaryDir scratch;
        const QString counts = scratch.filePath(QStringLiteral("callgrind.out"));
        QProcess valgrind;
        valgrind.setStandardOutputFile(QProcess::nullDevice());
        valgrind.setProcessEnvironment(environmentWith(environment));
        valgrind.start(QStringLiteral("valgrind"),
                       QStringList{QStringLiteral("--tool=callgrind"),
                                   QStringLiteral("--callgrind-out-file=") + counts} +
                           valgrindOptions + QStringList{program} + arguments);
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
};

// The floor's start-up: plain-floor handed the windows the program shows at start, as the
// program itself lists them (on the same screen), after the floor's own arguments.
Startup floorOf(const QString &folder, const Startup &program,
                const QStringList &floorArguments = {})
{
    QStringList windows = floorArguments;
    for (const QByteArray &line :
         output(program.program, {QStringLiteral("--layout")}, program.environment)
             .trimmed()
             .split('\n')) {
        if (!line.startsWith("peak "))
            windows.append(QString::fromUtf8(line));
    }
    return {folder + QStringLiteral("/plain-floor"), windows, program.environment};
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
    // run can meet). benchmark --goals: the goals alone, each as its measure's letter and the
    // most its ratio may be. benchmark --side SIDE [--quick]: one side's operations, in a process
    // of its own.
    double goalFactor = 1.0;
    QByteArray role, sideName;
    for (int i = 1; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        if (argument == "--quick") {
            quick = true;
        } else if (argument == "--goals") {
            for (const Goal &goal : kGoals)
                std::printf("%.3s %g\n", goal.what, goal.most);
            return 0;
        } else if (argument == "--goal-factor" && i + 1 < argc) {
            bool ok = false;
            goalFactor = QByteArray(argv[++i]).toDouble(&ok);
            if (!ok || goalFactor <= 0) {
                std::fprintf(stderr, "benchmark: --goal-factor takes a positive number\n");
                return 2;
            }
        } else if (argument == "--side" && i + 1 < argc) {
            role = argument;
            sideName = argv[++i];
        } else {
            std::fprintf(stderr, "usage: benchmark [--quick] [--goal-factor F] | --goals\n");
            return 2;
        }
    }
    if (role == "--side") {
        QApplication application(argc, argv);
        return runSide(application, QString::fromLocal8Bit(sideName));
    }

    QCoreApplication application(argc, argv);
    const QString self = QCoreApplication::applicationFilePath();
    const QString folder = QCoreApplication::applicationDirPath();
    bool met = true;
    const auto judge = [&](const char *what, double program, double floor, const char *unit) {
        const double ratio = program / floor;
        const double goal = goalOf(what) * goalFactor;
        met = met && (goal == 0 || ratio <= goal);
        std::printf("%-40s %12.1f %12.1f %-4s %6.2f %8s\n", what, program, floor, unit, ratio,
                    goal > 0 ? qPrintable(QStringLiteral("<= %1").arg(goal)) : "");
    };
    std::printf("%-40s %12s %12s %-4s %6s %8s\n", "", "program", "floor/was", "", "ratio", "goal");

    // (a) The start-up, each side a process of its own. Wall time on a shared machine swings;
    // instructions repeat, and decide.
    const Startup programStartup{folder + QStringLiteral("/program-start"), {}};
    const Startup floorStartup = floorOf(folder, programStartup);
    if (quick) {
        std::printf("start-up instructions: not counted in a quick run\n");
    } else {
        const double programInstructions = programStartup.instructions();
        const double floorInstructions = floorStartup.instructions();
        if (programInstructions > 0 && floorInstructions > 0) {
            judge("(a) start-up, instructions (callgrind)", programInstructions / 1e6,
                  floorInstructions / 1e6, "M");
            // Qt's default style reads its caption-bar icons for every window, which the
            // program's style does once: the floor costs more than the program, and a start-up
            // could grow by a tenth unseen against it. So it is also held to its own figure.
            judge("(a) start-up, against its figure", programInstructions / 1e6, kStartupBefore,
                  "M");
        } else {
            std::printf("start-up instructions: valgrind could not be run\n");
            met = false;
        }
    }
    judge("(a) start-up, peak memory", programStartup.peakKiB() / 1024.0,
          floorStartup.peakKiB() / 1024.0, "MiB");
    judge("(a) start-up, process and all", programStartup.time() / 1000.0,
          floorStartup.time() / 1000.0, "ms");

    // The keys' cost, against the same walks on the program before the keys' rework (commit
    // d352bc5, built for release with the same program-start, Qt 6.4.2 on Debian 12).
    struct Walk
    {
        const char *function;
        const char *what;
        double before; // millions of instructions
    };
    constexpr Walk kWalks[] = {
        {"zorvel_bench_walk_keys", "(f) 100 arrow keys told, vs d352bc5", 260.3},
        {"zorvel_bench_carry_piece", "(g) lift, 2 steps, put down, vs d352bc5", 8.19},
    };
    if (!quick) {
        const Startup keys{programStartup.program, {QStringLiteral("--keys")}};
        for (const Walk &walk : kWalks) {
            const double now = keys.instructions(
                {QStringLiteral("--collect-atstart=no"),
                 QStringLiteral("--toggle-collect=") + QLatin1String(walk.function)});
            if (now > 0) {
                judge(walk.what, now / 1e6, walk.before, "M");
            } else {
                std::printf("keys' instructions: valgrind could not be run\n");
                met = false;
            }
        }
    }

    // The interactions against plain Qt doing the same, each counted in one run with a screen
    // reader's bridge listening on both sides: the arrow keys against a plain table moving its
    // current cell; a drag of the light pawn on e2 by its caption against a plain window dragged
    // from the same point; a scroll of the view, on a screen too small for the board, against a
    // plain area with the same windows. And the start-up against a floor whose style reads each
    // caption-bar icon once, as the program's does, so that it pays for no icon the program does
    // not draw.
    if (!quick) {
        const QPoint grip =
            toolkit::twipsToPixels(board::kPieceTable[24].left, board::kPieceTable[24].top) +
            QPoint(35, 8);
        const QString at = QStringLiteral("%1,%2").arg(grip.x()).arg(grip.y());
        const QStringList smallScreen{
            QStringLiteral("QT_QPA_PLATFORM=offscreen:configfile=" SOURCE_DIR
                           "/tests/screen-1366x768.json"),
            QStringLiteral("QT_SCALE_FACTOR=1.5")};
        const Startup drag{programStartup.program, {QStringLiteral("--drag"), at}};
        const Startup scroll{programStartup.program, {QStringLiteral("--scroll")}, smallScreen};
        struct Interaction
        {
            const char *what;
            Startup program;
            const char *programFunction;
            Startup floor;
            const char *floorFunction;
        };
        const Interaction interactions[] = {
            {"(h) 100 arrow keys told, vs plain Qt",
             {programStartup.program, {QStringLiteral("--keys")}},
             "zorvel_bench_walk_keys",
             {folder + QStringLiteral("/plain-floor"), {QStringLiteral("--table")}},
             "zorvel_bench_walk_keys"},
            {"(i) drag of 40 moves told, vs plain Qt", drag, "zorvel_bench_drag_window",
             floorOf(folder, drag, {QStringLiteral("--drag"), at}), "zorvel_bench_drag_window"},
            {"(j) 20 scroll steps told, vs plain Qt", scroll, "zorvel_bench_scroll_view",
             floorOf(folder, scroll, {QStringLiteral("--scroll")}), "zorvel_bench_scroll_view"},
        };
        const auto counted = [](const Startup &run, const char *function) {
            return run.instructions(
                {QStringLiteral("--collect-atstart=no"),
                 QStringLiteral("--toggle-collect=") + QLatin1String(function)});
        };
        for (const Interaction &interaction : interactions) {
            const double program = counted(interaction.program, interaction.programFunction);
            const double floor = counted(interaction.floor, interaction.floorFunction);
            if (program > 0 && floor > 0) {
                judge(interaction.what, program / 1e6, floor / 1e6, "M");
            } else {
                std::printf("interactions' instructions: valgrind could not be run\n");
                met = false;
            }
        }
        const double program = programStartup.instructions();
        const double floor =
            floorOf(folder, programStartup, {QStringLiteral("--icons-once")}).instructions();
        if (program > 0 && floor > 0)
            judge("(a) start-up, vs a floor reading icons once", program / 1e6, floor / 1e6, "M");
    }

    // The operations, against plain Qt windows doing the same.
    const SideRun program = runChild(self, QStringLiteral("program"));
    const SideRun floor = runChild(self, QStringLiteral("floor"));
    struct Row
    {
        const char *key;
        const char *what;
    };
    const Row rows[] = {
        {"drag", "(b) one drag step, median"},
        {"newgame", "(c) new game with repaint, median"},
        {"switches", "(d) three switches open and shut, median"},
    };
    for (const Row &row : rows)
        judge(row.what, program.times.at(row.key), floor.times.at(row.key), "us");
    // Undo keeps no more than the moves it needs: one undo of a new game against a new game.
    judge("(e) undo of a new game, against (c)", program.times.at("undonewgame"),
          program.times.at("newgame"), "us");
    std::printf("%-40s %12.0f %12s KiB\n", "history of 10,000 steps (its containers)",
                program.times.at("historykib"), "");
    // Memory after the operations above, and a start-up.
    judge("peak memory after the operations", program.peakKiB / 1024.0, floor.peakKiB / 1024.0,
          "MiB");
    std::printf("%s\n", met ? "every goal met" : "a goal was missed");
    return met ? 0 : 1;
}
