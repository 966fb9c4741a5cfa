#include "boardfocus.h"

#include "boardview.h"
#include "piecemenu.h"
#include "sentences.h"
#include "squarecursor.h"
#include "toolkit/forms.h"
#include "toolkit/label.h"

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QMdiArea>
#include <QScrollBar>

namespace board {

BoardFocus::BoardFocus(toolkit::Forms &forms, const BoardView &view, SquareCursor &cursor,
                       QObject *parent)
    : QObject(parent), m_forms(forms), m_view(view), m_cursor(cursor)
{
    QMdiArea *area = forms.frame().clientArea();
    activated(area->activeSubWindow());
    connect(area, &QMdiArea::subWindowActivated, this, &BoardFocus::activated);
    // The windows go after the frame, and Qt activates others as each goes: no longer listened to.
    connect(&forms.frame(), &toolkit::MdiForm::destroying, this, [this, area] {
        area->disconnect(this);
        qApp->disconnect(this);
    });
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget *, QWidget *now) { focusChanged(now); });
    if (forms.frame().isActiveWindow())
        frameActivated();
    area->viewport()->installEventFilter(this);
    showFirstRank();
}

bool BoardFocus::eventFilter(QObject *, QEvent *event)
{
    // Once the area has taken its new size and scroll range.
    if (event->type() == QEvent::Resize)
        QMetaObject::invokeMethod(this, &BoardFocus::showFirstRank, Qt::QueuedConnection);
    return false;
}

void BoardFocus::showFirstRank()
{
    // On a screen too small for the whole board, the view at start shows the light side's first
    // rank whole, where the game starts from, however the maximized frame is sized at first; once
    // the player has done anything, or made the frame a window of its own size, the view is the
    // player's.
    if (m_keysUsed || m_mouseUsed || !m_forms.frame().isMaximized())
        return;
    QMdiArea *area = m_forms.frame().clientArea();
    const int below = m_view.squareRect(Square{1, 1}).bottom() - area->viewport()->height() + 1;
    if (below > 0)
        area->verticalScrollBar()->setValue(area->verticalScrollBar()->value() + below);
}

void BoardFocus::frameActivated()
{
    // Told once, when the frame first has the keyboard, after what Qt tells of the windows then;
    // a key pressed by then has oriented the player already.
    if (!std::exchange(m_welcomed, true))
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (!m_keysUsed)
                    Q_EMIT told(say::welcome());
            },
            Qt::QueuedConnection);
}

void BoardFocus::mousePressed(const QObject *on, QPoint at)
{
    m_mouseUsed = true;
    m_cursor.hideFrame();
    m_cursorFollowsActive = true;
    // The press reaches the board's own area last, after what lies over it and passed it on;
    // the area's own parents then see it too.
    QWidget *board = m_forms.frame().clientArea()->viewport();
    if (on == board)
        m_pressed = m_view.squareAt(at);
    else if (!on->isWidgetType() || !static_cast<const QWidget *>(on)->isAncestorOf(board))
        m_pressed = Square();
}

void BoardFocus::showCursor()
{
    // In the panel the keys are the panel's: the cursor shows once the keyboard is back.
    if (m_cursor.isShown() || keyboardInPanel())
        return;
    Square start;
    if (auto *active =
            qobject_cast<toolkit::ChildForm *>(m_forms.frame().clientArea()->activeSubWindow());
        active && BoardView::isPiece(*active) && m_cursorFollowsActive)
        start = m_view.squareOf(*active);
    if (m_cursorFollowsActive && m_pressed.isValid())
        start = m_pressed;
    m_cursorFollowsActive = false;
    if (start.isValid())
        m_cursor.showAt(start);
    else
        m_cursor.reveal();
}

void BoardFocus::activated(QMdiSubWindow *window)
{
    auto *form = qobject_cast<toolkit::ChildForm *>(window);
    if (form && (BoardView::isPiece(*form) || form == m_view.tray())) {
        m_lastOnBoard = window;
    } else if (window) {
        m_cursor.hideFrame(); // the keyboard went to the panel
        // By Ctrl+Tab: told as by F6, once the window has the keyboard. A window the mouse
        // pressed on is where the player looks already.
        if (form && form == m_forms.find(u"Form1") && !m_enteringPanel &&
            QGuiApplication::mouseButtons() == Qt::NoButton)
            QMetaObject::invokeMethod(
                this,
                [this, panel = QPointer<toolkit::ChildForm>(form)] {
                    if (panel)
                        enterPanel(*panel);
                },
                Qt::QueuedConnection);
    }
}

