// Every colour the program paints comes from the colour scheme: with a dark scheme the board
// window, the tray, the pieces and the panel follow their system colours' palette roles.

#include "board/squarecursor.h"
#include "boardfixture.h"
#include "layout.h"
#include "testpolicy.h"
#include "toolkit/application.h"
#include "toolkit/controls.h"
#include "toolkit/fonts.h"
#include "toolkit/label.h"

#include <QApplication>
#include <QScopeGuard>
#include <QStyleOptionTitleBar>
#include <QTest>

#include <cmath>

namespace {

QPalette darkScheme()
{
    QPalette palette;
    const std::pair<QPalette::ColorRole, QColor> colours[] = {
        {QPalette::Window, QColor(32, 32, 36)},
        {QPalette::WindowText, QColor(220, 220, 220)},
        {QPalette::Button, QColor(58, 61, 66)},
        {QPalette::ButtonText, QColor(236, 226, 180)},
        {QPalette::Light, QColor(84, 88, 112)},
        {QPalette::Midlight, QColor(70, 72, 80)},
        {QPalette::Dark, QColor(20, 20, 24)},
        {QPalette::Mid, QColor(40, 40, 44)},
        {QPalette::Base, QColor(18, 22, 40)},
        {QPalette::Text, QColor(170, 250, 190)},
        {QPalette::Highlight, QColor(90, 40, 140)},
        {QPalette::HighlightedText, QColor(250, 250, 250)},
        {QPalette::Shadow, QColor(12, 12, 12)},
        {QPalette::AlternateBase, QColor(30, 30, 50)},
    };
    for (const auto &[role, colour] : colours)
        palette.setColor(role, colour);
    return palette;
}

// Black and white only, as a high-contrast scheme has it: dark grounds, white texts, a white
// selection with black text on it.
QPalette highContrastScheme()
{
    QPalette palette(Qt::white, Qt::black);
    for (QPalette::ColorRole role :
         {QPalette::Window, QPalette::Base, QPalette::Button, QPalette::AlternateBase,
          QPalette::Dark, QPalette::Mid, QPalette::Shadow, QPalette::HighlightedText})
        palette.setColor(role, Qt::black);
    for (QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::BrightText,
          QPalette::Light, QPalette::Midlight, QPalette::Highlight})
        palette.setColor(role, Qt::white);
    return palette;
}

// High-contrast schemes as desktops ship them: a black ground with white text and a yellow
// selection under black text; and a white ground with black text and a dark blue selection.
QPalette highContrastYellowScheme()
{
    QPalette palette = highContrastScheme();
    palette.setColor(QPalette::Highlight, QColor(255, 255, 0));
    palette.setColor(QPalette::HighlightedText, Qt::black);
    return palette;
}

QPalette highContrastWhiteScheme()
{
    QPalette palette(Qt::black, Qt::white);
    for (QPalette::ColorRole role :
         {QPalette::Window, QPalette::Base, QPalette::Button, QPalette::AlternateBase,
          QPalette::Light, QPalette::Midlight, QPalette::HighlightedText})
        palette.setColor(role, Qt::white);
    for (QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::BrightText,
          QPalette::Dark, QPalette::Mid, QPalette::Shadow})
        palette.setColor(role, Qt::black);
    palette.setColor(QPalette::Highlight, QColor(0, 0, 128));
    return palette;
}

int pixelsOf(const QImage &image, QColor colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) == colour.rgb();
    }
    return count;
}

// Everything shown from here on in a scheme, until the guard it gives goes: then the suite's dark
// scheme again.
[[nodiscard]] auto inScheme(const QPalette &palette)
{
    QApplication::setPalette(palette);
    return qScopeGuard([] { QApplication::setPalette(darkScheme()); });
}

