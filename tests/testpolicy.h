#pragma once

#include <QObject>
#include <QStringList>

/// What every suite holds to, as Qt's own widget tests do: a Qt warning that a test function did
/// not expect fails it, and no window (a message box, a menu, a popup) is left open after it.
/// The offscreen platform's notices of what it lacks, and QTest's own notice of a mouse event
/// beyond a window's edge, are expected everywhere.
class PolicyTest : public QObject
{
    Q_OBJECT
protected Q_SLOTS:
    /// Before each test function: fail it on any unexpected warning.
    void init();
    /// After each test function: fail it when a window is still open.
    void cleanup();

public:
    /// The titles or class names of the top-level windows shown now.
    static QStringList openWindows();
};
