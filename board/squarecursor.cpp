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

int cellIndex(Square square)
{
    return (square.row - 1) * 10 + square.column - 1;
}

} // namespace

SquareCursor::SquareCursor(toolkit::Forms &forms, QWidget *frame)
    : QWidget(frame), m_view(forms), m_pieces(forms.frame().clientArea()->viewport())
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
    m_announcement.clear();
    place();
    show();
}

void SquareCursor::moveTo(Square square, const QString &announcement)
{
    const bool same = m_hasFocus && square == m_square;
    m_square = square;
    m_announcement = announcement;
    if (isVisible())
        place();
    tell(same ? QAccessible::NameChanged : QAccessible::Focus);
}

void SquareCursor::announce(const QString &text)
{
    m_announcement = text;
    tell(m_hasFocus ? QAccessible::NameChanged : QAccessible::Focus);
}

void SquareCursor::tell(QAccessible::Event type)
{
    m_hasFocus = true;
    QAccessibleInterface *board = QAccessible::queryAccessibleInterface(this);
    if (QAccessibleInterface *cell = board ? board->child(cellIndex(m_square)) : nullptr) {
        QAccessibleEvent event(cell, type);
        QAccessible::updateAccessibility(&event);
    }
}

QString SquareCursor::cellName(Square square) const
{
    if (square == m_square && !m_announcement.isEmpty())
        return m_announcement;
    return m_view.describe(square);
}

QRect SquareCursor::squareOnScreen(Square square) const
{
    const QRect area = m_view.squareRect(square);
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
