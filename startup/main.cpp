#include "board/boardwindows.h"
#include "startup/module1.h"
#include "toolkit/application.h"

#include <QCoreApplication>

int main(int argc, char *argv[])
{
    QCoreApplication::setApplicationName(QStringLiteral("Ajedrez Zorvel"));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.00"));
    return toolkit::run(argc, argv, board::boardWindow(), board::childWindows(), startup::Main);
}
