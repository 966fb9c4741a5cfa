// The floor a start-up is measured against: plain Qt Widgets and nothing else, doing what any Qt
// program with this program's windows must do. A maximized main window around an MDI area, and
// the child windows the program shows at start, each with its caption, its client size and its
// flags, at its place, shown bottom first; then it waits until the frame is exposed and the event
// queue is empty, prints its peak resident memory and leaves.
//
// It knows nothing of the program: the benchmark reads the program's windows from a start-up of
// it and hands them over on the command line, one argument each:
//   plain-floor FRAME_WIDTH,FRAME_HEIGHT  FLAGS,X,Y,WIDTH,HEIGHT,CLIENT_WIDTH,CLIENT_HEIGHT,CAPTION
//   ...
// (the frame's size before it is maximized; each window's geometry in the area, and its caption
// last, which may hold commas).
//
// The interactions the program's are measured against, each in a function callgrind counts, with
// a screen reader's bridge listening as in the program's (bench/programstart.cpp):
//   plain-floor --drag X,Y FRAME WINDOWS...  the window under a point of the frame dragged by 40
//                                            moves
//   plain-floor --scroll FRAME WINDOWS...    the view scrolled 20 steps
//   plain-floor --table                      a table of ten rows and ten columns whose current
//                                            cell 100 arrow keys move, as the board's keys walk
//   plain-floor --icons-once FRAME WINDOWS...  the start-up with Qt's own style reading each of its
//                                            caption-bar icons once, not once for every window
//                                            (as the program's style does): the start-up's floor
//                                            without the icons no window shows

#include "input.h"

#include <QApplication>
#include <QHash>
#include <QHeaderView>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProxyStyle>
#include <QTableWidget>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/resource.h>

namespace {

[[noreturn]] void usage()
{
    std::fprintf(
        stderr,
        "usage: plain-floor [--drag X,Y | --scroll | --icons-once] FRAME_WIDTH,FRAME_HEIGHT "
        "FLAGS,X,Y,WIDTH,HEIGHT,CLIENT_WIDTH,CLIENT_HEIGHT,CAPTION ...\n"
        "       plain-floor --table\n");
    std::exit(2);
}

void waitUntilShown()
{
    while (!bench::inputWindow->isExposed())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QCoreApplication::processEvents();
}

// The peak resident memory, the last line the benchmark reads; and away at once.
[[noreturn]] void leave()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak %ld\n", usage.ru_maxrss);
    std::fflush(stdout);
    std::_Exit(0);
}

} // namespace

namespace {

// Qt's own style, its window menus' icons read once: every child window asks for them as it is
// made, and the style reads them from image files each time.
class IconsOnce : public QProxyStyle
{
public:
    QIcon standardIcon(StandardPixmap icon, const QStyleOption *option,
                       const QWidget *widget) const override
    {
        if (option)
            return QProxyStyle::standardIcon(icon, option, widget);
        auto found = m_icons.constFind(icon);
        if (found == m_icons.constEnd())
            found = m_icons.insert(icon, QProxyStyle::standardIcon(icon, nullptr, nullptr));
        return *found;
    }

private:
    mutable QHash<StandardPixmap, QIcon> m_icons;
};

// The table a screen reader reads the board as: ten rows of ten cells, each named by its text,
// no headers, the current cell on the fourth row from the bottom, rightmost, as the board's
// cursor stands when its walk begins.
[[noreturn]] void walkTable()
{
    QTableWidget table(10, 10);
    table.horizontalHeader()->hide();
    table.verticalHeader()->hide();
    for (int row = 0; row < 10; ++row) {
        for (int column = 0; column < 10; ++column)
            table.setItem(
                row, column,
                new QTableWidgetItem(
                    QStringLiteral("%1%2: vacía").arg(QChar(u'a' + column)).arg(10 - row)));
    }
    table.setCurrentCell(6, 9);
    table.showMaximized();
    bench::inputWindow = table.windowHandle();
    waitUntilShown();
    bench::listen();
    zorvel_bench_walk_keys();
    std::printf("heard %ld characters\n", bench::heardCharacters);
    leave();
}

int number(const QString &field)
{
    bool ok = false;
    const int value = field.toInt(&ok);
    if (!ok)
        usage();
    return value;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QStringList arguments = QCoreApplication::arguments().mid(1);
    const QString mode =
        arguments.value(0).startsWith(QLatin1String("--")) ? arguments.takeFirst() : QString();
    if (mode == QLatin1String("--table"))
        walkTable();
    QPoint dragAt;
    if (mode == QLatin1String("--icons-once")) {
        QApplication::setStyle(new IconsOnce);
    } else if (mode == QLatin1String("--drag")) {
        const QStringList at = arguments.value(0).split(u',');
        if (arguments.isEmpty() || at.size() != 2)
            usage();
        dragAt = QPoint(number(at[0]), number(at[1]));
        arguments.removeFirst();
    } else if (!mode.isEmpty() && mode != QLatin1String("--scroll")) {
        usage();
    }
    if (arguments.isEmpty())
        usage();

    const QStringList frameSize = arguments[0].split(u',');
    if (frameSize.size() != 2)
        usage();
    QMainWindow frame;
    auto *area = new QMdiArea;
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    frame.setCentralWidget(area);
    frame.resize(number(frameSize[0]), number(frameSize[1]));
    frame.setWindowState(Qt::WindowMaximized);
    frame.show();

    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QStringList fields = arguments[i].split(u',');
        if (fields.size() < 8)
            usage();
        auto *client = new QWidget;
        client->resize(number(fields[5]), number(fields[6]));
        QMdiSubWindow *window =
            area->addSubWindow(client, Qt::WindowFlags::fromInt(number(fields[0])));
        window->setGeometry(number(fields[1]), number(fields[2]), number(fields[3]),
                            number(fields[4]));
        window->setWindowTitle(fields.mid(7).join(u','));
        window->show();
    }
    bench::inputWindow = frame.windowHandle();
    waitUntilShown();

    if (!mode.isEmpty() && mode != QLatin1String("--icons-once")) {
        bench::listen();
        if (mode == QLatin1String("--drag"))
            zorvel_bench_drag_window(dragAt);
        else
            zorvel_bench_scroll_view(area);
        std::printf("heard %ld characters\n", bench::heardCharacters);
    }
    leave();
}
