// A suite that breaks the rules every suite holds to, for the test that proves the rules are kept:
// a warning nobody expected and a window left open must each fail their test function, while the
// offscreen platform's notice of what it lacks and a function that breaks nothing pass.

#include "testpolicy.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <memory>

class PolicyProbe : public PolicyTest
{
    Q_OBJECT

    std::unique_ptr<QWidget> leftOpen;

private Q_SLOTS:
    void nothingWrong() { QVERIFY(true); }

    void expectedNotice() { qWarning("This plugin does not support raise()"); }

    void unexpectedWarning() { qWarning("a warning no test expected"); }

    void windowLeftOpen()
    {
        leftOpen = std::make_unique<QWidget>();
        leftOpen->setWindowTitle(QStringLiteral("Left open"));
        leftOpen->show();
    }

    void cleanupTestCase() { leftOpen.reset(); }
};

QTEST_MAIN(PolicyProbe)
#include "policy_probe.moc"
