#pragma once

#include "windowdefinition.h"

#include <QKeySequence>
#include <QLabel>
#include <QMetaMethod>

namespace toolkit {

/// A caption drawn on its window's surface: opaque, wrapping at blanks from its top edge, cut
/// below its height, never taking the focus. It reports a click when the mouse button is pressed
/// and released on it.
class Label : public QLabel
{
    Q_OBJECT
public:
    /// Creates the label of a definition on a window's surface.
    Label(const ControlDefinition &definition, QWidget *surface);

    /// The toolkit's Visible flag: true is -1, false is 0.
    int Visible() const;

    /// Sets the Visible flag; any value but 0 shows the label.
    void setVisible(bool visible) override;

    /// Whether a handler listens to the label's clicks; assistive technology then offers it as a
    /// button.
    bool isClickable() const { return isSignalConnected(QMetaMethod::fromSignal(&Label::Click)); }

    /// Clicks the label as a press and release on it would.
    void press() { Q_EMIT Click(); }

    /// The key that clicks the label while it is visible; empty for none.
    QKeySequence shortcut() const { return m_shortcut; }

Q_SIGNALS:
    /// A press and release of the left button on the label.
    void Click();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    bool m_pressed = false;
    QKeySequence m_shortcut;
};

} // namespace toolkit
