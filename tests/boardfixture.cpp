/*
 * Drives the whole board program in tests and measures what it draws. The fixture starts the board
 * just as the program does, then sends mouse and key events to the frame's native window, so the
 * points it takes are in the frame's coordinates. Its input methods end by waiting until the
 * keyboard has finished telling, which lets a test check the outcome right after the call. The
 * free functions work on images instead: they judge contrast, look for gaps in a focus ring and
 * count drawn lines of text.
 */
#include "boardfixture.h"

#include "board/boardkeyboard.h"
#include "board/boardwindows.h"
#include "board/squarecursor.h"
#include "startup/module1.h"
#include "startup/programwindows.h"

#include <QHash>
#include <QLabel>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <cmath>

// The WCAG contrast ratio, from 1 for equal colours to 21 for black on white, whichever comes
// first. The 0.05 added to both keeps black from dividing by zero. Alpha is ignored.
double contrastRatio(QColor a, QColor b)
{
    const auto luminance = [](QColor c) {
        const auto channel = [](double v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) +
               0.0722 * channel(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Walks the four sides of the square and crosses each with short lines, pixel by pixel. Returns an
// empty string when every line meets an unbroken run of at least thinnest changed pixels,
// otherwise a description of the first line that does not. Both images must show the same area, in
// pixels, with room around the square for the crossing lines.
QString focusRingGap(const QImage &unfocused, const QImage &focused, QRect square, int thinnest)
{
    const auto standsOut = [&](QPoint at) {
        return contrastRatio(QColor(focused.pixel(at)), QColor(unfocused.pixel(at))) >= 3.0;
    };
    // Scales with the square: 12 pixels each way for a square 70 wide, so a crossing line covers
    // 25 pixels.
    const int reach = 12 * square.width() / 70;
    const auto longestRun = [&](QPoint from, QPoint step) {
        int longest = 0, run = 0;
        for (int i = 0; i <= 2 * reach; ++i) {
            // A pixel that does not stand out starts the count again, so two bands of 2 pixels
            // with a gap between count as 2, not 4.
            run = standsOut(from + step * i) ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        return longest;
    };
    struct Side
    {
        const char *name;
        QPoint edge;   // where the side's first crossing line meets it
        QPoint along;  // from one crossing line to the next
        QPoint across; // from outside the square inwards
    };
    const Side sides[] = {
        {"left", square.topLeft(), {0, 1}, {1, 0}},
        {"right", square.topRight(), {0, 1}, {-1, 0}},
        {"top", square.topLeft(), {1, 0}, {0, 1}},
        {"bottom", square.bottomLeft(), {1, 0}, {0, -1}},
    };
    for (const Side &side : sides) {
        const int length = side.along.x() ? square.width() : square.height();
        // Leaves out the corners, where a crossing line would run along the neighbouring side and
        // take its pixels for this one's. A side of 70 is checked from 12 to 57.
        for (int i = reach; i < length - reach; ++i) {
            const QPoint line = side.edge + side.along * i;
            if (const int run = longestRun(line - side.across * reach, side.across); run < thinnest)
                return QStringLiteral("%1 side at %2,%3: %4 px stand out")
                    .arg(QLatin1String(side.name))
                    .arg(line.x())
                    .arg(line.y())
                    .arg(run);
        }
    }
    return {};
}

// Counts the text lines that really show, by looking for ink in one strip per line. The strips are
// laid from the top of the contents at the font's line spacing, so the text must start there. A
// blank line adds nothing, but the count goes on below it.
int drawnLineCount(QLabel &label)
{
    const QImage image = label.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal ratio = image.devicePixelRatio();
    const QColor background = label.palette().color(label.backgroundRole());
    const auto ink = [&](int x, int y) {
        const QColor colour = image.pixelColor(x, y);
        return std::abs(colour.red() - background.red()) +
                   std::abs(colour.green() - background.green()) +
                   std::abs(colour.blue() - background.blue()) >
               120;
    };
    const QFontMetrics metrics(label.font());
    const QRect content = label.contentsRect();
    int lines = 0;
    // Between the x-height and the baseline every line of letters has ink, and no line's
    // descenders or underline reach there.
    for (int top = content.top(); top + metrics.ascent() <= content.bottom() + 1;
         top += metrics.lineSpacing()) {
        const int baseline = top + metrics.ascent();
        bool found = false;
        // Font metrics are in logical units and the image in device pixels: at a ratio of 2, a
        // strip from 6 to 12 is searched in rows 12 to 23.
        for (int y = int((baseline - metrics.xHeight()) * ratio);
             !found && y < int(baseline * ratio); ++y) {
            for (int x = int(content.left() * ratio);
                 !found && x < int((content.right() + 1) * ratio); ++x)
                found = ink(x, y);
        }
        lines += found;
    }
    return lines;
}

BoardFixture::BoardFixture()
    : m_forms(std::make_unique<toolkit::Forms>(board::boardWindow(), startup::childWindows()))
{
    startup::Main(*m_forms);
    // Simulated input needs a window on screen; qFatal ends the test program instead of letting
    // every later step fail.
    if (!QTest::qWaitForWindowExposed(&frame()))
        qFatal("the board window was never exposed");
}

BoardFixture::~BoardFixture() = default;

// The middle of the caption, taking the top contents margin as its height: a margin of 26 gives y
// = 14.
QPoint BoardFixture::captionPoint(toolkit::ChildForm &window)
{
    const QPoint local(window.width() / 2, window.contentsMargins().top() / 2 + 1);
    return window.mapTo(&frame(), local);
}

QPoint BoardFixture::clientPoint(toolkit::ChildForm &window)
{
    return window.surface()->mapTo(&frame(), window.surface()->rect().center());
}

void BoardFixture::drag(QPoint from, QPoint to)
{
    constexpr int kSteps = 4;
    QWindow *window = frame().windowHandle();
    QTest::mouseMove(window, from);
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, from);
    // Multiplying before dividing makes the last step land exactly on the target. QPoint division
    // rounds, so over 10 pixels a step worked out first would be 3, and four of them would reach
    // 12.
    for (int step = 1; step <= kSteps; ++step)
        QTest::mouseMove(window, from + (to - from) * step / kSteps);
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, to);
    settle();
}

void BoardFixture::click(QPoint at)
{
    QTest::mouseMove(frame().windowHandle(), at);
    QTest::mouseClick(frame().windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
    settle();
}

void BoardFixture::doubleClick(QPoint at)
{
    QTest::mouseMove(frame().windowHandle(), at);
    QTest::mouseDClick(frame().windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
    settle();
}

void BoardFixture::keys(const QKeySequence &keys)
{
    QTest::keySequence(frame().windowHandle(), keys);
    settle();
}

// Plays words parted by spaces: special words first, then named keys, then chords with a modifier
// prefix. Anything else is typed character by character, so "e4 Space" sends e, 4 and the space
// bar.
void BoardFixture::play(const QString &words)
{
    static const QHash<QString, Qt::Key> named{
        {QStringLiteral("Left"), Qt::Key_Left},     {QStringLiteral("Right"), Qt::Key_Right},
        {QStringLiteral("Up"), Qt::Key_Up},         {QStringLiteral("Down"), Qt::Key_Down},
        {QStringLiteral("Space"), Qt::Key_Space},   {QStringLiteral("Enter"), Qt::Key_Return},
        {QStringLiteral("Escape"), Qt::Key_Escape}, {QStringLiteral("Delete"), Qt::Key_Delete},
        {QStringLiteral("F6"), Qt::Key_F6},         {QStringLiteral("Tab"), Qt::Key_Tab},
        {QStringLiteral("F1"), Qt::Key_F1},         {QStringLiteral("PageDown"), Qt::Key_PageDown},
        {QStringLiteral("PageUp"), Qt::Key_PageUp}, {QStringLiteral("End"), Qt::Key_End},
        {QStringLiteral("Home"), Qt::Key_Home},
    };
    QWindow *window = frame().windowHandle();
    for (const QString &word : words.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (word == QLatin1String("Pause")) {
            // The player stops typing until a typed "a1" waits no more for its 0.
            const board::BoardKeyboard *keyboard = board::BoardKeyboard::of(*m_forms);
            // Unlike in settle(), a missing keyboard fails here once the wait runs out, and the
            // words that follow are not played.
            QTRY_VERIFY(keyboard && !keyboard->input().waitsForZero());
        } else if (word == QLatin1String("Click")) {
            click(QPoint(375, 410)); // the empty e5, on the board picture
        } else if (word == QLatin1String("KeypadEnter")) {
            // A screen reader's where-am-I that reached the program.
            QTest::keyClick(window, Qt::Key_Enter, Qt::KeypadModifier);
        } else if (named.contains(word)) {
            QTest::keyClick(window, named.value(word));
        } else if (word.startsWith(QLatin1String("Ctrl+")) ||
                   word.startsWith(QLatin1String("Alt+")) ||
                   word.startsWith(QLatin1String("Shift+"))) {
            keys(QKeySequence::fromString(word));
        } else {
            for (const QChar letter : word) {
                QTest::keyClick(window, letter.toLatin1());
                // Each character is told before the next is sent, as within a word such as "a10".
                settle();
            }
        }
        settle();
    }
}

// Runs the event loop until nothing is being told. Without a keyboard there is nothing to wait
// for. A timeout records a failure but by default returns from here alone, so the caller carries
// on.
void BoardFixture::settle()
{
    const board::BoardKeyboard *keyboard = board::BoardKeyboard::of(*m_forms);
    QTRY_VERIFY(!keyboard || !keyboard->isTelling());
}

// Needs a cursor somewhere below the frame, since the result of the search is dereferenced.
board::SquareCursor &BoardFixture::cursor()
{
    return *frame().findChild<board::SquareCursor *>();
}

QPoint BoardFixture::corner(QStringView name)
{
    return window(name).geometry().topLeft() - frame().clientOrigin();
}

// Bottom to top: the last name is the topmost window.
QStringList BoardFixture::stackingOrder()
{
    QStringList names;
    for (QMdiSubWindow *window : frame().clientArea()->subWindowList(QMdiArea::StackingOrder))
        names << window->objectName();
    return names;
}

QString BoardFixture::activeWindow()
{
    QMdiSubWindow *active = frame().clientArea()->activeSubWindow();
    return active ? active->objectName() : QString();
}
