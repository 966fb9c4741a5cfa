// The program with a board picture that does not decode: its start-up must fail loudly.

#include "board/boardwindows.h"
#include "startup/module1.h"
#include "toolkit/application.h"

#include <QCoreApplication>

int main(int argc, char *argv[])
{
    QCoreApplication::setApplicationName(QStringLiteral("Ajedrez Zorvel"));
    toolkit::FrameDefinition frame = board::boardWindow();
    frame.picture = QStringLiteral(":/broken/not-a-picture.jpg");
    return toolkit::run(argc, argv, frame, board::childWindows(), startup::Main);
}