QImage grabbed(QWidget &widget)
{
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// A region's ground, its commonest colour, and how far its other colours stand out from it: the
// strongest contrast of any of its pixels with the ground (a text's, a mark's).
struct Ground
{
    QColor colour;
    double strongest = 1;
    int colours = 0;
};

Ground groundOf(const QImage &region)
{
    QHash<QRgb, int> counts;
    for (int y = 0; y < region.height(); ++y) {
        for (int x = 0; x < region.width(); ++x)
            ++counts[region.pixel(x, y)];
    }
    QRgb ground = counts.constBegin().key();
    for (auto it = counts.constBegin(); it != counts.constEnd(); ++it) {
        if (it.value() > counts.value(ground))
            ground = it.key();
    }
    Ground found{QColor(ground), 1, int(counts.size())};
    for (auto it = counts.constBegin(); it != counts.constEnd(); ++it)
        found.strongest = std::max(found.strongest, contrastRatio(found.colour, QColor(it.key())));
    return found;
}

// A part of the panel's caption bar, as the style lays it out.
QRect panelTitleBar(toolkit::ChildForm &panel, QStyle::SubControl part)
{
    QStyleOptionTitleBar option;
    option.initFrom(&panel);
    option.rect = QRect(0, 0, panel.width(), panel.surface()->mapTo(&panel, QPoint()).y());
    option.titleBarFlags = panel.windowFlags();
    option.subControls = QStyle::SC_All;
    return panel.style()->subControlRect(QStyle::CC_TitleBar, &option, part, &panel);
}

} // namespace

class TestAppearance : public PolicyTest
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void backgroundsFollowScheme_data();
    void backgroundsFollowScheme();
    void noBlockBesidePictures_data();
    void noBlockBesidePictures();
    void cursorFollowsScheme_data();
    void cursorFollowsScheme();
    void focusRingStandsOut_data();
    void focusRingStandsOut();
    void textsFollowScheme_data();
    void textsFollowScheme();
    void contrastFormulaKnownPairs_data();
    void contrastFormulaKnownPairs();
    void captionsReadable_data();
    void captionsReadable();
    void captionsFollowTheScheme_data();
    void captionsFollowTheScheme();
    void panelCloseBoxStandsOut_data();
    void panelCloseBoxStandsOut();
    void captionsKeepTheirFont_data();
    void captionsKeepTheirFont();

private:
    // The scheme of a row: "standard", "dark", "high contrast", "high contrast yellow" or
    // "high contrast white".
    QPalette schemeNamed(const QString &name) const
    {
        if (name == QLatin1String("standard"))
            return m_standard;
        if (name == QLatin1String("dark"))
            return darkScheme();
        if (name == QLatin1String("high contrast yellow"))
            return highContrastYellowScheme();
        if (name == QLatin1String("high contrast white"))
            return highContrastWhiteScheme();
        return highContrastScheme();
    }

    QPalette m_standard;
};

void TestAppearance::initTestCase()
{
    toolkit::setUpApplication(*qApp);
    m_standard = QApplication::palette();
    QApplication::setPalette(darkScheme());
}

void TestAppearance::cleanupTestCase()
{
    QApplication::setPalette(m_standard);
}

void TestAppearance::backgroundsFollowScheme_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control"); // empty: the window's own surface
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<int>("role");
    QTest::newRow("tray label") << "Dialog40"
                                << "Label1" << QPoint(345, 38) << int(QPalette::Button);
    QTest::newRow("panel") << "Form1"
                           << "" << QPoint(10, 520) << int(QPalette::Button);
    QTest::newRow("panel label") << "Form1"
                                 << "Label9" << QPoint(2, 30) << int(QPalette::Button);
    QTest::newRow("rules text") << "Form1"
                                << "Text1" << QPoint(3, 200) << int(QPalette::Base);
}

void TestAppearance::backgroundsFollowScheme()
{
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(QPoint, at);
    QFETCH(int, role);
    BoardFixture board;
    if (!board.forms().find(u"Form1"))
        QFAIL("no panel");
    for (const char *opener : {"Label1", "Label3"}) {
        auto &label = board.window(u"Form1").control<toolkit::Label>(QString::fromLatin1(opener));
        board.click(label.mapTo(&board.frame(), label.rect().center()));
    }
    QWidget *widget = window.isEmpty() ? board.frame().clientArea()->viewport()
                                       : static_cast<QWidget *>(board.window(window).surface());
    if (!control.isEmpty())
        widget = widget->findChild<QWidget *>(control);
    QVERIFY(widget);
    const QColor expected = darkScheme().color(QPalette::ColorRole(role));
    QCOMPARE(QColor(grabbed(*widget).pixel(at)), expected);
}

