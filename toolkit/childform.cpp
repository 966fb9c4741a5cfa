#include "childform.h"

#include "controls.h"
#include "forms.h"
#include "label.h"
#include "mdiform.h"
#include "twips.h"

#include <QCloseEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QMap>
#include <QMdiArea>
#include <QMenu>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QShortcut>
#include <QStyleHints>

#include <algorithm>
#include <cmath>
#include <utility>

namespace toolkit {

namespace {

// A held window scrolls the view when the pointer is this near an edge of it, or beyond; by so
// many pixels at each tick of the timer (some 400 pixels a second).
constexpr int kAutoScrollMargin = 24;
constexpr int kAutoScrollStep = 12;
constexpr int kAutoScrollMilliseconds = 30;

Qt::WindowFlags flagsFor(const WindowDefinition &definition)
{
    switch (definition.border) {
    case BorderStyle::None:
        return Qt::SubWindow | Qt::FramelessWindowHint;
    case BorderStyle::FixedSingle:
    case BorderStyle::FixedToolWindow:
        break;
    }
    Qt::WindowFlags flags =
        Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint;
    flags |= definition.border == BorderStyle::FixedToolWindow ? Qt::Tool : Qt::SubWindow;
    if (definition.controlBox)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    return flags;
}

} // namespace

ChildForm::ChildForm(const WindowDefinition &definition, Forms &forms)
    : QMdiSubWindow(nullptr, flagsFor(definition)), m_definition(definition), m_forms(forms),
      m_surface(new Surface(
          definition.background,
          definition.picture.isEmpty() ? Picture() : forms.pictures().picture(definition.picture)))
{
    setObjectName(definition.name);
    m_autoScroll.setInterval(kAutoScrollMilliseconds);
    connect(&m_autoScroll, &QTimer::timeout, this, &ChildForm::autoScroll);
    setAccessibleName(definition.description.isEmpty() ? definition.caption.simplified()
                                                       : definition.description);
    if (definition.controlBox && !definition.icon.isEmpty())
        setWindowIcon(forms.pictures().icon({definition.icon}));
    setAttribute(Qt::WA_DeleteOnClose);
    setOption(QMdiSubWindow::RubberBandMove, false);
    // The surface is complete before the window watches it, so that adding its controls sends the
    // window nothing.
    m_surface->setFixedSize(twipsToPixels(definition.clientTwips));
    // A window without a border in the frame's colour is drawn as part of the frame.
    if (definition.border == BorderStyle::None &&
        definition.background == forms.frame().clientArea()->systemBackground())
        m_surface->drawAsPartOf(forms.frame().clientArea());
    createControls(definition.controls, m_surface, forms.pictures());
    connectClickHandlers();
    // Where controls take the keyboard, Tab goes round them alone: the window itself is no stop
    // of its own, where the keyboard would rest on nothing (and a screen reader, told of the
    // window after the control it hands the keyboard on to, would name the window instead).
    const QList<QWidget *> controls = m_surface->findChildren<QWidget *>();
    if (std::ranges::any_of(
            controls, [](const QWidget *control) { return control->focusPolicy() & Qt::TabFocus; }))
        setFocusPolicy(Qt::ClickFocus);
    setWidget(m_surface);

    forms.frame().clientArea()->addSubWindow(this);
    // QWidget adds a window menu to any window with a caption bar; a window without a control
    // box has neither that menu nor its icon and close button, so the flags are forced.
    if (!definition.controlBox) {
        overrideWindowFlags((flagsFor(definition) & ~Qt::WindowType_Mask) | Qt::SubWindow);
        setSystemMenu(nullptr);
    }
    hide();
    const QMargins margins = contentsMargins();
    setFixedSize(m_surface->size().grownBy(margins));
    trimSystemMenu();
    // The caption comes last: Qt elides the caption again each time it lays out the caption bar,
    // which building the window does many times over.
    setWindowTitle(definition.caption);
}

void ChildForm::connectClickHandlers()
{
    QMap<QKeySequence, QList<Label *>> byShortcut;
    for (const ClickHandler &click : m_definition.clickHandlers) {
        Label &label = control<Label>(click.control);
        // A handler's run-time error ends the program here, before it could reach the event loop.
        connect(&label, &Label::Click, this,
                [this, handler = click.handler] { guarded([&] { handler(*this); }); });
        label.setCursor(Qt::PointingHandCursor);
        if (!label.shortcut().isEmpty())
            byShortcut[label.shortcut()].append(&label);
    }
    // Labels that take each other's place share a key, which clicks the one that is visible:
    // a key works exactly while a click on its label could.
    for (auto entry = byShortcut.cbegin(); entry != byShortcut.cend(); ++entry) {
        // Qt takes a window shortcut of an MDI child only while that child has the focus; these
        // work from every window of the frame, as a click on the label does.
        auto *shortcut = new QShortcut(entry.key(), this);
        shortcut->setContext(Qt::ApplicationShortcut);
        connect(shortcut, &QShortcut::activated, this, [labels = entry.value()] {
            for (Label *label : labels) {
                if (label->isVisible()) {
                    label->press();
                    return;
                }
            }
        });
    }
}

bool ChildForm::focusNextPrevChild(bool next)
{
    // Tab goes round the controls that show; with none showing, the keyboard stays where it is
    // rather than leave the window for another (Ctrl+Tab's work).
    const QList<QWidget *> controls = m_surface->findChildren<QWidget *>();
    const bool anyShown = std::ranges::any_of(controls, [](const QWidget *control) {
        return (control->focusPolicy() & Qt::TabFocus) && control->isVisible() &&
               control->isEnabled();
    });
    return focusPolicy() & Qt::TabFocus || anyShown ? QMdiSubWindow::focusNextPrevChild(next)
                                                    : true;
}

void ChildForm::Move(float left, qint16 top)
{
    if (!std::isfinite(left))
        raiseRuntimeError(QStringLiteral("Posición no válida para %1").arg(objectName()));
    placeCorner(twipsToPixels(left, top));
}

void ChildForm::placeCorner(QPoint pixels)
{
    move(m_forms.frame().clientOrigin() + pixels);
}

void ChildForm::Show()
{
    const QScopedValueRollback showing(m_showing, true);
    show();
    raise();
    mdiArea()->setActiveSubWindow(this);
}

TextBox &ChildForm::Item(const QString &array, int index) const
{
    for (TextBox *element : m_surface->findChildren<TextBox *>(array, Qt::FindDirectChildrenOnly)) {
        if (element->index() == index)
            return *element;
    }
    raiseRuntimeError(QStringLiteral("No hay ningún elemento %1(%2) en %3")
                          .arg(array)
                          .arg(index)
                          .arg(objectName()));
}

bool ChildForm::event(QEvent *event)
{
    const bool handled = QMdiSubWindow::event(event);
    if (event->type() == QEvent::ZOrderChange) {
        // Asked of the area itself: while the frame is destroyed, Qt still restacks its children.
        if (auto *area = dynamic_cast<MdiClientArea *>(mdiArea()))
            area->stackingChanged(this);
    }
    return handled;
}

void ChildForm::moveEvent(QMoveEvent *event)
{
    QMdiSubWindow::moveEvent(event);
    if (m_held)
        m_movedWhileHeld = true;
    else
        describePlace();
}

void ChildForm::describePlace()
{
    // Qt announces a changed description, so that a screen reader says where the window went;
    // Qt 6.4 announces the same one again too, and a scroll of the view moves every window: only
    // a change is set.
    if (!m_definition.describePlace)
        return;
    if (const QString place = m_definition.describePlace(*this); place != accessibleDescription())
        setAccessibleDescription(place);
}

void ChildForm::letGo()
{
    m_held = false;
    m_autoScroll.stop();
    if (auto *area = dynamic_cast<MdiClientArea *>(mdiArea()))
        area->letGo(this);
    if (std::exchange(m_movedWhileHeld, false))
        describePlace();
    Q_EMIT dropped();
}

void ChildForm::letGoOfPointer()
{
    if (!m_held)
        return;
    const QPointF global = QCursor::pos();
    if (m_grab.moving) {
        forwardToCaption(QEvent::MouseButtonRelease, global, Qt::LeftButton, Qt::NoButton);
        m_grab.toCaption = {};
        forwardToCaption(QEvent::MouseMove, global, Qt::NoButton, Qt::NoButton);
        m_grab = {};
    } else {
        // Released outside the window, so that the caption bar takes no later motion as a move.
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(-1, -1), global, Qt::LeftButton,
                            Qt::NoButton, QGuiApplication::keyboardModifiers());
        QMdiSubWindow::mouseReleaseEvent(&release);
    }
    letGo();
}

