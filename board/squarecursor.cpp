#include "squarecursor.h"

#include "accessibleboard.h"
#include "sentences.h"
#include "toolkit/forms.h"
#include "toolkit/mdiform.h"

#include <QAccessible>
#include <QEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <iterator>
#include <utility>

namespace board {

namespace {

// The frame: a dark band outside the square and a light one inside it, so that one of the two
// stands out on light squares, dark squares and pieces of either side, in any colour scheme.
constexpr int kOuterBand = 3;
constexpr int kInnerBand = 2;
// While a piece is carried: a band of the selection colour inside those two.
constexpr int kCarryBand = 3;
// How wide a text read by the keys may grow beside the cursor, so that a long one reads in a few
// lines, and how far it keeps from the view's edges.
constexpr int kNoteWidth = 720;
constexpr int kNoteMargin = 4;

} // namespace

// One side of the cursor's frame, drawn as the part of the whole frame it covers.
class FrameSide : public QWidget
{
public:
    FrameSide(const SquareCursor &cursor, QWidget *parent) : QWidget(parent), m_cursor(cursor)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFocusPolicy(Qt::NoFocus);
        hide();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.translate(m_cursor.pos() - pos());
        m_cursor.paintFrame(painter);
    }

private:
    const SquareCursor &m_cursor;
};