void TestAppearance::noBlockBesidePictures_data()
{
    QTest::addColumn<QString>("scheme");
    // Beside a piece's figure: the scheme's colours (a dark piece's button face, a light piece's
    // button text), or the ground the figure is drawn on.
    QTest::addColumn<bool>("schemeColours");
    // Around the board: the frame's own light shade, or the scheme's window colour.
    QTest::addColumn<int>("frameRole");
    // Beside a figure of the panel's: the figure's own ground, or the button face.
    QTest::addColumn<bool>("figuresWhole");
    QTest::newRow("standard") << "standard" << true << int(QPalette::Light) << false;
    QTest::newRow("dark") << "dark" << false << int(QPalette::Window) << true;
    QTest::newRow("high contrast") << "high contrast" << false << int(QPalette::Window) << true;
    QTest::newRow("high contrast yellow")
        << "high contrast yellow" << false << int(QPalette::Window) << true;
    // A light face, as the standard one: the panel's figures as they are there.
    QTest::newRow("high contrast white")
        << "high contrast white" << true << int(QPalette::Light) << false;
}

void TestAppearance::noBlockBesidePictures()
{
    QFETCH(QString, scheme);
    QFETCH(bool, schemeColours);
    QFETCH(int, frameRole);
    QFETCH(bool, figuresWhole);
    const QPalette palette = schemeNamed(scheme);
    const auto restore = inScheme(palette);
    BoardFixture board;
    // The board window beside its picture and in the picture's white margin, and the tray,
    // drawn as part of it: one ground, with no block of white around the board; the board's
    // wooden edge is drawn.
    const QImage frame = grabbed(*board.frame().clientArea()->viewport());
    const QColor frameGround = palette.color(QPalette::ColorRole(frameRole));
    QCOMPARE(QColor(frame.pixel(1400, 100)), frameGround);
    QCOMPARE(QColor(frame.pixel(0, 0)), frameGround);
    QCOMPARE(QColor(frame.pixel(20, 400)), frameGround);
    QVERIFY(QColor(frame.pixel(50, 400)) != frameGround);
    QCOMPARE(QColor(grabbed(*board.window(u"Dialog40").surface()).pixel(10, 100)), frameGround);
    // The tray shows against the frame: its label's edge is not the frame's colour.
    const QImage trayLabel =
        grabbed(board.window(u"Dialog40").control<toolkit::Label>(QStringLiteral("Label1")));
    for (const QPoint edge : {QPoint(0, 0), QPoint(trayLabel.width() - 1, 20)})
        QVERIFY(contrastRatio(trayLabel.pixel(edge), frameGround) >= 1.1);
    for (const PublishedPiece &piece : kPublishedPieces) {
        const QImage image = grabbed(*board.window(QString::fromLatin1(piece.window)).surface());
        const bool dark = QByteArray(piece.figure).contains("/dark-");
        const QColor expected = schemeColours
                                    ? palette.color(dark ? QPalette::Button : QPalette::ButtonText)
                                    : QColor(image.pixel(0, 0)); // the figure's own corner
        // The last column, beside the figure, from top to bottom.
        for (const int y : {0, 20, image.height() - 1})
            QVERIFY2(QColor(image.pixel(image.width() - 1, y)) == expected, piece.window);
    }
    // The panel's figures, narrower or lower than their boxes: the box's last column and last
    // row inside its sunken edge show the face beside a figure (as the standard scheme has
    // it), or no strip of the face where the figure's ground is another colour.
    auto &panel = board.window(u"Form1");
    board.click(panel.control<toolkit::Label>(QStringLiteral("Label1"))
                    .mapTo(&board.frame(), QPoint(5, 5)));
    const QColor face = palette.color(QPalette::Button);
    int strips = 0;
    for (const char *name : {"Picture3", "Picture4", "Picture5", "Picture6"}) {
        auto &box = panel.control<toolkit::PictureBox>(QString::fromLatin1(name));
        QTRY_VERIFY(box.isVisible());
        const QImage image = grabbed(box);
        const QRect inside = box.contentsRect();
        const QColor figureGround(image.pixel(inside.topLeft()));
        int strip = 0;
        for (int x = inside.left(); x <= inside.right(); ++x)
            strip += QColor(image.pixel(x, inside.bottom())) == face;
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            strip += QColor(image.pixel(inside.right(), y)) == face;
        if (figuresWhole)
            QVERIFY2(strip == 0 || figureGround == face, name);
        strips += strip > 0;
    }
    if (!figuresWhole)
        QVERIFY(strips > 0);

    // The castling diagrams, shots of the board window: on a dark face their white margin is
    // left out, as the board window's own is, and the face fills the box beside them, not their
    // white, as it does on a light face; the board they show is drawn.
    for (const char *label : {"Label3", "Label4"})
        board.click(panel.control<toolkit::Label>(QString::fromLatin1(label))
                        .mapTo(&board.frame(), QPoint(5, 5)));
    for (const char *name : {"Picture1", "Picture2"}) {
        auto &box = panel.control<toolkit::PictureBox>(QString::fromLatin1(name));
        QTRY_VERIFY(box.isVisible());
        const QImage image = grabbed(box);
        const QPoint inMargin = box.contentsRect().bottomRight(); // beside the diagram
        const QPoint onBoard = box.contentsRect().topLeft() + QPoint(150, 150);
        QVERIFY2(QColor(image.pixel(inMargin)) == face, name);
        QVERIFY2(QColor(image.pixel(onBoard)) != face, name);
    }
}

