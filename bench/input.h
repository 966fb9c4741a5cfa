#pragma once

// The input both sides of the benchmark are counted on, the program's (bench/programstart.cpp)
// and plain Qt's (bench/plainfloor.cpp), handed over as the window system hands it, with a
// screen reader's bridge listening. Plain Qt Widgets and nothing of the program's: each of the
// two includes it once, and the counted interactions are functions by names callgrind finds.

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QCoreApplication>
#include <QScrollBar>
#include <QWindow>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <qpa/qwindowsysteminterface.h>

#include <private/qguiapplication_p.h>

namespace bench {

inline QWindow *inputWindow = nullptr; // the window the input goes to
inline long heardCharacters = 0;

// What a screen reader's bridge takes from each event: the text it would speak.
inline void hear(QAccessibleEvent *event)
{
    if (QAccessibleInterface *object = event->accessibleInterface())
        heardCharacters += object->text(QAccessible::Name).size();
}

// What a screen reader's bridge does: Qt then sends its accessibility events.
inline void listen()
{
    QAccessible::installUpdateHandler(hear);
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
}

// One event of the mouse, and all it leads to done.
inline void mouse(QPoint at, Qt::MouseButtons buttons, QEvent::Type type)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::SynchronousDelivery>(
        inputWindow, at, inputWindow->mapToGlobal(at), buttons, button, type);
    QCoreApplication::processEvents();
}

// One key pressed and let go, and all it leads to done.
inline void press(Qt::Key key)
{
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
        QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::SynchronousDelivery>(
            inputWindow, type, key, Qt::NoModifier);
    QCoreApplication::processEvents();
}

} // namespace bench

// A hundred arrow keys, row by row across ten columns and up ten rows.
extern "C" [[gnu::noinline]] void zorvel_bench_walk_keys()
{
    for (int row = 0; row < 10; ++row) {
        for (int step = 0; step < 9; ++step)
            bench::press(row % 2 ? Qt::Key_Right : Qt::Key_Left);
        bench::press(row < 8 ? Qt::Key_Up : Qt::Key_Down);
    }
}

// The window under a point held there by the left button, moved 40 times by a few pixels, each
// move painted, and let go.
extern "C" [[gnu::noinline]] void zorvel_bench_drag_window(QPoint at)
{
    bench::mouse(at, Qt::LeftButton, QEvent::MouseButtonPress);
    for (int step = 1; step <= 40; ++step)
        bench::mouse(at + QPoint(3, -2) * step, Qt::LeftButton, QEvent::MouseMove);
    bench::mouse(at + QPoint(3, -2) * 40, Qt::NoButton, QEvent::MouseButtonRelease);
}

// A view scrolled 20 steps of 12 pixels, down and back up again, each painted.
extern "C" [[gnu::noinline]] void zorvel_bench_scroll_view(QAbstractScrollArea *area)
{
    QScrollBar *bar = area->verticalScrollBar();
    for (int step = 0; step < 20; ++step) {
        bar->setValue(bar->value() + (step < 10 ? 12 : -12));
        QCoreApplication::processEvents();
    }
}
