// Draws the program's pictures into a folder, as baseline JPEGs.
// Usage: generate-artwork pictures OUTPUT_DIRECTORY   the board and the sixteen figures
//        generate-artwork diagrams OUTPUT_DIRECTORY   the two castling diagrams, made from the
//                                                     program's windows with the pictures it embeds
//        generate-artwork icon OUTPUT_DIRECTORY       the program's icon

#include "board/boardwindows.h"
#include "panel/panelcontrols.h"
#include "toolkit/application.h"
#include "toolkit/picturestore.h"
#include "toolkit/runtimeerror.h"
#include "tools/artwork.h"
#include "tools/desktopicon.h"
#include "tools/icon.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontDatabase>

#include <cstdio>
#include <exception>

namespace {

constexpr const char *kChessFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// The file of a picture at a scale: "board.jpg", "board@2x.jpg".
QString fileName(const QString &resourcePath, int scale)
{
    return toolkit::scaledPicturePath(resourcePath, scale).section(QLatin1Char('/'), -1);
}

// The family of the face the chess symbols come from; empty, and said, where it is missing.
QString chessFamily()
{
    const int font = QFontDatabase::addApplicationFont(QString::fromLatin1(kChessFont));
    if (font < 0) {
        std::fprintf(stderr, "cannot load %s (Debian package fonts-dejavu-core)\n", kChessFont);
        return {};
    }
    return QFontDatabase::applicationFontFamilies(font).value(0);
}

bool writeFigures(const QDir &output)
{
    const QString family = chessFamily();
    if (family.isEmpty())
        return false;
    bool ok = true;
    for (int scale : {1, 2}) {
        const QString board = fileName(QString::fromLatin1(board::kBoardPicture), scale);
        ok &= tools::writePicture(tools::drawBoard(scale), output.filePath(board));
        for (auto set : {board::PieceSet::Dark, board::PieceSet::Light}) {
            for (int k = 0; k <= static_cast<int>(board::PieceKind::Peon); ++k) {
                const auto kind = static_cast<board::PieceKind>(k);
                const QString figure = fileName(board::figurePath(set, kind), scale);
                ok &= tools::writePicture(tools::drawFigure(set, kind, family, scale),
                                          output.filePath(figure));
            }
        }
    }
    return ok;
}

bool writeDiagrams(QApplication &application, const QDir &output)
{
    // The device pixel ratio (QT_SCALE_FACTOR=2 for the finer pair) sets the diagrams' scale.
    const int scale = qRound(application.devicePixelRatio());
    const std::pair<tools::Castling, const char *> diagrams[] = {
        {tools::Castling::Short, panel::kShortCastlingPicture},
        {tools::Castling::Long, panel::kLongCastlingPicture},
    };
    bool ok = true;
    toolkit::guarded([&] {
        toolkit::setUpApplication(application);
        for (const auto &[castling, path] : diagrams) {
            ok &= tools::writePicture(tools::drawCastlingDiagram(castling),
                                      output.filePath(fileName(QString::fromLatin1(path), scale)));
        }
    });
    return ok;
}

// The program's icon file, the toolkit's default icon in its classic images; and the icon a
// desktop shows, drawn from the board's artwork, at every size and as a scalable picture.
bool writeIcon(QApplication &application, const QDir &output)
{
    toolkit::setUpApplication(application);
    const QList<tools::IconImage> images = tools::drawIconImages();
    QFile icon(output.filePath(QStringLiteral("ajedrez-zorvel.ico")));
    bool ok = icon.open(QIODevice::WriteOnly) && icon.write(tools::encodeIcon(images)) > 0;

    const QString family = chessFamily();
    if (family.isEmpty())
        return false;
    for (int size : tools::kDesktopIconSizes) {
        ok &= tools::drawDesktopIcon(size, family)
                  .save(output.filePath(QStringLiteral("ajedrez-zorvel-%1.png").arg(size)));
    }
    QFile svg(output.filePath(QStringLiteral("ajedrez-zorvel.svg")));
    ok &= svg.open(QIODevice::WriteOnly) && svg.write(tools::drawDesktopIconSvg(family)) > 0;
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
    const QStringList modes{QStringLiteral("pictures"), QStringLiteral("diagrams"),
                            QStringLiteral("icon")};
    if (arguments.size() != 3 || !modes.contains(mode)) {
        std::fprintf(stderr, "usage: generate-artwork pictures|diagrams|icon OUTPUT_DIRECTORY\n");
        return 2;
    }
    const QDir output(arguments.at(2));
    bool ok = false;
    try {
        if (mode == modes[0])
            ok = writeFigures(output);
        else if (mode == modes[1])
            ok = writeDiagrams(application, output);
        else
            ok = writeIcon(application, output);
    } catch (const std::exception &error) {
        // A figure that cannot be drawn, such as a chess symbol missing from the font.
        std::fprintf(stderr, "cannot draw the pictures: %s\n", error.what());
        return 1;
    }
    if (!ok) {
        std::fprintf(stderr, "cannot write the pictures into %s\n", qPrintable(output.path()));
        return 1;
    }
    return 0;
}
