// The committed pictures: their encoding, and a board drawn so that the pieces stand on squares.

#include "board/boardwindows.h"
#include "board/piecetable.h"
#include "jpeginfo.h"
#include "panel/panelcontrols.h"
#include "testpolicy.h"
#include "toolkit/picturestore.h"
#include "toolkit/twips.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>

namespace {

// JPEG announces a baseline frame with the marker FF C0 and a progressive one with FF C2, so this
// second byte tells the two apart.
constexpr int kBaselineMarker = 0xC0;
// Pixels allowed on each axis, counted inclusively, between a piece's table position and the
// square edge measured in the picture.
constexpr int kCornerTolerance = 6;

enum class Tone
{
    Light,
    Dark,
    Other
};

// Brightness alone would take the white ground for a light square, so a colour difference is asked
// for as well. The light square (207, 196, 162) has a grey value of 194 and red 45 above blue,
// hence Light; the dark one (3, 26, 29) has 18 and green 23 above red, hence Dark. The frame (110,
// 70, 45) has 79 and falls to Other, as does pure white.
Tone toneAt(const QImage &image, int x, int y)
{
    const QColor colour = image.pixelColor(x, y);
    const int luminance = qGray(colour.rgb());
    if (luminance > 140 && colour.red() - colour.blue() > 20)
        return Tone::Light;
    if (luminance < 50 && colour.green() - colour.red() > 10)
        return Tone::Dark;
    return Tone::Other;
}

// Where the squares' tones change along a line: the square edges crossed by it. A few pixels of
// neither tone (the blur between two squares) do not end a square; the frame's width does.
QList<int> edgesAlong(const QImage &image, bool horizontal, int line)
{
    QList<int> edges;
    const int length = horizontal ? image.width() : image.height();
    // Other never gets past the continue below, so the first toned pixel on the line differs from
    // this start value and counts as an edge.
    Tone last = Tone::Other;
    int lastAt = -100;
    for (int i = 0; i < length; ++i) {
        const Tone tone = horizontal ? toneAt(image, i, line) : toneAt(image, line, i);
        if (tone == Tone::Other)
            continue;
        // A tone seen at 100 and again at 103 has two blurred pixels between and stays one square;
        // seen again at 104 it starts a new one. A change of tone is an edge whatever the gap.
        if (tone != last || i - lastAt > 3)
            edges << i;
        last = tone;
        lastAt = i;
    }
    return edges;
}

QImage boardImage()
{
    return QImage(QString::fromLatin1(board::kBoardPicture)).convertToFormat(QImage::Format_RGB32);
}

// The area must be non-empty, since its pixel count is the divisor, and must lie inside the image.
// QRect's right and bottom are the last pixels within it, so the inclusive loops visit exactly
// width times height pixels.
QColor meanColour(const QImage &image, QRect area)
{
    double r = 0, g = 0, b = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            r += c.red();
            g += c.green();
            b += c.blue();
        }
    }
    const double n = double(area.width()) * area.height();
    return QColor(qRound(r / n), qRound(g / n), qRound(b / n));
}

// Each channel is held to the tolerance by itself, so errors in one cannot be offset by another.
// Alpha is ignored; a test that cares about opacity has to check it separately.
bool near(QColor a, QColor b, int tolerance)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance &&
           qAbs(a.blue() - b.blue()) <= tolerance;
}

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data fills a table first, and the
// slot of the same name then runs once for each row.
class TestArtwork : public PolicyTest
{
    Q_OBJECT

private Q_SLOTS:
    void picturesAreBaselineJpeg_data();
    void picturesAreBaselineJpeg();
    void squaresAlternateFromLightTopLeft();
    void frameAndGroundColours_data();
    void frameAndGroundColours();
    void piecesStandOnTheirSquaresCorners();
    void desktopIconAtEverySize_data();
    void desktopIconAtEverySize();
    void generatorDrawsPublishedSizes();
    void scalableIconDrawsAsItsPicture();
};

namespace {

// The sixteen figures at the sizes the published layout gives them.
const std::pair<const char *, QSize> kFigureSizes[] = {
    {"torre", {63, 51}}, {"caballo", {59, 47}}, {"alfil", {55, 44}},     {"alfilobalo", {60, 50}},
    {"dama", {58, 41}},  {"rey", {58, 46}},     {"torrebalo", {55, 62}}, {"peon", {52, 47}},
};

} // namespace

void TestArtwork::picturesAreBaselineJpeg_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");
    // Three large pictures and eight figures in two sets make 19 entries, and the two scales below
    // turn them into 38 rows.
    QList<std::pair<QString, QSize>> pictures{
        {QString::fromLatin1(board::kBoardPicture), QSize(853, 842)},
        {QString::fromLatin1(panel::kShortCastlingPicture), QSize(302, 299)},
        {QString::fromLatin1(panel::kLongCastlingPicture), QSize(299, 303)},
    };
    for (const char *set : {"dark", "light"}) {
        for (const auto &[kind, size] : kFigureSizes)
            pictures.append(
                {QStringLiteral(":/assets/%1-%2.jpg").arg(QLatin1String(set), QLatin1String(kind)),
                 size});
    }
    // Each picture also with twice the pixels each way, for dense screens.
    for (const auto &[path, size] : pictures) {
        for (int scale : {1, 2}) {
            // The row is named after the part of the path behind the last slash. At scale 2 the
            // board's expected size becomes 1706 x 1684.
            const QString scaled = toolkit::scaledPicturePath(path, scale);
            QTest::newRow(qPrintable(scaled.section(QLatin1Char('/'), -1)))
                << scaled << size * scale;
        }
    }
}