SquareCursor::SquareCursor(toolkit::Forms &forms, QWidget *frame)
    : QWidget(frame), m_view(forms), m_area(forms.frame().clientArea()),
      m_pieces(m_area->viewport()),
      m_announcer(*this, kSquareCells,
                  [this] { return m_whereInWords ? m_whereInWords() : reading(m_place.square); }),
      m_note(new QLabel(frame))
{
    QAccessible::installFactory(accessibleBoard);
    setObjectName(QStringLiteral("SquareCursor"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();

    // A text read by the keys, drawn as a tooltip is, inside the frame. A screen reader hears it
    // from the table already.
    m_note->setObjectName(QStringLiteral("SquareCursorNote"));
    m_note->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_note->setAccessibleName(QString());
    m_note->setFrameShape(QFrame::Box);
    m_note->setMargin(3);
    m_note->setWordWrap(true);
    m_note->setAutoFillBackground(true);
    m_note->setBackgroundRole(QPalette::ToolTipBase);
    m_note->setForegroundRole(QPalette::ToolTipText);
    m_note->hide();
    for (QPointer<QWidget> &side : m_sides) {
        side = new FrameSide(*this, frame);
        side->setObjectName(QStringLiteral("SquareCursorSide"));
    }

    // Whatever moves the board in the view or covers it moves or cuts the frame.
    QMdiArea *area = m_area;
    m_pieces->installEventFilter(this);
    for (QMdiSubWindow *window : area->subWindowList()) {
        auto *form = qobject_cast<toolkit::ChildForm *>(window);
        if (form && !BoardView::isPiece(*form) && form != m_view.tray())
            form->installEventFilter(this);
    }
    // While the frame goes, its windows hide one by one: nothing is placed any more.
    connect(&forms.frame(), &toolkit::MdiForm::destroying, this, [this] { m_shown = false; });
    for (QScrollBar *bar : {area->horizontalScrollBar(), area->verticalScrollBar()})
        connect(bar, &QScrollBar::valueChanged, this, [this] {
            if (m_shown)
                place();
        });
}

SquareCursor::~SquareCursor()
{
    for (const QPointer<QWidget> &side : m_sides)
        delete side.data();
}

void SquareCursor::showAt(Square square)
{
    m_place.goTo(square);
    reveal();
}

void SquareCursor::reveal()
{
    m_shown = true;
    scrollIntoView();
    place();
}

void SquareCursor::hideFrame()
{
    m_shown = false;
    for (QWidget *side : m_sides) {
        if (side)
            side->hide();
    }
    m_note->hide();
}

bool SquareCursor::isDrawn() const
{
    return std::ranges::any_of(
        m_sides, [](const QPointer<QWidget> &side) { return side && side->isVisible(); });
}

void SquareCursor::setCarrying(toolkit::ChildForm *piece)
{
    if (piece == m_carried)
        return;
    const bool redraw = bool(piece) != bool(m_carried) || m_place.onTray;
    m_carried = piece;
    if (!piece)
        m_aroundCarried = false;
    if (m_shown && redraw)
        place();
}

void SquareCursor::showNote(const QString &text)
{
    if (!m_shown)
        return;
    m_note->setText(text);
    placeNote();
    m_note->show();
    m_note->raise();
}

bool SquareCursor::dismissNote()
{
    const bool shown = m_note->isVisible();
    m_note->hide();
    return shown;
}

QString SquareCursor::note() const
{
    return m_note->isVisible() ? m_note->text() : QString();
}

void SquareCursor::moveTo(Square square)
{
    // What was read beside the square left stays with it.
    if (m_place.onTray || square != m_place.square)
        m_note->hide();
    m_place.goTo(square);
    m_aroundCarried = false;
    if (m_shown) {
        scrollIntoView();
        place();
    }
}

QList<toolkit::ChildForm *> SquareCursor::trayPile() const
{
    QList<toolkit::ChildForm *> lying = m_view.trayPieces();
    lying.removeOne(m_carried);
    return lying;
}

void SquareCursor::moveToTray(const QWidget &around)
{
    if (!m_place.onTray)
        m_note->hide();
    m_place.goToTray();
    const QList<toolkit::ChildForm *> lying = trayPile();
    if (const auto at = std::ranges::find(lying, &around); at != lying.end())
        choose(int(at - lying.begin()));
    else
        m_aroundCarried = &around == m_carried.data();
    if (m_shown) {
        scrollIntoView();
        place();
    }
}

void SquareCursor::boardChanged()
{
    dropChoice();
    if (m_shown && m_place.onTray) {
        scrollIntoView();
        place();
    }
}

void SquareCursor::focusSquare()
{
    m_announcer.focusSquare(cellOf(m_place.square));
}

void SquareCursor::announce(const QString &text)
{
    m_announcer.tell(text, cellOf(m_place.square));
}

QString SquareCursor::cellName(int cell) const
{
    return cell >= kSquareCells ? m_announcer.toldIn(cell) : reading(squareOf(cell));
}

QString SquareCursor::reading(Square square) const
{
    // The piece in hand lies on the square the cursor is on, but is not put down there.
    if (!m_carried)
        return m_view.describe(square);
    QList<toolkit::ChildForm *> lying = m_view.piecesOn(square);
    lying.removeOne(m_carried);
    return say::squareWhileCarrying(square, lying, *m_carried);
}

QRect SquareCursor::cellOnScreen(int cell) const
{
    if (cell >= kSquareCells) {
        // A pixel or two within its square.
        const int inset = (cell - kSquareCells) % Announcer::kTellingPerSquare + 1;
        return cellOnScreen(squareCellOf(cell)).adjusted(inset, inset, -inset, -inset);
    }
    const QRect area = m_view.squareRect(squareOf(cell));
    return {m_pieces->mapToGlobal(area.topLeft()), area.size()};
}

int SquareCursor::bands() const
{
    return kOuterBand + kInnerBand + (m_carried ? kCarryBand : 0);
}

QRect SquareCursor::target() const
{
    if (!m_place.onTray)
        return m_view.squareRect(m_place.square);
    // On the tray: the piece chosen where it lies now, the piece in hand lying there, or the tray
    // itself; the windows on the tray are the pieces' siblings.
    if (m_aroundCarried && m_carried && m_view.isOnTray(*m_carried))
        return m_carried->geometry();
    const QList<toolkit::ChildForm *> lying = trayPile();
    if (!lying.isEmpty())
        return lying.at(std::clamp(m_place.depth, 0, int(lying.size()) - 1))->geometry();
    const QWidget *tray = m_view.tray();
    return tray ? tray->geometry() : m_view.squareRect(m_place.square);
}

void SquareCursor::scrollIntoView()
{
    m_area->scrollIntoView(target().adjusted(-kOuterBand, -kOuterBand, kOuterBand, kOuterBand));
}

void SquareCursor::place()
{
    if (std::exchange(m_placing, true))
        return;
    const QRect area = target();
    const QRect square(m_pieces->mapTo(parentWidget(), area.topLeft()), area.size());
    // The cursor itself stays hidden: it is where the frame is, for the text beside it and for
    // assistive technology, and its sides draw it.
    setGeometry(square.adjusted(-kOuterBand, -kOuterBand, kOuterBand, kOuterBand));
    const QRect frame = geometry();
    const int band = bands();
    const QRect sides[] = {
        {frame.left(), frame.top(), frame.width(), band},
        {frame.left(), frame.bottom() + 1 - band, frame.width(), band},
        {frame.left(), frame.top() + band, band, frame.height() - 2 * band},
        {frame.right() + 1 - band, frame.top() + band, band, frame.height() - 2 * band},
    };
    // Drawn inside the view, above every window: a square the panel covers still shows where
    // the keys are, and a piece carried beneath the panel still looks carried.
    const QRect view(m_pieces->mapTo(parentWidget(), QPoint()), m_pieces->size());
    for (std::size_t index = 0; index < m_sides.size(); ++index) {
        QWidget *side = m_sides.at(index);
        if (!side)
            continue;
        const QRect shown = sides[index] & view;
        if (shown.isEmpty()) {
            side->hide();
            continue;
        }
        side->setGeometry(shown);
        side->show();
        side->raise();
        side->update();
    }
    if (m_note->isVisible()) {
        placeNote();
        m_note->raise();
    }
    m_placing = false;
}

void SquareCursor::placeNote()
{
    // As wide as the text, up to a width that reads in a few lines and fits the view.
    const QRect view = QRect(m_pieces->mapTo(parentWidget(), QPoint()), m_pieces->size())
                           .adjusted(kNoteMargin, kNoteMargin, -kNoteMargin, -kNoteMargin);
    // A framed label's text stands in from its margin by half an "x" (its indent) on its side.
    const int frame = 2 * (m_note->frameWidth() + m_note->margin());
    const int indent = m_note->indent() >= 0 ? m_note->indent()
                                             : m_note->fontMetrics().horizontalAdvance(u'x') / 2;
    const int natural =
        m_note->fontMetrics().horizontalAdvance(m_note->text()) + frame + indent + 1;
    const int width = std::max(1, std::min({natural, kNoteWidth, view.width()}));
    // The height the text takes at that width: a label never reports less than its minimum, so
    // the size the last note was fixed at goes first.
    m_note->setMinimumSize(0, 0);
    m_note->setFixedSize(width, m_note->heightForWidth(width));
    const QSize size = m_note->size();

    // Below the square, else above it, else beside it, whole inside the view and clear of the
    // square; where none of those fits, on the side with the most room.
    const QRect square = geometry();
    const auto inView = [&](QPoint at) {
        return QPoint(
            std::clamp(at.x(), view.left(), std::max(view.left(), view.right() + 1 - size.width())),
            std::clamp(at.y(), view.top(),
                       std::max(view.top(), view.bottom() + 1 - size.height())));
    };
    const QPoint candidates[] = {
        inView({square.left(), square.bottom() + 1}),
        inView({square.left(), square.top() - size.height()}),
        inView({square.right() + 1, square.top()}),
        inView({square.left() - size.width(), square.top()}),
    };
    QPoint at = candidates[0];
    const auto fits = [&](QPoint corner) {
        const QRect note(corner, size);
        return view.contains(note) && !note.intersects(square);
    };
    if (const auto found = std::ranges::find_if(candidates, fits); found != std::end(candidates))
        at = *found;
    else if (square.top() - view.top() > view.bottom() - square.bottom())
        at = candidates[1];
    m_note->move(at);
}

bool SquareCursor::eventFilter(QObject *, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
        if (m_shown)
            place();
        break;
    default:
        break;
    }
    return false;
}

void SquareCursor::paintFrame(QPainter &painter) const
{
    QColor outside = toolkit::resolve(toolkit::SysColor::COLOR_WINDOWTEXT, *this);
    QColor inside = toolkit::resolve(toolkit::SysColor::COLOR_WINDOW, *this);
    // On the board each band stands out on what it lies on: of the scheme's two text colours,
    // one dark and one light, the one inside the square is the other lightness than the square,
    // and the one outside lies on its neighbours, which are of the other colour. (Drawn the same
    // way round on both, one of the two bands would lie on its own lightness all around half the
    // squares.)
    if (!m_place.onTray && m_place.square.isLight() != (qGray(inside.rgb()) < qGray(outside.rgb())))
        std::swap(outside, inside);
    painter.fillRect(rect(), outside);
    const QRect inner = rect().adjusted(kOuterBand, kOuterBand, -kOuterBand, -kOuterBand);
    painter.fillRect(inner, inside);
    if (m_carried)
        painter.fillRect(inner.adjusted(kInnerBand, kInnerBand, -kInnerBand, -kInnerBand),
                         palette().color(QPalette::Highlight));
}

} // namespace board
