#pragma once

#include <QHash>
#include <QIcon>
#include <QPixmap>
#include <QString>
#include <QStringList>

namespace toolkit {

/// Path of a picture's version at a scale: "x.jpg" at 2 is "x@2x.jpg"; at 1, the path itself.
QString scaledPicturePath(const QString &path, int scale);

/// A picture as the program draws it at its natural size in logical pixels: its pixels, and where
/// the program has one and a screen is denser than 96 dpi, its version with twice the pixels.
class Picture
{
public:
    Picture() = default;
    Picture(QPixmap normal, QPixmap dense);

    bool isNull() const { return m_normal.isNull(); }
    /// The colour of its top-left pixel, where its own background shows.
    QColor cornerColour() const { return m_corner; }
    /// The part of it inside the margin of its corner's colour that runs around it (the whole
    /// picture when it has none), in logical pixels. Reads every pixel: ask once.
    QRect withinMargin() const;
    /// The version to draw on a device of a pixel ratio: the denser one above 1 where there is
    /// one, so that a window on a plain screen draws the picture pixel for pixel even while
    /// another screen, or the platform, is denser.
    const QPixmap &forRatio(qreal devicePixelRatio) const
    {
        return devicePixelRatio > 1.0 && !m_dense.isNull() ? m_dense : m_normal;
    }

private:
    QPixmap m_normal;
    QPixmap m_dense;
    QColor m_corner;
};

/// Decodes the embedded JPEG pictures, each once, and keeps them ready to draw.
class PictureStore
{
public:
    /// The picture stored at a resource path, with its denser version where a screen is denser
    /// than 96 dpi and the program has one. Raises the run-time error when a version needed does
    /// not decode.
    const Picture &picture(const QString &path);

    /// The icon of the images stored at resource paths: a PNG picture each, or an icon file
    /// (.ico) whose images in more than two colours it takes. Raises the run-time error when one
    /// of them does not decode.
    QIcon icon(const QStringList &paths);

private:
    QHash<QString, Picture> m_pictures;
    QHash<QStringList, QIcon> m_icons;
};

} // namespace toolkit
