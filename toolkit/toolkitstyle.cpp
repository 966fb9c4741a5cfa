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

} // namespace toolkit
