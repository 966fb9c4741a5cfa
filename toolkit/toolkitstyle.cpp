#include "toolkitstyle.h"

#include "childform.h"
#include "fonts.h"
#include "surface.h"

#include <QGuiApplication>
#include <QPainter>
#include <QStaticText>
#include <QStyleFactory>
#include <QStyleOptionTitleBar>
#include <QTextOption>

#include <algorithm>
#include <cmath>

namespace toolkit {

namespace {

// QMdiSubWindow adds this much to the style's title bar height for the frame above it.
constexpr int kSubWindowTitleAllowance = 4;

// The contrast a caption's colour keeps with its bar: WCAG's enhanced level, so that even the
// thin, smoothed strokes of an 11-pixel caption stay above the 4.5 : 1 of normal text.
constexpr double kReadableContrast = 7.0;

// The contrast a drawn mark (the close box's cross) keeps with its ground: WCAG's level for
// graphics.
constexpr double kMarkContrast = 3.0;

// How many caption colourings and elided captions are kept: well above the 42 windows' captions
// at two widths and the two activities, far below what would weigh anything.
constexpr qsizetype kCachedCaptions = 256;

// Moves a bar's colour away from its text's, darker or lighter, keeping its hue, for at most a
// number of steps or until the text is readable on it.
QColor awayFrom(QColor bar, const QColor &text, int steps)
{
    const bool darken = contrastRatio(text, Qt::black) > contrastRatio(bar, Qt::black);
    for (int step = 0; step < steps && contrastRatio(bar, text) < kReadableContrast; ++step)
        bar = darken ? bar.darker(115) : bar.lighter(115);
    return bar;
}

struct CaptionColours
{
    QColor bar;
    QColor text;
};

// The active bar in the selection colour, an inactive one in the dark shade, each with the text
// colour the palette gives it. Where that is not readable the bar is shaded a little; where that
// is not enough, the caption takes the palette's text colour that stands out most.
CaptionColours captionColours(const QPalette &palette, bool active)
{
    const QPalette::ColorGroup group = active ? QPalette::Active : QPalette::Inactive;
    QColor bar = palette.color(group, active ? QPalette::Highlight : QPalette::Dark);
    QColor text = palette.color(group, active ? QPalette::HighlightedText : QPalette::Window);
    bar = awayFrom(bar, text, 3);
    if (contrastRatio(bar, text) >= kReadableContrast)
        return {bar, text};
    for (QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::ButtonText, QPalette::Text, QPalette::HighlightedText,
          QPalette::BrightText, QPalette::Window, QPalette::Base, QPalette::Light}) {
        const QColor candidate = palette.color(group, role);
        if (contrastRatio(bar, candidate) > contrastRatio(bar, text))
            text = candidate;
    }
    return {awayFrom(bar, text, 20), text};
}

// The caption font with every attribute its own: a painter takes any attribute a font leaves
// unset from its widget's font, which a theme may make bold or italic.
QFont captionFont()
{
    QFont font = systemFont();
    font.setWeight(font.weight());
    font.setItalic(font.italic());
    font.setUnderline(font.underline());
    font.setStrikeOut(font.strikeOut());
    font.setOverline(font.overline());
    font.setStretch(font.stretch());
    font.setKerning(font.kerning());
    font.setCapitalization(font.capitalization());
    font.setLetterSpacing(QFont::PercentageSpacing, 100);
    font.setWordSpacing(0);
    return font;
}

} // namespace

ToolkitStyle::ToolkitStyle()
    : QProxyStyle(QStyleFactory::create(QStringLiteral("Windows"))), m_captionFont(captionFont())
{}

