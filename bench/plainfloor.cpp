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

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>

namespace {

[[noreturn]] void usage()
{
    std::fprintf(stderr, "usage: plain-floor FRAME_WIDTH,FRAME_HEIGHT "
                         "FLAGS,X,Y,WIDTH,HEIGHT,CLIENT_WIDTH,CLIENT_HEIGHT,CAPTION ...\n");
    std::exit(2);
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
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 2)
        usage();

    const QStringList frameSize = arguments[1].split(u',');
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

    for (qsizetype i = 2; i < arguments.size(); ++i) {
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

    while (!frame.windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QCoreApplication::processEvents();

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak %ld\n", usage.ru_maxrss);
    std::fflush(stdout);
    std::_Exit(0);
}
