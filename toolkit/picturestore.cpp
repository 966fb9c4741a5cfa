#include "picturestore.h"

#include "runtimeerror.h"

#include <QImageReader>

namespace toolkit {

const QPixmap &PictureStore::picture(const QString &path)
{
    auto found = m_pictures.constFind(path);
    if (found != m_pictures.constEnd())
        return *found;

    // Only a JPEG stream is a picture here: anything else fails instead of being guessed.
    QImageReader reader(path, "jpeg");
    reader.setAutoDetectImageFormat(false);
    reader.setAutoTransform(false);
    const QImage image = reader.read();
    if (image.isNull())
        raiseRuntimeError(
            QStringLiteral("Invalid picture %1 (%2)").arg(path, reader.errorString()));

    // Converting to the screen's pixel format once keeps every later repaint a plain copy.
    return *m_pictures.insert(path, QPixmap::fromImage(image));
}

} // namespace toolkit
