#pragma once

#include "picturestore.h"
#include "windowdefinition.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QPointer>

#include <functional>
#include <optional>

namespace toolkit {

/// The frame's client area: the background colour, with the background picture at its top-left
/// corner, unscaled and untiled. The picture scrolls together with the children.
class MdiClientArea : public QMdiArea
{
public:
    MdiClientArea(SysColor background, Picture picture, QWidget *parent = nullptr);

    /// The colour it paints beside its picture: its system colour, or in a scheme whose window
    /// colour is of another lightness than the picture's margin, that window colour (and the
    /// margin is not drawn where it would stand out); and the system colour it is given.
    QColor background() const;
    SysColor systemBackground() const { return m_background; }

    /// Where the client area's origin, the picture's top-left corner, lies in the viewport.
    QPoint origin() const { return m_origin; }

    /// What the scroll bars reach, in viewport coordinates: the view before any scroll and every
    /// child window that shows but one (a window being moved, which is not to widen what it is
    /// moved over).
    QRect contents(const QWidget *except) const;

    /// Scrolls the view as little as it takes to show an area of the viewport, its top left
    /// corner first where the whole does not fit.
    void scrollIntoView(const QRect &wanted);

    /// Notes that a child window changed its place in the stacking order, and puts a child that
    /// keeps its place back beneath the windows that lay over it, unless it is being shown.
    void stackingChanged(QMdiSubWindow *moved);

    /// Closes a child window, leaving every other in its place in the stacking order and
    /// activating the frontmost one that remains. Returns whether it closed.
    bool closeInPlace(QMdiSubWindow *child, const std::function<bool()> &close);

    /// Stacks the child windows in an order, from the back to the front, a window that keeps its
    /// place included, and activates the frontmost visible one; or, where asked to keep it, the
    /// active window stays active (a player's keyboard stays where it is).
    void restoreStacking(const QList<QMdiSubWindow *> &backToFront, bool keepActive);

    /// A child window the mouse held was let go: the scroll range takes it in again.
    void letGo(QMdiSubWindow *child);

protected:
    void paintEvent(QPaintEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    SysColor m_background;
    Picture m_picture;
    QPoint m_origin;
    std::optional<QRect> m_withinMargin;       // the picture's, once asked
    QList<QPointer<QMdiSubWindow>> m_stacking; // back to front, as last seen
    bool m_restacking = false;
};

/// The MDI frame window: a top-level window whose client area hosts every other window.
class MdiForm : public QMainWindow
{
    Q_OBJECT
public:
    /// Creates the frame from its definition, hidden.
    MdiForm(const FrameDefinition &definition, PictureStore &pictures);
    ~MdiForm() override;

    using QMainWindow::setWindowState;
    /// Sets the toolkit's WindowState; takes effect at once, also while the frame is hidden.
    void setWindowState(WindowState state);

    /// The client area that holds the child windows.
    MdiClientArea *clientArea() const { return m_clientArea; }

    /// The client area's origin, in the coordinates of the child windows' parent.
    QPoint clientOrigin() const { return m_clientArea->origin(); }

Q_SIGNALS:
    /// The frame is being destroyed: its child windows go next, and Qt activates others as each
    /// goes. Whoever listens to them stops here.
    void destroying();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    MdiClientArea *m_clientArea;
    bool m_keyboardInPopup = false; // a menu has the keyboard the frame's window had
};

} // namespace toolkit