void ChildForm::mousePressEvent(QMouseEvent *event)
{
    m_held = event->button() == Qt::LeftButton;
    m_movedWhileHeld = false;
    if (m_held)
        Q_EMIT held();
    // QMdiSubWindow acts on a press with the caption bar's control that the mouse hovered last,
    // and learns of hovering only from moves over its own frame: a press that reaches it from
    // the client area after the window menu was shut (Escape, a click elsewhere) would open that
    // menu again. The hover is brought up to date first, at the press.
    QMouseEvent hover(QEvent::MouseMove, event->position(), event->globalPosition(), Qt::NoButton,
                      Qt::NoButton, event->modifiers());
    QMdiSubWindow::mouseMoveEvent(&hover);
    QMdiSubWindow::mousePressEvent(event);
}

void ChildForm::mouseMoveEvent(QMouseEvent *event)
{
    // Only a window taken hold of moves: QMdiSubWindow would move one the mouse crosses with the
    // button held down from a press elsewhere, from where it was last pressed.
    if ((event->buttons() & Qt::LeftButton) && !m_held) {
        event->accept();
        return;
    }
    QMdiSubWindow::mouseMoveEvent(event);
    if (m_held && (event->buttons() & Qt::LeftButton))
        heldMoved(event->globalPosition());
}