void BoardFocus::focusChanged(QWidget *now)
{
    // Between two of the frame's windows the keyboard is nowhere for a moment; a piece's menu
    // gives it back to the piece.
    if ((!now && QApplication::activeWindow() == &m_forms.frame()) ||
        qobject_cast<PieceMenu *>(now))
        return;
    // Elsewhere, a piece a move activated among them: the screen reader heard of that window,
    // and the next square or message takes its focus anew.
    m_cursor.focusLeft();
}

bool BoardFocus::switchToPanelOrBoard()
{
    QMdiArea *area = m_forms.frame().clientArea();
    toolkit::ChildForm *panel = m_forms.find(u"Form1");
    if (!panel || area->activeSubWindow() == panel) {
        if (QMdiSubWindow *board = m_lastOnBoard ? m_lastOnBoard.data() : m_view.tray())
            area->setActiveSubWindow(board);
        // Back on the board, the cursor shows at once where the keys left it.
        showCursor();
        return true;
    }
    m_enteringPanel = true;
    area->setActiveSubWindow(panel);
    m_enteringPanel = false;
    enterPanel(*panel);
    return false;
}

void BoardFocus::enterPanel(toolkit::ChildForm &panel)
{
    // The keyboard lands on a control that shows, else on the panel itself; the player hears the
    // keys of the labels it shows, which take no focus.
    QWidget *surface = panel.widget();
    if (!surface || m_forms.frame().clientArea()->activeSubWindow() != &panel)
        return;
    if (QWidget *focus = QApplication::focusWidget();
        !focus || !focus->isVisible() || !panel.isAncestorOf(focus)) {
        QWidget *first = surface;
        for (QWidget *next = surface->nextInFocusChain(); next && next != surface;
             next = next->nextInFocusChain()) {
            if (surface->isAncestorOf(next) && next->isVisible() && next->isEnabled() &&
                (next->focusPolicy() & Qt::TabFocus)) {
                first = next;
                break;
            }
        }
        first->setFocus(Qt::TabFocusReason);
    }
    // In the order the labels stand, from the top.
    QList<toolkit::Label *> labels = surface->findChildren<toolkit::Label *>();
    std::ranges::sort(
        labels, {}, [](const toolkit::Label *label) { return std::pair(label->y(), label->x()); });
    QList<std::pair<QString, QString>> keys;
    for (const toolkit::Label *label : std::as_const(labels)) {
        // What the label does where it says so, else its caption.
        if (label->isVisible() && !label->shortcut().isEmpty())
            keys.append({label->shortcut().toString(QKeySequence::PortableText),
                         label->accessibleDescription().isEmpty()
                             ? label->accessibleName()
                             : label->accessibleDescription()});
    }
    Q_EMIT told(say::panelReached(panel.windowTitle(), keys));
}

bool BoardFocus::keyboardInPanel() const
{
    const toolkit::ChildForm *panel = m_forms.find(u"Form1");
    return panel && m_forms.frame().clientArea()->activeSubWindow() == panel && panel->widget();
}

bool BoardFocus::tellInPanel(const QString &text)
{
    if (!keyboardInPanel())
        return false;
    toolkit::ChildForm *panel = m_forms.find(u"Form1");
    m_panelTold = 1 - m_panelTold;
    QPointer<QWidget> &told = m_panelTexts.at(std::size_t(m_panelTold));
    if (!told || told->parentWidget() != panel->widget()) {
        // A pixel of the panel that draws nothing and takes neither the keyboard nor the mouse.
        told = new QWidget(panel->widget());
        told->setObjectName(QLatin1String(Announcer::kTellingText));
        told->setAttribute(Qt::WA_TransparentForMouseEvents);
        told->setFocusPolicy(Qt::NoFocus);
        told->setGeometry(0, 0, 1, 1);
        told->show();
    }
    told->setAccessibleName(text);
    QAccessibleEvent event(told, QAccessible::Focus);
    QAccessible::updateAccessibility(&event);
    return true;
}

} // namespace board
