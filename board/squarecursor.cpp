#include "squarecursor.h"

#include "accessibleboard.h"
#include "toolkit/forms.h"

#include <QAccessible>
#include <QPainter>

namespace board {

namespace {

// The frame: a dark band outside the square and a light one inside it, so that one of the two
// stands out on light squares, dark squares and pieces of either side, in any colour scheme.
constexpr int kOuterBand = 3;
constexpr int kInnerBand = 2;

} // namespace

SquareCursor::SquareCursor(toolkit::Forms &forms, QWidget *frame)
    : QWidget(frame), m_view(forms), m_pieces(forms.frame().clientArea()->viewport()),
      m_announcer(*this, kSquareCells)
{
    QAccessible::installFactory(accessibleBoard);
    setObjectName(QStringLiteral("SquareCursor"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void SquareCursor::showAt(Square square)
{
    m_square = square;
    place();
    show();
}

void SquareCursor::moveTo(Square square, const QString &announcement)
{
    m_square = square;
    if (isVisible())
        place();
    if (!announcement.isEmpty())
        announce(announcement);
    else if (m_announcer.focusedCell() != cellOf(square))
        m_announcer.focusSquare(cellOf(square), cellName(cellOf(square)));
}

void SquareCursor::announce(const QString &text)
{
    m_announcer.tell(text, cellOf(m_square));
}

QString SquareCursor::cellName(int cell) const
{
    if (cell >= kSquareCells)
        return m_announcer.toldIn(cell);
    return m_view.describe(squareOf(cell));
}

QRect SquareCursor::cellOnScreen(int cell) const
{
    if (cell >= kSquareCells) {
        const int inset = cell - kSquareCells + 1;
        return cellOnScreen(cellOf(m_square)).adjusted(inset, inset, -inset, -inset);
    }
    const QRect area = m_view.squareRect(squareOf(cell));
    return {m_pieces->mapToGlobal(area.topLeft()), area.size()};
}

void SquareCursor::place()
{
    const QRect area = m_view.squareRect(m_square);
    const QRect square(m_pieces->mapTo(parentWidget(), area.topLeft()), area.size());
    setGeometry(square.adjusted(-kOuterBand, -kOuterBand, kOuterBand, kOuterBand));
    const int band = kOuterBand + kInnerBand;
    setMask(QRegion(rect()) - QRegion(rect().adjusted(band, band, -band, -band)));
    raise();
}

void SquareCursor::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), toolkit::resolve(toolkit::SysColor::COLOR_WINDOWTEXT, *this));
    painter.fillRect(rect().adjusted(kOuterBand, kOuterBand, -kOuterBand, -kOuterBand),
                     toolkit::resolve(toolkit::SysColor::COLOR_WINDOW, *this));
}

} // namespace board
