#pragma once

#include "testpolicy.h"

#include <QAccessible>
#include <QList>
#include <QString>
#include <QStringList>

/// What assistive technology was told, as a screen reader's bridge hears it from Qt: every
/// message (a cell of the board or a text that tells, taking the focus), every menu entry and
/// every other object taking the focus, every menu shown, every changed description of a window,
/// and every window's change of its active state. A suite listens from each test function's
/// init() to its cleanup().
struct Heard
{
    QAccessible::Event type;
    QString source; // "cell" for a message, "menu" for a menu's entry, "popup" for a menu shown,
                    // else the object name of the window or control
    QString text;
    QAccessibleInterface *told = nullptr; // the object that told it
};

/// Everything heard since listening started, in order.
extern QList<Heard> heard;

/// Starts listening, with nothing heard yet, and has Qt send its accessibility events as it does
/// for a screen reader's bridge.
void startListening();
/// Stops listening; what was heard stays.
void stopListening();

/// The last message, or nothing.
QString lastSpoken();
/// The messages in order, with "[menú]" where a piece's menu showed between them.
QStringList toldInOrder();

/// A suite that listens from each test function's start to its end, holding to the policy.
class ListeningTest : public PolicyTest
{
    Q_OBJECT
protected Q_SLOTS:
    void init()
    {
        PolicyTest::init();
        startListening();
    }
    void cleanup()
    {
        stopListening();
        PolicyTest::cleanup();
    }
};
