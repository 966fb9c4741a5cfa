/*
 * Holds the rules as fixed lines and joins them into one string on request.
 */
#include "rulestext.h"

#include <array>

namespace panel {

namespace {

// Every line keeps its trailing blank (line 23 two), and the doubled blanks inside lines 4 and 8.
constexpr std::array<const char16_t *, 27> kLines{
    u"Este juego de Ajedrez Zorvel consta de ",
    u"cuatro piezas más por jugador que en el ",
    u"ajedrez tradicional. Por cada jugador van ",
    u"dos peones  mas y dos piezas llamadas ",
    u"Alfilobalo y Torrebalo. El movimiento del ",
    u"Alfilobalo es tanto de Alfil como Caballo, y ",
    u"el Torrebalo tiene movimiento de Torre y ",
    u"Caballo,  siempre y cuando, tal como en ",
    u"el ajedrez tradicional, lo permita la ",
    u"posición. Es de destacar que el Alfilobalo ",
    u"puede ser un Alfil que actúa en ",
    u"diagonales Negras o Blancas pues el ",
    u"movimiento de Caballo le permite ese ",
    u"cambio. De la misma manera el ",
    u"Torrebalo , al actuar como Caballo, ",
    u"puede cambiar de columnas y filas . Es ",
    u"necesario aclarar que el Alfilobalo puede ",
    u"optar por ser Caballo o Alfil según la ",
    u"voluntad del jugador, así también el ",
    u"Torrebalo puede asumir el carácter de ",
    u"Torre o Caballo cuando el jugador lo ",
    u"considere necesario. El nombre Ajedrez ",
    u"Zorvel es en honor a Quintaval.  ",
    u"Para mayor información vea el video ",
    u"publicado en Youtube con el titulo Ajedrez ",
    u"Zorvel o envíeme un Mail con sus dudas: ",
    u"ajedrez.zorvel@example.com ",
};

} // namespace

// The string is built anew on each call; makePanelElements() asks for it once and stores it as the
// content of Text1.
QString rulesText()
{
    QString text;
    // Each line is read up to its terminating zero, so its trailing blank is kept before the CR
    // LF. The last line gets a break too, which makes 27 breaks. The array's size is written out:
    // with a line taken away and the 27 left as it is, the last entry would be a null pointer, so
    // both have to change together.
    for (const char16_t *line : kLines)
        text += QString::fromUtf16(line) + QLatin1String("\r\n");
    return text;
}

} // namespace panel
