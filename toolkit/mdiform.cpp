#include "mdiform.h"

#include "childform.h"
#include "picturestore.h"
#include "surface.h"
#include "twips.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMoveEvent>
#include <QPaintEvent>
#include <QScopedValueRollback>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QWindow>

#include <algorithm>
#include <utility>

namespace toolkit {

MdiClientArea::MdiClientArea(SysColor background, Picture picture, QWidget *parent)
    : QMdiArea(parent), m_background(background), m_picture(std::move(picture))
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    // Whatever takes the keyboard in a child window (a window the keys activate, a control Tab
    // or a window's key reaches) is scrolled into view: the keyboard is never where nobody can
    // see it.
    // Not while a button of the mouse is down: the mouse is where the player looks, and a
    // window scrolled away from under a press would miss its release.
    // A window that has the keyboard itself, on its client area rather than a control of it,
    // shows from its caption bar on, which is what turns active.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        if (!now || !viewport()->isAncestorOf(now) ||
            QGuiApplication::mouseButtons() != Qt::NoButton)
            return;
        if (auto *window = qobject_cast<QMdiSubWindow *>(now->parentWidget());
            window && window->widget() == now)
            now = window;
        scrollIntoView(QRect(now->mapTo(viewport(), QPoint()), now->size()));
    });
}

void MdiClientArea::scrollIntoView(const QRect &wanted)
{
    const QRect shown = viewport()->rect();
    // One scroll on each axis: back to its first pixel where that is out of view, else on to
    // its last as far as its first stays in view.
    const auto scroll = [](QScrollBar *bar, int first, int last, int shownFirst, int shownLast) {
        if (first < shownFirst)
            bar->setValue(bar->value() - (shownFirst - first));
        else if (last > shownLast)
            bar->setValue(bar->value() + std::min(last - shownLast, first - shownFirst));
    };
    scroll(horizontalScrollBar(), wanted.left(), wanted.right(), shown.left(), shown.right());
    scroll(verticalScrollBar(), wanted.top(), wanted.bottom(), shown.top(), shown.bottom());
}

void MdiClientArea::paintEvent(QPaintEvent *event)
{
    // QMdiArea would tile a background brush; the picture is drawn once, at the origin. Its
    // margin, where the ground is of another lightness, is left out: the board stands on the
    // scheme's ground, not in a block of white.
    const QColor ground = background();
    QRect part;
    if (!m_picture.isNull() && farApart(ground, m_picture.cornerColour())) {
        if (!m_withinMargin)
            m_withinMargin = m_picture.withinMargin();
        part = *m_withinMargin;
    }
    paintBackground(*viewport(), event->rect(), ground, m_picture, m_origin, part);
}

QColor MdiClientArea::background() const
{
    // The frame's own colour in a light scheme, as the picture's margin is; in a scheme whose
    // window colour is of another lightness than that margin (a dark or a black high-contrast
    // one, whose light shade may still be grey or white), the scheme's window colour.
    const QColor window = viewport()->palette().color(QPalette::Window);
    if (m_picture.isNull() || !farApart(window, m_picture.cornerColour()))
        return resolve(m_background, *viewport());
    return window;
}

QRect MdiClientArea::contents(const QWidget *except) const
{
    // As far as the scroll bars reach without that window: the view where it was before any
    // scroll (the picture's top left corner at its own), and every other window that shows. The
    // picture's white margin below and beside the windows is not among them: a window held there
    // would widen the range only while it lay there, and the view would jump back under it.
    QRect contents(m_origin, viewport()->size());
    for (const QMdiSubWindow *child : subWindowList()) {
        if (child != except && child->isVisible())
            contents |= child->geometry();
    }
    return contents;
}

bool MdiClientArea::eventFilter(QObject *watched, QEvent *event)
{
    // QMdiArea widens or narrows its scroll range at every move of a child. A window the mouse
    // holds is left out until it is let go: the view would jump under it as it went back from
    // beyond the others, a scroll bar would come and go as it crossed the view's edge, and the
    // piece would be let go elsewhere than the player aimed.
    if (event->type() == QEvent::Move) {
        if (const auto *form = qobject_cast<const ChildForm *>(watched); form && form->isHeld())
            return QAbstractScrollArea::eventFilter(watched, event);
    }
    return QMdiArea::eventFilter(watched, event);
}

void MdiClientArea::letGo(QMdiSubWindow *child)
{
    QMoveEvent moved(child->pos(), child->pos());
    QMdiArea::eventFilter(child, &moved);
}

void MdiClientArea::scrollContentsBy(int dx, int dy)
{
    m_origin += QPoint(isRightToLeft() ? -dx : dx, dy);
    QMdiArea::scrollContentsBy(dx, dy);
}

