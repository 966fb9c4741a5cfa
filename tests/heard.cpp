/*
 * Records accessibility events by putting its own update handler in Qt's place and turning each
 * event of interest into an entry of one shared list. The two query functions read that list and
 * change nothing, so they still work after listening stops. Calls must pair up: starting twice
 * would save this handler as its own predecessor.
 */
#include "heard.h"

#include "board/announcer.h"

#include <QGuiApplication>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <private/qguiapplication_p.h>

QList<Heard> heard;

namespace {

QAccessible::UpdateHandler previousHandler = nullptr;

// Events that match no branch are dropped, and none is passed on to the previous handler.
void listen(QAccessibleEvent *event)
{
    QAccessibleInterface *source = event->accessibleInterface();
    // Tested before the null check and the focus branches, so a message is kept even without an
    // interface and is never also recorded as a plain focus change.
    if (const QString message = board::Announcer::message(*event); !message.isEmpty())
        heard.append({event->type(), QStringLiteral("cell"), message, source});
    else if (!source)
        return;
    else if (event->type() == QAccessible::Focus && source->role() == QAccessible::MenuItem)
        heard.append({event->type(), QStringLiteral("menu"), source->text(QAccessible::Name)});
    else if (event->type() == QAccessible::Focus && event->object())
        heard.append(
            {event->type(), event->object()->objectName(), source->text(QAccessible::Name)});
    else if (event->type() == QAccessible::PopupMenuStart)
        heard.append({event->type(), QStringLiteral("popup"), QString()});
    else if (event->type() == QAccessible::DescriptionChanged && event->object())
        heard.append(
            {event->type(), event->object()->objectName(), source->text(QAccessible::Description)});
    else if (event->type() == QAccessible::StateChanged && event->object() &&
             static_cast<QAccessibleStateChangeEvent *>(event)->changedStates().active)
        heard.append({event->type(), event->object()->objectName(), QStringLiteral("active")});
}

} // namespace

void startListening()
{
    heard.clear();
    previousHandler = QAccessible::installUpdateHandler(listen);
    // Qt sends updates to the handler only while accessibility is active.
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
}

void stopListening()
{
    QAccessible::installUpdateHandler(previousHandler);
}

QString lastSpoken()
{
    for (auto event = heard.crbegin(); event != heard.crend(); ++event) {
        if (event->source == QLatin1String("cell"))
            return event->text;
    }
    return {};
}

// Popups in a row give one mark, even with menu entries focused between them: message "a", popup,
// entry, popup, message "b" gives a, [menú], b. On an empty list value(-1) yields an empty string,
// so a leading popup is marked too.
QStringList toldInOrder()
{
    QStringList told;
    for (const Heard &event : std::as_const(heard)) {
        if (event.source == QLatin1String("cell"))
            told << event.text;
        else if (event.type == QAccessible::PopupMenuStart &&
                 told.value(told.size() - 1) != u"[menú]")
            told << QStringLiteral("[menú]");
    }
    return told;
}
