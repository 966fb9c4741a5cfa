// Draws the board picture and the sixteen piece figures into a folder, as baseline JPEGs.
// Usage: generate-artwork OUTPUT_DIRECTORY

#include "tools/artwork.h"

#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>

#include <cstdio>

namespace {

constexpr const char *kChessFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

} // namespace

int main(int argc, char *argv[])
{
    // Drawing needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() != 2) {
        std::fprintf(stderr, "usage: generate-artwork OUTPUT_DIRECTORY\n");
        return 2;
    }
    const QDir output(arguments.at(1));
    const int font = QFontDatabase::addApplicationFont(QString::fromLatin1(kChessFont));
    if (font < 0) {
        std::fprintf(stderr, "cannot load %s (Debian package fonts-dejavu-core)\n", kChessFont);
        return 1;
    }
    const QString family = QFontDatabase::applicationFontFamilies(font).value(0);

    bool ok = tools::writePicture(tools::drawBoard(), output.filePath(QStringLiteral("board.jpg")));
    for (auto set : {board::PieceSet::Dark, board::PieceSet::Light}) {
        for (int k = 0; k <= static_cast<int>(board::PieceKind::Peon); ++k) {
            const auto kind = static_cast<board::PieceKind>(k);
            const QString name = board::figurePath(set, kind).section(QLatin1Char('/'), -1);
            ok = tools::writePicture(tools::drawFigure(set, kind, family), output.filePath(name))
                 && ok;
        }
    }
    if (!ok) {
        std::fprintf(stderr, "cannot write the pictures into %s\n", qPrintable(output.path()));
        return 1;
    }
    return 0;
}
