#include "accessibility.h"

#include "childform.h"
#include "controls.h"
#include "label.h"
#include "mdiform.h"

#include <QAccessibleWidget>

namespace toolkit {

namespace {

class AccessibleLabel : public QAccessibleWidget
{
public:
    explicit AccessibleLabel(Label *label) : QAccessibleWidget(label) {}

    // Asked each time: the interface may be made before the label's handler is connected.
    QAccessible::Role role() const override
    {
        return label()->isClickable() ? QAccessible::Button : QAccessible::StaticText;
    }

    QStringList actionNames() const override
    {
        return label()->isClickable() ? QStringList{pressAction()} : QStringList{};
    }

    QStringList keyBindingsForAction(const QString &action) const override
    {
        if (action != pressAction() || label()->shortcut().isEmpty())
            return {};
        return {label()->shortcut().toString(QKeySequence::NativeText)};
    }

    void doAction(const QString &action) override
    {
        // Conditions are checked again at the time of the call, since a client may act on a list
        // of actions it fetched before the label was hidden.
        if (action == pressAction() && label()->isClickable() && label()->isVisible())
            label()->press();
    }

private:
    // The cast holds because the constructor accepts nothing but a Label.
    Label *label() const { return static_cast<Label *>(widget()); }
};

} // namespace

QAccessibleInterface *accessibleControl(const QString &className, QObject *object)
{
    if (auto *label = qobject_cast<Label *>(object);
        label && className == QLatin1String("toolkit::Label"))
        return new AccessibleLabel(label);
    // A child window is named by its description rather than by its caption's blanks.
    if (auto *form = qobject_cast<ChildForm *>(object);
        form && className == QLatin1String("toolkit::ChildForm"))
        return new QAccessibleWidget(form, QAccessible::Window);
    if (auto *picture = qobject_cast<PictureBox *>(object);
        picture && className == QLatin1String("toolkit::PictureBox"))
        return new QAccessibleWidget(picture, QAccessible::Graphic);
    // The frame's client area holds the windows and says nothing itself: a screen reader that
    // took it for a layered pane named it, empty, between the frame and whichever window the
    // keyboard went to.
    if (auto *area = dynamic_cast<MdiClientArea *>(object);
        area && className == QLatin1String("QMdiArea"))
        return new QAccessibleWidget(area, QAccessible::Client);
    return nullptr;
}

} // namespace toolkit
