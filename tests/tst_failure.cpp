// Every picture the program embeds, when it does not decode, ends the program with a message that
// names it and a non-zero status when it is first needed (at start, or when a switch of the panel
// shows it): never a blank board or an empty frame.

#include "testpolicy.h"
#include "toolkit/runtimeerror.h"

#include <QDir>
#include <QProcess>
#include <QTest>

class TestFailure : public PolicyTest
{
    Q_OBJECT

private Q_SLOTS:
    void undecodablePictureEndsProgram_data();
    void undecodablePictureEndsProgram();
};

void TestFailure::undecodablePictureEndsProgram_data()
{
    QTest::addColumn<QString>("picture");
    QStringList pictures = QDir(QStringLiteral(":/assets")).entryList(QDir::Files);
    // The board, sixteen figures and two castling diagrams, each also with twice the pixels.
    QCOMPARE(pictures.size(), 2 * 19);
    // The icons: the panel's, and the frame's at five sizes.
    const QStringList icons = QDir(QStringLiteral(":/assets/icon")).entryList(QDir::Files);
    QCOMPARE(icons.size(), 6);
    for (const QString &icon : icons)
        pictures << QStringLiteral("icon/") + icon;
    for (const QString &picture : pictures)
        QTest::newRow(qPrintable(picture)) << picture;
}

void TestFailure::undecodablePictureEndsProgram()
{
    QFETCH(QString, picture);
    const QString replacement =
        QStringLiteral(BROKEN_PICTURE_DIR "/%1.rcc")
            .arg(picture.section(QLatin1Char('/'), -1).section(QLatin1Char('.'), 0, 0));
    QProcess program;
    // The finer pictures are those of a dense screen.
    if (picture.contains(QLatin1String("@2x"))) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2"));
        program.setProcessEnvironment(environment);
    }
    program.start(QStringLiteral(BROKEN_PICTURE_PROGRAM), {replacement});
    // The program ends by itself within seconds, having failed or, had the picture been used
    // after all, having started; the limit only keeps a hung program from holding the suite.
    if (!program.waitForFinished(30000)) {
        program.kill();
        program.waitForFinished();
        QFAIL("the program did not end");
    }

    const QString errors = QString::fromLocal8Bit(program.readAllStandardError());
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QVERIFY2(program.exitCode() == toolkit::kRuntimeErrorStatus, qPrintable(errors));
    QVERIFY2(
        errors.contains(QStringLiteral("Error en tiempo de ejecución: Imagen no válida :/assets/") +
                        picture),
        qPrintable(errors));
}

QTEST_GUILESS_MAIN(TestFailure)
#include "tst_failure.moc"
