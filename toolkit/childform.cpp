#include "childform.h"

#include "mdiform.h"
#include "picturestore.h"
#include "twips.h"

#include <QCloseEvent>
#include <cmath>
#include <QMdiArea>
#include <QMenu>
#include <QMouseEvent>

namespace toolkit {

namespace {

Qt::WindowFlags flagsFor(const WindowDefinition &definition)
{
    switch (definition.border) {
    case BorderStyle::None:
        return Qt::SubWindow | Qt::FramelessWindowHint;
    case BorderStyle::Sizable:
        return Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint
               | (definition.controlBox ? Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                                        : Qt::WindowFlags())
               | Qt::WindowMinMaxButtonsHint;
    case BorderStyle::FixedSingle:
    case BorderStyle::FixedToolWindow:
        break;
    }
    Qt::WindowFlags flags = Qt::CustomizeWindowHint | Qt::WindowTitleHint
                            | Qt::MSWindowsFixedSizeDialogHint;
    flags |= definition.border == BorderStyle::FixedToolWindow ? Qt::Tool : Qt::SubWindow;
    if (definition.controlBox)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    return flags;
}

// The window menu of a fixed window offers moving and closing, in the program's language.
struct MenuText
{
    const char *toolkit;
    const char *program;
};
constexpr MenuText kMenuTexts[] = {{"&Move", "&Mover"}, {"&Close", "&Cerrar"}};

} // namespace

ChildForm::ChildForm(const WindowDefinition &definition, MdiForm &frame, PictureStore &pictures)
    : m_definition(definition), m_frame(frame),
      m_surface(new Surface(definition.background,
                            definition.picture.isEmpty() ? QPixmap()
                                                         : pictures.picture(definition.picture)))
{
    setObjectName(definition.name);
    setWindowTitle(definition.caption);
    setAttribute(Qt::WA_DeleteOnClose);
    setOption(QMdiSubWindow::RubberBandMove, false);
    setWidget(m_surface);
    m_surface->setFixedSize(twipsToPixels(definition.clientTwips));
    if (definition.createControls)
        definition.createControls(*this);

    frame.clientArea()->addSubWindow(this);
    // QWidget adds a window menu to any window with a caption bar; a window without a control
    // box has neither that menu nor its icon and close button, so the flags are forced.
    setWindowFlags(flagsFor(definition));
    if (!definition.controlBox) {
        overrideWindowFlags((flagsFor(definition) & ~Qt::WindowType_Mask) | Qt::SubWindow);
        setSystemMenu(nullptr);
    }
    hide();
    const QMargins margins = contentsMargins();
    setFixedSize(m_surface->size().grownBy(margins));
    trimSystemMenu();

    // A press anywhere in the window, on a control too, activates and raises it.
    m_surface->installEventFilter(this);
    for (QWidget *child : m_surface->findChildren<QWidget *>())
        child->installEventFilter(this);
}

void ChildForm::Move(float left, qint16 top)
{
    if (!std::isfinite(left))
        raiseRuntimeError(QStringLiteral("Invalid position for %1").arg(objectName()));
    move(m_frame.clientOrigin() + twipsToPixels(left, top));
}

void ChildForm::Show()
{
    show();
    raise();
    mdiArea()->setActiveSubWindow(this);
}

void ChildForm::closeEvent(QCloseEvent *event)
{
    // Without a control box the player has no way to close the window, whatever the keys.
    if (m_definition.controlBox)
        QMdiSubWindow::closeEvent(event);
    else
        event->ignore();
}

void ChildForm::mouseDoubleClickEvent(QMouseEvent *event)
{
    // A double-click on the caption neither maximizes, restores nor shades a fixed window.
    if (m_definition.border == BorderStyle::Sizable)
        QMdiSubWindow::mouseDoubleClickEvent(event);
    else
        event->accept();
}

bool ChildForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress && mdiArea()
        && mdiArea()->activeSubWindow() != this) {
        raise();
        mdiArea()->setActiveSubWindow(this);
    }
    return QMdiSubWindow::eventFilter(watched, event);
}

void ChildForm::trimSystemMenu()
{
    QMenu *menu = systemMenu();
    if (!menu)
        return;
    for (QAction *action : menu->actions()) {
        if (action->isCheckable()) { // "Stay on top" means nothing inside the frame
            menu->removeAction(action);
            continue;
        }
        for (const MenuText &text : kMenuTexts) {
            if (action->text() == QLatin1String(text.toolkit))
                action->setText(QString::fromUtf8(text.program));
        }
    }
}

} // namespace toolkit