void TestArtwork::picturesAreBaselineJpeg()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);
    QFile file(path);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
    const JpegInfo info = readJpegInfo(file.readAll());

    // This comes first so that an unreadable header fails here and not as a puzzling mismatch in
    // one of the fields.
    QVERIFY(info.valid);
    QCOMPARE(info.frameMarker, kBaselineMarker);
    QCOMPARE(info.precision, 8);
    QCOMPARE(info.components, 3);
    QCOMPARE(info.size, size);
    QVERIFY(info.jfif);
    // In JFIF, unit 1 means dots per inch. The doubled pictures must state the same 72 by 72 as
    // the plain ones.
    QCOMPARE(info.densityUnit, 1);
    QCOMPARE(info.density, QSize(72, 72));
    // The checks above read only the header; this one makes Qt load the picture and report the
    // size itself.
    QCOMPARE(QImage(path).size(), size);
}

void TestArtwork::squaresAlternateFromLightTopLeft()
{
    const QImage image = boardImage();
    // Square centres from the nominal grid: columns of 70.4 pixels from x 59, the given row tops.
    const int rowTops[] = {26, 91, 162, 233, 303, 373, 443, 514, 585, 654, 724};
    // The row tops are eleven values for ten rows: the last is the bottom edge of row ten, which
    // keeps row + 1 in range.
    for (int row = 0; row < 10; ++row) {
        for (int column = 0; column < 10; ++column) {
            // Both edges are rounded from the same formula, so neighbours share an edge and no
            // error builds up: column 0 runs from 59 to 129, column 1 from 129 to 200. The area
            // leaves out 15 pixels on every side, which makes the first one 40 x 35 pixels at (74,
            // 41).
            const int left = 59 + qRound(70.4 * column);
            const int right = 59 + qRound(70.4 * (column + 1));
            const QRect centre(left + 15, rowTops[row] + 15, right - left - 30,
                               rowTops[row + 1] - rowTops[row] - 30);
            const bool light = (row + column) % 2 == 0;
            const QColor mean = meanColour(image, centre);
            const QColor expected = light ? QColor(207, 196, 162) : QColor(3, 26, 29);
            QVERIFY2(near(mean, expected, 12), qPrintable(QStringLiteral("square %1,%2 is %3")
                                                              .arg(column + 1)
                                                              .arg(row + 1)
                                                              .arg(mean.name())));
        }
    }
}

// The strips stop short of the borders between ground, frame and squares, so blur there does not
// enter the mean. The left frame strip covers x 48 to 55, while the ground strip ends at 39 and
// the squares begin at 59.
void TestArtwork::frameAndGroundColours_data()
{
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<int>("tolerance");
    QTest::newRow("frame left") << QRect(48, 100, 8, 500) << QColor(110, 70, 45) << 15;
    QTest::newRow("frame top") << QRect(100, 13, 600, 9) << QColor(110, 70, 45) << 15;
    QTest::newRow("frame right") << QRect(767, 100, 8, 500) << QColor(110, 70, 45) << 15;
    QTest::newRow("frame bottom") << QRect(100, 727, 600, 8) << QColor(110, 70, 45) << 15;
    QTest::newRow("ground left") << QRect(0, 0, 40, 842) << QColor(255, 255, 255) << 3;
    QTest::newRow("ground right") << QRect(783, 0, 70, 842) << QColor(255, 255, 255) << 3;
    QTest::newRow("ground below") << QRect(0, 742, 853, 100) << QColor(255, 255, 255) << 3;
}

void TestArtwork::frameAndGroundColours()
{
    QFETCH(QRect, area);
    QFETCH(QColor, colour);
    QFETCH(int, tolerance);
    const QColor mean = meanColour(boardImage(), area);
    QVERIFY2(near(mean, colour, tolerance), qPrintable(mean.name()));
}