int ToolkitStyle::pixelMetric(PixelMetric metric, const QStyleOption *option,
                              const QWidget *widget) const
{
    switch (metric) {
    case PM_MdiSubWindowFrameWidth:
        return kChildBorder;
    case PM_TitleBarHeight: {
        const auto *form = qobject_cast<const ChildForm *>(widget);
        const bool tool = form && form->definition().border == BorderStyle::FixedToolWindow;
        return kChildBorder - kSubWindowTitleAllowance +
               (tool ? kSmallCaptionHeight : kCaptionHeight);
    }
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

void ToolkitStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                                      QPainter *painter, const QWidget *widget) const
{
    const auto *titleBar = qstyleoption_cast<const QStyleOptionTitleBar *>(option);
    if (control != CC_TitleBar || !titleBar) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    // Qt's MDI code paints an inactive bar in the dark shade with text in the window colour,
    // and the classic style runs the bar into the base colour; neither is readable in every
    // scheme.
    const bool active = titleBar->state.testFlag(State_Active);
    const QPalette &palette = widget ? widget->palette() : QGuiApplication::palette();
    // The caches stay small: a palette is replaced only when the scheme changes.
    if (m_captionColours.size() > kCachedCaptions)
        m_captionColours.clear();
    const auto key = std::pair(palette.cacheKey(), active);
    auto colours = m_captionColours.constFind(key);
    if (colours == m_captionColours.constEnd()) {
        const auto [bar, text] = captionColours(palette, active);
        colours = m_captionColours.insert(key, {bar, text});
    }
    const auto [bar, text] = *colours;
    QStyleOptionTitleBar readable(*titleBar);
    readable.palette.setColor(QPalette::Highlight, bar);
    readable.palette.setColor(QPalette::Base, bar);
    readable.palette.setColor(QPalette::HighlightedText, text);
    // The close box draws its black mark on the button face: where a dark scheme's face would
    // hide it, the face takes the caption's colour, which stands out from the bar too.
    if (contrastRatio(readable.palette.color(QPalette::Button), Qt::black) < kMarkContrast &&
        contrastRatio(text, Qt::black) >= kMarkContrast)
        readable.palette.setColor(QPalette::Button, text);
    // Every caption is drawn in the caption font. QMdiSubWindow takes its title font from the
    // application's font for "QMdiSubWindowTitleBar", which a platform theme replaces (qt6ct
    // sets the application font, and that clears every per-class font), and elides the caption
    // in that font: the caption is elided here again, from the whole title, in the caption font.
    const QFont &font = m_captionFont;
    readable.fontMetrics = QFontMetrics(font);
    if (widget && !widget->windowTitle().isEmpty()) {
        const int room = subControlRect(CC_TitleBar, &readable, SC_TitleBarLabel, widget).width();
        if (m_elidedCaptions.size() > kCachedCaptions)
            m_elidedCaptions.clear();
        // In the style's one caption font.
        const QString key = QString::number(room) + u'\n' + widget->windowTitle();
        auto elided = m_elidedCaptions.constFind(key);
        if (elided == m_elidedCaptions.constEnd())
            elided = m_elidedCaptions.insert(
                key, readable.fontMetrics.elidedText(widget->windowTitle(), Qt::ElideRight, room));
        readable.text = *elided;
    }
    painter->save();
    painter->setFont(font);
    // The bar and its caption as the classic style draws them, the caption's glyphs laid out once:
    // the classic style lays the text out again at every paint, and every arrow key repaints the
    // caption bars under the squares the cursor leaves. Its buttons and icon it draws itself.
    if ((readable.subControls & SC_TitleBarLabel) && readable.direction == Qt::LeftToRight &&
        readable.palette.highlight() == readable.palette.base()) {
        painter->fillRect(readable.rect, readable.palette.highlight());
        const QRect label = subControlRect(CC_TitleBar, &readable, SC_TitleBarLabel, widget);
        painter->setPen(readable.palette.highlightedText().color());
        drawCaption(*painter, label.adjusted(2, 0, 0, 0), readable.text);
        readable.subControls &= ~SC_TitleBarLabel;
    }
    QProxyStyle::drawComplexControl(control, &readable, painter, widget);
    painter->restore();
}

void ToolkitStyle::drawCaption(QPainter &painter, const QRect &room, const QString &caption) const
{
    // As QPainter::drawText draws one line aligned left and centred in a rectangle: the line's
    // top where its height, ascent and descent, leaves equal room above and below; clipped to
    // the rectangle where it does not fit.
    if (caption.isEmpty())
        return;
    if (m_captionTexts.size() > kCachedCaptions)
        m_captionTexts.clear();
    auto laidOut = m_captionTexts.constFind(caption);
    if (laidOut == m_captionTexts.constEnd()) {
        QStaticText text(caption);
        text.setTextFormat(Qt::PlainText);
        text.setTextOption(QTextOption(Qt::AlignLeft));
        text.prepare(QTransform(), painter.font());
        laidOut = m_captionTexts.insert(caption, text);
    }
    // In the painter's font, as a laid-out text is drawn (laid out again in any other); measured
    // through the style's own copy where it is the caption font, whose metrics that copy keeps.
    const QFontMetricsF metrics(painter.font() == m_captionFont ? m_captionFont : painter.font());
    const qreal height = metrics.ascent() + metrics.descent();
    const QPointF topLeft(room.x(), room.y() + (room.height() - height) / 2);
    const bool fits = laidOut->size().width() <= room.width() && height <= room.height();
    if (!fits) {
        painter.save();
        painter.setClipRect(room, Qt::IntersectClip);
    }
    painter.drawStaticText(topLeft, *laidOut);
    if (!fits)
        painter.restore();
}

void ToolkitStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option,
                                 QPainter *painter, const QWidget *widget) const
{
    if (element != PE_FrameWindow) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    // The classic style's window frame: two rings of one device pixel each, the outer lit from the
    // top left in the window colour and shaded at the bottom right, the inner in the light and
    // dark shades (the other way round when sunken). It draws them as lines, which through the
    // clip of a partial repaint cost ten times as much as filling the same pixels: every arrow key
    // repaints the frames under the squares the cursor leaves and reaches.
    const QRect logical = option->rect;
    if (logical.width() < 2 || logical.height() < 2)
        return;
    // In device pixels, as the classic style draws it on a scaled screen, where a pixel is a whole
    // number of device pixels and the window begins on one. Anywhere else the classic style draws
    // it itself: Qt rounds its lines there, and Qt 6.4 and 6.8 each in their own way.
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
    painter->save();
    painter->scale(1 / ratio, 1 / ratio);
    const QTransform device = painter->deviceTransform();
    if (ratio != std::round(ratio) || device.type() > QTransform::TxTranslate ||
        device.dx() != std::round(device.dx()) || device.dy() != std::round(device.dy())) {
        painter->restore();
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    const int scale = int(ratio);
    const QRect r(logical.topLeft() * scale, logical.size() * scale);
    const QPalette &palette = option->palette;
    const bool sunken = option->state.testFlag(State_Sunken);
    const QColor outerLit = sunken ? palette.dark().color() : palette.window().color();
    const QColor outerShaded = sunken ? palette.window().color() : palette.shadow().color();
    const QColor innerLit = sunken ? palette.shadow().color() : palette.light().color();
    const QColor innerShaded = sunken ? palette.light().color() : palette.dark().color();
    const int x = r.x();
    const int y = r.y();
    const int w = r.width();
    const int h = r.height();
    painter->fillRect(QRect(x, y, 1, h - 1), outerLit);
    painter->fillRect(QRect(x, y, w - 1, 1), outerLit);
    painter->fillRect(QRect(x, y + h - 1, w, 1), outerShaded);
    painter->fillRect(QRect(x + w - 1, y, 1, h), outerShaded);
    if (w > 4 && h > 4) {
        painter->fillRect(QRect(x + 1, y + 1, 1, h - 3), innerLit);
        painter->fillRect(QRect(x + 1, y + 1, w - 3, 1), innerLit);
        painter->fillRect(QRect(x + 1, y + h - 2, w - 2, 1), innerShaded);
        painter->fillRect(QRect(x + w - 2, y + 1, 1, h - 2), innerShaded);
    }
    painter->restore();
}

QIcon ToolkitStyle::standardIcon(StandardPixmap icon, const QStyleOption *option,
                                 const QWidget *widget) const
{
    // The classic style reads its icons from image files each time it is asked, and every child
    // window asks for its window menu's icons when it is created: read each file once.
    if (option) {
        const QColor face = option->palette.color(QPalette::Button);
        const quint64 key =
            quint64(icon) << 33 | quint64(option->direction == Qt::RightToLeft) << 32 | face.rgba();
        auto drawn = m_drawnIcons.constFind(key);
        if (drawn == m_drawnIcons.constEnd()) {
            QIcon made = QProxyStyle::standardIcon(icon, option, widget);
            if (icon == SP_TitleBarCloseButton)
                made = markStandingOut(made, face);
            drawn = m_drawnIcons.insert(key, made);
        }
        return *drawn;
    }
    auto found = m_icons.constFind(icon);
    if (found == m_icons.constEnd())
        found = m_icons.insert(icon, QProxyStyle::standardIcon(icon, nullptr, nullptr));
    return *found;
}

QIcon ToolkitStyle::markStandingOut(const QIcon &mark, const QColor &face) const
{
    // The close box's cross is drawn dark whatever the scheme: on a face too dark for it (a
    // high-contrast scheme's black buttons) it is drawn again in the scheme's colour that stands
    // out most from the face.
    const QImage image =
        mark.pixmap(QSize(16, 16)).toImage().convertToFormat(QImage::Format_ARGB32);
    QColor ink;
    for (int y = 0; y < image.height() && !ink.isValid(); ++y) {
        for (int x = 0; x < image.width() && !ink.isValid(); ++x) {
            if (qAlpha(image.pixel(x, y)) == 255)
                ink = QColor(image.pixel(x, y));
        }
    }
    if (!ink.isValid() || contrastRatio(ink, face) >= kMarkContrast)
        return mark;
    const QColor stroke = contrastRatio(Qt::white, face) >= contrastRatio(Qt::black, face)
                              ? QColor(Qt::white)
                              : QColor(Qt::black);
    QImage recoloured = image;
    for (int y = 0; y < recoloured.height(); ++y) {
        for (int x = 0; x < recoloured.width(); ++x) {
            QColor pixel = stroke;
            pixel.setAlpha(qAlpha(image.pixel(x, y)));
            recoloured.setPixelColor(x, y, pixel);
        }
    }
    return QIcon(QPixmap::fromImage(recoloured));
}

} // namespace toolkit
