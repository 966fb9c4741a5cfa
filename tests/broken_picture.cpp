// The program with one of its embedded pictures replaced by bytes that do not decode: its
// start-up must fail loudly. Usage: broken-picture REPLACEMENT.rcc
// The resource file holds the replacement under the picture's own path; registered before the
// program's own pictures, it is the one found there.

#include "board/boardwindows.h"
#include "startup/module1.h"
#include "startup/programwindows.h"
#include "toolkit/application.h"

#include <QCoreApplication>
#include <QResource>
#include <QTimer>

#include <cstdio>

namespace {

constexpr int kStartedStatus = 3;

} // namespace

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
    // A start-up that gets through despite the broken picture says so at once, rather than
    // leaving the program running.
    const auto startupThenStop = [](toolkit::Forms &forms) {
        startup::Main(forms);
        QTimer::singleShot(0, [] {
            std::fprintf(stderr, "broken-picture: the start-up succeeded\n");
            QCoreApplication::exit(kStartedStatus);
        });
    };
    return toolkit::run(argv[0], board::boardWindow(), startup::childWindows(), startupThenStop);
}
