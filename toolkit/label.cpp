#include "label.h"

#include "surface.h"
#include "twips.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <utility>

namespace toolkit {

namespace {

// Colours closer than this are one colour to the eye (the standard scheme's button face on white
// is 1.15 : 1, and stands apart).
constexpr double kAlike = 1.1;

// While Alt alone is held down, every label that has a key shows its letter in a small box at
// its top right corner, as a tooltip is drawn: a player who sees the panel learns its keys, and
// nothing shows otherwise.
class KeyLetters : public QObject
{
public:
    static KeyLetters &instance()
    {
        static auto *letters = new KeyLetters(qApp);
        return *letters;
    }
    bool shown() const { return m_shown; }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress: {
            const auto &key = static_cast<QKeyEvent &>(*event);
            // Alt alone: its own press comes with or without its modifier, as the platform has it.
            show(key.key() == Qt::Key_Alt &&
                 (key.modifiers() & ~Qt::AltModifier) == Qt::NoModifier);
            break;
        }
        case QEvent::KeyRelease:
            if (static_cast<QKeyEvent &>(*event).key() == Qt::Key_Alt)
                show(false);
            break;
        case QEvent::ApplicationDeactivate:
        case QEvent::MouseButtonPress:
            show(false);
            break;
        default:
            break;
        }
        return false;
    }

private:
    explicit KeyLetters(QObject *parent) : QObject(parent) { qApp->installEventFilter(this); }

    void show(bool shown)
    {
        if (std::exchange(m_shown, shown) == shown)
            return;
        for (QWidget *widget : QApplication::allWidgets()) {
            if (auto *label = qobject_cast<Label *>(widget); label && !label->shortcut().isEmpty())
                label->update();
        }
    }

    bool m_shown = false;
};

} // namespace

Label::Label(const ControlDefinition &definition, QWidget *surface)
    : QLabel(surface), m_shortcut(definition.shortcut, QKeySequence::PortableText)
{
    setObjectName(definition.name);
    setTextFormat(Qt::PlainText);
    setText(definition.content);
    setAccessibleName(definition.description.isEmpty() ? definition.content.simplified()
                                                       : definition.description);
    setAccessibleDescription(definition.details);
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
    if (!m_shortcut.isEmpty())
        KeyLetters::instance();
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

void Label::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    // A label on a window drawn as part of the frame (the tray's) is all that shows of that
    // window: where the scheme gives its face the frame's colour (a white high-contrast scheme),
    // it is outlined in its text colour.
    if (const auto *surface = dynamic_cast<const Surface *>(parentWidget());
        surface && surface->isPartOfFrame() &&
        contrastRatio(palette().color(backgroundRole()), surface->background()) < kAlike) {
        QPainter painter(this);
        painter.setPen(palette().color(foregroundRole()));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    if (m_shortcut.isEmpty() || !KeyLetters::instance().shown())
        return;
    // The key's letter, the last of "Alt+N".
    const QString letter = m_shortcut.toString(QKeySequence::NativeText).right(1);
    QPainter painter(this);
    QFont bold = font();
    bold.setBold(true);
    bold.setItalic(false);
    bold.setUnderline(false);
    bold.setPixelSize(12);
    painter.setFont(bold);
    const int side = painter.fontMetrics().height() + 2;
    const QRect box(width() - side - 1, 1, side, side);
    painter.fillRect(box, palette().color(QPalette::ToolTipBase));
    painter.setPen(palette().color(QPalette::ToolTipText));
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    painter.drawText(box, Qt::AlignCenter, letter);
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
