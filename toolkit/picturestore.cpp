#include "picturestore.h"

#include "runtimeerror.h"

#include <QFile>
#include <QGuiApplication>
#include <QImageReader>

#include <algorithm>

namespace toolkit {

Picture::Picture(QPixmap normal, QPixmap dense)
    : m_normal(std::move(normal)), m_dense(std::move(dense)),
      m_corner(m_normal.isNull() ? QColor() : m_normal.toImage().pixelColor(0, 0))
{}

QRect Picture::withinMargin() const
{
    const QImage image = m_normal.toImage().convertToFormat(QImage::Format_RGB32);
    // A JPEG's flat margin is not quite flat: a pixel this close to the corner is margin still.
    constexpr int kNoise = 24;
    const QRgb corner = m_corner.rgb();
    const auto margin = [&](int x, int y) {
        const QRgb pixel = image.pixel(x, y);
        return std::abs(qRed(pixel) - qRed(corner)) <= kNoise &&
               std::abs(qGreen(pixel) - qGreen(corner)) <= kNoise &&
               std::abs(qBlue(pixel) - qBlue(corner)) <= kNoise;
    };
    QRect inside;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (!margin(x, y))
                inside |= QRect(x, y, 1, 1);
        }
    }
    const qreal ratio = m_normal.devicePixelRatio();
    return inside.isNull() ? QRect(QPoint(), m_normal.deviceIndependentSize().toSize())
                           : QRect(QPointF(inside.topLeft() / ratio).toPoint(),
                                   QSizeF(inside.size() / ratio).toSize());
}

QString scaledPicturePath(const QString &path, int scale)
{
    if (scale == 1)
        return path;
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    return path.left(dot) + QStringLiteral("@%1x").arg(scale) + path.mid(dot);
}

namespace {

QPixmap decoded(const QString &source, int scale)
{
    // Only a JPEG stream is a picture here: anything else fails instead of being guessed.
    QImageReader reader(source, "jpeg");
    reader.setAutoDetectImageFormat(false);
    reader.setAutoTransform(false);
    QImage image = reader.read();
    if (image.isNull())
        raiseRuntimeError(
            QStringLiteral("Imagen no válida %1 (%2)").arg(source, reader.errorString()));
    // Converting to the screen's pixel format once keeps every later repaint a plain copy; the
    // decoded image hands its memory over instead of being copied.
    QPixmap pixmap = QPixmap::fromImage(std::move(image));
    pixmap.setDevicePixelRatio(scale);
    return pixmap;
}

} // namespace

const Picture &PictureStore::picture(const QString &path)
{
    auto found = m_pictures.constFind(path);
    if (found != m_pictures.constEnd())
        return *found;
    // Both versions where a screen is denser: a window draws at the ratio of the screen it is on.
    QPixmap dense;
    if (qApp->devicePixelRatio() > 1.0 && QFile::exists(scaledPicturePath(path, 2)))
        dense = decoded(scaledPicturePath(path, 2), 2);
    return *m_pictures.insert(path, Picture(decoded(path, 1), std::move(dense)));
}

QIcon PictureStore::icon(const QStringList &paths)
{
    auto found = m_icons.constFind(paths);
    if (found != m_icons.constEnd())
        return *found;
    QIcon icon;
    for (const QString &path : paths) {
        const bool iconFile = path.endsWith(QLatin1String(".ico"));
        QImageReader reader(path, iconFile ? "ico" : "png");
        reader.setAutoDetectImageFormat(false);
        int added = 0;
        // The two-colour image of an icon file is for monochrome displays; a window shows the
        // coloured ones.
        for (int i = 0; i < std::max(1, reader.imageCount()); ++i) {
            if (i > 0)
                reader.jumpToImage(i);
            const QImage image = reader.read();
            if (!image.isNull() && (!iconFile || image.colorCount() != 2)) {
                icon.addPixmap(QPixmap::fromImage(image));
                ++added;
            }
        }
        if (added == 0)
            raiseRuntimeError(
                QStringLiteral("Imagen no válida %1 (%2)").arg(path, reader.errorString()));
    }
    return *m_icons.insert(paths, icon);
}

} // namespace toolkit
