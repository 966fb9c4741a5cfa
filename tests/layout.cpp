/*
 * Holds the expected start layout as two constant tables, against which tests compare what the
 * running program shows. The piece table gives each window's name, caption, corner and figure, and
 * publishedCorner looks a corner up in it by name. The label table gives the font, the line count
 * and the border for the labels of the panel and the tray. Tests also walk the piece table from
 * end to end, so a changed row alters what several of them expect. Nothing here is computed at run
 * time: the corners are typed in already rounded, and a change of scale means typing them anew.
 */
#include "layout.h"

#include <QtGlobal>

// Corners: Left and Top in twips at 15 twips a pixel, rounded to the nearest pixel. Columns 1 to
// 10 lie at 850 + 1065 k twips; rows 1, 2, 9 and 10 at 370, 1390, 8765 (8760 from column 7 on)
// and 9800 twips.
// clang-format off
const std::array<PublishedPiece, 40> kPublishedPieces = {{
    {"Dialog",   u"      Torre ",  { 57,  25}, ":/assets/dark-torre.jpg"},
    {"Dialog1",  u"    Caballo",   {128,  25}, ":/assets/dark-caballo.jpg"},
    {"Dialog2",  u"   Alfil",      {199,  25}, ":/assets/dark-alfil.jpg"},
    {"Dialog6",  u"   Alfilobalo", {270,  25}, ":/assets/dark-alfilobalo.jpg"},
    {"Dialog5",  u"      Dama",    {341,  25}, ":/assets/dark-dama.jpg"},
    {"Dialog4",  u"  Rey",         {412,  25}, ":/assets/dark-rey.jpg"},
    {"Dialog3",  u"Torrebalo",     {483,  25}, ":/assets/dark-torrebalo.jpg"},
    {"Dialog7",  u"       Alfil",  {554,  25}, ":/assets/dark-alfil.jpg"},
    {"Dialog8",  u"    Caballo",   {625,  25}, ":/assets/dark-caballo.jpg"},
    {"Dialog9",  u"     Torre",    {696,  25}, ":/assets/dark-torre.jpg"},
    {"Dialog10", u"      Peon",    { 57,  93}, ":/assets/dark-peon.jpg"},
    {"Dialog11", u"      Peon",    {128,  93}, ":/assets/dark-peon.jpg"},
    {"Dialog12", u"      Peon",    {199,  93}, ":/assets/dark-peon.jpg"},
    {"Dialog16", u"      Peon",    {270,  93}, ":/assets/dark-peon.jpg"},
    {"Dialog15", u"      Peon",    {341,  93}, ":/assets/dark-peon.jpg"},
    {"Dialog14", u"      Peon",    {412,  93}, ":/assets/dark-peon.jpg"},
    {"Dialog13", u"      Peon",    {483,  93}, ":/assets/dark-peon.jpg"},
    {"Dialog17", u"      Peon",    {554,  93}, ":/assets/dark-peon.jpg"},
    {"Dialog18", u"      Peon",    {625,  93}, ":/assets/dark-peon.jpg"},
    {"Dialog19", u"      Peon",    {696,  93}, ":/assets/dark-peon.jpg"},
    {"Dialog20", u"   Peon",       { 57, 584}, ":/assets/light-peon.jpg"},
    {"Dialog21", u"  Peon",        {128, 584}, ":/assets/light-peon.jpg"},
    {"Dialog22", u"  Peon",        {199, 584}, ":/assets/light-peon.jpg"},
    {"Dialog23", u"  Peon",        {270, 584}, ":/assets/light-peon.jpg"},
    {"Dialog24", u"  Peon",        {341, 584}, ":/assets/light-peon.jpg"},
    {"Dialog25", u"  Peon",        {412, 584}, ":/assets/light-peon.jpg"},
    {"Dialog26", u"  Peon",        {483, 584}, ":/assets/light-peon.jpg"},
    {"Dialog27", u"  Peon",        {554, 584}, ":/assets/light-peon.jpg"},
    {"Dialog28", u"  Peon",        {625, 584}, ":/assets/light-peon.jpg"},
    {"Dialog29", u"  Peon",        {696, 584}, ":/assets/light-peon.jpg"},
    {"Dialog30", u"   Torre",      { 57, 653}, ":/assets/light-torre.jpg"},
    {"Dialog31", u"   Caballo",    {128, 653}, ":/assets/light-caballo.jpg"},
    {"Dialog32", u"   Alfil",      {199, 653}, ":/assets/light-alfil.jpg"},
    {"Dialog33", u"  Alfilobalo",  {270, 653}, ":/assets/light-alfilobalo.jpg"},
    {"Dialog34", u"   Dama",       {341, 653}, ":/assets/light-dama.jpg"},
    {"Dialog35", u"   Rey",        {412, 653}, ":/assets/light-rey.jpg"},
    {"Dialog36", u"   Torrebalo",  {483, 653}, ":/assets/light-torrebalo.jpg"},
    {"Dialog37", u"    Alfil",     {554, 653}, ":/assets/light-alfil.jpg"},
    {"Dialog38", u"   Caballo",    {625, 653}, ":/assets/light-caballo.jpg"},
    {"Dialog39", u"   Torre",      {696, 653}, ":/assets/light-torre.jpg"},
}};

