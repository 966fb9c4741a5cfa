#pragma once

#include <QPoint>
#include <QString>

#include <array>

/// A piece window as the published layout gives it, typed from there and never from the
/// program's own tables.
struct PublishedPiece
{
    const char *window;
    const char16_t *caption; // blanks included
    QPoint corner;           // outer top-left corner in pixels of the board window's client area
    const char *figure;      // resource path of its figure
};

/// The forty pieces in placement order: row 1, row 2, row 9, row 10, each from left to right.
extern const std::array<PublishedPiece, 40> kPublishedPieces;

/// The published start corner of a piece window of a name.
QPoint publishedCorner(const char *window);

/// A label's font and line count as the published layout gives them, with the embedded faces
/// that stand in for the named ones.
struct PublishedLabel
{
    const char *window;
    const char *label;
    const char *family;
    int pixelSize;
    bool bold;
    bool italic;
    bool underline;
    int lines;   // lines the caption is drawn on
    bool border; // a single-line border around it
};

/// Every label of the panel and the tray.
extern const std::array<PublishedLabel, 11> kPublishedLabels;