void TestArtwork::piecesStandOnTheirSquaresCorners()
{
    const QImage image = boardImage();
    // The lines only have to cross the right square, so a step of 70 is close enough: row 10 gives
    // y 691, inside its span of 654 to 724. The exact edges then come from the picture.
    for (const board::PieceEntry &piece : board::kPieceTable) {
        // The square's left and top edges, found in the picture along lines through the square.
        const int rowMiddle = 26 + (piece.row - 1) * 70 + 35;
        const int columnMiddle = 59 + (piece.column - 1) * 70 + 35;
        const QList<int> columnEdges = edgesAlong(image, true, rowMiddle);
        const QList<int> rowEdges = edgesAlong(image, false, columnMiddle);
        // Exactly ten edges are needed, because the lookups below use the piece's column and row
        // as positions in these lists.
        QCOMPARE(columnEdges.size(), 10);
        QCOMPARE(rowEdges.size(), 10);
        const QPoint square(columnEdges.at(piece.column - 1), rowEdges.at(piece.row - 1));
        const QPoint corner = toolkit::twipsToPixels(piece.left, piece.top);
        const QPoint offset = corner - square;
        QVERIFY2(qAbs(offset.x()) <= kCornerTolerance && qAbs(offset.y()) <= kCornerTolerance,
                 qPrintable(QStringLiteral("%1 lies %2,%3 from its square")
                                .arg(QString::fromUtf16(piece.window))
                                .arg(offset.x())
                                .arg(offset.y())));
    }
}

void TestArtwork::desktopIconAtEverySize_data()
{
    QTest::addColumn<int>("size");
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        QTest::addRow("%d px", size) << size;
}

void TestArtwork::desktopIconAtEverySize()
{
    QFETCH(int, size);
    const QImage icon =
        QImage(QStringLiteral(SOURCE_DIR "/assets/icon/ajedrez-zorvel-%1.png").arg(size))
            .convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(icon.size(), QSize(size, size));
    // The wooden frame in its corners, a light square inside it, a white figure on the square.
    QVERIFY(near(icon.pixelColor(0, size - 1), QColor(110, 70, 45), 40));
    // The step inwards grows with the icon to clear the frame: 3 pixels at size 16, 33 at size
    // 256.
    const int inside = size / 8 + 1;
    QVERIFY(near(icon.pixelColor(inside, inside), QColor(207, 196, 162), 20));
    int white = 0;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            QVERIFY2(qAlpha(icon.pixel(x, y)) == 255, "the icon is square and opaque");
            white += near(icon.pixelColor(x, y), Qt::white, 12);
        }
    }
    // More than a twentieth of the pixels must be nearly white; at size 16 that means at least 13
    // of 256.
    QVERIFY2(white > size * size / 20, "no light figure");
}

void TestArtwork::scalableIconDrawsAsItsPicture()
{
    QSvgRenderer svg(QStringLiteral(SOURCE_DIR "/assets/icon/ajedrez-zorvel.svg"));
    QVERIFY(svg.isValid());
    QImage drawn(64, 64, QImage::Format_ARGB32);
    // A new QImage has undefined contents. Starting transparent also makes any part the drawing
    // leaves empty count as a difference in alpha.
    drawn.fill(Qt::transparent);
    QPainter painter(&drawn);
    svg.render(&painter);
    painter.end();
    const QImage picture = QImage(QStringLiteral(SOURCE_DIR "/assets/icon/ajedrez-zorvel-64.png"))
                               .convertToFormat(QImage::Format_ARGB32);
    double difference = 0;
    int far = 0;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const QColor a = drawn.pixelColor(x, y), b = picture.pixelColor(x, y);
            const int d = qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) +
                          qAbs(a.blue() - b.blue()) + qAbs(a.alpha() - b.alpha());
            // Two limits work together: the mean per channel catches a slight shift over the whole
            // icon, and the count of pixels more than 120 apart over four channels catches a small
            // part that is plainly wrong. Fewer than 204 of the 4096 pixels may be that far off.
            difference += d;
            far += d > 120;
        }
    }
    // Edges may fall a pixel apart; the picture is the same.
    const double mean = difference / (64 * 64 * 4);
    QVERIFY2(mean < 6, qPrintable(QString::number(mean)));
    QVERIFY2(far < 64 * 64 / 20, qPrintable(QString::number(far)));
}

void TestArtwork::generatorDrawsPublishedSizes()
{
#ifdef GENERATOR
    // The generator draws the figures anew, each at its published size and at twice that.
    QTemporaryDir output;
    QProcess generator;
    generator.setProcessChannelMode(QProcess::ForwardedChannels);
    generator.start(QStringLiteral(GENERATOR), {QStringLiteral("pictures"), output.path()});
    // Two minutes at most; a generator that cannot be started fails here too.
    QVERIFY(generator.waitForFinished(120000));
    QCOMPARE(generator.exitCode(), 0);
    for (const char *set : {"dark", "light"}) {
        for (const auto &[kind, size] : kFigureSizes) {
            const QString name =
                QStringLiteral("%1-%2").arg(QLatin1String(set), QLatin1String(kind));
            // A file that was not written loads as a null image of size 0 x 0, so a missing
            // picture fails this comparison as well.
            QCOMPARE(QImage(output.filePath(name + QStringLiteral(".jpg"))).size(), size);
            QCOMPARE(QImage(output.filePath(name + QStringLiteral("@2x.jpg"))).size(), size * 2);
        }
    }
#else
    QSKIP("built without the generator");
#endif
}

// The class with Q_OBJECT is defined in this source file, so the moc output has to be included
// after it.
QTEST_MAIN(TestArtwork)
#include "tst_artwork.moc"
