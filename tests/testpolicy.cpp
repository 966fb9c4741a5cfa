/*
 * Fails a test function for a stray warning while it runs or for a window still visible once it
 * ends.
 */
#include "testpolicy.h"

#include <QApplication>
#include <QRegularExpression>
#include <QTest>
#include <QWidget>

void PolicyTest::init()
{
    // The negative lookahead matches every message except those that start with a listed notice.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(
        "^(?!This plugin does not support (propagateSizeHints|raise|grabbing)|Mouse event at )")));
}

void PolicyTest::cleanup()
{
    // Retries for a while, as a window may need the event loop to close.
    QTRY_VERIFY2(openWindows().isEmpty(), qPrintable(QStringLiteral("left open: ") +
                                                     openWindows().join(QLatin1String(", "))));
}

QStringList PolicyTest::openWindows()
{
    QStringList open;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible())
            open << (window->windowTitle().isEmpty()
                         ? QString::fromLatin1(window->metaObject()->className())
                         : window->windowTitle());
    }
    return open;
}
