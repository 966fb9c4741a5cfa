#include "fonts.h"

#include "runtimeerror.h"

#include <QFontDatabase>
#include <QResource>
#include <QStringList>

#include <cmath>

namespace toolkit {

namespace {

struct Substitute
{
    const char *face;   // as the window definitions name it
    const char *family; // embedded family that draws it
    double scale;       // size correction that keeps the face's line breaks
};

// Zorvel Sans is Liberation Sans, which keeps the metrics of Arial, and close enough those of MS
// Sans Serif at the sizes used here. Zorvel Gotica is Blankenburg, a blackletter like Old English
// Text MT that runs narrower and smaller on its body: a fifth larger it takes about the same place.
// Each is the program's own copy under a name no system font has (the build makes them).
constexpr Substitute kSubstitutes[] = {
    {"MS Sans Serif", "Zorvel Sans", 1.0},
    {"Arial", "Zorvel Sans", 1.0},
    {"Old English Text MT", "Zorvel Gotica", 1.2},
};

// The faces the definitions use: captions and the rules text are regular, the panel's and the
// tray's labels bold italic; the blackletter title is emboldened from its only face.
constexpr const char *kEmbeddedFonts[] = {
    ":/fonts/ZorvelSans-Regular.ttf",
    ":/fonts/ZorvelSans-BoldItalic.ttf",
    ":/fonts/ZorvelGotica.ttf",
};

constexpr const char *kSystemFamily = "Zorvel Sans";
constexpr int kSystemPixelSize = 11;

} // namespace

void registerEmbeddedFonts()
{
    for (const char *path : kEmbeddedFonts) {
        // The fonts are stored uncompressed, so the font engine can read them where they lie in
        // the executable instead of from a copy.
        const QResource resource(QString::fromLatin1(path));
        const QByteArray data =
            resource.compressionAlgorithm() == QResource::NoCompression
                ? QByteArray::fromRawData(reinterpret_cast<const char *>(resource.data()),
                                          resource.size())
                : resource.uncompressedData();
        if (data.isEmpty() || QFontDatabase::addApplicationFontFromData(data) < 0)
            raiseRuntimeError(
                QStringLiteral("No se puede cargar la fuente %1").arg(QLatin1String(path)));
    }
}

QFont toQFont(const FontDescription &description)
{
    QString family = description.face;
    double scale = 1.0;
    for (const Substitute &substitute : kSubstitutes) {
        if (description.face.compare(QLatin1String(substitute.face), Qt::CaseInsensitive) == 0) {
            family = QString::fromLatin1(substitute.family);
            scale = substitute.scale;
        }
    }
    QFont font(family);
    // Points are 1/72 inch; the layout is drawn at 96 logical pixels per inch.
    font.setPixelSize(
        std::max(1, static_cast<int>(std::lround(description.points * scale * 96.0 / 72.0))));
    font.setWeight(description.bold ? QFont::Bold : QFont::Normal);
    font.setItalic(description.italic);
    font.setUnderline(description.underline);
    return font;
}

QFont systemFont()
{
    QFont font(QString::fromLatin1(kSystemFamily));
    font.setPixelSize(kSystemPixelSize);
    return font;
}

} // namespace toolkit
