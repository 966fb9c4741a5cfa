#include "boardfixture.h"

#include "board/boardwindows.h"
#include "startup/module1.h"

#include <QLabel>
#include <QTest>
#include <QTextLayout>
#include <QWindow>

int wrappedLineCount(const QLabel &label)
{
    QTextLayout layout(label.text(), label.font());
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    int lines = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(label.contentsRect().width());
        ++lines;
    }
    layout.endLayout();
    return lines;
}

QList<std::pair<QString, int>> expectedPanelLineCounts()
{
    return {{"Label1", 1}, {"Label2", 1}, {"Label3", 2}, {"Label4", 2}, {"Label5", 1},
            {"Label6", 1}, {"Label7", 1}, {"Label8", 3}, {"Label9", 1}, {"Label10", 1}};
}

BoardFixture::BoardFixture()
    : m_forms(std::make_unique<toolkit::Forms>(board::boardWindow(), board::childWindows()))
{
    startup::Main(*m_forms);
    if (!QTest::qWaitForWindowExposed(&frame()))
        qFatal("the board window was never exposed");
}

BoardFixture::~BoardFixture() = default;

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
    for (int step = 1; step <= kSteps; ++step)
        QTest::mouseMove(window, from + (to - from) * step / kSteps);
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, to);
}

void BoardFixture::click(QPoint at)
{
    QTest::mouseMove(frame().windowHandle(), at);
    QTest::mouseClick(frame().windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
}

void BoardFixture::doubleClick(QPoint at)
{
    QTest::mouseMove(frame().windowHandle(), at);
    QTest::mouseDClick(frame().windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
}

void BoardFixture::keys(const QKeySequence &keys)
{
    QTest::keySequence(frame().windowHandle(), keys);
}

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