void TestAppearance::cursorFollowsScheme_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QPoint>("topLeft"); // the square's corner on the board picture
    QTest::addColumn<bool>("lightSquare");
    QTest::addColumn<bool>("carrying");
    QTest::newRow("dark square") << "a5" << QPoint(59, 373) << false << false;
    QTest::newRow("light square") << "b5" << QPoint(129, 373) << true << false;
    QTest::newRow("a light piece carried") << "j1 Space" << QPoint(693, 654) << true << true;
}

void TestAppearance::cursorFollowsScheme()
{
    QFETCH(QString, keys);
    QFETCH(QPoint, topLeft);
    QFETCH(bool, lightSquare);
    QFETCH(bool, carrying);
    BoardFixture board;
    board.play(keys);
    // The scheme's text colours, its dark text ground inside a light square and its light text
    // outside, the other way round on a dark square; while carrying its selection colour within.
    const QImage drawn = grabbed(board.frame());
    const QPalette scheme = darkScheme();
    const QColor light = scheme.color(QPalette::Text), dark = scheme.color(QPalette::Base);
    QCOMPARE(QColor(drawn.pixel(topLeft + QPoint(-2, 30))), lightSquare ? light : dark);
    QCOMPARE(QColor(drawn.pixel(topLeft + QPoint(1, 30))), lightSquare ? dark : light);
    QCOMPARE(QColor(drawn.pixel(topLeft + QPoint(3, 30))) == scheme.color(QPalette::Highlight),
             carrying);
}

void TestAppearance::focusRingStandsOut_data()
{
    QTest::addColumn<QString>("scheme");
    QTest::addColumn<QString>("square");
    QTest::addColumn<QPoint>("topLeft"); // the square's corner on the board picture
    for (const char *scheme : {"standard", "dark", "high contrast", "high contrast white"}) {
        QTest::addRow("%s, light square", scheme) << scheme << "d5" << QPoint(270, 373);
        QTest::addRow("%s, dark square", scheme) << scheme << "e5" << QPoint(341, 373);
    }
}

