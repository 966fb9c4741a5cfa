#include "runtimeerror.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>
#include <cstdlib>

namespace toolkit {

namespace {

// Platforms on which nobody can answer a message box.
bool hasDisplay()
{
    const QString platform = QGuiApplication::platformName();
    return qobject_cast<QApplication *>(QCoreApplication::instance()) && !platform.isEmpty() &&
           platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

} // namespace

RuntimeError::RuntimeError(const QString &message) : std::runtime_error(message.toStdString()) {}

QString RuntimeError::message() const
{
    return QString::fromStdString(what());
}

void raiseRuntimeError(const QString &message)
{
    throw RuntimeError(message);
}

void reportAndExit(const QString &message)
{
    const QString title = QCoreApplication::applicationName();
    const QString text = QStringLiteral("Error en tiempo de ejecución: %1").arg(message);
    std::fprintf(stderr, "%s: %s\n", qPrintable(title), qPrintable(text));
    std::fflush(stderr);
    if (hasDisplay())
        QMessageBox::critical(nullptr, title, text);
    // The windows may be half built; leave without running their destructors.
    std::_Exit(kRuntimeErrorStatus);
}

} // namespace toolkit
