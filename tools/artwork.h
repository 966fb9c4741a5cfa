#pragma once

#include "board/piecetable.h"

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QRect>
#include <QSize>
#include <QString>

namespace tools {

/// Pixel size of the board picture.
inline constexpr QSize kBoardSize{853, 842};
/// Density every picture records, in dots per inch.
inline constexpr int kPictureDpi = 72;

/// Draws the board picture: a wooden frame around ten by ten wooden squares on white, at a scale
/// (2: twice the pixels each way, drawn finer).
QImage drawBoard(int scale = 1);

/// The shape of the figure of a kind of piece, fitted into a box: centred, standing on its bottom
/// edge. Raises std::runtime_error where the chess font family has no glyph for it.
QPainterPath figureOutline(board::PieceKind kind, const QString &chessFamily, const QRectF &box);

/// The colours of the board picture's wood.
inline constexpr QColor kFrameBrown{110, 70, 45};
inline constexpr QColor kLightSquare{207, 196, 162};

/// Draws the figure of a piece of a set and kind, at the size of its kind. The symbols are taken
/// from the face of a chess font family; raises std::runtime_error where it has no such glyph.
QImage drawFigure(board::PieceSet set, board::PieceKind kind, const QString &chessFamily,
                  int scale = 1);

/// The two castlings the panel shows.
enum class Castling
{
    Short,
    Long
};

/// Size in pixels of a castling diagram.
QSize castlingDiagramSize(Castling castling);

/// Draws a castling diagram: the program's own board window with its piece windows standing in
/// the position after the castling, reduced to the diagram's size times the application's device
/// pixel ratio. Needs a QApplication set up by the toolkit; raises the toolkit's run-time error
/// when a window cannot be built.
QImage drawCastlingDiagram(Castling castling);

/// Writes a picture as a baseline JPEG at the density pictures record; false on failure.
bool writePicture(QImage image, const QString &path);

} // namespace tools
