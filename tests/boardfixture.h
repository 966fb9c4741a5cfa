#pragma once

#include "toolkit/forms.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>

#include <memory>

class QLabel;

namespace board {
class SquareCursor;
} // namespace board

/// WCAG's contrast ratio of two colours, from their relative luminance.
double contrastRatio(QColor a, QColor b);

/// Where a focus indicator drawn around a square does not stand out, as WCAG's focus appearance
/// asks: across each side, along every line that crosses it away from the corners, a run of at
/// least so many pixels, from a dozen outside the square to a dozen inside, whose every pixel has
/// 3 : 1 or more against the same pixel without the indicator. Empty where it stands out all
/// around. The images and the square in the same pixels.
QString focusRingGap(const QImage &unfocused, const QImage &focused, QRect square, int thinnest);

/// How many lines of text a label shows as it is drawn: the line places, a line spacing of its
/// font apart from its top, that hold ink where the letters' bodies stand.
int drawnLineCount(QLabel &label);

/// The program's windows as the start-up procedure leaves them, on the real toolkit, and the
/// player's mouse on the frame window.
class BoardFixture
{
public:
    /// Runs the start-up procedure and waits until the frame is on screen.
    BoardFixture();
    ~BoardFixture();

    toolkit::Forms &forms() { return *m_forms; }
    toolkit::MdiForm &frame() { return m_forms->frame(); }
    toolkit::ChildForm &window(QStringView name) { return (*m_forms)[name]; }
    /// The keys' cursor on the board.
    board::SquareCursor &cursor();

    /// A point on a window's caption bar, in frame coordinates.
    QPoint captionPoint(toolkit::ChildForm &window);
    /// A point in a window's client area, in frame coordinates.
    QPoint clientPoint(toolkit::ChildForm &window);

    /// Presses the left button at one point of the frame, moves it to another in steps and
    /// releases it there.
    void drag(QPoint from, QPoint to);
    /// Clicks the left button at a point of the frame.
    void click(QPoint at);
    /// Double-clicks the left button at a point of the frame.
    void doubleClick(QPoint at);
    /// Types a key sequence into the frame window, as the keyboard would.
    void keys(const QKeySequence &keys);
    /// Types words into the frame window, each told before the next: key names ("Space", "Up",
    /// "Delete", "Escape", "Enter", "F1", "F6", "Tab", "PageDown", "PageUp", "End", "Home", the
    /// arrows, "KeypadEnter", "Ctrl+Z", "Alt+J", "Shift+R" and the like) or text ("e4"); "Pause"
    /// waits as a player would until a typed "a1" waits no more for its 0, "Click" clicks the
    /// board's empty e5.
    void play(const QString &words);
    /// Waits, as a player waits to hear it, until what the last input had to tell is told.
    void settle();
    /// A window's outer corner in pixels of the board window's client area.
    QPoint corner(QStringView name);

    /// Names of the child windows from the back of the stacking order to the front.
    QStringList stackingOrder();
    /// Name of the active child window, or an empty string.
    QString activeWindow();

private:
    std::unique_ptr<toolkit::Forms> m_forms;
};
