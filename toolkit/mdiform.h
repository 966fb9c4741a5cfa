#pragma once

#include "windowdefinition.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QPixmap>

namespace toolkit {

class PictureStore;

/// The frame's client area: the background colour, with the background picture at its top-left
/// corner, unscaled and untiled. The picture scrolls together with the children.
class MdiClientArea : public QMdiArea
{
public:
    MdiClientArea(SysColor background, QPixmap picture, QWidget *parent = nullptr);

    /// Where the client area's origin, the picture's top-left corner, lies in the viewport.
    QPoint origin() const { return m_origin; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    SysColor m_background;
    QPixmap m_picture;
    QPoint m_origin;
};

/// The MDI frame window: a top-level window whose client area hosts every other window.
class MdiForm : public QMainWindow
{
    Q_OBJECT
public:
    /// Creates the frame from its definition, hidden.
    MdiForm(const FrameDefinition &definition, PictureStore &pictures);

    using QMainWindow::setWindowState;
    /// Sets the toolkit's WindowState; takes effect at once, also while the frame is hidden.
    void setWindowState(WindowState state);

    /// The client area that holds the child windows.
    MdiClientArea *clientArea() const { return m_clientArea; }

    /// The client area's origin, in the coordinates of the child windows' parent.
    QPoint clientOrigin() const { return m_clientArea->origin(); }

private:
    MdiClientArea *m_clientArea;
};

} // namespace toolkit
