#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>

namespace tools {

/// One image of an icon: its colours, indexed into a table of two or sixteen, and where it is
/// opaque.
struct IconImage
{
    QImage colours; // QImage::Format_Indexed8
    QImage opacity; // QImage::Format_Alpha8: 0 where the icon shows through, else 255

    /// The image as a picture with an alpha channel.
    QImage toArgb() const;
};

/// The program's icon: the toolkit's default application icon, the one the style gives a window
/// that has none, as its three classic images: 32 x 32 in two colours, 32 x 32 and 16 x 16 in
/// the sixteen colours of the standard palette. Needs a QApplication with the toolkit's style.
QList<IconImage> drawIconImages();

/// An icon file (.ico) holding the images, each with its transparency mask.
QByteArray encodeIcon(const QList<IconImage> &images);

} // namespace tools
