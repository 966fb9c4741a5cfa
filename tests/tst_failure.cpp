// A failing toolkit call ends the program with a message that names it and a non-zero status.

#include "toolkit/runtimeerror.h"

#include <QProcess>
#include <QTest>

class TestFailure : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void undecodablePictureEndsProgram();
};

void TestFailure::undecodablePictureEndsProgram()
{
    QProcess program;
    program.start(QStringLiteral(BROKEN_PICTURE_PROGRAM), {});
    QVERIFY(program.waitForFinished(60000));

    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), toolkit::kRuntimeErrorStatus);
    QVERIFY(program.exitCode() != 0);
    const QString errors = QString::fromLocal8Bit(program.readAllStandardError());
    QVERIFY2(errors.contains(
                 QLatin1String("Run-time error: Invalid picture :/broken/not-a-picture.jpg")),
             qPrintable(errors));
}

QTEST_GUILESS_MAIN(TestFailure)
#include "tst_failure.moc"
