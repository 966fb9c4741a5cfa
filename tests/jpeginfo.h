#pragma once

#include <QByteArray>
#include <QSize>

/// What the headers of a JPEG stream say about it.
struct JpegInfo
{
    bool valid = false;   // starts with SOI and has a frame header
    int frameMarker = 0;  // 0xC0 for baseline, 0xC2 for progressive …
    int precision = 0;    // bits per sample
    int components = 0;   // colour components
    QSize size;           // pixels
    bool jfif = false;    // has a JFIF APP0 segment
    int densityUnit = -1; // 1: dots per inch, 2: dots per centimetre
    QSize density;        // horizontal and vertical density
};

/// Reads the marker segments of a JPEG stream up to its frame header.
JpegInfo readJpegInfo(const QByteArray &stream);
