// Draws the program's pictures into a folder, as baseline JPEGs.
// Usage: generate-artwork pictures OUTPUT_DIRECTORY   the board and the sixteen figures
//        generate-artwork diagrams OUTPUT_DIRECTORY   the two castling diagrams, made from the
//                                                     program's windows with the pictures it embeds

#include "board/boardwindows.h"
#include "panel/panelcontrols.h"
#include "toolkit/application.h"
#include "toolkit/runtimeerror.h"
#include "tools/artwork.h"

#include <QApplication>
#include <QDir>
#include <QFontDatabase>

#include <cstdio>

namespace {

constexpr const char *kChessFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

QString fileName(const QString &resourcePath)
{
    return resourcePath.section(QLatin1Char('/'), -1);
}

bool writeFigures(const QDir &output)
{
    const int font = QFontDatabase::addApplicationFont(QString::fromLatin1(kChessFont));
    if (font < 0) {
        std::fprintf(stderr, "cannot load %s (Debian package fonts-dejavu-core)\n", kChessFont);
        return false;
    }
    const QString family = QFontDatabase::applicationFontFamilies(font).value(0);
    bool ok = tools::writePicture(
        tools::drawBoard(), output.filePath(fileName(QString::fromLatin1(board::kBoardPicture))));
    for (auto set : {board::PieceSet::Dark, board::PieceSet::Light}) {
        for (int k = 0; k <= static_cast<int>(board::PieceKind::Peon); ++k) {
            const auto kind = static_cast<board::PieceKind>(k);
            ok = tools::writePicture(tools::drawFigure(set, kind, family),
                                     output.filePath(fileName(board::figurePath(set, kind)))) &&
                 ok;
        }
    }
    return ok;
}

bool writeDiagrams(QApplication &application, const QDir &output)
{
    bool ok = true;
    toolkit::guarded([&] {
        toolkit::setUpApplication(application);
        ok = tools::writePicture(
                 tools::drawCastlingDiagram(tools::Castling::Short),
                 output.filePath(fileName(QString::fromLatin1(panel::kShortCastlingPicture)))) &&
             tools::writePicture(
                 tools::drawCastlingDiagram(tools::Castling::Long),
                 output.filePath(fileName(QString::fromLatin1(panel::kLongCastlingPicture))));
    });
    return ok;
}

} // namespace

int main(int argc, char *argv[])
{
    // Drawing needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    const QString mode = arguments.value(1);
    if (arguments.size() != 3 ||
        (mode != QLatin1String("pictures") && mode != QLatin1String("diagrams"))) {
        std::fprintf(stderr, "usage: generate-artwork pictures|diagrams OUTPUT_DIRECTORY\n");
        return 2;
    }
    const QDir output(arguments.at(2));
    const bool ok = mode == QLatin1String("pictures") ? writeFigures(output)
                                                      : writeDiagrams(application, output);
    if (!ok) {
        std::fprintf(stderr, "cannot write the pictures into %s\n", qPrintable(output.path()));
        return 1;
    }
    return 0;
}
