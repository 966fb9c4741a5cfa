#include "icon.h"

#include <QApplication>
#include <QIcon>
#include <QPainter>
#include <QStyle>
#include <QtEndian>

namespace tools {

namespace {

// The sixteen colours of the classic Windows palette, in its order.
const QList<QRgb> kSixteenColours{
    qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
    qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
    qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
    qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255),
};
const QList<QRgb> kTwoColours{qRgb(0, 0, 0), qRgb(255, 255, 255)};

// Pixels at least this opaque are drawn; the others are left to show through.
constexpr int kOpaque = 128;

// The palette entry that looks closest to a colour ("redmean" weighting of the channels, which
// keeps a green green where a plain distance would turn it grey).
int nearest(QRgb colour, const QList<QRgb> &palette)
{
    int best = 0;
    double bestDistance = 1e18;
    for (int i = 0; i < palette.size(); ++i) {
        const QRgb p = palette[i];
        const double meanRed = (qRed(colour) + qRed(p)) / 2.0;
        const double dr = qRed(colour) - qRed(p), dg = qGreen(colour) - qGreen(p),
                     db = qBlue(colour) - qBlue(p);
        const double distance =
            (2 + meanRed / 256) * dr * dr + 4 * dg * dg + (2 + (255 - meanRed) / 256) * db * db;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

// The style's icon at a size, reduced to a palette, with its opacity made all or nothing.
IconImage reduced(const QIcon &icon, int size, const QList<QRgb> &palette)
{
    const QImage rendered =
        icon.pixmap(QSize(size, size), 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
    QImage flat(rendered.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    QPainter(&flat).drawImage(0, 0, rendered);
    IconImage image{QImage(rendered.size(), QImage::Format_Indexed8),
                    QImage(rendered.size(), QImage::Format_Alpha8)};
    image.colours.setColorTable(palette);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // In two colours only what is near white stays white, so the shape keeps its outline.
            const QRgb colour = flat.pixel(x, y);
            image.colours.scanLine(y)[x] =
                palette.size() == 2 ? uchar(qGray(colour) >= 230) : uchar(nearest(colour, palette));
            image.opacity.scanLine(y)[x] = qAlpha(rendered.pixel(x, y)) >= kOpaque ? 255 : 0;
        }
    }
    return image;
}

void put16(QByteArray &out, quint16 value)
{
    const quint16 le = qToLittleEndian(value);
    out.append(reinterpret_cast<const char *>(&le), 2);
}

void put32(QByteArray &out, quint32 value)
{
    const quint32 le = qToLittleEndian(value);
    out.append(reinterpret_cast<const char *>(&le), 4);
}

int rowBytes(int width, int bits)
{
    return ((width * bits + 31) / 32) * 4;
}

// One image as the icon format stores it: a bitmap header, the colour table, the colour bits
// bottom-up, then the transparency mask bottom-up.
QByteArray bitmap(const IconImage &icon)
{
    const QImage &image = icon.colours;
    const int colours = image.colorCount() <= 2 ? 2 : 16;
    const int bits = colours == 2 ? 1 : 4;
    const int w = image.width(), h = image.height();
    QByteArray out;
    put32(out, 40);
    put32(out, quint32(w));
    put32(out, quint32(h * 2)); // colour bits and mask together
    put16(out, 1);
    put16(out, quint16(bits));
    put32(out, 0); // uncompressed
    put32(out, quint32((rowBytes(w, bits) + rowBytes(w, 1)) * h));
    put32(out, 0);
    put32(out, 0);
    put32(out, quint32(colours));
    put32(out, 0);
    for (int i = 0; i < colours; ++i) {
        const QRgb c = i < image.colorCount() ? image.color(i) : qRgb(0, 0, 0);
        out.append(char(qBlue(c))).append(char(qGreen(c))).append(char(qRed(c))).append('\0');
    }
    for (int y = h - 1; y >= 0; --y) {
        QByteArray row(rowBytes(w, bits), '\0');
        for (int x = 0; x < w; ++x) {
            const bool opaque = icon.opacity.constScanLine(y)[x] != 0;
            const int index = opaque ? image.pixelIndex(x, y) : 0;
            if (bits == 1)
                row[x / 8] = char(row[x / 8] | (index << (7 - x % 8)));
            else
                row[x / 2] = char(row[x / 2] | (index << (x % 2 ? 0 : 4)));
        }
        out.append(row);
    }
    for (int y = h - 1; y >= 0; --y) {
        QByteArray row(rowBytes(w, 1), '\0');
        for (int x = 0; x < w; ++x) {
            if (icon.opacity.constScanLine(y)[x] == 0)
                row[x / 8] = char(row[x / 8] | (1 << (7 - x % 8)));
        }
        out.append(row);
    }
    return out;
}

} // namespace

QImage IconImage::toArgb() const
{
    QImage argb = colours.convertToFormat(QImage::Format_ARGB32);
    argb.setAlphaChannel(opacity);
    return argb;
}

QList<IconImage> drawIconImages()
{
    const QIcon icon = qApp->style()->standardIcon(QStyle::SP_TitleBarMenuButton);
    return {reduced(icon, 32, kTwoColours), reduced(icon, 32, kSixteenColours),
            reduced(icon, 16, kSixteenColours)};
}

QByteArray encodeIcon(const QList<IconImage> &images)
{
    QByteArray out;
    put16(out, 0);
    put16(out, 1); // an icon
    put16(out, quint16(images.size()));
    QList<QByteArray> bitmaps;
    for (const IconImage &image : images)
        bitmaps.append(bitmap(image));
    quint32 offset = 6 + 16 * quint32(images.size());
    for (int i = 0; i < images.size(); ++i) {
        const QImage &image = images[i].colours;
        const int colours = image.colorCount() <= 2 ? 2 : 16;
        out.append(char(image.width())).append(char(image.height()));
        out.append(char(colours)).append('\0');
        put16(out, 1);
        put16(out, colours == 2 ? 1 : 4);
        put32(out, quint32(bitmaps[i].size()));
        put32(out, offset);
        offset += quint32(bitmaps[i].size());
    }
    for (const QByteArray &data : bitmaps)
        out.append(data);
    return out;
}

} // namespace tools