void MdiClientArea::stackingChanged(QMdiSubWindow *moved)
{
    if (m_restacking)
        return;
    const auto *form = qobject_cast<ChildForm *>(moved);
    if (form && form->definition().keepsItsPlace && !form->isBeingShown()) {
        // Back beneath the nearest window that lay over it before, if that one is still there.
        const QList<QMdiSubWindow *> now = subWindowList(QMdiArea::StackingOrder);
        const qsizetype was = m_stacking.indexOf(moved);
        for (qsizetype i = was + 1; was >= 0 && i < m_stacking.size(); ++i) {
            QMdiSubWindow *above = m_stacking.at(i);
            if (above && above != moved && now.contains(above)) {
                const QScopedValueRollback guard(m_restacking, true);
                moved->stackUnder(above);
                break;
            }
        }
    }
    m_stacking.clear();
    for (QMdiSubWindow *window : subWindowList(QMdiArea::StackingOrder))
        m_stacking.append(window);
}

bool MdiClientArea::closeInPlace(QMdiSubWindow *child, const std::function<bool()> &close)
{
    QList<QMdiSubWindow *> others = subWindowList(QMdiArea::StackingOrder);
    others.removeOne(child);
    if (!close())
        return false;
    // Qt activates another child in the order of creation, and raises it.
    restoreStacking(others, false);
    return true;
}

void MdiClientArea::restoreStacking(const QList<QMdiSubWindow *> &backToFront, bool keepActive)
{
    // Activation first: Qt raises the window it deactivates along with the one it activates.
    const QMdiSubWindow *active = activeSubWindow();
    const bool kept = keepActive && active && active->isVisible();
    for (auto window = backToFront.rbegin(); !kept && window != backToFront.rend(); ++window) {
        if ((*window)->isVisible()) {
            setActiveSubWindow(*window);
            break;
        }
    }
    {
        const QScopedValueRollback guard(m_restacking, true);
        for (QMdiSubWindow *window : backToFront)
            window->raise();
    }
    stackingChanged(nullptr);
}

MdiForm::MdiForm(const FrameDefinition &definition, PictureStore &pictures)
    : m_clientArea(new MdiClientArea(
          definition.background,
          definition.picture.isEmpty() ? Picture() : pictures.picture(definition.picture)))
{
    setObjectName(definition.name);
    setWindowTitle(definition.caption);
    if (!definition.icon.isEmpty())
        setWindowIcon(pictures.icon(definition.icon));
    setCentralWidget(m_clientArea);
    // Restored to its own size, the frame still fits the screen: on a small or scaled screen the
    // size the board was drawn for is more than the screen holds (the view scrolls instead). The
    // window manager's caption bar is not known before the frame shows: a caption bar's height
    // is left for it.
    const QSize room = screen()->availableGeometry().size() -
                       QSize(0, style()->pixelMetric(QStyle::PM_TitleBarHeight));
    resize(twipsToPixels(definition.restoredClientTwips).boundedTo(room));
    // Away from the application, the keyboard comes back as from anywhere (see eventFilter).
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) {
                if (state != Qt::ApplicationActive)
                    m_keyboardInPopup = false;
            });
}

MdiForm::~MdiForm()
{
    Q_EMIT destroying();
}

bool MdiForm::event(QEvent *event)
{
    if (event->type() == QEvent::WinIdChange && windowHandle()) {
        windowHandle()->removeEventFilter(this);
        windowHandle()->installEventFilter(this);
    }
    return QMainWindow::event(event);
}

bool MdiForm::eventFilter(QObject *watched, QEvent *event)
{
    // A menu takes the keyboard from the frame's window and gives it back, while the frame stays
    // the active window. Qt tells assistive technology of each as an activation of the frame, and
    // a screen reader names the frame twice around the menu's own speech; the window itself does
    // nothing else with them.
    if (watched == windowHandle()) {
        if (event->type() == QEvent::FocusOut) {
            const QWindow *to = QGuiApplication::focusWindow();
            m_keyboardInPopup = to && to->type() == Qt::Popup;
            return m_keyboardInPopup;
        }
        if (event->type() == QEvent::FocusIn)
            return std::exchange(m_keyboardInPopup, false);
    }
    return QMainWindow::eventFilter(watched, event);
}

void MdiForm::setWindowState(WindowState state)
{
    switch (state) {
    case WindowState::Normal:
        setWindowState(Qt::WindowNoState);
        break;
    case WindowState::Minimized:
        setWindowState(Qt::WindowMinimized);
        break;
    case WindowState::Maximized:
        setWindowState(Qt::WindowMaximized);
        break;
    }
}

} // namespace toolkit
