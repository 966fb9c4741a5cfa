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

#include <QAccessible>
#include <QApplication>
#include <QHash>
#include <QHeaderView>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProxyStyle>
#include <QScrollBar>
#include <QTableWidget>
#include <QWindow>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <qpa/qwindowsysteminterface.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <private/qguiapplication_p.h>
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

QWindow *frameWindow = nullptr;
long heardCharacters = 0;

// What a screen reader's bridge takes from each event: the text it would speak.
void hear(QAccessibleEvent *event)
{
    if (QAccessibleInterface *object = event->accessibleInterface())
        heardCharacters += object->text(QAccessible::Name).size();
}

void listen()
{
    QAccessible::installUpdateHandler(hear);
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
}

void mouse(QPoint at, Qt::MouseButtons buttons, QEvent::Type type)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::SynchronousDelivery>(
        frameWindow, at, frameWindow->mapToGlobal(at), buttons, button, type);
    QCoreApplication::processEvents();
}

void press(Qt::Key key)
{
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
        QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::SynchronousDelivery>(
            frameWindow, type, key, Qt::NoModifier);
    QCoreApplication::processEvents();
}

void waitUntilShown()
{
    while (!frameWindow->isExposed())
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

// The counted interactions, by names callgrind finds: the same input as the program's.
extern "C" [[gnu::noinline]] void zorvel_floor_drag_window(QPoint at)
{
    mouse(at, Qt::LeftButton, QEvent::MouseButtonPress);
    for (int step = 1; step <= 40; ++step)
        mouse(at + QPoint(3, -2) * step, Qt::LeftButton, QEvent::MouseMove);
    mouse(at + QPoint(3, -2) * 40, Qt::NoButton, QEvent::MouseButtonRelease);
}

extern "C" [[gnu::noinline]] void zorvel_floor_scroll_view(QAbstractScrollArea *area)
{
    QScrollBar *bar = area->verticalScrollBar();
    for (int step = 0; step < 20; ++step) {
        bar->setValue(bar->value() + (step < 10 ? 12 : -12));
        QCoreApplication::processEvents();
    }
}

extern "C" [[gnu::noinline]] void zorvel_floor_walk_keys()
{
    for (int row = 0; row < 10; ++row) {
        for (int step = 0; step < 9; ++step)
            press(row % 2 ? Qt::Key_Right : Qt::Key_Left);
        press(row < 8 ? Qt::Key_Up : Qt::Key_Down);
    }
}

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
    frameWindow = table.windowHandle();
    waitUntilShown();
    listen();
    zorvel_floor_walk_keys();
    std::printf("heard %ld characters\n", heardCharacters);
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
    frameWindow = frame.windowHandle();
    waitUntilShown();

    if (!mode.isEmpty() && mode != QLatin1String("--icons-once")) {
        listen();
        if (mode == QLatin1String("--drag"))
            zorvel_floor_drag_window(dragAt);
        else
            zorvel_floor_scroll_view(area);
        std::printf("heard %ld characters\n", heardCharacters);
    }
    leave();
}
