#include "board/boardwindows.h"
#include "startup/module1.h"
#include "startup/programwindows.h"
#include "startup/version.h" // made by the build
#include "toolkit/application.h"

#include <QGuiApplication>

#include <array>

#if defined(__ELF__)
// ELF executables have no version resource: the record travels in a section of its own, where
// tools (objcopy, readelf) find it.
[[gnu::used, gnu::section(".zorvel.version")]] static constexpr auto kVersionSection =
    std::to_array(startup::kVersionRecord);
#endif

int main(int, char *argv[])
{
    QCoreApplication::setApplicationName(QStringLiteral(ZORVEL_PRODUCT_NAME));
    QCoreApplication::setApplicationVersion(QStringLiteral(ZORVEL_VERSION));
    // Docks and task bars tie the frame to the desktop entry: on Wayland by this name, on X11 by
    // the window class, which is the application's name and the entry's StartupWMClass.
    QGuiApplication::setDesktopFileName(QStringLiteral(ZORVEL_APP_ID));
    return toolkit::run(argv[0], board::boardWindow(), startup::childWindows(), startup::Main);
}
