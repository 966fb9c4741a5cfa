#pragma once

#include <QHash>
#include <QPixmap>
#include <QString>

namespace toolkit {

/// Decodes the embedded JPEG pictures, each once, and keeps them ready to draw.
class PictureStore
{
public:
    /// The picture stored at a resource path; raises the run-time error when it does not decode.
    const QPixmap &picture(const QString &path);

private:
    QHash<QString, QPixmap> m_pictures;
};

} // namespace toolkit