// The cursor as a focus indicator: all around its square, a band at least two pixels wide whose
// every pixel has at least 3 : 1 against the same pixel without the cursor, on a light square and
// on a dark one, in every scheme.
void TestAppearance::focusRingStandsOut()
{
    QFETCH(QString, scheme);
    QFETCH(QString, square);
    QFETCH(QPoint, topLeft);
    const auto restore = inScheme(schemeNamed(scheme));
    BoardFixture board;
    const QImage unfocused = grabbed(board.frame());
    board.play(square);
    QVERIFY(board.cursor().isDrawn());
    const QImage focused = grabbed(board.frame());
    const QString gap = focusRingGap(unfocused, focused, QRect(topLeft, QSize(70, 70)), 2);
    QVERIFY2(gap.isEmpty(), qPrintable(gap));
}

void TestAppearance::textsFollowScheme_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("role");
    QTest::newRow("label caption") << "Label9" << int(QPalette::ButtonText);
    QTest::newRow("title") << "Label10" << int(QPalette::ButtonText);
    QTest::newRow("rules text") << "Text1" << int(QPalette::Text);
}

void TestAppearance::textsFollowScheme()
{
    QFETCH(QString, control);
    QFETCH(int, role);
    BoardFixture board;
    toolkit::ChildForm &panel = board.window(u"Form1");
    auto &open = panel.control<toolkit::Label>(QStringLiteral("Label1"));
    board.click(open.mapTo(&board.frame(), open.rect().center()));
    QWidget *widget = panel.surface()->findChild<QWidget *>(control);
    QVERIFY(widget && widget->isVisible());
    const QImage image = grabbed(*widget);
    // The cores of the glyphs are drawn in the text colour itself, and nothing in black.
    QVERIFY(pixelsOf(image, darkScheme().color(QPalette::ColorRole(role))) > 20);
    QCOMPARE(pixelsOf(image, Qt::black), 0);
}

void TestAppearance::contrastFormulaKnownPairs_data()
{
    QTest::addColumn<QColor>("text");
    QTest::addColumn<QColor>("ground");
    QTest::addColumn<double>("ratio"); // as WCAG's own examples and checkers give it
    QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
    QTest::newRow("#777 on white") << QColor(0x77, 0x77, 0x77) << QColor(Qt::white) << 4.48;
    QTest::newRow("#767676 on white") << QColor(0x76, 0x76, 0x76) << QColor(Qt::white) << 4.54;
    QTest::newRow("red on white") << QColor(Qt::red) << QColor(Qt::white) << 4.0;
    QTest::newRow("green #008000 on white") << QColor(0, 0x80, 0) << QColor(Qt::white) << 5.14;
    QTest::newRow("blue on white") << QColor(Qt::blue) << QColor(Qt::white) << 8.59;
    QTest::newRow("white on blue, either way") << QColor(Qt::white) << QColor(Qt::blue) << 8.59;
    QTest::newRow("yellow on black") << QColor(Qt::yellow) << QColor(Qt::black) << 19.56;
}

// The formula every check of this suite rests on, against known figures: a channel's weight
// swapped with another's gives other figures.
void TestAppearance::contrastFormulaKnownPairs()
{
    QFETCH(QColor, text);
    QFETCH(QColor, ground);
    QFETCH(double, ratio);
    const double measured = contrastRatio(text, ground);
    QVERIFY2(qAbs(measured - ratio) < 0.005,
             qPrintable(QStringLiteral("%1 : 1, not %2 : 1").arg(measured, 0, 'f', 3).arg(ratio)));
}

void TestAppearance::captionsReadable_data()
{
    QTest::addColumn<QString>("scheme");
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("panelActive");
    // The caption's text runs from the left of the bar; the panel's after its icon.
    QTest::addColumn<QRect>("text");
    for (const char *scheme : {"standard", "dark", "high contrast"}) {
        QTest::addRow("%s, inactive dark piece", scheme)
            << scheme << "Dialog" << false << QRect(4, 4, 63, 14);
        QTest::addRow("%s, inactive light piece", scheme)
            << scheme << "Dialog30" << false << QRect(4, 4, 63, 14);
        QTest::addRow("%s, active piece", scheme)
            << scheme << "Dialog29" << false << QRect(4, 4, 63, 14);
        QTest::addRow("%s, panel inactive", scheme)
            << scheme << "Form1" << false << QRect(26, 5, 280, 17);
        QTest::addRow("%s, panel active", scheme)
            << scheme << "Form1" << true << QRect(26, 5, 280, 17);
    }
}

