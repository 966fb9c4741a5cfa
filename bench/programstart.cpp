// The program's start-up, as the benchmark measures it: the program's own start (its application
// set-up, its windows, its start-up procedure) in a process of its own, until the frame is exposed
// and the event queue is empty; then it prints its peak resident memory and leaves. It links what
// the program links and no more, so that the count is the program's.
//   program-start            start-up only
//   program-start --layout   also prints the frame's size and the child windows bottom first, as
//                            the plain floor takes them on its command line
//   program-start --keys     also plays the counted keys (see the two functions below); a count
//                            of their instructions is taken by callgrind's --toggle-collect
//   program-start --drag X,Y also drags the window under a point of the frame by 40 moves
//   program-start --scroll   also scrolls the view 20 steps from its top (on a screen too small
//                            for the board)
// Each counted interaction runs with a screen reader's bridge listening, as a player's does.

#include "board/boardwindows.h"
#include "startup/module1.h"
#include "startup/programwindows.h"
#include "toolkit/application.h"
#include "toolkit/forms.h"
#include "toolkit/runtimeerror.h"

#include <QAccessible>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QWindow>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <qpa/qwindowsysteminterface.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <private/qguiapplication_p.h>
#include <sys/resource.h>

namespace {

QWindow *frameWindow = nullptr;
long heardCharacters = 0;

// What a screen reader's bridge takes from each event: the text it would speak.
void hear(QAccessibleEvent *event)
{
    if (QAccessibleInterface *object = event->accessibleInterface())
        heardCharacters += object->text(QAccessible::Name).size();
}

// One event of the mouse as the window system hands it over, and all it leads to done.
void mouse(QPoint at, Qt::MouseButtons buttons, QEvent::Type type)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::SynchronousDelivery>(
        frameWindow, at, frameWindow->mapToGlobal(at), buttons, button, type);
    QCoreApplication::processEvents();
}

// One key as the window system hands it over, pressed and let go, and all it leads to done.
void press(Qt::Key key)
{
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
        QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::SynchronousDelivery>(
            frameWindow, type, key, Qt::NoModifier);
    QCoreApplication::processEvents();
}

void printLayout(toolkit::Forms &forms)
{
    const QSize frame = forms.frame().normalGeometry().size();
    std::printf("%d,%d\n", frame.width(), frame.height());
    const QMdiArea *area = forms.frame().findChild<QMdiArea *>();
    for (const QMdiSubWindow *window : area->subWindowList(QMdiArea::StackingOrder)) {
        if (!window->isVisible())
            continue;
        const QRect place = window->geometry();
        const QSize client = window->widget()->size();
        std::printf("%d,%d,%d,%d,%d,%d,%d,%s\n", int(window->windowFlags().toInt()), place.x(),
                    place.y(), place.width(), place.height(), client.width(), client.height(),
                    qPrintable(window->windowTitle()));
    }
}

} // namespace

// The two counted walks, by names callgrind finds. From the start, where the cursor stands on the
// light pawn of j2: a lift, two steps up and a put-down of that pawn; then a hundred arrow keys,
// row by row across the whole board.
extern "C" [[gnu::noinline]] void zorvel_bench_walk_keys()
{
    for (int row = 0; row < 10; ++row) {
        for (int step = 0; step < 9; ++step)
            press(row % 2 ? Qt::Key_Right : Qt::Key_Left);
        press(row < 8 ? Qt::Key_Up : Qt::Key_Down);
    }
}

extern "C" [[gnu::noinline]] void zorvel_bench_carry_piece()
{
    for (Qt::Key key : {Qt::Key_Space, Qt::Key_Up, Qt::Key_Up, Qt::Key_Space})
        press(key);
}

// The window under a point of the frame, held there by the left button, moved 40 times by a few
// pixels, each move painted, and let go.
extern "C" [[gnu::noinline]] void zorvel_bench_drag_window(QPoint at)
{
    mouse(at, Qt::LeftButton, QEvent::MouseButtonPress);
    for (int step = 1; step <= 40; ++step)
        mouse(at + QPoint(3, -2) * step, Qt::LeftButton, QEvent::MouseMove);
    mouse(at + QPoint(3, -2) * 40, Qt::NoButton, QEvent::MouseButtonRelease);
}

// The view scrolled 20 steps of 12 pixels, down and back up again, each painted.
extern "C" [[gnu::noinline]] void zorvel_bench_scroll_view(QAbstractScrollArea *area)
{
    QScrollBar *bar = area->verticalScrollBar();
    for (int step = 0; step < 20; ++step) {
        bar->setValue(bar->value() + (step < 10 ? 12 : -12));
        QCoreApplication::processEvents();
    }
}

int main(int argc, char *argv[])
{
    const char *mode = argc > 1 ? argv[1] : "";
    QApplication application(argc, argv);
    std::unique_ptr<toolkit::Forms> forms;
    toolkit::guarded([&] {
        toolkit::setUpApplication(application);
        forms = std::make_unique<toolkit::Forms>(board::boardWindow(), startup::childWindows());
        startup::Main(*forms);
    });
    frameWindow = forms->frame().windowHandle();
    while (!frameWindow->isExposed())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QCoreApplication::processEvents();

    if (std::strcmp(mode, "--layout") == 0) {
        printLayout(*forms);
    } else if (*mode) {
        // What a screen reader's bridge does: Qt then sends its accessibility events.
        QAccessible::installUpdateHandler(hear);
        QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
        if (std::strcmp(mode, "--keys") == 0) {
            zorvel_bench_carry_piece();
            zorvel_bench_walk_keys();
        } else if (std::strcmp(mode, "--drag") == 0 && argc > 2) {
            const QList<QByteArray> at = QByteArray(argv[2]).split(',');
            zorvel_bench_drag_window(QPoint(at.value(0).toInt(), at.value(1).toInt()));
        } else if (std::strcmp(mode, "--scroll") == 0) {
            // From the view's top, as the floor's starts.
            auto *area = forms->frame().findChild<QMdiArea *>();
            area->verticalScrollBar()->setValue(0);
            QCoreApplication::processEvents();
            zorvel_bench_scroll_view(area);
        }
        std::printf("heard %ld characters\n", heardCharacters);
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak %ld\n", usage.ru_maxrss);
    std::fflush(stdout);
    std::_Exit(0);
}
