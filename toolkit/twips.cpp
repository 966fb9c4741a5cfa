#include "twips.h"

#include <cmath>

namespace toolkit {

int twipsToPixels(double twips)
{
    // Half-way values round away from zero, as the layout's tables were drawn.
    return static_cast<int>(std::lround(twips / kTwipsPerPixel));
}

QPoint twipsToPixels(double left, double top)
{
    return {twipsToPixels(left), twipsToPixels(top)};
}

QSize twipsToPixels(QSize twips)
{
    return {twipsToPixels(twips.width()), twipsToPixels(twips.height())};
}

QRect twipsToPixels(QRect twips)
{
    return {twipsToPixels(twips.left(), twips.top()), twipsToPixels(twips.size())};
}

} // namespace toolkit