void TestAppearance::captionsReadable()
{
    QFETCH(QString, scheme);
    QFETCH(QString, window);
    QFETCH(bool, panelActive);
    QFETCH(QRect, text);
    const auto restore = inScheme(schemeNamed(scheme));
    BoardFixture board;
    if (panelActive)
        board.click(board.clientPoint(board.window(u"Form1")));
    QCOMPARE(board.activeWindow() == window, window == QLatin1String("Dialog29") || panelActive);

    // The bar is the commonest colour; the text's strongest pixel stands out most from it.
    const Ground bar = groundOf(grabbed(board.window(window)).copy(text));
    QVERIFY2(bar.colours > 2, "no caption text in the bar");
    QVERIFY2(bar.strongest >= 4.5, qPrintable(QStringLiteral("contrast %1 : 1 on %2")
                                                  .arg(bar.strongest, 0, 'f', 2)
                                                  .arg(bar.colour.name())));
}

// Boards shown in one scheme, then another, then the first again, as the suite and a desktop's
// software centre's screenshots do: each paints its caption bars as the first board of its scheme
// did, the bar's colour, the text's and the caption's elision (whatever was worked out for one
// scheme is never taken for another).
void TestAppearance::captionsFollowTheScheme_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::newRow("dark, standard") << "dark"
                                    << "standard";
    QTest::newRow("high contrast, dark") << "high contrast"
                                         << "dark";
    QTest::newRow("standard, high contrast yellow") << "standard"
                                                    << "high contrast yellow";
}

void TestAppearance::captionsFollowTheScheme()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    // The active piece, an inactive one, the panel, with where their captions' text runs.
    const QList<std::pair<QString, QRect>> windows = {
        {QStringLiteral("Dialog29"), QRect(4, 4, 63, 14)},
        {QStringLiteral("Dialog30"), QRect(4, 4, 63, 14)},
        {QStringLiteral("Form1"), QRect(26, 5, 280, 17)}};
    const auto bars = [&](const QString &scheme) {
        const auto restore = inScheme(schemeNamed(scheme));
        BoardFixture board;
        QList<QImage> images;
        for (const auto &[window, text] : windows)
            images << grabbed(board.window(window)).copy(text);
        return images;
    };
    const QList<QImage> expected = bars(first);
    const QList<QImage> other = bars(second);
    const QList<QImage> again = bars(first);
    for (qsizetype i = 0; i < windows.size(); ++i) {
        const QString &window = windows[i].first;
        QVERIFY2(groundOf(other[i]).colour != groundOf(expected[i]).colour,
                 qPrintable(window + QStringLiteral("'s bar in one colour in both schemes")));
        QVERIFY2(again[i] == expected[i],
                 qPrintable(window + QStringLiteral(" painted otherwise the second time")));
    }
}

void TestAppearance::panelCloseBoxStandsOut_data()
{
    QTest::addColumn<QString>("scheme");
    QTest::addColumn<bool>("panelActive");
    for (const char *scheme :
         {"standard", "dark", "high contrast", "high contrast yellow", "high contrast white"}) {
        QTest::addRow("%s, panel inactive", scheme) << scheme << false;
        QTest::addRow("%s, panel active", scheme) << scheme << true;
    }
}

