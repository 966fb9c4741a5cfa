// The toolkit layer's own rules: twips, system colours, windows by name.

#include "testpolicy.h"
#include "toolkit/application.h"
#include "toolkit/forms.h"
#include "toolkit/runtimeerror.h"
#include "toolkit/twips.h"

#include <QApplication>
#include <QTest>

namespace {

// Checks the conversion of twips to pixels and the life of windows looked up by name: when they
// are created, when they become visible, which one is active and which lookups throw. The
// conversion test takes its rows from its data slot. Each window test builds its own Forms from
// the two definitions below, so no window passes from one test to the next; only the application
// set up at the start is shared.
toolkit::FrameDefinition plainFrame()
{
    return {.name = QStringLiteral("Frame"),
            .caption = QStringLiteral("Frame"),
            .restoredClientTwips = QSize(6000, 4500)};
}

std::vector<toolkit::WindowDefinition> plainChildren()
{
    return {
        {.name = QStringLiteral("Child"),
         .caption = QStringLiteral("  Child"),
         .border = toolkit::BorderStyle::FixedToolWindow,
         .clientTwips = QSize(975, 600)},
        {.name = QStringLiteral("Other"),
         .border = toolkit::BorderStyle::None,
         .clientTwips = QSize(1500, 1500)},
    };
}

} // namespace

class TestToolkit : public PolicyTest
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void twipsToPixels_data();
    void twipsToPixels();
    void firstReferenceCreatesWindowAndShowsFrame();
    void showRaisesActiveWindow();
    void loadCreatesFrameHidden();
    void unknownNameRaisesRuntimeError();
    void moveRejectsNonFinitePosition();
};

void TestToolkit::initTestCase()
{
    // Qt Test runs this slot once before the others, and QTEST_MAIN has already made the
    // application that qApp points to.
    toolkit::setUpApplication(*qApp);
}

void TestToolkit::twipsToPixels_data()
{
    QTest::addColumn<double>("twips");
    QTest::addColumn<int>("pixels");
    QTest::newRow("zero") << 0.0 << 0;
    QTest::newRow("just under half") << 7.0 << 0;
    // At 15 twips to the pixel, 7.5 is exactly half a pixel, and the tie goes up to 1.
    QTest::newRow("half rounds up") << 7.5 << 1;
    QTest::newRow("just over half") << 8.0 << 1;
    QTest::newRow("column 1") << 850.0 << 57;
    QTest::newRow("row 1") << 370.0 << 25;
    // 8765 / 15 is 584.33, so this row and the next, five twips apart, land on the same pixel.
    QTest::newRow("row 9, left") << 8765.0 << 584;
    QTest::newRow("row 9, right") << 8760.0 << 584;
    QTest::newRow("row 10") << 9800.0 << 653;
    QTest::newRow("panel") << 12000.0 << 800;
    // -8 / 15 is -0.53, which rounds to the nearest pixel, -1; cutting off the fraction would give
    // 0.
    QTest::newRow("negative") << -8.0 << -1;
    // 1064.9 / 15 is 70.99. The fraction of a twip has to survive until the division and rounding,
    // since truncation would give 70.
    QTest::newRow("fraction") << 1064.9 << 71;
}

void TestToolkit::twipsToPixels()
{
    QFETCH(double, twips);
    QFETCH(int, pixels);
    QCOMPARE(toolkit::twipsToPixels(twips), pixels);
}

void TestToolkit::firstReferenceCreatesWindowAndShowsFrame()
{
    toolkit::Forms forms(plainFrame(), plainChildren());
    // A find creates nothing, so it must come before the first indexing, which does create the
    // window.
    QVERIFY(!forms.find(u"Child"));
    toolkit::ChildForm &child = forms[u"Child"];
    QVERIFY(forms.frame().isVisible());
    // Children appear at their Show, not at their creation.
    QVERIFY(!child.isVisible());
    // Addresses are compared because later lookups must yield the same window, not an equal one.
    QCOMPARE(&forms[u"Child"], &child);
    QCOMPARE(forms.find(u"Child"), &child);

    child.Show();
    QVERIFY(child.isVisible());
    QCOMPARE(forms.frame().clientArea()->activeSubWindow(), &child);
    forms[u"Other"].Show();
    child.Show(); // already visible: comes to the front again
    QCOMPARE(forms.frame().clientArea()->subWindowList(QMdiArea::StackingOrder).constLast(),
             &child);
    QCOMPARE(forms.frame().clientArea()->activeSubWindow(), &child);
}

void TestToolkit::showRaisesActiveWindow()
{
    toolkit::Forms forms(plainFrame(), plainChildren());
    toolkit::ChildForm &other = forms[u"Other"];
    toolkit::ChildForm &child = forms[u"Child"];
    other.Show();
    child.Show();
    // The active window lies beneath another one, as a window raised without activation leaves it.
    other.raise();
    QMdiArea &area = *forms.frame().clientArea();
    // The precondition of this test: activation and stacking order disagree. Without it, the Show
    // below would prove nothing about raising a window that is already active.
    QCOMPARE(area.activeSubWindow(), &child);
    QCOMPARE(area.subWindowList(QMdiArea::StackingOrder).constLast(), &other);

    child.Show();
    QCOMPARE(area.subWindowList(QMdiArea::StackingOrder).constLast(), &child);
    QCOMPARE(area.activeSubWindow(), &child);
}

void TestToolkit::loadCreatesFrameHidden()
{
    toolkit::Forms forms(plainFrame(), plainChildren());
    forms.Load(u"Frame");
    QVERIFY(!forms.frame().isVisible());
    // The state set on the hidden frame must not show it, yet must still hold when loading a child
    // makes the frame visible.
    forms.frame().setWindowState(toolkit::WindowState::Maximized);
    QVERIFY(!forms.frame().isVisible());
    forms.Load(u"Other");
    QVERIFY(forms.frame().isVisible());
    QVERIFY(forms.frame().isMaximized());
}

void TestToolkit::unknownNameRaisesRuntimeError()
{
    toolkit::Forms forms(plainFrame(), plainChildren());
    QVERIFY_THROWS_EXCEPTION(toolkit::RuntimeError, forms[u"Dialog41"]);
    // The window name is known here, so the exception comes from the control lookup; the
    // definition of Child lists no controls.
    QVERIFY_THROWS_EXCEPTION(toolkit::RuntimeError,
                             forms[u"Child"].control<QWidget>(QStringLiteral("Label1")));
}

void TestToolkit::moveRejectsNonFinitePosition()
{
    toolkit::Forms forms(plainFrame(), plainChildren());
    toolkit::ChildForm &child = forms[u"Child"];
    child.Move(1500, 750);
    // 1500 / 15 is 100 and 750 / 15 is 50.
    QCOMPARE(child.pos(), QPoint(100, 50));
    QVERIFY_THROWS_EXCEPTION(toolkit::RuntimeError, child.Move(std::nanf(""), 0));
    // The refused move must leave both coordinates as they were, including y, whose argument was
    // valid.
    QCOMPARE(child.pos(), QPoint(100, 50));
}

QTEST_MAIN(TestToolkit)
#include "tst_toolkit.moc"
