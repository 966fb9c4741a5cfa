#include "application.h"

#include "accessibility.h"
#include "fonts.h"
#include "forms.h"
#include "runtimeerror.h"
#include "toolkitstyle.h"

#include <QAccessible>
#include <QApplication>
#include <QTranslator>

namespace toolkit {

void setUpApplication(QApplication &application)
{
    // Qt's own texts (menus, buttons) in the program's language, before any window exists.
    auto *translator = new QTranslator(&application);
    if (!translator->load(QStringLiteral(":/translations/qtbase_es.qm")))
        raiseRuntimeError(QStringLiteral("No se puede cargar la traducción de Qt"));
    application.installTranslator(translator);
    application.setStyle(new ToolkitStyle);
    QAccessible::installFactory(accessibleControl);
    registerEmbeddedFonts();
    application.setFont(systemFont());
    application.setFont(systemFont(), "QMdiSubWindowTitleBar");
}

int run(char *program, FrameDefinition frame, std::vector<WindowDefinition> children,
        StartupProcedure startup)
{
    // Qt's own options (-reverse, -style, -stylesheet ...) never reach the application; the
    // platform's environment still does.
    int argc = 1;
    char *argv[] = {program, nullptr};
    QApplication application(argc, argv);
    std::unique_ptr<Forms> forms;
    guarded([&] {
        setUpApplication(application);
        forms = std::make_unique<Forms>(std::move(frame), std::move(children));
        startup(*forms);
    });
    return application.exec();
}

} // namespace toolkit