void TestAppearance::panelCloseBoxStandsOut()
{
    QFETCH(QString, scheme);
    QFETCH(bool, panelActive);
    const auto restore = inScheme(schemeNamed(scheme));
    BoardFixture board;
    toolkit::ChildForm &panel = board.window(u"Form1");
    if (panelActive)
        board.click(board.clientPoint(panel));
    const QRect box = panelTitleBar(panel, QStyle::SC_TitleBarCloseButton);
    QVERIFY(!box.isEmpty());
    const QImage image = grabbed(panel);
    // The bar just left of the box; the face, the box's commonest colour; its cross, the colour
    // that stands out most from the face.
    const QColor bar(image.pixel(box.left() - 3, box.center().y()));
    const Ground face = groundOf(image.copy(box.adjusted(2, 2, -2, -2)));
    // The cross itself, where its two strokes meet in the middle of the box (not the bevel's
    // light edges, which stand out from any face).
    const QRect middle(box.center() - QPoint(1, 1), QSize(3, 3));
    double cross = 0;
    for (int x = middle.left(); x <= middle.right(); ++x) {
        for (int y = middle.top(); y <= middle.bottom(); ++y)
            cross = std::max(cross, contrastRatio(QColor(image.pixel(x, y)), face.colour));
    }
    QVERIFY2(cross >= 3, qPrintable(QStringLiteral("the cross at %1 : 1 on %2")
                                        .arg(cross, 0, 'f', 2)
                                        .arg(face.colour.name())));
    // The classic face keeps its classic colours; others stand out from the bar as well.
    if (scheme != QLatin1String("standard")) {
        const double box = contrastRatio(face.colour, bar);
        QVERIFY2(
            box >= 3,
            qPrintable(
                QStringLiteral("the box at %1 : 1 on %2").arg(box, 0, 'f', 2).arg(bar.name())));
    }
}

// The columns of a caption bar that carry ink: those with a pixel unlike the bar's colour, which
// its first column shows (every caption starts clear of the bar's left edge).
QList<int> inkColumns(const QImage &bar)
{
    QList<int> columns;
    for (int x = 0; x < bar.width(); ++x) {
        for (int y = 0; y < bar.height(); ++y) {
            if (bar.pixel(x, y) != bar.pixel(0, y)) {
                columns << x;
                break;
            }
        }
    }
    return columns;
}

// The ink of every caption bar: the forty pieces' and the panel's.
QList<QList<int>> captionInk(BoardFixture &board)
{
    QList<QList<int>> ink;
    for (const PublishedPiece &piece : kPublishedPieces) {
        toolkit::ChildForm &window = board.window(QString::fromLatin1(piece.window));
        ink << inkColumns(grabbed(window).copy(4, 4, window.width() - 8, 14));
    }
    // The panel's caption from the bar's edge beside its icon, as the style lays it out.
    toolkit::ChildForm &panel = board.window(u"Form1");
    const QRect label = panelTitleBar(panel, QStyle::SC_TitleBarLabel);
    ink << inkColumns(grabbed(panel).copy(label.adjusted(0, 3, 0, -3)));
    return ink;
}

void TestAppearance::captionsKeepTheirFont_data()
{
    QTest::addColumn<bool>("applicationFont");
    // How a platform theme such as qt6ct gives its fonts: as the application's font, which also
    // drops every font set for a class, or as the MDI title bars' own.
    QTest::newRow("a larger application font") << true;
    QTest::newRow("a larger title bar font") << false;
}

void TestAppearance::captionsKeepTheirFont()
{
    QFETCH(bool, applicationFont);
    QList<QList<int>> plain;
    {
        BoardFixture board;
        plain = captionInk(board);
    }
    QFont large = QApplication::font();
    large.setPixelSize(20);
    large.setBold(true);
    if (applicationFont)
        QApplication::setFont(large);
    else
        QApplication::setFont(large, "QMdiSubWindowTitleBar");
    const auto restore = qScopeGuard([] {
        QApplication::setFont(toolkit::systemFont());
        QApplication::setFont(toolkit::systemFont(), "QMdiSubWindowTitleBar");
    });
    BoardFixture board;
    const QList<QList<int>> themed = captionInk(board);
    for (qsizetype i = 0; i < plain.size(); ++i) {
        QVERIFY2(!plain.at(i).isEmpty(), "a caption bar without ink");
        QVERIFY2(themed.at(i) == plain.at(i), i < qsizetype(kPublishedPieces.size())
                                                  ? kPublishedPieces.at(std::size_t(i)).window
                                                  : "Form1");
    }
}

QTEST_MAIN(TestAppearance)
#include "tst_appearance.moc"
