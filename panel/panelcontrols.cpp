/*
 * Builds the list of controls that makes up the information panel and pairs its switch labels with
 * their click handlers. Small helpers fill in a definition for each sort of control,
 * makePanelElements() lists the controls with fixed places and starting visibility, and a second
 * pass adds shortcuts and spoken details from one table, matched by control name. The finished
 * list is built on first use and then shared, while the handlers are returned as a fresh vector
 * that the caller may extend. Names tie it all together, so renaming a label means changing the
 * list, the key table and the handlers alike.
 */
#include "panelcontrols.h"

#include "board/piecetable.h"
#include "board/sentences.h"
#include "rulestext.h"
#include "switches.h"

namespace panel {

namespace {

using toolkit::ControlKind;
using toolkit::FontDescription;
using enum board::PieceKind;
using enum board::PieceSet;

const FontDescription kCaption{QStringLiteral("MS Sans Serif"), 12, true, true, false};
// Differs from kCaption in the last flag alone. The font does not decide what can be clicked:
// Label3 and Label4 use kCaption and still have handlers.
const FontDescription kLink{QStringLiteral("MS Sans Serif"), 12, true, true, true};
const FontDescription kNote{QStringLiteral("MS Sans Serif"), 9.75, true, true, false};
const FontDescription kRules{QStringLiteral("Arial"), 9, false, false, false};
const FontDescription kTitle{QStringLiteral("Old English Text MT"), 26.25, true, false, false};

// Picture boxes and the text box keep the default font, which they never show.
const FontDescription kNone{QStringLiteral("MS Sans Serif"), 8.25};

// Pictures start hidden. The rectangle is x, y, width and height in twips, 1440 to the inch: {360,
// 5160, 975, 855} is 65 by 57 pixels at (24, 344) on a 96 dpi screen. Designated initializers must
// keep the member order of ControlDefinition; members left out take their defaults.
PanelElement picture(const char *name, const QString &picture, QRect twips, int tabIndex,
                     const QString &description)
{
    return {.name = QString::fromLatin1(name),
            .kind = ControlKind::PictureBox,
            .content = picture,
            .twips = twips,
            .visible = false,
            .font = kNone,
            .tabIndex = tabIndex,
            .description = description};
}

// Visibility has no default, because the two labels of a switch share a place and must start with
// just one of them showing.
PanelElement label(const char *name, const QString &caption, QRect twips, bool visible,
                   const FontDescription &font, int tabIndex,
                   Qt::Alignment alignment = Qt::AlignLeft, bool border = false)
{
    return {.name = QString::fromLatin1(name),
            .kind = ControlKind::Label,
            .content = caption,
            .twips = twips,
            .visible = visible,
            .font = font,
            .tabIndex = tabIndex,
            .alignment = alignment,
            .border = border};
}

// A castling diagram, named by what it shows, in words after its title: a screen reader puts a
// graphic's name on the braille line, where a description would only be spoken.
PanelElement diagram(const char *name, const char *picturePath, QRect twips, int tabIndex,
                     const QString &title, const QString &shown)
{
    // The title leads the description, as in "Enroque corto. Después del enroque corto: ...".
    PanelElement element = picture(name, QString::fromLatin1(picturePath), twips, tabIndex,
                                   title + QStringLiteral(". ") + shown);
    element.marginIsGround = true; // the board window's white margin
    return element;
}

// Path and description come from the same set and kind, so the picture and its spoken text cannot
// disagree.
PanelElement figure(const char *name, board::PieceSet set, board::PieceKind kind, QRect twips,
                    int tabIndex)
{
    return picture(name, board::figurePath(set, kind), twips, tabIndex,
                   board::pieceDescription(set, kind));
}

QString blanks(int count)
{
    return QString(count, QLatin1Char(' '));
}

// The keys that click the labels a player clicks; the two labels of a switch share one, since
// only one of them is visible at a time. What a label does is its description for assistive
// technology (its name is its caption, "Clck y sale "): the switch and whether it is open, or the
// new game.
struct LabelKey
{
    const char *label;
    const char *key;
    // A plain pointer to one of the constants in switches.h, which keeps the table constexpr; it
    // becomes a QString only when the details are made.
    const char16_t *switchName; // none: the new game
    bool open = false;
};
// The open flag tells the state in which the label is visible: Label1 shows while the new pieces
// are closed, Label2 while they are open.
constexpr LabelKey kLabelKeys[] = {
    {"Label1", "Alt+N", kNewPieces, false},
    {"Label2", "Alt+N", kNewPieces, true},
    {"Label3", "Alt+C", kShortCastling, false},
    {"Label5", "Alt+C", kShortCastling, true},
    {"Label4", "Alt+L", kLongCastling, false},
    {"Label6", "Alt+L", kLongCastling, true},
    {"Label9", "Alt+J", nullptr},
};

std::vector<PanelElement> makePanelElements()
{
    const Qt::Alignment centred = Qt::AlignHCenter;
    // The order is the stacking, front first, within the windowed controls and then within the
    // labels. It matters where places overlap: Picture2, Picture1 and Text1 cover nearly the same
    // area. Tab order is separate and comes from tabIndex, which uses 0 to 16 once each. At the
    // start Label1, Label3 and Label4 stand for the closed switches, and their partners Label2,
    // Label5 and Label6 are hidden.
    std::vector<PanelElement> elements{
        figure("Picture6", Light, Alfilobalo, {360, 5160, 975, 855}, 12),
        figure("Picture5", Light, Torrebalo, {1920, 5160, 855, 855}, 11),
        figure("Picture4", Dark, Alfilobalo, {360, 3600, 975, 855}, 10),
        figure("Picture3", Dark, Torrebalo, {1920, 3600, 975, 855}, 9),
        diagram("Picture2", kLongCastlingPicture, {3720, 0, 4575, 4575}, 8,
                QStringLiteral("Enroque largo"),
                QStringLiteral("Después del enroque largo: en la fila 1, el Rey en c1 y la Torre "
                               "en d1, y nada más; peones en toda la fila 2. Las negras, igual en "
                               "las filas 10 y 9.")),
        diagram("Picture1", kShortCastlingPicture, {3720, 0, 4695, 4575}, 4,
                QStringLiteral("Enroque corto"),
                QStringLiteral("Después del enroque corto: en la fila 1, Torre a1, Caballo b1, "
                               "Alfil c1, Alfilobalo d1, Dama e1, Torre h1 y Rey i1; f1, g1 y j1 "
                               "vacías; peones en toda la fila 2. Las negras, igual en las filas "
                               "10 y 9.")),
        {.name = QStringLiteral("Text1"),
         .kind = ControlKind::TextBox,
         .content = rulesText(),
         .twips = {4080, 0, 3855, 6615},
         .visible = false,
         .font = kRules,
         .tabIndex = 1,
         .index = 1,
         .description = QStringLiteral("Reglas de las piezas nuevas")},

        label("Label10", QStringLiteral("Ajedrez Zorvel"), {4080, 6600, 4095, 735}, true, kTitle,
              16),
        label("Label9", QStringLiteral("Click Juego Nuevo"), {840, 3000, 2655, 495}, true, kLink,
              15),
        label("Label8",
              QStringLiteral("Este es un juego con piezas como un tablero material.  Para mover "
                             "las piezas CLICK en el nombre"),
              {0, 6600, 4215, 1335}, false, kNote, 14),
        label("Label7", QStringLiteral("Alfilobalo     Torrebalo"), {240, 4560, 2775, 495}, false,
              kCaption, 13),
        label("Label6", QStringLiteral("Click y sale tablero"), {600, 1920, 3015, 615}, false,
              kLink, 7, centred),
        label("Label5", QStringLiteral("Clck y sale "), {600, 1080, 2895, 735}, false, kLink, 6,
              centred),
        label("Label4",
              blanks(13) + QStringLiteral("0_0_0") + blanks(14) + QStringLiteral("Enroque Largo"),
              {360, 1920, 3015, 615}, true, kCaption, 5, centred),
        label("Label3",
              blanks(14) + QStringLiteral("0_0") + blanks(14) + QStringLiteral("Enroque corto"),
              {480, 1080, 2895, 735}, true, kCaption, 3, centred),
        label("Label2", QStringLiteral("Click Sale texto"), {480, 240, 2895, 375}, false, kLink, 2,
              centred),
        label("Label1", QStringLiteral("Nuevas Piezas"), {480, 240, 2775, 375}, true, kLink, 0,
              centred, true),
    };
    // Controls whose name is not in the table, such as Label7 or the pictures, keep an empty
    // shortcut and no details. Names are unique in both lists, so a control matches one row at
    // most.
    for (PanelElement &element : elements) {
        for (const LabelKey &keyed : kLabelKeys) {
            if (element.name != QLatin1String(keyed.label))
                continue;
            element.shortcut = QString::fromLatin1(keyed.key);
            // Label2 gets the sentence for "Nuevas Piezas" as open; Label9 has no switch name and
            // gets the one for the new game.
            element.details =
                keyed.switchName
                    ? board::say::switched(QString::fromUtf16(keyed.switchName), keyed.open)
                    : board::say::newGame();
        }
    }
    return elements;
}

} // namespace

const std::vector<PanelElement> &panelElements()
{
    // Built at the first call rather than at load, because the list copies the font constants
    // above, which may need construction at run time. A call from another file's static
    // initializer could still come before them. The reference stays valid until the program's
    // statics are destroyed.
    static const std::vector<PanelElement> elements = makePanelElements();
    return elements;
}

// Two handlers for each switch, one that opens and one that closes. Label9 is absent because its
// handler moves the board's pieces; startup::childWindows() appends it to this vector.
std::vector<toolkit::ClickHandler> panelClickHandlers()
{
    return {
        {QStringLiteral("Label1"), Label1_Click}, {QStringLiteral("Label2"), Label2_Click},
        {QStringLiteral("Label3"), Label3_Click}, {QStringLiteral("Label4"), Label4_Click},
        {QStringLiteral("Label5"), Label5_Click}, {QStringLiteral("Label6"), Label6_Click},
    };
}

} // namespace panel
