// The program with one of its embedded pictures replaced by bytes that do not decode: its
// start-up must fail loudly. Usage: broken-picture REPLACEMENT.rcc
// The resource file holds the replacement under the picture's own path; registered before the
// program's own pictures, it is the one found there.

#include "board/boardwindows.h"
#include "startup/module1.h"
#include "toolkit/application.h"

#include <QCoreApplication>
#include <QResource>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: broken-picture REPLACEMENT.rcc\n");
        return 2;
    }
    Q_CLEANUP_RESOURCE(assets);
    if (!QResource::registerResource(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "cannot register %s\n", argv[1]);
        return 2;
    }
    Q_INIT_RESOURCE(assets);

    QCoreApplication::setApplicationName(QStringLiteral("Ajedrez Zorvel"));
    int qtArgc = 1;
    return toolkit::run(qtArgc, argv, board::boardWindow(), board::childWindows(), startup::Main);
}
