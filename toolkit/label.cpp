#include "label.h"

#include "twips.h"

#include <QMouseEvent>

namespace toolkit {

Label::Label(const ControlDefinition &definition, QWidget *surface)
    : QLabel(surface), m_shortcut(definition.shortcut, QKeySequence::PortableText)
{
    setObjectName(definition.name);
    setTextFormat(Qt::PlainText);
    setText(definition.content);
    setAccessibleName(definition.description.isEmpty() ? definition.content.simplified()
                                                       : definition.description);
    setFont(toQFont(definition.font));
    setWordWrap(true);
    setAlignment(definition.alignment | Qt::AlignTop);
    setGeometry(twipsToPixels(definition.twips));
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(true);
    setBackgroundRole(paletteRole(SysColor::COLOR_BTNFACE));
    setForegroundRole(paletteRole(SysColor::COLOR_BTNTEXT));
    if (definition.border) {
        setFrameShape(QFrame::Box);
        setLineWidth(1);
    }
    QLabel::setVisible(definition.visible);
}

int Label::Visible() const
{
    return isVisibleTo(parentWidget()) ? -1 : 0;
}

void Label::setVisible(bool visible)
{
    if (!visible)
        m_pressed = false;
    QLabel::setVisible(visible);
}

void Label::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
}

void Label::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click = m_pressed && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    m_pressed = false;
    if (click)
        Q_EMIT Click();
}

void Label::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The second press of a double-click is not a click of its own.
    event->accept();
}

} // namespace toolkit