void ChildForm::heldMoved(QPointF global)
{
    m_pointer = global;
    if (autoScrollStep().isNull())
        m_autoScroll.stop();
    else if (!m_autoScroll.isActive())
        m_autoScroll.start();
}

QPoint ChildForm::autoScrollStep() const
{
    auto *area = dynamic_cast<MdiClientArea *>(mdiArea());
    if (!area)
        return {};
    const QWidget *view = area->viewport();
    const QRect shown(view->mapToGlobal(QPoint()), view->size());
    // What there is to see beyond the view, without the window itself: it would widen the area's
    // scroll range as it goes, and the view would scroll on for ever.
    const QRect beyond = area->contents(this).translated(shown.topLeft());
    const QPoint at = m_pointer.toPoint();
    // Towards an edge the pointer is near or beyond, where there is more to see.
    const auto towards = [](int at, int first, int last, int contentFirst, int contentLast) {
        if (at < first + kAutoScrollMargin && contentFirst < first)
            return -std::min(kAutoScrollStep, first - contentFirst);
        if (at > last - kAutoScrollMargin && contentLast > last)
            return std::min(kAutoScrollStep, contentLast - last);
        return 0;
    };
    return {towards(at.x(), shown.left(), shown.right(), beyond.left(), beyond.right()),
            towards(at.y(), shown.top(), shown.bottom(), beyond.top(), beyond.bottom())};
}

void ChildForm::autoScroll()
{
    const QPoint step = autoScrollStep();
    if (!m_held || step.isNull()) {
        m_autoScroll.stop();
        return;
    }
    QMdiArea *area = mdiArea();
    const auto scroll = [](QScrollBar *bar, int by) {
        const int was = bar->value();
        bar->setValue(was + by);
        return bar->value() != was;
    };
    const bool across = scroll(area->horizontalScrollBar(), step.x());
    // Should neither bar move (the area had not yet taken its new range), the timer stops; the
    // pointer's next move starts it again.
    if (!(scroll(area->verticalScrollBar(), step.y()) || across)) {
        m_autoScroll.stop();
        return;
    }
    // The view took the window along: it goes back under the pointer, which has not moved.
    if (m_grab.moving) {
        forwardToCaption(QEvent::MouseMove, m_pointer, Qt::NoButton, Qt::LeftButton);
    } else {
        QMouseEvent move(QEvent::MouseMove, mapFromGlobal(m_pointer), m_pointer, Qt::NoButton,
                         Qt::LeftButton, QGuiApplication::keyboardModifiers());
        QMdiSubWindow::mouseMoveEvent(&move);
    }
}

