// The toolkit layer's own rules: twips, system colours, windows by name.

#include "testpolicy.h"
#include "toolkit/application.h"
#include "toolkit/fonts.h"
#include "toolkit/forms.h"
#include "toolkit/runtimeerror.h"
#include "toolkit/toolkitstyle.h"
#include "toolkit/twips.h"

#include <QApplication>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOptionFrame>
#include <QTest>

#include <functional>
#include <memory>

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

// The first device pixel, row by row, where a picture differs from the one of the same size it
// should be: "device pixel x,y is #actual, whose #expected"; nothing where they are alike.
QString firstDifference(const QImage &actual, const QImage &expected, const QString &whose)
{
    for (int y = 0; y < actual.height(); ++y) {
        for (int x = 0; x < actual.width(); ++x) {
            if (actual.pixel(x, y) != expected.pixel(x, y))
                return QStringLiteral("device pixel %1,%2 is #%3, %4 #%5")
                    .arg(x)
                    .arg(y)
                    .arg(actual.pixel(x, y), 8, 16, QLatin1Char('0'))
                    .arg(whose)
                    .arg(expected.pixel(x, y), 8, 16, QLatin1Char('0'));
        }
    }
    return {};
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
    void windowFrameAsTheClassicStyle_data();
    void windowFrameAsTheClassicStyle();
    void captionAsQtDrawsText_data();
    void captionAsQtDrawsText();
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

void TestToolkit::windowFrameAsTheClassicStyle_data()
{
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<QPointF>("offset");
    QTest::addColumn<bool>("sunken");
    // A piece's frame, and frames too small for the inner ring or for anything; on plain and
    // scaled screens, at offsets on device pixels there and between them.
    const struct
    {
        const char *name;
        QRect rect;
    } frames[] = {
        {"piece", QRect(0, 0, 71, 64)}, {"moved", QRect(3, 5, 40, 30)}, {"five", QRect(1, 1, 5, 5)},
        {"four", QRect(1, 1, 4, 4)},    {"two", QRect(0, 0, 2, 9)},     {"one", QRect(0, 0, 1, 9)},
    };
    for (const auto &frame : frames) {
        for (double ratio : {1.0, 1.25, 1.5, 2.0}) {
            for (const QPointF offset :
                 {QPointF(0, 0), QPointF(2, 6), QPointF(57, 11), QPointF(0.5, 0.25)}) {
                for (bool sunken : {false, true})
                    QTest::addRow("%s at %g from %g,%g%s", frame.name, ratio, offset.x(),
                                  offset.y(), sunken ? " sunken" : "")
                        << frame.rect << ratio << offset << sunken;
            }
        }
    }
}

void TestToolkit::windowFrameAsTheClassicStyle()
{
    QFETCH(QRect, rect);
    QFETCH(double, ratio);
    QFETCH(QPointF, offset);
    QFETCH(bool, sunken);
    // Every role a different colour, so that a shade taken from the wrong one shows.
    QPalette palette;
    const std::pair<QPalette::ColorRole, QColor> roles[] = {
        {QPalette::Window, QColor(0xc0, 0xc0, 0xc0)},
        {QPalette::Light, QColor(0xff, 0xff, 0xf0)},
        {QPalette::Midlight, QColor(0xe0, 0xd0, 0xd0)},
        {QPalette::Dark, QColor(0x80, 0x70, 0x70)},
        {QPalette::Shadow, QColor(0x10, 0x00, 0x20)},
        {QPalette::Button, QColor(0xa0, 0xb0, 0xa0)},
    };
    for (const auto &[role, colour] : roles)
        palette.setColor(role, colour);
    QStyleOptionFrame option;
    option.rect = rect;
    option.palette = palette;
    option.lineWidth = toolkit::kChildBorder;
    option.state = QStyle::State_Enabled | QStyle::State_Active |
                   (sunken ? QStyle::State_Sunken : QStyle::State_Raised);
    const auto drawn = [&](const QStyle &style) {
        // Large enough for every frame: where a line runs off the image the classic style's
        // lines lose a pixel, which inside a window's repaint they do not.
        QImage image(QSize(160, 100) * ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.translate(offset);
        style.drawPrimitive(QStyle::PE_FrameWindow, &option, &painter);
        painter.end();
        return image;
    };
    const std::unique_ptr<QStyle> classic(QStyleFactory::create(QStringLiteral("Windows")));
    QVERIFY(classic);
    const toolkit::ToolkitStyle toolkitStyle;
    const QImage expected = drawn(*classic);
    const QImage actual = drawn(toolkitStyle);
    const QString difference =
        firstDifference(actual, expected, QStringLiteral("the classic style's"));
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void TestToolkit::captionAsQtDrawsText_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("room");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<QPointF>("offset");
    // A piece's caption with its leading blanks, the panel's, one with accents, and one too
    // wide for its room; rooms of a caption bar's height and of less than a line's; on plain and
    // scaled screens, at offsets on device pixels and between them.
    const struct
    {
        const char *name;
        const char16_t *caption;
        QRect room;
    } captions[] = {
        {"piece", u"   Alfilobalo", QRect(5, 3, 60, 18)},
        {"panel", u"Diferencias con el ajedrez tradicional", QRect(25, 3, 400, 18)},
        {"accents", u"Peón Ñandú, Guardar Piezas", QRect(4, 2, 200, 17)},
        {"too wide", u"Diferencias con el ajedrez tradicional", QRect(5, 3, 60, 18)},
        {"too low", u"   Torre", QRect(5, 3, 60, 7)},
    };
    for (const auto &caption : captions) {
        for (double ratio : {1.0, 1.25, 1.5, 2.0}) {
            for (const QPointF offset : {QPointF(0, 0), QPointF(57, 11), QPointF(0.5, 0.25)})
                QTest::addRow("%s at %g from %g,%g", caption.name, ratio, offset.x(), offset.y())
                    << QString::fromUtf16(caption.caption) << caption.room << ratio << offset;
        }
    }
}

// The caption bar's caption, laid out once, falls on the same pixels as QPainter::drawText draws
// it, as the classic style does: one line, left, centred in its room, clipped to it.
void TestToolkit::captionAsQtDrawsText()
{
    QFETCH(QString, caption);
    QFETCH(QRect, room);
    QFETCH(double, ratio);
    QFETCH(QPointF, offset);
    const toolkit::ToolkitStyle style;
    const auto drawn = [&](const std::function<void(QPainter &)> &draw) {
        QImage image(QSize(480, 40) * ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(QColor(0x20, 0x30, 0x80));
        QPainter painter(&image);
        painter.translate(offset);
        painter.setFont(toolkit::systemFont());
        painter.setPen(QColor(0xf8, 0xf8, 0xf0));
        draw(painter);
        painter.end();
        return image;
    };
    const QImage expected = drawn([&](QPainter &painter) {
        painter.drawText(room, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, caption);
    });
    const QImage actual =
        drawn([&](QPainter &painter) { style.drawCaption(painter, room, caption); });
    QVERIFY2(actual != drawn([](QPainter &) {}), "nothing drawn");
    const QString difference = firstDifference(actual, expected, QStringLiteral("drawText's"));
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

QTEST_MAIN(TestToolkit)
#include "tst_toolkit.moc"
