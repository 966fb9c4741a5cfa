#include "toolkitstyle.h"

#include "childform.h"

#include <QStyleFactory>

namespace toolkit {

namespace {

// QMdiSubWindow adds this much to the style's title bar height for the frame above it.
constexpr int kSubWindowTitleAllowance = 4;

} // namespace

ToolkitStyle::ToolkitStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Windows"))) {}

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

QIcon ToolkitStyle::standardIcon(StandardPixmap icon, const QStyleOption *option,
                                 const QWidget *widget) const
{
    // The classic style reads its icons from image files each time it is asked, and every child
    // window asks for its window menu's icons when it is created: read each file once.
    if (option)
        return QProxyStyle::standardIcon(icon, option, widget);
    auto found = m_icons.constFind(icon);
    if (found == m_icons.constEnd())
        found = m_icons.insert(icon, QProxyStyle::standardIcon(icon, nullptr, nullptr));
    return *found;
}

} // namespace toolkit