void ChildForm::mouseReleaseEvent(QMouseEvent *event)
{
    QMdiSubWindow::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        letGo();
}

bool ChildForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_surface && m_definition.movableByClientArea) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease:
            if (dragByClientArea(static_cast<QMouseEvent *>(event)))
                return true;
            break;
        default:
            break;
        }
    }
    return QMdiSubWindow::eventFilter(watched, event);
}

bool ChildForm::dragByClientArea(QMouseEvent *event)
{
    const QPointF global = event->globalPosition();
    if (event->type() == QEvent::MouseButtonPress) {
        if (event->button() != Qt::LeftButton)
            return false;
        const QPointF caption(width() / 2.0, contentsMargins().top() / 2.0);
        m_grab = {true, false, global, caption - mapFromGlobal(global)};
        // As a click anywhere on a window does.
        raise();
        mdiArea()->setActiveSubWindow(this);
        return true;
    }
    if (!m_grab.pressed)
        return false;
    if (event->type() == QEvent::MouseButtonRelease) {
        if (event->button() != Qt::LeftButton)
            return false;
        if (m_grab.moving) {
            forwardToCaption(QEvent::MouseButtonRelease, global, Qt::LeftButton, event->buttons());
            // The mouse hovers over the client area again, not over the caption.
            m_grab.toCaption = {};
            forwardToCaption(QEvent::MouseMove, global, Qt::NoButton, Qt::NoButton);
            letGo();
        }
        m_grab = {};
        return true;
    }
    // The motion becomes a move once it goes as far as a drag must; the window then moves
    // exactly as it does when dragged by its caption, from where the press was.
    if (!m_grab.moving) {
        const int distance = QGuiApplication::styleHints()->startDragDistance();
        if ((global - m_grab.pressGlobal).manhattanLength() < distance)
            return true;
        m_grab.moving = true;
        m_held = true;
        m_movedWhileHeld = false;
        Q_EMIT held();
        // The window takes a press as a move only where the mouse has hovered.
        forwardToCaption(QEvent::MouseMove, m_grab.pressGlobal, Qt::NoButton, Qt::NoButton);
        forwardToCaption(QEvent::MouseButtonPress, m_grab.pressGlobal, Qt::LeftButton,
                         Qt::LeftButton);
    }
    forwardToCaption(QEvent::MouseMove, global, Qt::NoButton, event->buttons());
    heldMoved(global);
    return true;
}

void ChildForm::forwardToCaption(QEvent::Type type, QPointF global, Qt::MouseButton button,
                                 Qt::MouseButtons buttons)
{
    // As if the mouse were on the caption bar, the same distance from where it is now.
    const QPointF onScreen = global + m_grab.toCaption;
    QMouseEvent onCaption(type, mapFromGlobal(onScreen), onScreen, button, buttons,
                          QGuiApplication::keyboardModifiers());
    if (type == QEvent::MouseButtonPress)
        QMdiSubWindow::mousePressEvent(&onCaption);
    else if (type == QEvent::MouseMove)
        QMdiSubWindow::mouseMoveEvent(&onCaption);
    else
        QMdiSubWindow::mouseReleaseEvent(&onCaption);
}

void ChildForm::closeEvent(QCloseEvent *event)
{
    // Without a control box the player has no way to close the window, whatever the keys.
    if (!m_definition.controlBox) {
        event->ignore();
        return;
    }
    const auto close = [&] {
        QMdiSubWindow::closeEvent(event);
        return event->isAccepted();
    };
    if (auto *area = dynamic_cast<MdiClientArea *>(mdiArea()))
        area->closeInPlace(this, close);
    else
        close();
}

void ChildForm::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Every child window is fixed: a double-click on its caption neither maximizes, restores nor
    // shades it.
    event->accept();
}

void ChildForm::trimSystemMenu()
{
    QMenu *menu = systemMenu();
    if (!menu)
        return;
    for (QAction *action : menu->actions()) {
        if (action->isCheckable()) // "Stay on top" means nothing inside the frame
            menu->removeAction(action);
    }
}

} // namespace toolkit
