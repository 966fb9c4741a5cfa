#pragma once

#include "runtimeerror.h"
#include "surface.h"
#include "windowdefinition.h"

#include <QEvent>
#include <QMdiSubWindow>
#include <QTimer>

namespace toolkit {

class Forms;
class TextBox;

/// A child window of the MDI frame, built from its definition: border, caption, client size,
/// background colour and picture, controls.
class ChildForm : public QMdiSubWindow
{
    Q_OBJECT
public:
    /// Creates the window with its controls, hidden, in the client area of the runtime's frame.
    ChildForm(const WindowDefinition &definition, Forms &forms);

    /// The runtime that holds every window of the program by name.
    Forms &forms() const { return m_forms; }

    /// The definition the window was built from.
    const WindowDefinition &definition() const { return m_definition; }

    /// Places the outer top-left corner, caption bar and border included, at a point in twips of
    /// the frame's client area; the size does not change.
    void Move(float left, qint16 top);
    /// The same at a point in pixels of the frame's client area, wherever that lies.
    void placeCorner(QPoint pixels);

    /// Makes the window visible and active, and the topmost of its siblings.
    void Show();

    /// Whether Show is running: the one time a window that keeps its place may be raised.
    bool isBeingShown() const { return m_showing; }

    /// Whether the mouse or a touch holds the window to move it.
    bool isHeld() const { return m_held; }
    /// Ends a move by the mouse or by touch under way as if the player let go here: the window
    /// stays where it is, and no longer follows the pointer until the next press.
    void letGoOfPointer();
    /// Whether the window, held against an edge of the area's view, is scrolling the view.
    bool isScrollingView() const { return m_autoScroll.isActive(); }

    /// The client area, on which the controls lie.
    Surface *surface() const { return m_surface; }

    /// The control of a name; raises the run-time error when there is none.
    template <typename Control> Control &control(const QString &name) const
    {
        auto *found = m_surface->findChild<Control *>(name, Qt::FindDirectChildrenOnly);
        if (!found)
            raiseRuntimeError(
                QStringLiteral("No hay ningún control %1 en %2").arg(name, objectName()));
        return *found;
    }

    /// Element of a text box control array; raises the run-time error when there is none.
    TextBox &Item(const QString &array, int index) const;

Q_SIGNALS:
    /// The mouse or a touch took hold of the window to move it, where it now stands.
    void held();
    /// The player let go of the window held by the mouse or by touch, moved or not.
    void dropped();

protected:
    bool event(QEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void trimSystemMenu();
    void connectClickHandlers();
    void describePlace();
    void letGo();
    bool dragByClientArea(QMouseEvent *event);
    void forwardToCaption(QEvent::Type type, QPointF global, Qt::MouseButton button,
                          Qt::MouseButtons buttons);
    void heldMoved(QPointF global);
    QPoint autoScrollStep() const;
    void autoScroll();

    // A press on the client area of a window that is moved by it: where it was, how far from
    // there the caption point lies, and whether the motion has become a move.
    struct ClientGrab
    {
        bool pressed = false;
        bool moving = false;
        QPointF pressGlobal;
        QPointF toCaption;
    };

    WindowDefinition m_definition;
    Forms &m_forms;
    Surface *m_surface;
    bool m_showing = false;
    ClientGrab m_grab;
    // The left button holds the window, and whether it has moved since it was pressed: a drag
    // tells where it went once, when it ends.
    bool m_held = false;
    bool m_movedWhileHeld = false;
    // While a held window is moved against an edge of the area's view, the view scrolls and the
    // window goes along, under the pointer (as Qt's item views scroll while dragging).
    QPointF m_pointer; // where the pointer holding the window is, on the screen
    QTimer m_autoScroll;
};

} // namespace toolkit
