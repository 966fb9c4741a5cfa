#include "mdiform.h"

#include "picturestore.h"
#include "surface.h"
#include "twips.h"

#include <QPaintEvent>

namespace toolkit {

MdiClientArea::MdiClientArea(SysColor background, QPixmap picture, QWidget *parent)
    : QMdiArea(parent), m_background(background), m_picture(std::move(picture))
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
}

void MdiClientArea::paintEvent(QPaintEvent *event)
{
    // QMdiArea would tile a background brush; the picture is drawn once, at the origin.
    paintBackground(*viewport(), event->rect(), m_background, m_picture, m_origin);
}

void MdiClientArea::scrollContentsBy(int dx, int dy)
{
    m_origin += QPoint(isRightToLeft() ? -dx : dx, dy);
    QMdiArea::scrollContentsBy(dx, dy);
}

MdiForm::MdiForm(const FrameDefinition &definition, PictureStore &pictures)
    : m_clientArea(new MdiClientArea(
          definition.background,
          definition.picture.isEmpty() ? QPixmap() : pictures.picture(definition.picture)))
{
    setObjectName(definition.name);
    setWindowTitle(definition.caption);
    if (!definition.icon.isEmpty())
        setWindowIcon(pictures.icon(definition.icon));
    setCentralWidget(m_clientArea);
    resize(twipsToPixels(definition.restoredClientTwips));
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
