/*
 * Walks the segments of a JPEG stream by their lengths, noting JFIF density on the way and
 * stopping at the first frame header. Data that ends or breaks off earlier returns with valid
 * still false.
 */
#include "jpeginfo.h"

namespace {

int byteAt(const QByteArray &data, qsizetype at)
{
    return at < data.size() ? static_cast<unsigned char>(data.at(at)) : -1;
}

int wordAt(const QByteArray &data, qsizetype at)
{
    // If either byte lies past the end the result is -1, since -1 has every bit set.
    return byteAt(data, at) << 8 | byteAt(data, at + 1);
}

} // namespace

JpegInfo readJpegInfo(const QByteArray &data)
{
    JpegInfo info;
    if (byteAt(data, 0) != 0xFF || byteAt(data, 1) != 0xD8)
        return info;
    qsizetype at = 2;
    while (at + 4 <= data.size()) {
        if (byteAt(data, at) != 0xFF)
            return info;
        const int marker = byteAt(data, at + 1);
        const int length = wordAt(data, at + 2);
        const qsizetype body = at + 4;
        if (marker == 0xE0 && data.mid(body, 5) == QByteArray("JFIF\0", 5)) {
            info.jfif = true;
            info.densityUnit = byteAt(data, body + 7);
            info.density = QSize(wordAt(data, body + 8), wordAt(data, body + 10));
        }
        // Start-of-frame markers: C0 to CF except C4 (Huffman tables), C8 and CC.
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 &&
            marker != 0xCC) {
            info.frameMarker = marker;
            info.precision = byteAt(data, body);
            info.size = QSize(wordAt(data, body + 3), wordAt(data, body + 1));
            info.components = byteAt(data, body + 5);
            info.valid = true;
            return info;
        }
        // The length counts its own two bytes but not the marker's: a segment at 2 with length 16
        // is followed by one at 20.
        at += 2 + length;
    }
    return info;
}
