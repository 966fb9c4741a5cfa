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
#include "input.h"
#include "startup/module1.h"
#include "startup/programwindows.h"
#include "toolkit/application.h"
#include "toolkit/forms.h"
#include "toolkit/runtimeerror.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWindow>

#include <cstdio>
#include <cstring>
#include <memory>
#include <sys/resource.h>

namespace {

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

// The counted lift, two steps and put-down, by a name callgrind finds: from the start, where the
// cursor stands on the light pawn of j2. The walk of arrow keys, the drag and the scroll are the
// floor's own (bench/input.h).
extern "C" [[gnu::noinline]] void zorvel_bench_carry_piece()
{
    for (Qt::Key key : {Qt::Key_Space, Qt::Key_Up, Qt::Key_Up, Qt::Key_Space})
        bench::press(key);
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
    QWindow *frameWindow = forms->frame().windowHandle();
    bench::inputWindow = frameWindow;
    while (!frameWindow->isExposed())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QCoreApplication::processEvents();

    if (std::strcmp(mode, "--layout") == 0) {
        printLayout(*forms);
    } else if (*mode) {
        bench::listen();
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
        std::printf("heard %ld characters\n", bench::heardCharacters);
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak %ld\n", usage.ru_maxrss);
    std::fflush(stdout);
    std::_Exit(0);
}
