#pragma once

#include <QFont>
#include <QHash>
#include <QIcon>
#include <QProxyStyle>
#include <QStaticText>

#include <utility>

namespace toolkit {

/// Border width of every framed child window, in logical pixels.
inline constexpr int kChildBorder = 3;
/// Height of a tool window's small caption bar, in logical pixels.
inline constexpr int kSmallCaptionHeight = 18;
/// Height of a normal child window's caption bar, in logical pixels.
inline constexpr int kCaptionHeight = 22;

/// The look of the toolkit's windows: the classic Windows style with the frame metrics of the
/// window kinds the definitions ask for.
class ToolkitStyle : public QProxyStyle
{
public:
    ToolkitStyle();

    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;
    QIcon standardIcon(StandardPixmap icon, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;
    /// Caption bars in one flat colour with their text readable on it (WCAG contrast 7 : 1 where
    /// the palette allows), both taken from the palette.
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                            QPainter *painter, const QWidget *widget = nullptr) const override;
    /// A child window's frame as the classic style draws it, in filled rectangles.
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;

    /// A caption as the classic style draws it in its room on a caption bar, in the painter's font
    /// and pen (laid out once for the caption font).
    void drawCaption(QPainter &painter, const QRect &room, const QString &caption) const;

private:
    QIcon markStandingOut(const QIcon &mark, const QColor &face) const;

    QFont m_captionFont;
    mutable QHash<StandardPixmap, QIcon> m_icons;
    // The icons drawn on a caption bar, by icon, direction and button face: a caption bar asks for
    // them each time it is painted, a scroll of the view for every window it uncovers.
    mutable QHash<quint64, QIcon> m_drawnIcons;
    // A caption bar's colours by palette and activity, and its caption elided to its room (in the
    // caption font, which is the style's own and never changes): worked
    // out each time a bar was painted, and every key that moves the square cursor repaints the
    // caption bars under the squares it leaves and reaches.
    mutable QHash<std::pair<qint64, bool>, std::pair<QColor, QColor>> m_captionColours;
    mutable QHash<QString, QString> m_elidedCaptions;
    // The captions laid out, by text, in the caption font.
    mutable QHash<QString, QStaticText> m_captionTexts;
};

} // namespace toolkit
