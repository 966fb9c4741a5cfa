#pragma once

class QAccessibleInterface;
class QObject;
class QString;

namespace toolkit {

/// What assistive technology is told of the toolkit's windows and controls: a child window by its
/// description, a label with a click handler as a button whose press action clicks it, a picture
/// box as a graphic. For QAccessible's factory.
QAccessibleInterface *accessibleControl(const QString &className, QObject *object);

} // namespace toolkit
