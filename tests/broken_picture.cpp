// The program with one of its embedded pictures replaced by bytes that do not decode: it must fail
// loudly when the picture is first needed, at start or when a switch shows it. Usage:
// broken-picture REPLACEMENT.rcc
// The resource file holds the replacement under the picture's own path; registered before the
// program's own pictures, it is the one found there.

#include "board/boardwindows.h"
#include "panel/switches.h"
#include "startup/module1.h"
#include "startup/programwindows.h"
#include "toolkit/application.h"
#include "toolkit/forms.h"
#include "toolkit/runtimeerror.h"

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
    Q_CLEANUP_RESOURCE(dense_assets);
    if (!QResource::registerResource(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "cannot register %s\n", argv[1]);
        return 2;
    }
    Q_INIT_RESOURCE(assets);
    Q_INIT_RESOURCE(dense_assets);

    QCoreApplication::setApplicationName(QStringLiteral("Ajedrez Zorvel"));
    // After the start-up every switch opens (the panel's pictures are decoded when they are
    // first shown) and shuts, as a player's clicks run them; a program that gets through despite
    // the broken picture says so at once, rather than keep running.
    const auto startupThenStop = [](toolkit::Forms &forms) {
        startup::Main(forms);
        QTimer::singleShot(0, [&forms] {
            toolkit::guarded([&] {
                for (auto click : {panel::Label1_Click, panel::Label2_Click, panel::Label3_Click,
                                   panel::Label5_Click, panel::Label4_Click, panel::Label6_Click})
                    click(forms[u"Form1"]);
            });
            std::fprintf(stderr, "broken-picture: the start-up and the switches succeeded\n");
            QCoreApplication::exit(kStartedStatus);
        });
    };
    return toolkit::run(argv[0], board::boardWindow(), startup::childWindows(), startupThenStop);
}
