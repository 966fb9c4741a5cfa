#include "controls.h"

#include "label.h"
#include "picturestore.h"
#include "surface.h"
#include "twips.h"

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>

#include <algorithm>
#include <functional>

namespace toolkit {

namespace {

// Shows or hides a control. Qt hands the focus to a control that appears in the active window
// when the window itself holds it; the player's keys stay where they went before: on another
// control of the window, or on none.
void setVisibleLeavingFocus(QWidget &control, bool visible,
                            const std::function<void(bool)> &setVisible)
{
    const QPointer<QWidget> focus = QApplication::focusWidget();
    setVisible(visible);
    QWidget *now = QApplication::focusWidget();
    if (!visible || now == focus || !(now == &control || control.isAncestorOf(now)))
        return;
    QWidget *surface = control.parentWidget();
    if (focus && surface->isAncestorOf(focus))
        focus->setFocus(Qt::OtherFocusReason);
    else
        surface->setFocus(Qt::OtherFocusReason);
}

} // namespace

PictureBox::PictureBox(const ControlDefinition &definition, PictureStore &pictures,
                       QWidget *surface)
    : QFrame(surface), m_pictures(pictures), m_path(definition.content),
      m_marginIsGround(definition.marginIsGround)
{
    setObjectName(definition.name);
    setAccessibleName(definition.description);
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    setGeometry(twipsToPixels(definition.twips));
    setFocusPolicy(Qt::StrongFocus);
    setVisible(definition.visible);
}

void PictureBox::setVisible(bool visible)
{
    if (visible && !m_picture)
        m_picture = m_pictures.picture(m_path);
    setVisibleLeavingFocus(*this, visible, [this](bool shown) { QFrame::setVisible(shown); });
}

void PictureBox::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    // Beside a picture smaller than its box, the face shows; on a dark face (a dark or
    // high-contrast scheme) a figure drawn on its own ground would stand in a frame of strips,
    // and there the figure's ground fills the box. A shot of a window leaves out instead the
    // window's ground around what it shows, and the face fills the box.
    const Picture picture = m_picture.value_or(Picture());
    const QColor face = resolve(SysColor::COLOR_BTNFACE, *this);
    QColor ground = face;
    QRect part;
    if (face.lightness() < 128 && !picture.isNull()) {
        if (!m_marginIsGround) {
            ground = picture.cornerColour();
        } else if (farApart(face, picture.cornerColour())) {
            if (!m_withinMargin)
                m_withinMargin = picture.withinMargin();
            part = *m_withinMargin;
        }
    }
    paintBackground(*this, contentsRect() & event->rect(), ground, picture,
                    contentsRect().topLeft(), part);
    if (hasFocus()) {
        // A box with the focus shows it on whatever its picture holds: a dark band, and a light
        // one inside it.
        QPainter painter(this);
        const QRect outer = contentsRect();
        painter.setPen(QPen(resolve(SysColor::COLOR_WINDOWTEXT, *this), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(outer).adjusted(1, 1, -1, -1));
        painter.setPen(QPen(resolve(SysColor::COLOR_WINDOW, *this), 2));
        painter.drawRect(QRectF(outer).adjusted(3, 3, -3, -3));
    }
}

TextBox::TextBox(const ControlDefinition &definition, QWidget *surface)
    : QPlainTextEdit(surface), m_index(definition.index)
{
    setObjectName(definition.name);
    setAccessibleName(definition.description);
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setGeometry(twipsToPixels(definition.twips));
    setFont(toQFont(definition.font));
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setBackgroundRole(paletteRole(SysColor::COLOR_WINDOW));
    setForegroundRole(paletteRole(SysColor::COLOR_WINDOWTEXT));
    setTabChangesFocus(true);
    // The text keeps CR LF line ends; the box shows each as one line break.
    setPlainText(QString(definition.content).replace(QLatin1String("\r\n"), QLatin1String("\n")));
    setVisible(definition.visible);
}

void TextBox::setVisible(bool visible)
{
    setVisibleLeavingFocus(*this, visible,
                           [this](bool shown) { QPlainTextEdit::setVisible(shown); });
}

void TextBox::paintEvent(QPaintEvent *event)
{
    QPlainTextEdit::paintEvent(event);
    if (!hasFocus())
        return;
    // With the keyboard, the box shows it as a picture box does, around its text: a dark band
    // and a light one inside it, not only a caret that blinks.
    QPainter painter(viewport());
    const QRect outer = viewport()->rect();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(resolve(SysColor::COLOR_WINDOWTEXT, *this), 2));
    painter.drawRect(QRectF(outer).adjusted(1, 1, -1, -1));
    painter.setPen(QPen(resolve(SysColor::COLOR_WINDOW, *this), 2));
    painter.drawRect(QRectF(outer).adjusted(3, 3, -3, -3));
}

void TextBox::focusInEvent(QFocusEvent *event)
{
    QPlainTextEdit::focusInEvent(event);
    viewport()->update();
}

void TextBox::focusOutEvent(QFocusEvent *event)
{
    QPlainTextEdit::focusOutEvent(event);
    viewport()->update();
}

void createControls(const std::vector<ControlDefinition> &controls, QWidget *surface,
                    PictureStore &pictures)
{
    // Widgets created later lie above those created earlier: the back of each group first,
    // and every label before every windowed control.
    for (auto control = controls.rbegin(); control != controls.rend(); ++control) {
        if (control->kind == ControlKind::Label)
            new Label(*control, surface);
    }
    std::vector<std::pair<int, QWidget *>> tabChain;
    for (auto control = controls.rbegin(); control != controls.rend(); ++control) {
        QWidget *widget = nullptr;
        if (control->kind == ControlKind::PictureBox)
            widget = new PictureBox(*control, pictures, surface);
        else if (control->kind == ControlKind::TextBox)
            widget = new TextBox(*control, surface);
        if (widget)
            tabChain.emplace_back(control->tabIndex, widget);
    }
    std::ranges::sort(tabChain, {}, &std::pair<int, QWidget *>::first);
    for (std::size_t i = 1; i < tabChain.size(); ++i)
        QWidget::setTabOrder(tabChain[i - 1].second, tabChain[i].second);
}

} // namespace toolkit