// Compares whole names with their case, so "Dialog1" does not stop at "Dialog10", and "Dialog12"
// gives (199, 93). That corner follows from the twips above: column 3 lies at 850 + 2 x 1065 =
// 2980, which is 198.67 pixels and rounds to 199, and row 2 at 1390, which is 92.67 and rounds to
// 93.
QPoint publishedCorner(const char *window)
{
    // The name has to be searched for, as its number does not give the place: in row 1 "Dialog6"
    // stands fourth and "Dialog3" seventh. Each name occurs once in the table, so the first match
    // is the only one.
    for (const PublishedPiece &piece : kPublishedPieces) {
        if (qstrcmp(piece.window, window) == 0)
            return piece.corner;
    }
    // Reached for names of other windows too, such as "Form1" or "Dialog40", which have no row
    // here. qFatal does not return, so no made-up corner can slip into a comparison.
    qFatal("no piece window %s", window);
}

// Label1 of the panel alone has a single-line border.
// MS Sans Serif and Arial are drawn in Zorvel Sans (Liberation Sans), Old English Text MT in Zorvel
// Gotica (Blankenburg) a fifth
// larger; points are 96/72 pixels: 12 pt is 16 px, 9.75 pt 13 px, 26.25 pt x 1.2 is 42 px.
const std::array<PublishedLabel, 11> kPublishedLabels = {{
    {"Form1",    "Label1",  "Zorvel Sans",       16, true,  true,  true,  1, true },
    {"Form1",    "Label2",  "Zorvel Sans",       16, true,  true,  true,  1, false},
    {"Form1",    "Label3",  "Zorvel Sans",       16, true,  true,  false, 2, false},
    {"Form1",    "Label4",  "Zorvel Sans",       16, true,  true,  false, 2, false},
    {"Form1",    "Label5",  "Zorvel Sans",       16, true,  true,  true,  1, false},
    {"Form1",    "Label6",  "Zorvel Sans",       16, true,  true,  true,  1, false},
    {"Form1",    "Label7",  "Zorvel Sans",       16, true,  true,  false, 1, false},
    {"Form1",    "Label8",  "Zorvel Sans",       13, true,  true,  false, 3, false},
    {"Form1",    "Label9",  "Zorvel Sans",       16, true,  true,  true,  1, false},
    {"Form1",    "Label10", "Zorvel Gotica",     42, true,  false, false, 1, false},
    {"Dialog40", "Label1",  "Zorvel Sans",       16, true,  true,  false, 1, false},
}};
// clang-format on
