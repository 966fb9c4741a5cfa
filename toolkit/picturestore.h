#pragma once

#include <QHash>
#include <QIcon>
#include <QPixmap>
#include <QString>
#include <QStringList>

namespace toolkit {

/// Path of a picture's version at a scale: "x.jpg" at 2 is "x@2x.jpg"; at 1, the path itself.
QString scaledPicturePath(const QString &path, int scale);

/// Decodes the embedded JPEG pictures, each once, and keeps them ready to draw.
class PictureStore
{
public:
    /// The picture stored at a resource path, ready to draw at its natural size in logical pixels.
    /// On a screen denser than 96 dpi its version with twice the pixels is used where the program
    /// has one. Raises the run-time error when the picture does not decode.
    const QPixmap &picture(const QString &path);

    /// The icon of the images stored at resource paths: a PNG picture each, or an icon file
    /// (.ico) whose images in more than two colours it takes. Raises the run-time error when one
    /// of them does not decode.
    QIcon icon(const QStringList &paths);

private:
    QHash<QString, QPixmap> m_pictures;
    QHash<QStringList, QIcon> m_icons;
};

} // namespace toolkit
